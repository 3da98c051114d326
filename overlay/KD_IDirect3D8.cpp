/*
 * Hooks Release and CreateDevice, and puts the device unit's hooks on a device that CreateDevice
 * hands out.
 */
#include "hook_unit.h"

#define U g_unit_IDirect3D8
DEFINE_HOOK_UNIT(IDirect3D8, 16,
                 HOOK_SLOT(U, IDirect3D8, Release, 2, "my_IDirect3D8_Release"),
                 HOOK_SLOT_CHAINED(U, IDirect3D8, CreateDevice, 15, "my_IDirect3D8_CreateDevice", 5,
                                   g_unit_IDirect3DDevice8))
