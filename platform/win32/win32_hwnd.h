// The object behind a window handle, for the stand-ins that work on a window's
// SDL window (Direct3D, DirectInput). Header-only on purpose: those stand-ins
// are shared libraries and cannot call into the program's window layer, but
// they share its handles.
#pragma once

#include <windows.h>

#include <SDL.h>

struct HWND__ {
    SDL_Window* window;   // kept after DestroyWindow, hidden, for the GL contexts made on it
    WNDPROC     proc;
    bool        alive;   // cleared by DestroyWindow; the handle itself is never freed
};

// The SDL window of a live window handle; null for a null or destroyed one.
inline SDL_Window* Win32GetSDLWindow(HWND hWnd)
{
    return hWnd && hWnd->alive ? hWnd->window : nullptr;
}
