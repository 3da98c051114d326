// A hook unit: for one interface, the real method and the registered handler
// of every intercepted slot, and the hook functions written into the
// interface's table.
//
// A hook takes the object pointer first, as the platform's calling convention
// passes it to a virtual method. With a handler registered it builds the
// handler's argument block (the object pointer and then every argument widened
// to a pointer-sized word, references by address) and calls
// handler(block, object, arguments...); without one it calls the real method.
// Methods that hand out a new object install that object's unit after a
// successful call with a non-null result.
#pragma once

#include <d3d8.h>
#include <dinput.h>
#include <dsound.h>
#include <windows.h>

#include <stdint.h>

#include <tuple>
#include <type_traits>

struct HookSlot {
    const char* method;   // the name handlers are registered by
    int         slot;
    void*       hook;
    const char* hookName; // in fault reports
};

struct HookUnit {
    const char*     interfaceName; // as SetComFuncTrap names it
    const char*     sourceName;    // in fault reports
    const char*     installName;   // the installation routine, in fault reports
    int             slotCount;
    const HookSlot* slots;
    int             hookCount;
    void**          real;          // slotCount entries, 0 until installed
    void**          handler;       // slotCount entries, null when none is registered
    const void*     table;         // the interface table the real methods came from
};

// Every unit, for SetComFuncTrap's lookup and the start-up's reset.
extern HookUnit g_unit_IDirect3D8;
extern HookUnit g_unit_IDirect3DDevice8;
extern HookUnit g_unit_IDirect3DTexture8;
extern HookUnit g_unit_IDirect3DSurface8;
extern HookUnit g_unit_IDirectSound8;
extern HookUnit g_unit_IDirectSoundBuffer8;
extern HookUnit g_unit_IDirectInput8A;

// Writes the unit's hooks into the object's interface table; returns the
// number of slots written, 0 for a null object or a table of another class.
int InstallHookUnit(HookUnit& unit, void* object);

// The units' installation routines.
int SetComFuncTrap_IDirect3D8(IDirect3D8* direct3d);
int SetComFuncTrap_IDirect3DDevice8(IDirect3DDevice8* device);
int SetComFuncTrap_IDirect3DTexture8(IDirect3DTexture8* texture);
int SetComFuncTrap_IDirect3DSurface8(IDirect3DSurface8* surface);
int SetComFuncTrap_IDirectSound8(IDirectSound8* sound);
int SetComFuncTrap_IDirectSoundBuffer8(IDirectSoundBuffer8* buffer);
int SetComFuncTrap_IDirectInput8A(IDirectInput8A* input);

// Stores a handler (null unregisters) for the named method; returns the
// address of that method's real-method entry, or null for an unknown name.
void** RegisterHookHandler(HookUnit& unit, const char* method, void* handler);

// Unregisters every handler of the unit. The real methods stay: a table once
// hooked stays hooked for the life of the process.
void ClearHookHandlers(HookUnit& unit);

void ReportHookFault(const HookUnit& unit, int slot);

// The current reference count of an object whose Release is the unit's slot 2.
ULONG HookUnitCurrentCount(const HookUnit& unit, IUnknown* object);

template <class Arg>
uintptr_t ArgumentWord(Arg& arg)
{
    using Plain = std::remove_reference_t<Arg>;
    if constexpr (std::is_reference_v<Arg>) {
        return (uintptr_t)&arg;
    } else if constexpr (std::is_pointer_v<Plain>) {
        return (uintptr_t)arg;
    } else {
        static_assert(std::is_integral_v<Plain> || std::is_enum_v<Plain>, "a word-sized argument");
        return (uintptr_t)arg;
    }
}

// The method's new object, when it handed one out: argument `out` is the
// object's out pointer.
template <int out, class... Args>
void* HandedOutObject(HRESULT result, Args&... args)
{
    if (FAILED(result)) return nullptr;
    auto ptr = std::get<out>(std::forward_as_tuple(args...));
    return ptr ? (void*)*ptr : nullptr;
}

constexpr int k_noChain = -1;

template <class Method>
struct HookOf;

template <class R, class Self, class... Args>
struct HookOf<R (STDMETHODCALLTYPE Self::*)(Args...)> {
    using Real    = R(STDMETHODCALLTYPE*)(Self*, Args...);
    using Handler = R (*)(void* block, Self*, Args...);

    template <HookUnit& unit, int slot, int chainOut = k_noChain, HookUnit* chainUnit = nullptr>
    static R STDMETHODCALLTYPE Call(Self* self, Args... args)
    {
        try {
            R result;
            if (void* handler = unit.handler[slot]) {
                uintptr_t block[] = {(uintptr_t)self, ArgumentWord<Args>(args)...};
                result = ((Handler)handler)(block, self, args...);
            } else if (void* real = unit.real[slot]) {
                result = ((Real)real)(self, args...);
            } else {
                return Fault(unit, slot, self);
            }
            if constexpr (chainOut != k_noChain) {
                if (void* object = HandedOutObject<chainOut>(result, args...)) InstallHookUnit(*chainUnit, object);
            }
            return result;
        } catch (...) {
            return Fault(unit, slot, self);
        }
    }

private:
    // Reported; AddRef and Release answer the count the object still has,
    // every other method an invalid call.
    static R Fault(const HookUnit& unit, int slot, Self* self)
    {
        ReportHookFault(unit, slot);
        if constexpr (std::is_same_v<R, ULONG>) return HookUnitCurrentCount(unit, (IUnknown*)self);
        else return D3DERR_INVALIDCALL;
    }
};

// One intercepted slot of `unit`: {method name, slot, hook, hook name}.
#define HOOK_SLOT(unit, Interface, Method, slot, hookName) \
    HookSlot{#Method, slot, (void*)&HookOf<decltype(&Interface::Method)>::Call<unit, slot>, hookName}
// A slot whose method hands out an object of chainUnit through argument `out`.
#define HOOK_SLOT_CHAINED(unit, Interface, Method, slot, hookName, out, chainUnit)                     \
    HookSlot{#Method, slot, (void*)&HookOf<decltype(&Interface::Method)>::Call<unit, slot, out, &chainUnit>, \
             hookName}

// A unit's definition: its tables and the HookUnit record.
#define DEFINE_HOOK_UNIT(Interface, slotCount, ...)                                                        \
    namespace {                                                                                          \
    void*          g_real_##Interface[slotCount];                                                        \
    void*          g_handler_##Interface[slotCount];                                                     \
    const HookSlot k_slots_##Interface[] = {__VA_ARGS__};                                                \
    }                                                                                                    \
    HookUnit g_unit_##Interface = {#Interface,                                                           \
                                   "KD_" #Interface,                                                     \
                                   "SetComFuncTrap_" #Interface "(" #Interface "* lp_" #Interface ")",  \
                                   slotCount,                                                            \
                                   k_slots_##Interface,                                                  \
                                   (int)(sizeof k_slots_##Interface / sizeof(HookSlot)),                 \
                                   g_real_##Interface,                                                   \
                                   g_handler_##Interface,                                                \
                                   nullptr};                                                             \
    int SetComFuncTrap_##Interface(Interface* object) { return InstallHookUnit(g_unit_##Interface, object); }
