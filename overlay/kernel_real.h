// The real methods the kernel's handlers call: each the address of a unit's
// real-method entry, as SetComFuncTrap returned it.
#pragma once

#include "hook_unit.h"

struct KernelRealMethods {
    void** createDevice;
    void** deviceRelease;
    void** beginScene;
    void** endScene;
    void** drawPrimitive;
    void** drawIndexedPrimitive;
    void** surfaceLockRect;
    void** surfaceUnlockRect;
    void** textureRelease;
};
extern KernelRealMethods g_kernelReal;

// The real method of an entry, typed as the interface's method.
template <class Method>
typename HookOf<Method>::Real RealMethod(void** entry)
{
    return (typename HookOf<Method>::Real)*entry;
}
