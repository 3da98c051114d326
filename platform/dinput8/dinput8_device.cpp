#include "dinput8_device.h"

#include "dinput8_events.h"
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

DWORD DirectInputDevice8::StateSize() const
{
    return m_kind == DeviceKind::Keyboard ? (DWORD)sizeof(m_keys) : (DWORD)sizeof(DIMOUSESTATE);
}

HRESULT DirectInputDevice8::SetDataFormat(LPCDIDATAFORMAT lpdf)
{
    if (m_acquired) return DIERR_ACQUIRED;
    if (!lpdf || lpdf->dwSize != sizeof(DIDATAFORMAT) || lpdf->dwObjSize != sizeof(DIOBJECTDATAFORMAT) ||
        lpdf->dwDataSize != StateSize())
        return DIERR_INVALIDPARAM;
    m_formatSet = true;
    m_absolute  = (lpdf->dwFlags & DIDF_ABSAXIS) != 0;   // the format sets the axis mode
    return DI_OK;
}

HRESULT DirectInputDevice8::SetCooperativeLevel(HWND hwnd, DWORD dwFlags)
{
    if (m_acquired) return DIERR_ACQUIRED;
    bool exclusive  = (dwFlags & DISCL_EXCLUSIVE) != 0;
    bool foreground = (dwFlags & DISCL_FOREGROUND) != 0;
    if (exclusive == ((dwFlags & DISCL_NONEXCLUSIVE) != 0) || foreground == ((dwFlags & DISCL_BACKGROUND) != 0))
        return DIERR_INVALIDPARAM;
    if (exclusive && !foreground && m_kind == DeviceKind::Keyboard) return DIERR_UNSUPPORTED;
    SDL_Window* window = Win32GetSDLWindow(hwnd);
    if (!window && (exclusive || foreground)) return DIERR_INVALIDPARAM;
    m_cooperation = dwFlags;
    m_windowId    = window ? SDL_GetWindowID(window) : 0;
    m_focused     = !window || WindowHasFocus(window);
    return DI_OK;
}

HRESULT DirectInputDevice8::SetProperty(const GUID* rguidProp, LPCDIPROPHEADER pdiph)
{
    bool axisMode = rguidProp == DIPROP_AXISMODE && m_kind == DeviceKind::Mouse;
    if (rguidProp != DIPROP_BUFFERSIZE && !axisMode) return DIERR_UNSUPPORTED;
    if (!pdiph || pdiph->dwHeaderSize != sizeof(DIPROPHEADER) || pdiph->dwSize != sizeof(DIPROPDWORD))
        return DIERR_INVALIDPARAM;
    if (pdiph->dwHow != DIPH_DEVICE || pdiph->dwObj != 0) return DIERR_UNSUPPORTED;
    if (m_acquired) return DIERR_ACQUIRED;
    DWORD value = reinterpret_cast<const DIPROPDWORD*>(pdiph)->dwData;
    if (axisMode) {
        if (value != DIPROPAXISMODE_ABS && value != DIPROPAXISMODE_REL) return DIERR_INVALIDPARAM;
        m_absolute = value == DIPROPAXISMODE_ABS;
    } else {
        m_bufferSize = value;
        m_buffer.clear();
    }
    return DI_OK;
}

HRESULT DirectInputDevice8::Acquire()
{
    if (!m_formatSet) return DIERR_INVALIDPARAM;
    if (m_acquired) return DI_NOEFFECT;
    // A focus change the system made may not have reached SDL's queue yet.
    if (Foreground() && !m_focused) SDL_PumpEvents();
    if (Foreground() && !m_focused) return DIERR_OTHERAPPHASPRIO;
    m_acquired = true;
    m_lost     = false;
    m_overflow = false;
    m_buffer.clear();
    std::fill(std::begin(m_motion), std::end(m_motion), 0);
    if (m_kind == DeviceKind::Mouse && (m_cooperation & DISCL_EXCLUSIVE)) {
        SDL_SetRelativeMouseMode(SDL_TRUE);   // drivers without it (offscreen) keep the plain pointer
        m_relativeMouse = true;
    }
    return DI_OK;
}

HRESULT DirectInputDevice8::Unacquire()
{
    m_lost = false;
    if (!m_acquired) return DI_NOEFFECT;
    m_acquired = false;
    ReleaseMouse();
    return DI_OK;
}

void DirectInputDevice8::ReleaseMouse()
{
    if (!m_relativeMouse) return;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    m_relativeMouse = false;
}

HRESULT DirectInputDevice8::CheckReadable()
{
    if (m_lost) {
        m_lost = false;
        return DIERR_INPUTLOST;
    }
    return m_acquired ? DI_OK : DIERR_NOTACQUIRED;
}

HRESULT DirectInputDevice8::GetDeviceState(DWORD cbData, LPVOID lpvData)
{
    if (!lpvData || cbData != StateSize()) return DIERR_INVALIDPARAM;
    HRESULT hr = CheckReadable();
    if (FAILED(hr)) return hr;
    if (m_kind == DeviceKind::Keyboard) {
        memcpy(lpvData, m_keys, sizeof(m_keys));
        return DI_OK;
    }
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
    if (cbObjectData != sizeof(DIDEVICEOBJECTDATA) || !pdwInOut) return DIERR_INVALIDPARAM;
    HRESULT hr = CheckReadable();
    if (FAILED(hr)) return hr;
    if (m_bufferSize == 0) return DIERR_NOTBUFFERED;
    size_t count = std::min<size_t>(*pdwInOut, m_buffer.size());
    if (rgdod) std::copy_n(m_buffer.begin(), count, rgdod);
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
    HRESULT hr = CheckReadable();
    return FAILED(hr) ? hr : DI_NOEFFECT;
}

void DirectInputDevice8::Append(DWORD offset, DWORD data, DWORD time)
{
    if (!m_acquired || m_bufferSize == 0) return;
    if (m_buffer.size() >= m_bufferSize) {
        m_overflow = true;
        return;
    }
    m_buffer.push_back(DIDEVICEOBJECTDATA{offset, data, time, NextSequence(), 0});
}

void DirectInputDevice8::OnKey(BYTE dik, bool down, DWORD time)
{
    m_keys[dik] = down ? 0x80 : 0;
    Append(dik, m_keys[dik], time);
}

void DirectInputDevice8::OnAxis(int axis, LONG delta, DWORD time)
{
    if (!m_acquired || delta == 0) return;
    m_motion[axis] += delta;
    m_position[axis] += delta;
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
    m_buttons[button] = down ? 0x80 : 0;
    Append(DIMOFS_BUTTON0 + button, m_buttons[button], time);
}

void DirectInputDevice8::OnFocus(Uint32 windowId, bool focused)
{
    if (m_windowId == 0 || windowId != m_windowId) return;
    m_focused = focused;
    if (focused) return;
    memset(m_keys, 0, sizeof(m_keys));
    memset(m_buttons, 0, sizeof(m_buttons));
    if (m_acquired && Foreground()) {
        m_acquired = false;
        m_lost     = true;
        m_buffer.clear();
        m_overflow = false;
        ReleaseMouse();
    }
}
