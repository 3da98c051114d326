// Window rectangles and the pointer in screen coordinates. A window that a
// full-screen device shows in a display mode the display lacks covers the
// desktop with its back buffer scaled; its positions are reported in that
// mode, as Windows would report them after the mode change.
#include <windows.h>

#include "win32_internal.h"

#include <present_box.h>
#include <win32_hwnd.h>

#include <SDL.h>

#include <algorithm>

namespace {

const LONG k_sizeFrame = 4;
const LONG k_caption   = 19;

// The client area's top-left on the screen and its size.
RECT ClientOnScreen(HWND hWnd)
{
    if (hWnd->modeWidth > 0) return RECT{0, 0, hWnd->modeWidth, hWnd->modeHeight};
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(hWnd->window, &x, &y);
    SDL_GetWindowSize(hWnd->window, &w, &h);
    return RECT{x, y, x + w, y + h};
}

// A pointer position on the display to one in the mode window's display mode.
POINT IntoMode(HWND hWnd, POINT p)
{
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(hWnd->window, &x, &y);
    SDL_GetWindowSize(hWnd->window, &w, &h);
    PresentBox box = FitPresentBox(hWnd->modeWidth, hWnd->modeHeight, w, h, true);
    if (box.width <= 0 || box.height <= 0) return POINT{0, 0};
    LONG mx = (LONG)((long long)(p.x - x - box.x) * hWnd->modeWidth / box.width);
    LONG my = (LONG)((long long)(p.y - y - box.y) * hWnd->modeHeight / box.height);
    return POINT{std::clamp(mx, (LONG)0, (LONG)(hWnd->modeWidth - 1)),
                 std::clamp(my, (LONG)0, (LONG)(hWnd->modeHeight - 1))};
}

} // namespace

RECT Win32FrameOf(DWORD style)
{
    RECT frame = {0, 0, 0, 0};
    if (style & WS_POPUP) return frame;
    if (style & WS_THICKFRAME) frame = RECT{k_sizeFrame, k_sizeFrame, k_sizeFrame, k_sizeFrame};
    if (style & WS_CAPTION) frame.top += k_caption;
    return frame;
}

extern "C" {

BOOL WINAPI GetWindowRect(HWND hWnd, RECT* rect)
{
    if (!IsWindow(hWnd) || !rect) return FALSE;
    RECT client = ClientOnScreen(hWnd);
    RECT frame  = Win32FrameOf(hWnd->style);
    *rect = RECT{client.left - frame.left, client.top - frame.top, client.right + frame.right,
                 client.bottom + frame.bottom};
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hWnd, POINT* point)
{
    if (!IsWindow(hWnd) || !point) return FALSE;
    RECT client = ClientOnScreen(hWnd);
    point->x += client.left;
    point->y += client.top;
    return TRUE;
}

BOOL WINAPI GetCursorPos(POINT* point)
{
    if (!point || !SDL_WasInit(SDL_INIT_VIDEO)) return FALSE;
    // Over a window of the program, the position its events brought; SDL's
    // global position can lag behind moves it was not told of.
    SDL_PumpEvents();
    int x = 0, y = 0;
    if (SDL_Window* over = SDL_GetMouseFocus()) {
        int wx = 0, wy = 0;
        SDL_GetMouseState(&x, &y);
        SDL_GetWindowPosition(over, &wx, &wy);
        x += wx;
        y += wy;
    } else {
        SDL_GetGlobalMouseState(&x, &y);
    }
    *point = POINT{x, y};
    if (HWND mode = Win32ModeWindow()) *point = IntoMode(mode, *point);
    return TRUE;
}

} // extern "C"
