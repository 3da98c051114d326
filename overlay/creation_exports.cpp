// The creation functions the game calls by name: the library's own exported
// symbols come before the stand-in's, which the hook core reaches with
// dlsym(RTLD_NEXT, ...).
#include "KDDX8Hook.h"

#define KD_EXPORT __attribute__((visibility("default")))

extern "C" KD_EXPORT IDirect3D8* WINAPI Direct3DCreate8(UINT sdkVersion)
{
    return KDDX8Hook_Direct3DCreate8(sdkVersion);
}

extern "C" KD_EXPORT HRESULT WINAPI DirectSoundCreate8(LPCGUID device, LPDIRECTSOUND8* sound, LPUNKNOWN outer)
{
    return KDDX8Hook_DirectSoundCreate8(device, sound, outer);
}

extern "C" KD_EXPORT HRESULT WINAPI DirectInput8Create(HINSTANCE instance, DWORD version, REFIID iid, LPVOID* out,
                                                       LPUNKNOWN outer)
{
    return KDDX8Hook_DirectInput8Create(instance, version, iid, out, outer);
}
