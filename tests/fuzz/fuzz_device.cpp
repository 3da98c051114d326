/*
 * Brings up SDL video, a hidden window and a Direct3D device in that order, and keeps the pointer
 * in a static that later calls return at once.
 */
#include "fuzz_device.h"

#include "windowed_params.h"

#include <win32_hwnd.h>

#include <SDL.h>

#include <stdio.h>
#include <stdlib.h>

IDirect3DDevice8* FuzzDevice()
{
    static IDirect3DDevice8* device = nullptr;
    if (device) return device;
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "fuzz: no video: %s\n", SDL_GetError());
        abort();
    }
    SDL_Window* window = SDL_CreateWindow("fuzz", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    IDirect3D8* d3d    = Direct3DCreate8(D3D_SDK_VERSION);
    if (!window || !d3d) {
        fprintf(stderr, "fuzz: no window or Direct3D: %s\n", SDL_GetError());
        abort();
    }
    // Static, since the device made on it outlives this call.
    static HWND__ hwnd = {window, nullptr, true, 0, 0, 0};
    D3DPRESENT_PARAMETERS params = WindowedParams();
    if (d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &hwnd, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params,
                          &device) != D3D_OK) {
        fprintf(stderr, "fuzz: no Direct3D device\n");
        abort();
    }
    return device;
}
