#include "KDDX8Hook.h"

#include "hook_unit.h"
#include "kd_texts.h"
#include "vtable_slot.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <string.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

// Built after the kernel's globals (KDKernel_dx8.cpp), destroyed before them.
KD_Try g_KDDX8Hook_Try __attribute__((init_priority(1002)));

namespace {

const char k_source[] = "KDDX8Hook";

typedef IDirect3D8* (*Direct3DCreate8Function)(UINT);
typedef HRESULT (*DirectSoundCreate8Function)(LPCGUID, LPDIRECTSOUND8*, LPUNKNOWN);
typedef HRESULT (*DirectInput8CreateFunction)(HINSTANCE, DWORD, REFIID, LPVOID*, LPUNKNOWN);

struct CreationFunction {
    const char* name;
    int         flag;
    void*       real;
};

CreationFunction g_creation[] = {
    {"Direct3DCreate8", KDDX8HOOK_DIRECT3D, nullptr},
    {"DirectSoundCreate8", KDDX8HOOK_DIRECTSOUND, nullptr},
    {"DirectInput8Create", KDDX8HOOK_DIRECTINPUT, nullptr},
};
enum { k_direct3d, k_directSound, k_directInput };

int   g_flags;
int   g_guard = -1;
void* g_directInput8CreateHandler;

HookUnit* const k_registrableUnits[] = {
    &g_unit_IDirect3D8,          &g_unit_IDirect3DDevice8,     &g_unit_IDirect3DTexture8,
    &g_unit_IDirect3DSurface8,   &g_unit_IDirectSoundBuffer8,  &g_unit_IDirectInput8A,
};

// The real function, looked up on first need; a missing one is reported.
void* RealCreation(CreationFunction& function)
{
    if (!function.real) function.real = dlsym(RTLD_NEXT, function.name);
    if (!function.real) g_KDDX8Hook_Try.Report(function.name, k_source, __LINE__);
    return function.real;
}

// An exclusive lock on the folder's lock file, kept for the life of the
// process (the system drops it however the process ends).
bool TakeInstanceGuard(const char* folder)
{
    if (g_guard >= 0) return true;
    const std::string path = std::string(folder) + "/KDDX8Hook.lock";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        KD_MessageBox(KD_TEXT_GUARD_FAILED, k_source);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        KD_MessageBox(KD_TEXT_SECOND_COPY, k_source);
        return false;
    }
    g_guard = fd;
    return true;
}

} // namespace

int KDDX8Hook_Initialize(const char* folder, int flags)
{
    try {
        if (!folder || !TakeInstanceGuard(folder)) return 0;
        g_KDDX8Hook_Try.SetLogPath(folder);
        for (HookUnit* unit : k_registrableUnits) ClearHookHandlers(*unit);
        g_directInput8CreateHandler = nullptr;
        g_flags = flags;
        for (CreationFunction& function : g_creation) {
            if (!(flags & function.flag) || RealCreation(function)) continue;
            KD_MessageBox((std::string(KD_TEXT_NO_FUNCTION) + function.name).c_str(), k_source);
            return 0;
        }
        return 1;
    } catch (...) {
        g_KDDX8Hook_Try.Report("KDDX8Hook_Initialize", k_source, __LINE__);
        return 0;
    }
}

void** SetComFuncTrap(const char* interfaceName, const char* methodName, void* handler)
{
    try {
        if (!interfaceName || !methodName) return nullptr;
        if (strcmp(interfaceName, "DirectInput8Create") == 0) {
            // The handler calls the real function through the variable.
            if (!RealCreation(g_creation[k_directInput])) return nullptr;
            g_directInput8CreateHandler = handler;
            return &g_creation[k_directInput].real;
        }
        for (HookUnit* unit : k_registrableUnits)
            if (strcmp(interfaceName, unit->interfaceName) == 0) return RegisterHookHandler(*unit, methodName, handler);
        return nullptr;
    } catch (...) {
        g_KDDX8Hook_Try.Report("SetComFuncTrap", k_source, __LINE__);
        return nullptr;
    }
}

int SetComFuncTrapMulti(void* object, void** real, void* const* hooks, int count)
{
    try {
        if (!object || !real || !hooks || count <= 0) return 0;
        void** table = *(void***)object;
        int    written = 0;
        for (int i = 0; i < count; ++i) {
            if (!hooks[i]) continue;
            // A second object of the class shares the table: nothing to write.
            if (table[i] == hooks[i]) continue;
            void* previous = WriteVtableSlot(&table[i], hooks[i]);
            if (!previous) {
                g_KDDX8Hook_Try.Report("SetComFuncTrapMulti", k_source, __LINE__);
                continue;
            }
            if (!real[i]) real[i] = previous;
            ++written;
        }
        return written;
    } catch (...) {
        g_KDDX8Hook_Try.Report("SetComFuncTrapMulti", k_source, __LINE__);
        return 0;
    }
}

IDirect3D8* KDDX8Hook_Direct3DCreate8(UINT sdkVersion)
{
    try {
        auto real = (Direct3DCreate8Function)RealCreation(g_creation[k_direct3d]);
        if (!real) return nullptr;
        IDirect3D8* direct3d = real(sdkVersion);
        if (direct3d && (g_flags & KDDX8HOOK_DIRECT3D)) InstallHookUnit(g_unit_IDirect3D8, direct3d);
        return direct3d;
    } catch (...) {
        g_KDDX8Hook_Try.Report("KDDX8Hook_Direct3DCreate8", k_source, __LINE__);
        return nullptr;
    }
}

HRESULT KDDX8Hook_DirectSoundCreate8(LPCGUID device, LPDIRECTSOUND8* sound, LPUNKNOWN outer)
{
    try {
        auto real = (DirectSoundCreate8Function)RealCreation(g_creation[k_directSound]);
        if (!real) return E_FAIL;
        const HRESULT result = real(device, sound, outer);
        if (SUCCEEDED(result) && sound && *sound && (g_flags & KDDX8HOOK_DIRECTSOUND))
            InstallHookUnit(g_unit_IDirectSound8, *sound);
        return result;
    } catch (...) {
        g_KDDX8Hook_Try.Report("KDDX8Hook_DirectSoundCreate8", k_source, __LINE__);
        return E_FAIL;
    }
}

HRESULT KDDX8Hook_DirectInput8Create(HINSTANCE instance, DWORD version, REFIID iid, LPVOID* out, LPUNKNOWN outer)
{
    try {
        HRESULT result;
        if (auto handler = (KDDirectInput8CreateHandler)g_directInput8CreateHandler) {
            uintptr_t block[] = {(uintptr_t)instance, version, (uintptr_t)&iid, (uintptr_t)out, (uintptr_t)outer};
            result = handler(block, instance, version, iid, out, outer);
        } else {
            auto real = (DirectInput8CreateFunction)RealCreation(g_creation[k_directInput]);
            if (!real) return E_FAIL;
            result = real(instance, version, iid, out, outer);
        }
        if (SUCCEEDED(result) && out && *out && iid == IID_IDirectInput8A && (g_flags & KDDX8HOOK_DIRECTINPUT))
            InstallHookUnit(g_unit_IDirectInput8A, *out);
        return result;
    } catch (...) {
        g_KDDX8Hook_Try.Report("KDDX8Hook_DirectInput8Create", k_source, __LINE__);
        return E_FAIL;
    }
}
