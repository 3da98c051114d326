// One Direct3D device for the whole run of a fuzz target: windowed 800 x 600
// on a hidden window of SDL's headless driver, as the renderer creates it.
#pragma once

#include <d3d8.h>

// The device, created on the first call; the process aborts when it cannot be.
IDirect3DDevice8* FuzzDevice();
