/*
 * Intercepts a texture's release, its private-data reads and its locking. GetSurfaceLevel's out
 * pointer is argument 1, after the level, and a surface from it gets the surface unit's hooks, so
 * locks made through either object can reach a handler.
 */
#include "hook_unit.h"

#define U g_unit_IDirect3DTexture8
#define NAME(method) "KDDX8Hook_IDirect3DTexture8_" #method
// Release is hooked too, so that a released glyph page is forgotten.
DEFINE_HOOK_UNIT(IDirect3DTexture8, 19,
                 HOOK_SLOT(U, IDirect3DTexture8, Release, 2, NAME(Release)),
                 HOOK_SLOT(U, IDirect3DTexture8, GetPrivateData, 5, NAME(GetPrivateData)),
                 HOOK_SLOT_CHAINED(U, IDirect3DTexture8, GetSurfaceLevel, 15, NAME(GetSurfaceLevel), 1,
                                   g_unit_IDirect3DSurface8),
                 HOOK_SLOT(U, IDirect3DTexture8, LockRect, 16, NAME(LockRect)),
                 HOOK_SLOT(U, IDirect3DTexture8, UnlockRect, 17, NAME(UnlockRect)))
