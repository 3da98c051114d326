// Input as the system would deliver it: SDL events pushed onto the queue of
// the offscreen driver, and a window to receive them.
#pragma once

#include <windows.h>

#include <SDL.h>

// A visible window of its own class (made once per class name); null without video.
HWND MakeTestWindow(const char* className, WNDPROC proc = nullptr);

void PushKey(HWND window, SDL_Scancode key, bool down, bool repeat = false);
// A key as the keyboard layout names it too (for the window layer's characters).
void PushKeySym(HWND window, SDL_Keycode sym, SDL_Scancode key, bool repeat);
void PushText(HWND window, const char* utf8);
void PushMotion(HWND window, int dx, int dy);
void PushWheel(HWND window, int notches);
void PushButton(HWND window, Uint8 button, bool down);
void PushFocus(HWND window, bool gained);
