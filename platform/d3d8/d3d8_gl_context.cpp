/*
 * Owns an SDL GL context and decides where drawing lands: straight in the window while the back
 * buffer has the drawable's size, otherwise in a framebuffer object. Open makes the context,
 * SetBackBuffer then fixes the size and picks the target, and Present blits an off-screen buffer
 * to the window before swapping. m_framebuffer records the choice, and the pixel transfers take
 * their attachment from it.
 */
#include "d3d8_gl_context.h"

#include "d3d8_log.h"

#include <present_box.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

bool HasFramebufferObjects()
{
    return epoxy_gl_version() >= 30 || epoxy_has_gl_extension("GL_ARB_framebuffer_object");
}

// Clears the bound draw framebuffer to opaque black (and depth 1), whatever
// scissor and masks the pipeline left set.
void ClearToBlack(GLbitfield buffers)
{
    // glClear obeys the scissor box and the write masks. The three groups saved here also hold the
    // clear colour and clear depth, so the pop puts back everything changed below.
    glPushAttrib(GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(buffers);
    glPopAttrib();
}

} // namespace

// The source is left with a null context and zero names, so its destructor frees nothing.
GlContext::GlContext(GlContext&& other) noexcept
    : m_window(std::exchange(other.m_window, nullptr)), m_context(std::exchange(other.m_context, nullptr)),
      m_depthBits(other.m_depthBits), m_width(other.m_width), m_height(other.m_height),
      m_keepAspect(other.m_keepAspect), m_framebuffer(std::exchange(other.m_framebuffer, 0u)),
      m_colour(std::exchange(other.m_colour, 0u)), m_depth(std::exchange(other.m_depth, 0u))
{
}

// Swapping hands this object's old context and buffers to other, whose destructor then frees them.
GlContext& GlContext::operator=(GlContext&& other) noexcept
{
    std::swap(m_window, other.m_window);
    std::swap(m_context, other.m_context);
    std::swap(m_depthBits, other.m_depthBits);
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
    std::swap(m_keepAspect, other.m_keepAspect);
    std::swap(m_framebuffer, other.m_framebuffer);
    std::swap(m_colour, other.m_colour);
    std::swap(m_depth, other.m_depth);
    return *this;
}

// The off-screen objects are deleted while their context still exists and is current. The window
// is not destroyed here.
GlContext::~GlContext()
{
    if (!m_context) return;
    MakeCurrent();
    DropOffscreen();
    SDL_GL_DeleteContext(m_context);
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
    made.m_window    = window;
    made.m_context   = gl;
    made.m_depthBits = depthBits;
    SDL_GL_GetDrawableSize(window, &made.m_width, &made.m_height);
    made.MakeCurrent();
    // Without vsync the game still runs, only faster than the display.
    if (SDL_GL_SetSwapInterval(1) != 0) D3D8Note("no vsync: %s", SDL_GetError());
    // After the swap, made holds whatever context had; for an empty one its destructor returns at
    // once and the new context stays current.
    context = std::move(made);
    return true;
}

bool GlContext::SetBackBuffer(int width, int height, bool keepAspect)
{
    MakeCurrent();
    // The old buffers go first, then DrawableMatches and MakeOffscreen work from the new m_width
    // and m_height. A 640 x 480 back buffer in a 640 x 480 drawable needs no framebuffer object;
    // in a 1920 x 1080 one it does.
    DropOffscreen();
    m_width      = width;
    m_height     = height;
    m_keepAspect = keepAspect;
    if (!DrawableMatches() && !MakeOffscreen()) return false;
    // A new back buffer is black, whatever the window showed.
    ClearToBlack(GL_COLOR_BUFFER_BIT);
    return true;
}

void GlContext::MakeCurrent()
{
    if (m_context) SDL_GL_MakeCurrent(m_window, m_context);
}

bool GlContext::DrawableMatches() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return w == m_width && h == m_height;
}

// Needs the context current, the size set and no off-screen objects held, as the new names
// overwrite the old.
bool GlContext::MakeOffscreen()
{
    if (!HasFramebufferObjects()) {
        D3D8Note("no framebuffer objects: the back buffer cannot differ from the window in size");
        return false;
    }
    glGenRenderbuffers(1, &m_colour);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, m_width, m_height);
    if (m_depthBits) {
        glGenRenderbuffers(1, &m_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, m_width, m_height);
    }
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    if (m_depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        D3D8Note("no %d x %d off-screen back buffer", m_width, m_height);
        DropOffscreen();
        return false;
    }
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // What was drawn so far sits in the window's bottom-left corner; the
    // depth buffer starts cleared.
    ClearToBlack(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushAttrib(GL_SCISSOR_BIT);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glPopAttrib();
    return true;
}

void GlContext::DropOffscreen()
{
    // Zero names are skipped and all three end at 0, so this also frees a half-built set and can
    // run twice.
    if (m_framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_framebuffer);
    }
    if (m_colour) glDeleteRenderbuffers(1, &m_colour);
    if (m_depth) glDeleteRenderbuffers(1, &m_depth);
    m_framebuffer = m_colour = m_depth = 0;
}

void GlContext::Present()
{
    MakeCurrent();
    // A window resized under the device keeps its back buffer's size.
    if (!m_framebuffer && !DrawableMatches()) MakeOffscreen();
    // Once off-screen, the back buffer stays so until SetBackBuffer, even if the window returns to
    // its size. If MakeOffscreen failed, the window's own buffer is swapped as it is.
    if (m_framebuffer) {
        int drawableW = 0, drawableH = 0;
        SDL_GL_GetDrawableSize(m_window, &drawableW, &drawableH);
        PresentBox to = FitPresentBox(m_width, m_height, drawableW, drawableH, m_keepAspect);
        // Of the fragment tests only the scissor touches a blit.
        glPushAttrib(GL_SCISSOR_BIT);
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        if (to.width != drawableW || to.height != drawableH) ClearToBlack(GL_COLOR_BUFFER_BIT);   // the bars
        bool same   = to.width == m_width && to.height == m_height;
        // With a drawable 1080 high and a box at y 60 that is 900 high, bottom is 1080 - 60 - 900
        // = 120.
        int  bottom = drawableH - to.y - to.height;   // GL counts rows from the bottom
        glBlitFramebuffer(0, 0, m_width, m_height, to.x, bottom, to.x + to.width, bottom + to.height,
                          GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
        // Drawing after the swap must land in the off-screen buffer again.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
        glPopAttrib();
    }
    SDL_GL_SwapWindow(m_window);
}

// The rectangle must lie in the back buffer, and bgra needs height rows pitch bytes apart. Bytes
// past width * 4 in a row are left alone.
void GlContext::ReadPixels(int x, int y, int width, int height, int targetHeight, uint8_t* bgra, int pitch)
{
    MakeCurrent();
    glFinish();
    std::vector<uint8_t> rows((size_t)width * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadBuffer(BackBufferAttachment());
    // y counts from the top, GL from the bottom: 20 rows at y 10 of 480 start at GL row 480 - 10 -
    // 20 = 450.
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
    // glPushAttrib does not save the current program, so it is kept by hand and bound again at the
    // end.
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
    glDrawBuffer(BackBufferAttachment());
    // Pixel store settings are client state, outside the pushed attributes, and keep these values
    // afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelZoom(1.0f, 1.0f);
    // glWindowPos takes window coordinates directly, so the matrices and viewport do not shift the
    // image.
    glWindowPos2i(x, targetHeight - y - height);
    glDrawPixels(width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    glUseProgram(program);
    glPopAttrib();
}
