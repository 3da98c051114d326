/*
 * Turns SDL's events into calls on the live DirectInput devices. Registered devices share one
 * list, and while it is not empty a single event watch is installed. Watch translates the key,
 * mouse and window events it knows and passes them to the devices of the matching kind, or, for a
 * focus change, to every device. The list holds plain pointers, so a device has to be unregistered
 * before its memory is released.
 */
#include "dinput8_events.h"

#include "dinput8_device.h"
#include "dinput8_scancodes.h"

#include <win32_hwnd.h>


#include <algorithm>
#include <vector>

namespace {

// DirectInput's mouse wheel moves 120 units a notch.
const LONG k_wheelNotch = 120;

std::vector<DirectInputDevice8*> g_devices;
DWORD                            g_sequence = 0;

// DIMOUSESTATE's button order: left, right, middle, first extra; -1 for none.
int MouseButtonIndex(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:   return 0;
    case SDL_BUTTON_RIGHT:  return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1:     return 3;
    default:                return -1;
    }
}

template <class Deliver>
void ForEachDevice(DeviceKind kind, Deliver deliver)
{
    for (DirectInputDevice8* d : g_devices)
        if (d->Kind() == kind) deliver(d);
}

void OnKeyEvent(const SDL_KeyboardEvent& e)
{
    if (e.repeat) return;   // DirectInput reports changes only
    BYTE dik = DikFromScancode(e.keysym.scancode);
    if (!dik) return;
    bool down = e.type == SDL_KEYDOWN;
    ForEachDevice(DeviceKind::Keyboard, [&](DirectInputDevice8* d) { d->OnKey(dik, down, e.timestamp); });
}

void OnWindowEvent(const SDL_WindowEvent& e)
{
    // Without this filter another window event, such as a resize, would count as a focus loss,
    // since focused is true only for a gain.
    if (e.event != SDL_WINDOWEVENT_FOCUS_GAINED && e.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
    bool focused = e.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    for (DirectInputDevice8* d : g_devices) d->OnFocus(e.windowID, focused);
}

int Watch(void*, SDL_Event* e)
{
    switch (e->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        OnKeyEvent(e->key);
        break;
    case SDL_MOUSEMOTION:
        ForEachDevice(DeviceKind::Mouse, [&](DirectInputDevice8* d) {
            d->OnMouseMotion(e->motion.xrel, e->motion.yrel, e->motion.timestamp);
        });
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports its steps with the sign reversed, so they are negated back: a
        // flipped y of -1 gives 1 notch, and the devices get 120.
        LONG notches = e->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e->wheel.y : e->wheel.y;
        ForEachDevice(DeviceKind::Mouse, [&](DirectInputDevice8* d) {
            d->OnWheel(notches * k_wheelNotch, e->wheel.timestamp);
        });
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int button = MouseButtonIndex(e->button.button);
        if (button < 0) break;
        bool down = e->type == SDL_MOUSEBUTTONDOWN;
        ForEachDevice(DeviceKind::Mouse, [&](DirectInputDevice8* d) {
            d->OnMouseButton(button, down, e->button.timestamp);
        });
        break;
    }
    case SDL_WINDOWEVENT:
        OnWindowEvent(e->window);
        break;
    default:
        break;
    }
    // SDL ignores what an event watch returns, so the event stays in the queue for its other
    // readers.
    return 0;
}

} // namespace

void RegisterDevice(DirectInputDevice8* device)
{
    // Tested before the push, so only the first device adds the watch; a second watch would
    // deliver each event twice.
    if (g_devices.empty()) SDL_AddEventWatch(Watch, nullptr);
    g_devices.push_back(device);
}

void UnregisterDevice(DirectInputDevice8* device)
{
    g_devices.erase(std::remove(g_devices.begin(), g_devices.end(), device), g_devices.end());
    if (g_devices.empty()) SDL_DelEventWatch(Watch, nullptr);
}

DWORD NextSequence()
{
    return ++g_sequence;
}

bool WindowHasFocus(SDL_Window* window)
{
    return !Win32HasDisplay() || (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}
