// IDirectInputDevice8A: the system keyboard and the system mouse. One class
// for both, so every device shares the one published table; what differs is
// the kind.
#pragma once

#include <dinput.h>

#include <com_ref.h>

#include <SDL.h>

#include <deque>

enum class DeviceKind { Keyboard, Mouse };

class DirectInputDevice8 final : public ComRef<IDirectInputDevice8A> {
public:
    explicit DirectInputDevice8(DeviceKind kind);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;

    HRESULT STDMETHODCALLTYPE GetCapabilities(DIDEVCAPS*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA, LPVOID, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetProperty(const GUID*, LPDIPROPHEADER) override { return E_NOTIMPL; }
    // DIPROP_BUFFERSIZE, and DIPROP_AXISMODE of the mouse, for the whole device.
    HRESULT STDMETHODCALLTYPE SetProperty(const GUID* rguidProp, LPCDIPROPHEADER pdiph) override;
    // Fails with DIERR_OTHERAPPHASPRIO for a foreground device whose window
    // lacks the focus. An exclusive mouse takes SDL's relative mouse mode.
    HRESULT STDMETHODCALLTYPE Acquire() override;
    HRESULT STDMETHODCALLTYPE Unacquire() override;
    // The keyboard: 256 key bytes (0x80 down). The mouse: DIMOUSESTATE, its
    // axes relative to the previous read or absolute as the axis mode says.
    HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD cbData, LPVOID lpvData) override;
    // The buffered changes, oldest first. DI_BUFFEROVERFLOW once after changes
    // were lost to a full buffer (the newest are the ones lost).
    HRESULT STDMETHODCALLTYPE GetDeviceData(DWORD cbObjectData, LPDIDEVICEOBJECTDATA rgdod, DWORD* pdwInOut,
                                            DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE SetDataFormat(LPCDIDATAFORMAT lpdf) override;
    HRESULT STDMETHODCALLTYPE SetEventNotification(HANDLE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hwnd, DWORD dwFlags) override;
    HRESULT STDMETHODCALLTYPE GetObjectInfo(DIDEVICEOBJECTINSTANCEA*, DWORD, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDeviceInfo(DIDEVICEINSTANCEA*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RunControlPanel(HWND, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE, DWORD, REFGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateEffect(REFGUID, const DIEFFECT*, IDirectInputEffect**, LPUNKNOWN) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE EnumEffects(LPDIENUMEFFECTSCALLBACKA, LPVOID, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetEffectInfo(DIEFFECTINFOA*, REFGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetForceFeedbackState(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SendForceFeedbackCommand(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumCreatedEffectObjects(LPDIENUMCREATEDEFFECTOBJECTSCALLBACK, LPVOID, DWORD) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Escape(DIEFFESCAPE*) override { return E_NOTIMPL; }
    // Keyboard and mouse are not polled devices.
    HRESULT STDMETHODCALLTYPE Poll() override;
    HRESULT STDMETHODCALLTYPE SendDeviceData(DWORD, LPCDIDEVICEOBJECTDATA, DWORD*, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumEffectsInFile(LPCSTR, LPDIENUMEFFECTSINFILECALLBACK, LPVOID, DWORD) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE WriteEffectToFile(LPCSTR, DWORD, DIFILEEFFECT*, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BuildActionMap(DIACTIONFORMATA*, LPCSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetActionMap(DIACTIONFORMATA*, LPCSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetImageInfo(DIDEVICEIMAGEINFOHEADERA*) override { return E_NOTIMPL; }

    // Input from the event watch (dinput8_events). States follow every event;
    // buffered records and mouse movement are kept only while acquired.
    DeviceKind Kind() const { return m_kind; }
    void OnKey(BYTE dik, bool down, DWORD time);
    void OnMouseMotion(LONG dx, LONG dy, DWORD time);
    void OnWheel(LONG dz, DWORD time);
    void OnMouseButton(int button, bool down, DWORD time);
    // Losing the focus clears the states (no events come while the window is
    // in the background) and loses a foreground device.
    void OnFocus(Uint32 windowId, bool focused);

private:
    ~DirectInputDevice8() override;

    DWORD   StateSize() const;
    bool    Foreground() const { return (m_cooperation & DISCL_FOREGROUND) != 0; }
    // DIERR_INPUTLOST once after a loss, then DIERR_NOTACQUIRED until acquired
    // (logged the first time), for the reading method.
    HRESULT CheckReadable(const char* method);
    void    Append(DWORD offset, DWORD data, DWORD time);
    void    OnAxis(int axis, LONG delta, DWORD time);
    void    ReleaseMouse();

    DeviceKind m_kind;
    DWORD      m_cooperation = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;   // DirectInput's default
    Uint32     m_windowId    = 0;      // 0: no window given
    bool       m_focused     = true;
    bool       m_formatSet   = false;
    bool       m_acquired    = false;
    bool       m_lost        = false;
    bool       m_unacquiredReported = false;   // since the last acquire
    bool       m_relativeMouse = false;

    DWORD                          m_bufferSize = 0;   // 0: not buffered
    std::deque<DIDEVICEOBJECTDATA> m_buffer;
    bool                           m_overflow = false;

    BYTE m_keys[256]     = {};
    BYTE m_buttons[4]    = {};
    bool m_absolute      = false;
    LONG m_motion[3]     = {};   // since the previous state read
    LONG m_position[3]   = {};   // the absolute axes: all movement while acquired
};
