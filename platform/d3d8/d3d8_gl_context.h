// The device's GL 2.1 context on its window. The back buffer is the window's
// default framebuffer while the two have one size; once they differ (a back
// buffer sized apart from the window, a window resized, a desktop-sized full
// screen) it is a framebuffer object that Present scales onto the window.
// Its pixels are read and written here as top-down 8-bit BGRA rows, as
// Direct3D lays them out.
#pragma once

#include <SDL.h>

#include <epoxy/gl.h>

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

    // The back buffer's size, and whether Present keeps its aspect (bars
    // beside or above it) or stretches it over the window. False with a log
    // line when the window's size differs and GL has no framebuffer objects.
    bool SetBackBuffer(int width, int height, bool keepAspect);

    void MakeCurrent();
    // Shows the back buffer on the window, scaled to it where they differ.
    void Present();

    // The rectangle (x, y, width, height; y from the top) of a back buffer
    // targetHeight rows high, waiting for drawing queued before it.
    void ReadPixels(int x, int y, int width, int height, int targetHeight, uint8_t* bgra, int pitch);
    void WritePixels(int x, int y, int width, int height, int targetHeight, const uint8_t* bgra, int pitch);

private:
    bool DrawableMatches() const;
    // Moves the back buffer off the window, its colour kept.
    bool MakeOffscreen();
    void DropOffscreen();
    GLenum BackBufferAttachment() const { return m_framebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK; }

    SDL_Window*   m_window  = nullptr;
    SDL_GLContext m_context = nullptr;
    int           m_depthBits  = 0;
    int           m_width      = 0;   // the back buffer's
    int           m_height     = 0;
    bool          m_keepAspect = false;
    GLuint        m_framebuffer = 0;   // 0: the back buffer is the window's
    GLuint        m_colour      = 0;
    GLuint        m_depth       = 0;
};
