// Full-screen surfaces: BMP pictures held as image surfaces in the render
// target's format and copied straight onto it (backgrounds, buttons, check
// boxes, sliders, map pieces). One static object owned by the front end; up
// to 128 slots, 0-based, handed out in order and never freed one by one.
// Positions are the picture's centre as fractions of the 800 x 600 screen.
#pragma once

#include <d3d8.h>

class cRenderer;

#define SURFACE_MAX_SLOTS 128

class cSurfaceManager {
public:
    bool Init();
    // Releases every loaded slot's surface.
    void Shutdown();

    // The next slot, loaded from a Windows BMP file; -1 with a log line when
    // the file cannot be loaded (the slot is then taken by the next load) or
    // all 128 are in use.
    int  LoadSurface(const char* fileName, float x, float y);
    // Replaces a loaded slot's picture and position; -1 with a log line on
    // failure, the slot then being empty (it draws nothing) with its old size
    // and position.
    int  ReLoadSurface(int slot, const char* fileName, float x, float y);

    // Every operation below ignores a slot that was not handed out (a failed
    // load's -1 among them): the getters answer zeros and false, SetPos -1.
    bool GetPos(int slot, float& x, float& y) const;
    int  SetPos(int slot, float x, float y);
    // The picture's rectangle, as fractions of the screen.
    bool GetRect(int slot, float& left, float& right, float& top, float& bottom) const;
    // Copies the picture onto the render target centred on its position. A
    // picture pushed partly off the screen draws the part that is on it.
    void DrawSurface(int slot, cRenderer* renderer);
    // Copies the render target, from its top-left corner, into the slot's
    // surface: as much of the two as overlaps.
    void CaptureScreen(int slot, cRenderer* renderer);

private:
    bool IsSlot(int slot) const { return slot >= 0 && slot < m_count; }
    // A new surface in slot from the file, with its size; false when any step fails.
    bool Fill(int slot, const char* fileName);

    unsigned char      m_flag = 0;   // cleared by construction, Init and Shutdown
    int                m_count = 0;
    int                m_width[SURFACE_MAX_SLOTS] = {};
    int                m_height[SURFACE_MAX_SLOTS] = {};
    float              m_x[SURFACE_MAX_SLOTS] = {};
    float              m_y[SURFACE_MAX_SLOTS] = {};
    IDirect3DSurface8* m_surface[SURFACE_MAX_SLOTS] = {};
};

// The front end's one surface manager, which the widgets draw from; the front
// end initialises it at its start and shuts it down at program end.
extern cSurfaceManager g_surfaceManager;
