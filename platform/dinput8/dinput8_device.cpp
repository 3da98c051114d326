/*
 * Implements a DirectInput keyboard or mouse on top of events delivered to its On... methods.
 * These update the current state and, while the device is acquired and buffered, append records;
 * GetDeviceState reads the state and GetDeviceData drains the records. A caller sets the data
 * format, then acquires, then reads; format, cooperative level and properties can change only
 * while the device is not acquired. Losing the focus takes a foreground device away, and the next
 * read reports that once before the caller has to acquire again.
 */
#include "dinput8_device.h"

#include "dinput8_events.h"
#include "dinput8_log.h"
#include <win32_hwnd.h>

#include <string.h>

#include <algorithm>

DirectInputDevice8::DirectInputDevice8(DeviceKind kind) : m_kind(kind)
{
    RegisterDevice(this);
}

DirectInputDevice8::~DirectInputDevice8()
{
    ReleaseMouse();
    UnregisterDevice(this);
}

HRESULT DirectInputDevice8::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryOwn(riid, IID_IDirectInputDevice8A, ppvObject);
}

// The one state size accepted for each kind. A mouse has the 16 bytes of DIMOUSESTATE, three LONGs
// and four buttons, so the larger DIMOUSESTATE2 format is refused.
DWORD DirectInputDevice8::StateSize() const
{
    return m_kind == DeviceKind::Keyboard ? (DWORD)sizeof(m_keys) : (DWORD)sizeof(DIMOUSESTATE);
}

HRESULT DirectInputDevice8::SetDataFormat(LPCDIDATAFORMAT lpdf)
{
    const char* method = "IDirectInputDevice8::SetDataFormat";
    if (m_acquired) return DiMisuse(method, DIERR_ACQUIRED, "the device is acquired");
    // The sizes and the axis flag are all that is read from the format. The list of objects in it
    // is not consulted, because reads use a fixed layout.
    if (!lpdf || lpdf->dwSize != sizeof(DIDATAFORMAT) || lpdf->dwObjSize != sizeof(DIOBJECTDATAFORMAT) ||
        lpdf->dwDataSize != StateSize())
        return DiMisuse(method, DIERR_INVALIDPARAM, "not a data format of this device");
    m_formatSet = true;
    m_absolute  = (lpdf->dwFlags & DIDF_ABSAXIS) != 0;   // the format sets the axis mode
    return DI_OK;
}

HRESULT DirectInputDevice8::SetCooperativeLevel(HWND hwnd, DWORD dwFlags)
{
    const char* method = "IDirectInputDevice8::SetCooperativeLevel";
    if (m_acquired) return DiMisuse(method, DIERR_ACQUIRED, "the device is acquired");
    bool exclusive  = (dwFlags & DISCL_EXCLUSIVE) != 0;
    bool foreground = (dwFlags & DISCL_FOREGROUND) != 0;
    // Each comparison is true when both flags of a pair are set or neither is. DISCL_FOREGROUND
    // alone has neither exclusive flag, false == false, and is refused.
    if (exclusive == ((dwFlags & DISCL_NONEXCLUSIVE) != 0) || foreground == ((dwFlags & DISCL_BACKGROUND) != 0))
        return DiMisuse(method, DIERR_INVALIDPARAM, "flags 0x%lx name not one of exclusive and non-exclusive "
                        "and one of foreground and background", (unsigned long)dwFlags);
    if (exclusive && !foreground && m_kind == DeviceKind::Keyboard)
        return DiMisuse(method, DIERR_UNSUPPORTED, "an exclusive keyboard must be a foreground one");
    SDL_Window* window = Win32GetSDLWindow(hwnd);
    if (!window && (exclusive || foreground))
        return DiMisuse(method, DIERR_INVALIDPARAM, "an exclusive or foreground level needs the program's window");
    m_cooperation = dwFlags;
    // Without a window the id is 0, which OnFocus ignores, and the device counts as focused for
    // good. With one, the focus is sampled now because OnFocus reports just later changes.
    m_windowId    = window ? SDL_GetWindowID(window) : 0;
    m_focused     = !window || WindowHasFocus(window);
    return DI_OK;
}

