// The object behind a window handle, for the stand-ins that work on a window's
// SDL window (Direct3D, DirectInput). Header-only on purpose: those stand-ins
// are shared libraries and cannot call into the program's window layer, but
// they share its handles.
#pragma once

#include <windows.h>

#include <SDL.h>

#include <string.h>

struct HWND__ {
    SDL_Window* window;   // kept after DestroyWindow, hidden, for the GL contexts made on it
    WNDPROC     proc;
    bool        alive;   // cleared by DestroyWindow; the handle itself is never freed
    DWORD       style;
    // The display mode a full-screen device shows the window in (0 x 0 for
    // none). Where the display lacks it the window covers the desktop, and
    // the window layer reports positions in the mode as Windows would.
    int         modeWidth;
    int         modeHeight;
};

// The SDL window of a live window handle; null for a null or destroyed one.
inline SDL_Window* Win32GetSDLWindow(HWND hWnd)
{
    return hWnd && hWnd->alive ? hWnd->window : nullptr;
}

// Whether SDL's video driver shows windows on a display; the headless ones
// (offscreen, dummy) track no focus either.
inline bool Win32HasDisplay()
{
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    return driver && strcmp(driver, "offscreen") != 0 && strcmp(driver, "dummy") != 0;
}

// Raises a shown window and gives it the keyboard focus, waiting a moment for
// the display to confirm it, as Windows gives it at once. Events that come
// meanwhile stay queued.
inline void Win32TakeFocus(SDL_Window* window)
{
    if (!Win32HasDisplay() || (SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN)) return;
    SDL_RaiseWindow(window);
    const Uint32 k_waitMs = 500;
    for (int attempt = 0; attempt < 2; ++attempt) {
        Uint32 start = SDL_GetTicks();
        while (!(SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) && SDL_GetTicks() - start < k_waitMs) {
            SDL_PumpEvents();
            SDL_Delay(5);
        }
        if (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) return;
        SDL_SetWindowInputFocus(window);   // no window manager to pass it on
    }
}
