#include "d3d8_gl_context.h"

#include "d3d8_log.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <utility>
#include <vector>

GlContext::GlContext(GlContext&& other) noexcept
    : m_window(std::exchange(other.m_window, nullptr)), m_context(std::exchange(other.m_context, nullptr))
{
}

GlContext& GlContext::operator=(GlContext&& other) noexcept
{
    std::swap(m_window, other.m_window);
    std::swap(m_context, other.m_context);
    return *this;
}

GlContext::~GlContext()
{
    if (m_context) SDL_GL_DeleteContext(m_context);
}

bool GlContext::Open(SDL_Window* window, int depthBits, GlContext& context)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (!gl) {
        D3D8Note("no GL context: %s", SDL_GetError());
        return false;
    }
    GlContext made;
    made.m_window  = window;
    made.m_context = gl;
    made.MakeCurrent();
    // Without vsync the game still runs, only faster than the display.
    if (SDL_GL_SetSwapInterval(1) != 0) D3D8Note("no vsync: %s", SDL_GetError());
    context = std::move(made);
    return true;
}

void GlContext::MakeCurrent()
{
    if (m_context) SDL_GL_MakeCurrent(m_window, m_context);
}

void GlContext::Swap()
{
    MakeCurrent();
    SDL_GL_SwapWindow(m_window);
}

void GlContext::ReadPixels(int x, int y, int width, int height, int targetHeight, uint8_t* bgra, int pitch)
{
    MakeCurrent();
    glFinish();
    std::vector<uint8_t> rows((size_t)width * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(x, targetHeight - y - height, width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    // GL's rows run bottom-up.
    for (int r = 0; r < height; ++r) {
        const uint8_t* from = rows.data() + (size_t)(height - 1 - r) * width * 4;
        std::copy(from, from + (size_t)width * 4, bgra + (size_t)r * pitch);
    }
}

void GlContext::WritePixels(int x, int y, int width, int height, int targetHeight, const uint8_t* bgra, int pitch)
{
    MakeCurrent();
    std::vector<uint8_t> rows((size_t)width * height * 4);
    for (int r = 0; r < height; ++r) {
        const uint8_t* from = bgra + (size_t)r * pitch;
        std::copy(from, from + (size_t)width * 4, rows.data() + (size_t)(height - 1 - r) * width * 4);
    }
    // A plain copy: no program, test, blend or mask may touch these pixels.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_FOG);
    glDisable(GL_TEXTURE_2D);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDrawBuffer(GL_BACK);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelZoom(1.0f, 1.0f);
    glWindowPos2i(x, targetHeight - y - height);
    glDrawPixels(width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    glUseProgram(program);
    glPopAttrib();
}
