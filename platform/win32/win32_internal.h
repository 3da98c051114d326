// Shared inside the Win32 stand-in only.
#pragma once

#include <windows.h>

// SIGINT, SIGTERM and SIGHUP post WM_CLOSE to every window (WM_QUIT when there is none).
void Win32InstallCloseSignals();

// The frame of a classic Windows desktop around a window of the style: the
// widths of its left, top (caption included), right and bottom edges.
RECT Win32FrameOf(DWORD style);

// The live window a full-screen device shows in a display mode, or null.
HWND Win32ModeWindow();
