/*
 * Builds SDL events by hand and queues them for a given window, so tests can play keyboard, mouse,
 * text and focus input without hardware. Each push helper starts from a zeroed event, fills in the
 * fields it needs and addresses it by the SDL id behind the HWND. Pushing only queues the event:
 * nothing reacts until the window's messages are pumped, and SDL's own record of keys, buttons and
 * focus does not change.
 */
#include "sdl_events.h"

#include <win32_hwnd.h>

#include <string.h>

namespace {

// Gives 0, which is no window's id in SDL, when the handle has no SDL window.
Uint32 WindowId(HWND window)
{
    SDL_Window* w = Win32GetSDLWindow(window);
    return w ? SDL_GetWindowID(w) : 0;
}

} // namespace

HWND MakeTestWindow(const char* className, WNDPROC proc)
{
    WNDCLASSEXA wc   = {};
    wc.cbSize        = sizeof(wc);
    wc.lpfnWndProc   = proc ? proc : DefWindowProcA;
    wc.lpszClassName = className;
    // Since the existing class stays as it is, a later call with the same name and another proc
    // still gets the first proc.
    RegisterClassExA(&wc);   // fails harmlessly when the class exists
    return CreateWindowExA(0, className, "input", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 808, 627,
                           nullptr, nullptr, nullptr, nullptr);
}

void PushKeySym(HWND window, SDL_Keycode sym, SDL_Scancode key, bool repeat)
{
    SDL_Event e = {};
    e.type                = SDL_KEYDOWN;
    e.key.windowID        = WindowId(window);
    e.key.state           = SDL_PRESSED;
    e.key.repeat          = repeat;
    e.key.keysym.scancode = key;
    e.key.keysym.sym      = sym;
    SDL_PushEvent(&e);
}

void PushKey(HWND window, SDL_Scancode key, bool down, bool repeat)
{
    SDL_Event e = {};
    e.type                = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID        = WindowId(window);
    e.key.state           = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat          = repeat;
    e.key.keysym.scancode = key;
    // The key symbol is looked up in SDL's current layout; PushKeySym lets the caller choose it.
    e.key.keysym.sym      = SDL_GetKeyFromScancode(key);
    SDL_PushEvent(&e);
}

void PushText(HWND window, const char* utf8)
{
    SDL_Event e = {};
    e.type          = SDL_TEXTINPUT;
    e.text.windowID = WindowId(window);
    // Copies at most one byte less than the array holds. The event was zeroed, so the text stays
    // terminated even when it is cut.
    strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    SDL_PushEvent(&e);
}

void PushMotion(HWND window, int dx, int dy)
{
    SDL_Event e = {};
    e.type            = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId(window);
    // Only the relative movement is set; the absolute position stays 0.
    e.motion.xrel     = dx;
    e.motion.yrel     = dy;
    SDL_PushEvent(&e);
}

void PushWheel(HWND window, int notches)
{
    SDL_Event e = {};
    e.type            = SDL_MOUSEWHEEL;
    e.wheel.windowID  = WindowId(window);
    e.wheel.y         = notches;
    // With the normal direction a positive count means the wheel turns away from the user.
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

void PushButton(HWND window, Uint8 button, bool down)
{
    SDL_Event e = {};
    e.type            = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId(window);
    // SDL counts left, middle, right as 1, 2, 3, whereas the key map has the right button as
    // MOUSE2 and the middle one as MOUSE3.
    e.button.button   = button;
    e.button.state    = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

void PushFocus(HWND window, bool gained)
{
    SDL_Event e = {};
    e.type            = SDL_WINDOWEVENT;
    e.window.windowID = WindowId(window);
    e.window.event    = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}
