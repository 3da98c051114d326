// The library's exports: the DirectInput object's factory and the standard
// data formats.
#include <dinput.h>

#include "dinput8_interface.h"
#include "dinput8_log.h"

#include <new>

// C linkage keeps the exported names unmangled, and the visibility attribute exports them even
// when the build hides symbols by default.
#define DINPUT8_EXPORT extern "C" __attribute__((visibility("default")))

// The three formats list no objects (count 0, null array); they differ in their data size and axis
// flag. The keyboard's 256 is one byte per key code.
DINPUT8_EXPORT const DIDATAFORMAT c_dfDIKeyboard = {
    sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS, 256, 0, nullptr};
DINPUT8_EXPORT const DIDATAFORMAT c_dfDIMouse = {
    sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS, sizeof(DIMOUSESTATE), 0, nullptr};
DINPUT8_EXPORT const DIDATAFORMAT c_dfDIJoystick = {
    sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_ABSAXIS, sizeof(DIJOYSTATE), 0, nullptr};

DINPUT8_EXPORT HRESULT WINAPI DirectInput8Create(HINSTANCE, DWORD dwVersion, REFIID riidltf, LPVOID* ppvOut,
                                                 LPUNKNOWN punkOuter)
{
    const char* method = "DirectInput8Create";
    if (!ppvOut) return DiMisuse(method, DIERR_INVALIDPARAM, "no place for the interface");
    *ppvOut = nullptr;
    if (punkOuter) return DiMisuse(method, DIERR_NOAGGREGATION, "DirectInput cannot be aggregated");
    // The interface is settled before the version, so a call wrong in both gets DIERR_NOINTERFACE.
    if (riidltf != IID_IDirectInput8A) return DiMisuse(method, DIERR_NOINTERFACE, "only IDirectInput8A is made");
    HRESULT hr = CheckDirectInputVersion(method, dwVersion);
    if (FAILED(hr)) return hr;
    // The nothrow form yields null when memory runs out, which becomes an HRESULT instead of an
    // exception leaving a C function.
    IDirectInput8A* input = new (std::nothrow) DirectInput8;
    if (!input) return DIERR_OUTOFMEMORY;
    *ppvOut = input;
    return DI_OK;
}
