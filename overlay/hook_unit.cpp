/*
 * Connects hook units to live objects. Installing writes a unit's hooks into an object's interface
 * table and saves the real methods, while registering only stores a handler, which a hook looks up
 * when it is called. The two can therefore come in either order, and a handler can change without
 * the table being written again.
 */
#include "hook_unit.h"

#include "KDDX8Hook.h"

#include <string.h>

#include <vector>

int InstallHookUnit(HookUnit& unit, void* object)
{
    try {
        if (!object) return 0;
        const void* table = *(void**)object;
        // The real methods are those of one table: an object of another class
        // would run the first class's methods.
        if (unit.table && unit.table != table) {
            g_KDDX8Hook_Try.Report(unit.installName, unit.sourceName, __LINE__);
            return 0;
        }
        unit.table = table;
        // Entries left null tell SetComFuncTrapMulti to leave that table slot alone.
        std::vector<void*> hooks(unit.slotCount, nullptr);
        for (int i = 0; i < unit.hookCount; ++i) hooks[unit.slots[i].slot] = unit.slots[i].hook;
        return SetComFuncTrapMulti(object, unit.real, hooks.data(), unit.slotCount);
    } catch (...) {
        g_KDDX8Hook_Try.Report(unit.installName, unit.sourceName, __LINE__);
        return 0;
    }
}

void** RegisterHookHandler(HookUnit& unit, const char* method, void* handler)
{
    if (!method) return nullptr;
    for (int i = 0; i < unit.hookCount; ++i) {
        const HookSlot& slot = unit.slots[i];
        if (!slot.method || strcmp(slot.method, method) != 0) continue;
        unit.handler[slot.slot] = handler;
        // The address is returned, not the value, because the entry stays null until the unit is
        // installed on an object.
        return &unit.real[slot.slot];
    }
    return nullptr;
}

void ClearHookHandlers(HookUnit& unit)
{
    memset(unit.handler, 0, sizeof(void*) * unit.slotCount);
}

void ReportHookFault(const HookUnit& unit, int slot)
{
    const char* name = unit.interfaceName;
    for (int i = 0; i < unit.hookCount; ++i)
        if (unit.slots[i].slot == slot) name = unit.slots[i].hookName;
    g_KDDX8Hook_Try.Report(name, unit.sourceName, __LINE__);
}

ULONG HookUnitCurrentCount(const HookUnit& unit, IUnknown* object)
{
    typedef ULONG(STDMETHODCALLTYPE * ReleaseFunction)(IUnknown*);
    auto release = (ReleaseFunction)unit.real[2];
    if (!object || !release) return 0;
    // The pair leaves the count unchanged and returns it: 3 goes to 4 and back to 3. The saved
    // Release is called directly, so the Release hook is not entered again.
    object->AddRef();
    return release(object);
}
