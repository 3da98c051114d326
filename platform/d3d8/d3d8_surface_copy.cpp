#include "d3d8_surface_copy.h"

#include "d3d8_format.h"
#include "d3d8_log.h"
#include "d3d8_surface.h"

#include <string.h>

#include <algorithm>

namespace {

bool GlReadsFramebuffers()
{
    return epoxy_gl_version() >= 30 || epoxy_has_gl_extension("GL_ARB_framebuffer_object");
}

POINT PointOf(const RECT* rects, const POINT* points, UINT i)
{
    return points ? points[i] : POINT{rects[i].left, rects[i].top};
}

RECT Moved(const RECT& r, POINT p)
{
    return {p.x, p.y, p.x + (r.right - r.left), p.y + (r.bottom - r.top)};
}

// Each rectangle from the bound read framebuffer into the back buffer,
// pixel for pixel: a blit passes no fragment stage but the scissor test.
void BlitRects(const RECT* rects, UINT count, const POINT* points, const D3D8Surface& target)
{
    GLint height = (GLint)target.Height();
    glPushAttrib(GL_SCISSOR_BIT);   // the draws' scissor comes back as the pipeline left it
    glDisable(GL_SCISSOR_TEST);
    for (UINT i = 0; i < count; ++i) {
        const RECT& r  = rects[i];
        RECT        to = Moved(r, PointOf(rects, points, i));
        // The mirror's rows run top-down like the surface's, GL's window
        // rows bottom-up: the destination's y runs backwards.
        glBlitFramebuffer(r.left, r.top, r.right, r.bottom, to.left, height - to.top, to.right, height - to.bottom,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glPopAttrib();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

} // namespace

void BlitSource::Changed(const RECT& rect)
{
    if (!m_texture) return;   // Make uploads everything
    if (m_dirty.left >= m_dirty.right) {
        m_dirty = rect;
        return;
    }
    m_dirty = {std::min(m_dirty.left, rect.left), std::min(m_dirty.top, rect.top), std::max(m_dirty.right, rect.right),
               std::max(m_dirty.bottom, rect.bottom)};
}

bool BlitSource::Make(const D3D8Surface& surface)
{
    if (m_unusable) return false;
    if (!GlReadsFramebuffers()) {
        D3D8Note("GL cannot read a texture through a framebuffer; copies onto the back buffer go through "
                 "the CPU");
        m_unusable = true;
        return false;
    }
    const PixelFormat* format = FindPixelFormat(surface.Format());
    glGenTextures(1, &m_texture);
    glPushAttrib(GL_TEXTURE_BIT);   // the pipeline's bindings come back
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, (GLint)format->internalFormat, (GLsizei)surface.Width(),
                 (GLsizei)surface.Height(), 0, format->glFormat, format->glType, surface.Pixels());
    glPopAttrib();

    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    GLenum status = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        D3D8Note("GL cannot read a %u x %u surface of format %d through a framebuffer (status 0x%x); its copies "
                 "onto the back buffer go through the CPU",
                 surface.Width(), surface.Height(), (int)surface.Format(), status);
        Release();
        m_unusable = true;
        return false;
    }
    m_dirty = {};
    return true;
}

bool BlitSource::BindForRead(const D3D8Surface& surface)
{
    if (!m_texture && !Make(surface)) return false;
    if (m_dirty.left < m_dirty.right) {
        const PixelFormat& format = *FindPixelFormat(surface.Format());
        const BYTE* first = surface.Pixels() + (size_t)m_dirty.top * surface.Pitch() +
                            (size_t)m_dirty.left * surface.BytesPerPixel();
        glPushAttrib(GL_TEXTURE_BIT);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, (GLint)surface.Width());
        glTexSubImage2D(GL_TEXTURE_2D, 0, m_dirty.left, m_dirty.top, m_dirty.right - m_dirty.left,
                        m_dirty.bottom - m_dirty.top, format.glFormat, format.glType, first);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPopAttrib();
        m_dirty = {};
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    return true;
}

void BlitSource::Release()
{
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_texture) glDeleteTextures(1, &m_texture);
    m_framebuffer = 0;
    m_texture     = 0;
}

HRESULT CopySurfaceRects(D3D8Surface& source, const RECT* rects, UINT count, D3D8Surface& destination,
                         const POINT* points)
{
    const char* method = "IDirect3DDevice8::CopyRects";
    if (&source == &destination) return D3D8Misuse(method, D3DERR_INVALIDCALL, "source and destination are one surface");
    if (source.Format() != destination.Format())
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "formats %d and %d differ", (int)source.Format(),
                          (int)destination.Format());
    if (source.SurfaceKind() == D3D8Surface::k_depthStencil || destination.SurfaceKind() == D3D8Surface::k_depthStencil)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "depth buffers cannot be copied");
    if (source.IsLocked() || destination.IsLocked())
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "a surface is locked");

    RECT whole = {0, 0, (LONG)source.Width(), (LONG)source.Height()};
    if (!rects) {
        rects = &whole;
        count = 1;
    }
    // Every rectangle first, so a bad one leaves both surfaces untouched.
    for (UINT i = 0; i < count; ++i) {
        const RECT& r = rects[i];
        POINT       p = PointOf(rects, points, i);
        bool fits = RectInside(r, source.Width(), source.Height()) && p.x >= 0 && p.y >= 0 &&
                    (long long)p.x + (r.right - r.left) <= (long long)destination.Width() &&
                    (long long)p.y + (r.bottom - r.top) <= (long long)destination.Height();
        if (!fits)
            return D3D8Misuse(method, D3DERR_INVALIDCALL,
                              "rectangle %u (%ld,%ld)-(%ld,%ld) to (%ld,%ld) falls outside %u x %u or %u x %u", i,
                              (long)r.left, (long)r.top, (long)r.right, (long)r.bottom, (long)p.x, (long)p.y,
                              source.Width(), source.Height(), destination.Width(), destination.Height());
    }

    if (destination.SurfaceKind() == D3D8Surface::k_backBuffer && source.Blit().BindForRead(source)) {
        BlitRects(rects, count, points, destination);
        return D3D_OK;
    }
    // On the CPU: the source's rectangles (read back from the back buffer
    // alone) into the destination's pixels, which then reach where they live.
    BYTE* into = destination.Pixels();
    UINT  bpp  = source.BytesPerPixel();
    for (UINT i = 0; i < count; ++i) {
        const RECT& r        = rects[i];
        RECT        to       = Moved(r, PointOf(rects, points, i));
        const BYTE* from     = source.Fetch(&r);
        size_t      rowBytes = (size_t)(r.right - r.left) * bpp;
        for (LONG y = r.top; y < r.bottom; ++y)
            memcpy(into + (size_t)(to.top + (y - r.top)) * destination.Pitch() + (size_t)to.left * bpp,
                   from + (size_t)y * source.Pitch() + (size_t)r.left * bpp, rowBytes);
        destination.Changed(to);
    }
    return D3D_OK;
}
