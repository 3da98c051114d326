#include "dinput8_interface.h"

#include "dinput8_device.h"

#include <new>

HRESULT CheckDirectInputVersion(DWORD version)
{
    if (version > DIRECTINPUT_VERSION) return DIERR_OLDDIRECTINPUTVERSION;   // needs a newer DirectInput
    if (version < DIRECTINPUT_VERSION) return DIERR_BETADIRECTINPUTVERSION;
    return DI_OK;
}

HRESULT DirectInput8::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryOwn(riid, IID_IDirectInput8A, ppvObject);
}

HRESULT DirectInput8::CreateDevice(REFGUID rguid, LPDIRECTINPUTDEVICE8A* lplpDirectInputDevice, LPUNKNOWN pUnkOuter)
{
    if (!lplpDirectInputDevice) return DIERR_INVALIDPARAM;
    *lplpDirectInputDevice = nullptr;
    if (pUnkOuter) return DIERR_NOAGGREGATION;
    HRESULT status = GetDeviceStatus(rguid);
    if (FAILED(status)) return status;
    DeviceKind kind = rguid == GUID_SysKeyboard ? DeviceKind::Keyboard : DeviceKind::Mouse;
    DirectInputDevice8* device = new (std::nothrow) DirectInputDevice8(kind);
    if (!device) return DIERR_OUTOFMEMORY;
    *lplpDirectInputDevice = device;
    return DI_OK;
}

HRESULT DirectInput8::GetDeviceStatus(REFGUID rguidInstance)
{
    return rguidInstance == GUID_SysKeyboard || rguidInstance == GUID_SysMouse ? DI_OK : DIERR_DEVICENOTREG;
}
