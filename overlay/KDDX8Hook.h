// The hook core: the single-instance guard, the interposed creation
// functions, the registry of handlers by interface and method name, and the
// writing of hooks into interface tables.
#pragma once

#include "kd_try.h"

#include <d3d8.h>
#include <dinput.h>
#include <dsound.h>

// KDDX8Hook_Initialize's flags: which creation functions install their unit.
enum {
    KDDX8HOOK_DIRECT3D    = 1,
    KDDX8HOOK_DIRECTSOUND = 2,
    KDDX8HOOK_DIRECTINPUT = 4,
};

// The hook layer's logger; it writes to the folder given at initialisation.
extern KD_Try g_KDDX8Hook_Try;

// Takes the single-instance guard (an exclusive lock on "KDDX8Hook.lock" in
// the folder, held until the process ends), points the hook layer's logger at
// the folder, clears every unit and finds the real creation functions. Returns
// 1, or 0 after a message box: another copy holds the guard, the lock file
// cannot be opened, or a real creation function asked for is missing.
int KDDX8Hook_Initialize(const char* folder, int flags);

// Registers a handler (null unregisters) for a method of "IDirect3D8",
// "IDirect3DDevice8", "IDirect3DTexture8", "IDirect3DSurface8",
// "IDirectSoundBuffer8" or "IDirectInput8A", or for "DirectInput8Create"
// (method name ignored). Returns the address of the variable holding the real
// method, which the handler calls; null for an unknown name.
void** SetComFuncTrap(const char* interfaceName, const char* methodName, void* handler);

// Writes hooks[i] (where not null) into the object's table for i below count;
// real[i] keeps the first real method seen. Returns the slots written.
int SetComFuncTrapMulti(void* object, void** real, void* const* hooks, int count);

// The creation functions' replacements: they call the real function and, when
// their flag was given, install the new object's unit.
IDirect3D8* KDDX8Hook_Direct3DCreate8(UINT sdkVersion);
HRESULT     KDDX8Hook_DirectSoundCreate8(LPCGUID device, LPDIRECTSOUND8* sound, LPUNKNOWN outer);
HRESULT     KDDX8Hook_DirectInput8Create(HINSTANCE instance, DWORD version, REFIID iid, LPVOID* out,
                                         LPUNKNOWN outer);

// A DirectInput8Create handler gets the argument block and the arguments.
typedef HRESULT (*KDDirectInput8CreateHandler)(void* block, HINSTANCE, DWORD, REFIID, LPVOID*, LPUNKNOWN);
