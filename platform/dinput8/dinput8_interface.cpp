/*
 * Makes the keyboard and mouse devices and checks the version a caller asks for. CreateDevice
 * clears the caller's pointer first, then refuses aggregation and unknown GUIDs, and stores a
 * device only once one was built, so a failure after the null check leaves a null pointer behind.
 * GetDeviceStatus decides which GUIDs exist, for callers and for CreateDevice alike.
 */
#include "dinput8_interface.h"

#include "dinput8_device.h"
#include "dinput8_log.h"

#include <new>

HRESULT CheckDirectInputVersion(const char* method, DWORD version)
{
    if (version > DIRECTINPUT_VERSION)   // needs a newer DirectInput
        return DiMisuse(method, DIERR_OLDDIRECTINPUTVERSION, "version 0x%lx is newer than 0x%x", (unsigned long)version,
                        DIRECTINPUT_VERSION);
    // Only an exact match passes: 0x0700 ends here, 0x0801 in the test above.
    if (version < DIRECTINPUT_VERSION)
        return DiMisuse(method, DIERR_BETADIRECTINPUTVERSION, "version 0x%lx is older than 0x%x", (unsigned long)version,
                        DIRECTINPUT_VERSION);
    return DI_OK;
}

HRESULT DirectInput8::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryOwn(riid, IID_IDirectInput8A, ppvObject);
}

HRESULT DirectInput8::CreateDevice(REFGUID rguid, LPDIRECTINPUTDEVICE8A* lplpDirectInputDevice, LPUNKNOWN pUnkOuter)
{
    const char* method = "IDirectInput8::CreateDevice";
    if (!lplpDirectInputDevice) return DiMisuse(method, DIERR_INVALIDPARAM, "no place for the device");
    *lplpDirectInputDevice = nullptr;
    if (pUnkOuter) return DiMisuse(method, DIERR_NOAGGREGATION, "devices cannot be aggregated");
    HRESULT status = GetDeviceStatus(rguid);
    if (FAILED(status)) return DiMisuse(method, status, "only the system keyboard and mouse exist");
    // GetDeviceStatus has let only two GUIDs through, so whatever is not the keyboard is the
    // mouse. A third device would need its own case here.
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
