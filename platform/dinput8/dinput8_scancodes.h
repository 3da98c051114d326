// Physical keys: SDL's scan codes (USB usage positions) to DirectInput's.
#pragma once

#include <windows.h>

#include <SDL.h>

// The DIK code of the key at that position; 0 for a key DirectInput has no code for.
BYTE DikFromScancode(SDL_Scancode scancode);
