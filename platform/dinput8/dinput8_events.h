// The devices' one source of input: SDL's events, taken by an event watch as
// they are queued, so the window layer's draining of the queue takes nothing
// from the devices. Key and button states are built from these events: under
// drivers that track no focus (offscreen), pushed events never reach SDL's own
// keyboard state.
#pragma once

#include <windows.h>

#include <SDL.h>

class DirectInputDevice8;

// A live device receives every event from its creation to its destruction.
void RegisterDevice(DirectInputDevice8* device);
void UnregisterDevice(DirectInputDevice8* device);

// The running number of buffered records, shared by all devices.
DWORD NextSequence();

// Whether the window holds the keyboard focus now; a window of a driver that
// tracks no focus counts as focused.
bool WindowHasFocus(SDL_Window* window);
