// What the device reports it can do: hardware transform and lighting, the
// fixed-function texture operations this layer emulates, 8 stages, 8 lights.
#pragma once

#include <d3d8.h>

constexpr DWORD k_maxActiveLights = 8;

void FillDeviceCaps(D3DCAPS8& caps);

// True for the texture operations the fragment programs implement.
bool IsEmulatedTextureOp(DWORD op);