HRESULT DirectInputDevice8::SetProperty(const GUID* rguidProp, LPCDIPROPHEADER pdiph)
{
    const char* method = "IDirectInputDevice8::SetProperty";
    // DIPROP_ identifiers are small integers cast to GUID addresses, so they are compared as
    // pointers and must not be dereferenced.
    bool axisMode = rguidProp == DIPROP_AXISMODE && m_kind == DeviceKind::Mouse;
    if (rguidProp != DIPROP_BUFFERSIZE && !axisMode)
        return DiMisuse(method, DIERR_UNSUPPORTED, "only the buffer size, and the mouse's axis mode, can be set");
    // Both sizes are checked before the header is cast to DIPROPDWORD below.
    if (!pdiph || pdiph->dwHeaderSize != sizeof(DIPROPHEADER) || pdiph->dwSize != sizeof(DIPROPDWORD))
        return DiMisuse(method, DIERR_INVALIDPARAM, "not a DIPROPDWORD");
    if (pdiph->dwHow != DIPH_DEVICE || pdiph->dwObj != 0)
        return DiMisuse(method, DIERR_UNSUPPORTED, "properties are set for the whole device only");
    if (m_acquired) return DiMisuse(method, DIERR_ACQUIRED, "the device is acquired");
    DWORD value = reinterpret_cast<const DIPROPDWORD*>(pdiph)->dwData;
    if (axisMode) {
        if (value != DIPROPAXISMODE_ABS && value != DIPROPAXISMODE_REL)
            return DiMisuse(method, DIERR_INVALIDPARAM, "axis mode %lu", (unsigned long)value);
        m_absolute = value == DIPROPAXISMODE_ABS;
    } else {
        // The size is a number of records, and 0 turns buffering off.
        m_bufferSize = value;
        m_buffer.clear();
    }
    return DI_OK;
}

HRESULT DirectInputDevice8::Acquire()
{
    if (!m_formatSet) return DiMisuse("IDirectInputDevice8::Acquire", DIERR_INVALIDPARAM, "no data format set");
    if (m_acquired) return DI_NOEFFECT;
    // A focus change the system made may not have reached SDL's queue yet.
    if (Foreground() && !m_focused) SDL_PumpEvents();
    if (Foreground() && !m_focused) return DIERR_OTHERAPPHASPRIO;
    m_acquired = true;
    // Acquiring settles a loss that no read has reported yet.
    m_lost     = false;
    m_unacquiredReported = false;
    m_overflow = false;
    m_buffer.clear();
    // Motion left unread from an earlier acquisition is dropped. m_position is kept, so absolute
    // axes go on from where they were, and keys already held stay down in the state.
    std::fill(std::begin(m_motion), std::end(m_motion), 0);
    if (m_kind == DeviceKind::Mouse && (m_cooperation & DISCL_EXCLUSIVE)) {
        SDL_SetRelativeMouseMode(SDL_TRUE);   // drivers without it (offscreen) keep the plain pointer
        m_relativeMouse = true;
    }
    return DI_OK;
}

HRESULT DirectInputDevice8::Unacquire()
{
    // Cleared even when nothing is acquired, because a lost device is already unacquired. After an
    // explicit Unacquire a read gives DIERR_NOTACQUIRED, not DIERR_INPUTLOST.
    m_lost = false;
    if (!m_acquired) return DI_NOEFFECT;
    m_acquired = false;
    ReleaseMouse();
    return DI_OK;
}

void DirectInputDevice8::ReleaseMouse()
{
    // SDL's relative mode is global, so a device ends it only if it began it. This also makes
    // repeated calls harmless.
    if (!m_relativeMouse) return;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    m_relativeMouse = false;
}

// Shared gate of the read methods. After a loss the first read returns DIERR_INPUTLOST, the second
// logs and returns DIERR_NOTACQUIRED, and later ones return that silently until Acquire resets the
// flag.
HRESULT DirectInputDevice8::CheckReadable(const char* method)
{
    if (m_lost) {
        m_lost = false;
        return DIERR_INPUTLOST;   // the system's doing, not the caller's
    }
    if (m_acquired) return DI_OK;
    // A game retries every frame while its window is in the background.
    if (m_unacquiredReported) return DIERR_NOTACQUIRED;
    m_unacquiredReported = true;
    return DiMisuse(method, DIERR_NOTACQUIRED, "the device is not acquired (said once until it is)");
}

HRESULT DirectInputDevice8::GetDeviceState(DWORD cbData, LPVOID lpvData)
{
    const char* method = "IDirectInputDevice8::GetDeviceState";
    // Checked before CheckReadable, so a malformed call does not use up the single loss report.
    if (!lpvData || cbData != StateSize())
        return DiMisuse(method, DIERR_INVALIDPARAM, "%lu bytes for a %lu-byte state", (unsigned long)cbData,
                        (unsigned long)StateSize());
    HRESULT hr = CheckReadable(method);
    if (FAILED(hr)) return hr;
    if (m_kind == DeviceKind::Keyboard) {
        memcpy(lpvData, m_keys, sizeof(m_keys));
        return DI_OK;
    }
    // Relative axes are the sum since the last read: deltas 3 and -1 read as 2, and then as 0. The
    // sums are cleared below in absolute mode too.
    const LONG* axes = m_absolute ? m_position : m_motion;
    DIMOUSESTATE state;
    state.lX = axes[0];
    state.lY = axes[1];
    state.lZ = axes[2];
    memcpy(state.rgbButtons, m_buttons, sizeof(m_buttons));
    memcpy(lpvData, &state, sizeof(state));
    std::fill(std::begin(m_motion), std::end(m_motion), 0);
    return DI_OK;
}

