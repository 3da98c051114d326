// IDirectInput8A: makes the system keyboard and mouse devices.
#pragma once

#include <dinput.h>

#include <com_ref.h>

// DI_OK for version 0x0800; DirectInput's errors, logged for method, for an
// older or newer one.
HRESULT CheckDirectInputVersion(const char* method, DWORD version);

// Keeps no state of its own: CreateDevice depends only on its arguments. Enumeration answers
// E_NOTIMPL, so a caller has to name its device by GUID instead of searching for it.
class DirectInput8 final : public ComRef<IDirectInput8A> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;

    // GUID_SysKeyboard and GUID_SysMouse; DIERR_DEVICENOTREG for any other.
    HRESULT STDMETHODCALLTYPE CreateDevice(REFGUID rguid, LPDIRECTINPUTDEVICE8A* lplpDirectInputDevice,
                                           LPUNKNOWN pUnkOuter) override;
    HRESULT STDMETHODCALLTYPE EnumDevices(DWORD, LPDIENUMDEVICESCALLBACKA, LPVOID, DWORD) override { return E_NOTIMPL; }
    // Looks only at the GUID, so DI_OK says that CreateDevice knows the device, not that hardware
    // is attached.
    HRESULT STDMETHODCALLTYPE GetDeviceStatus(REFGUID rguidInstance) override;
    HRESULT STDMETHODCALLTYPE RunControlPanel(HWND, DWORD) override { return E_NOTIMPL; }
    // Checks the version and sets nothing up; the instance handle is ignored. A call with 0x0800
    // gives DI_OK and can be repeated freely.
    HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE, DWORD dwVersion) override
    {
        return CheckDirectInputVersion("IDirectInput8::Initialize", dwVersion);
    }
    HRESULT STDMETHODCALLTYPE FindDevice(REFGUID, LPCSTR, GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDevicesBySemantics(LPCSTR, DIACTIONFORMATA*, LPDIENUMDEVICESBYSEMANTICSCBA, LPVOID,
                                                     DWORD) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ConfigureDevices(LPDICONFIGUREDEVICESCALLBACK, DICONFIGUREDEVICESPARAMSA*, DWORD,
                                               LPVOID) override
    {
        return E_NOTIMPL;
    }

private:
    // Private, so outside code can neither delete the object directly nor declare one as a local
    // variable.
    ~DirectInput8() override = default;
};
