// The device's GL 2.1 context on its window. The back buffer is the window's
// default framebuffer; its pixels are read and written here as top-down
// 8-bit BGRA rows, as Direct3D lays them out.
#pragma once

#include <SDL.h>

#include <stdint.h>

class GlContext {
public:
    GlContext() = default;
    GlContext(GlContext&& other) noexcept;
    GlContext& operator=(GlContext&& other) noexcept;
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    ~GlContext();

    // A context with 8-bit colour and alpha and a depth buffer of depthBits
    // (none for 0), current, swapping with vsync where the driver allows.
    // False with a log line when SDL cannot make one.
    static bool Open(SDL_Window* window, int depthBits, GlContext& context);

    void MakeCurrent();
    void Swap();

    // The rectangle (x, y, width, height; y from the top) of a back buffer
    // targetHeight rows high, waiting for drawing queued before it.
    void ReadPixels(int x, int y, int width, int height, int targetHeight, uint8_t* bgra, int pitch);
    void WritePixels(int x, int y, int width, int height, int targetHeight, const uint8_t* bgra, int pitch);

private:
    SDL_Window*   m_window  = nullptr;
    SDL_GLContext m_context = nullptr;
};
