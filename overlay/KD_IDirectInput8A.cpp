/*
 * Intercepts the whole IDirectInput8A table: its 11 methods fill slots 0 to 10. No slot is
 * chained, so a device that CreateDevice hands out gets no hooks from this unit.
 */
#include "hook_unit.h"

#define U g_unit_IDirectInput8A
#define NAME(method) "KDDX8Hook_IDirectInput8A_" #method
// AddRef and Release return a count, so on a fault their hooks answer with the count the object
// still has; the other methods answer D3DERR_INVALIDCALL.
DEFINE_HOOK_UNIT(IDirectInput8A, 11,
                 HOOK_SLOT(U, IDirectInput8A, QueryInterface, 0, NAME(QueryInterface)),
                 HOOK_SLOT(U, IDirectInput8A, AddRef, 1, NAME(AddRef)),
                 HOOK_SLOT(U, IDirectInput8A, Release, 2, NAME(Release)),
                 HOOK_SLOT(U, IDirectInput8A, CreateDevice, 3, NAME(CreateDevice)),
                 HOOK_SLOT(U, IDirectInput8A, EnumDevices, 4, NAME(EnumDevices)),
                 HOOK_SLOT(U, IDirectInput8A, GetDeviceStatus, 5, NAME(GetDeviceStatus)),
                 HOOK_SLOT(U, IDirectInput8A, RunControlPanel, 6, NAME(RunControlPanel)),
                 HOOK_SLOT(U, IDirectInput8A, Initialize, 7, NAME(Initialize)),
                 HOOK_SLOT(U, IDirectInput8A, FindDevice, 8, NAME(FindDevice)),
                 HOOK_SLOT(U, IDirectInput8A, EnumDevicesBySemantics, 9, NAME(EnumDevicesBySemantics)),
                 HOOK_SLOT(U, IDirectInput8A, ConfigureDevices, 10, NAME(ConfigureDevices)))
