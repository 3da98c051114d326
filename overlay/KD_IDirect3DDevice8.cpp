/*
 * Intercepts the device's presentation, texture uploads, scene boundaries and draws, so that a
 * handler registered by method name runs in place of the real call. A texture that CreateTexture
 * hands out gets the texture unit's hooks in turn.
 */
#include "hook_unit.h"

#define U g_unit_IDirect3DDevice8
#define NAME(method) "KDDX8Hook_IDirect3DDevice8_" #method
// The number after a method's name is its place in the interface table, counted from 0, and must
// stay below 97, the length of the unit's arrays. The 6 in CreateTexture's entry is the zero-based
// index of its out pointer among the arguments, the object itself not counted.
DEFINE_HOOK_UNIT(IDirect3DDevice8, 97,
                 HOOK_SLOT(U, IDirect3DDevice8, Release, 2, "KD_IDirect3DDevice8_Release"),
                 HOOK_SLOT(U, IDirect3DDevice8, Present, 15, NAME(Present)),
                 HOOK_SLOT_CHAINED(U, IDirect3DDevice8, CreateTexture, 20, NAME(CreateTexture), 6,
                                   g_unit_IDirect3DTexture8),
                 HOOK_SLOT(U, IDirect3DDevice8, CopyRects, 28, NAME(CopyRects)),
                 HOOK_SLOT(U, IDirect3DDevice8, UpdateTexture, 29, "KD_IDirect3DDevice8_UpdateTexture"),
                 HOOK_SLOT(U, IDirect3DDevice8, BeginScene, 34, NAME(BeginScene)),
                 HOOK_SLOT(U, IDirect3DDevice8, EndScene, 35, NAME(EndScene)),
                 HOOK_SLOT(U, IDirect3DDevice8, DrawPrimitive, 70, NAME(DrawPrimitive)),
                 HOOK_SLOT(U, IDirect3DDevice8, DrawIndexedPrimitive, 71, NAME(DrawIndexedPrimitive)),
                 HOOK_SLOT(U, IDirect3DDevice8, DrawPrimitiveUP, 72, NAME(DrawPrimitiveUP)),
                 HOOK_SLOT(U, IDirect3DDevice8, DrawIndexedPrimitiveUP, 73, NAME(DrawIndexedPrimitiveUP)),
                 HOOK_SLOT(U, IDirect3DDevice8, SetStreamSource, 83, NAME(SetStreamSource)))
