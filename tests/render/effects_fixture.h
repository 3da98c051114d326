// Frames of the screen-space and camera-facing effects (interface images,
// sprites, particles) drawn over a known clear colour and read back.
#pragma once

#include "render_fixture.h"

#include "image_files.h"

#include <functional>
#include <string>
#include <vector>

struct EffectFrame {
    std::vector<DWORD> pixels;   // 0xAARRGGBB, rows top-down
    DWORD              clear = 0;

    DWORD At(int x, int y) const { return pixels[(size_t)y * 800 + x] | 0xFF000000; }
    bool  IsClear(int x, int y) const { return At(x, y) == (clear | 0xFF000000); }
    // The pixels that differ from the clear colour: their count and the
    // smallest box holding them (left, top inclusive; right, bottom exclusive).
    int  covered = 0;
    int  left = 0, top = 0, right = 0, bottom = 0;
};

// A channel of a pixel: 16 red, 8 green, 0 blue.
inline int Channel(DWORD pixel, int shift)
{
    return (int)((pixel >> shift) & 0xFF);
}

// An image of width x height, each pixel's 0xAARRGGBB from colour.
TestImage ImageOf(int width, int height, const std::function<DWORD(int x, int y)>& colour);

class EffectsTest : public RendererTest {
protected:
    // A TGA in the working folder, each pixel's 0xAARRGGBB from colour.
    void WriteTga(const std::string& name, int width, int height, const std::function<DWORD(int x, int y)>& colour);
    // One frame: cleared to the colour, the draws, read back and presented.
    EffectFrame Draw(DWORD clear, const std::function<void()>& draws);

    // The camera at eye looking at a point, y up, with the play frame's
    // perspective.
    void LookFrom(const cVector3& eye, const cVector3& at);
    // Where a world point lands on the back buffer, in pixels.
    cVector3 Project(const cVector3& point);
    // The demo content with its shader file loaded.
    void LoadDemoShaders();
};
