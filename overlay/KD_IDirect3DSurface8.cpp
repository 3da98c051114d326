/*
 * Hooks LockRect and UnlockRect of a surface, the two calls that bracket direct pixel access.
 */
#include "hook_unit.h"

#define U g_unit_IDirect3DSurface8
DEFINE_HOOK_UNIT(IDirect3DSurface8, 11,
                 HOOK_SLOT(U, IDirect3DSurface8, LockRect, 9, "KDDX8Hook_IDirect3DSurface8_LockRect"),
                 HOOK_SLOT(U, IDirect3DSurface8, UnlockRect, 10, "KDDX8Hook_IDirect3DSurface8_UnlockRect"))