HRESULT DirectInputDevice8::GetDeviceData(DWORD cbObjectData, LPDIDEVICEOBJECTDATA rgdod, DWORD* pdwInOut,
                                          DWORD dwFlags)
{
    const char* method = "IDirectInputDevice8::GetDeviceData";
    if (cbObjectData != sizeof(DIDEVICEOBJECTDATA) || !pdwInOut)
        return DiMisuse(method, DIERR_INVALIDPARAM, "no count, or records that are not DIDEVICEOBJECTDATA");
    HRESULT hr = CheckReadable(method);
    if (FAILED(hr)) return hr;
    if (m_bufferSize == 0) return DiMisuse(method, DIERR_NOTBUFFERED, "no buffer size set");
    // A caller may ask for more than there is. With 10 records buffered and 4 asked for, 4 are
    // copied and 6 remain.
    size_t count = std::min<size_t>(*pdwInOut, m_buffer.size());
    // With a null array nothing is copied, but without DIGDD_PEEK the records are still removed,
    // which is how a caller flushes the buffer.
    if (rgdod) std::copy_n(m_buffer.begin(), count, rgdod);
    // DI_BUFFEROVERFLOW is a success code, so the records are delivered with it. It is taken
    // before the flag is cleared, and a peek leaves the flag set.
    hr = m_overflow ? DI_BUFFEROVERFLOW : DI_OK;
    if (!(dwFlags & DIGDD_PEEK)) {
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + count);
        m_overflow = false;
    }
    *pdwInOut = (DWORD)count;
    return hr;
}

HRESULT DirectInputDevice8::Poll()
{
    HRESULT hr = CheckReadable("IDirectInputDevice8::Poll");
    // Events arrive through the handlers, so there is nothing to fetch; DI_NOEFFECT is a success
    // code.
    return FAILED(hr) ? hr : DI_NOEFFECT;
}

void DirectInputDevice8::Append(DWORD offset, DWORD data, DWORD time)
{
    if (!m_acquired || m_bufferSize == 0) return;
    // A full buffer keeps its oldest records and drops the new one, which takes no sequence
    // number.
    if (m_buffer.size() >= m_bufferSize) {
        m_overflow = true;
        return;
    }
    m_buffer.push_back(DIDEVICEOBJECTDATA{offset, data, time, NextSequence(), 0});
}

void DirectInputDevice8::OnKey(BYTE dik, bool down, DWORD time)
{
    // Kept current even while unacquired, so a key pressed before Acquire reads as down. The high
    // bit is DirectInput's mark for down.
    m_keys[dik] = down ? 0x80 : 0;
    Append(dik, m_keys[dik], time);
}

void DirectInputDevice8::OnAxis(int axis, LONG delta, DWORD time)
{
    if (!m_acquired || delta == 0) return;
    m_motion[axis] += delta;
    m_position[axis] += delta;
    // Axes are LONGs in a row, so the wheel, axis 2, is at offset 8. From position 100 a delta of
    // -3 is recorded as 97 in absolute mode, or as -3 cast to DWORD, 0xFFFFFFFD, in relative mode.
    Append(DIMOFS_X + 4 * axis, (DWORD)(m_absolute ? m_position[axis] : delta), time);
}

void DirectInputDevice8::OnMouseMotion(LONG dx, LONG dy, DWORD time)
{
    OnAxis(0, dx, time);
    OnAxis(1, dy, time);
}

void DirectInputDevice8::OnWheel(LONG dz, DWORD time)
{
    OnAxis(2, dz, time);
}

void DirectInputDevice8::OnMouseButton(int button, bool down, DWORD time)
{
    // The index is not checked, so callers must pass one that m_buttons holds.
    m_buttons[button] = down ? 0x80 : 0;
    Append(DIMOFS_BUTTON0 + button, m_buttons[button], time);
}

void DirectInputDevice8::OnFocus(Uint32 windowId, bool focused)
{
    if (m_windowId == 0 || windowId != m_windowId) return;
    m_focused = focused;
    if (focused) return;
    // A release that happens while another window has the focus may not arrive, and the key would
    // stay down. No release records are added to the buffer.
    memset(m_keys, 0, sizeof(m_keys));
    memset(m_buttons, 0, sizeof(m_buttons));
    // A background device stays acquired. Regaining the focus does not reacquire a lost one; the
    // caller has to call Acquire.
    if (m_acquired && Foreground()) {
        m_acquired = false;
        m_lost     = true;
        m_buffer.clear();
        m_overflow = false;
        ReleaseMouse();
    }
}
