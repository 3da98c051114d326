#include "d3d8_surface_copy.h"

#include "d3d8_device.h"
#include "d3d8_format.h"
#include "d3d8_gl_state.h"
#include "d3d8_log.h"
#include "d3d8_pipeline.h"
#include "d3d8_surface.h"

#include <string.h>

#include <algorithm>

namespace {

POINT PointOf(const RECT* rects, const POINT* points, UINT i)
{
    return points ? points[i] : POINT{rects[i].left, rects[i].top};
}

RECT Moved(const RECT& r, POINT p)
{
    return {p.x, p.y, p.x + (r.right - r.left), p.y + (r.bottom - r.top)};
}

// Each rectangle of source as a quad on the back buffer: its edges on pixel
// edges, each pixel centre sampling its texel's centre, nearest, replaced
// into the target with no test, blend or dither, so every pixel arrives as
// it is. Fixed-function texturing with GL's identity matrices does it; the
// states the pipeline sets go through its cache, which the next draw puts
// back.
void DrawRects(D3D8Surface& source, const RECT* rects, UINT count, const POINT* points, D3D8Surface& target)
{
    GlState& gl = target.Device().Pipeline().Gl();
    gl.UseProgram(0);
    gl.Enable(GL_DEPTH_TEST, false);
    gl.Enable(GL_BLEND, false);
    gl.Enable(GL_ALPHA_TEST, false);
    gl.Enable(GL_CULL_FACE, false);
    gl.Enable(GL_SCISSOR_TEST, false);
    gl.Enable(GL_DITHER, false);
    gl.PolygonMode(GL_FILL);
    gl.Viewport(0, 0, (GLsizei)target.Width(), (GLsizei)target.Height());
    source.Mirror().Bind(gl, source);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);   // read by nothing else
    glEnable(GL_TEXTURE_2D);

    float toX = 2.0f / (float)target.Width(), toY = 2.0f / (float)target.Height();
    float toU = 1.0f / (float)source.Width(), toV = 1.0f / (float)source.Height();
    glBegin(GL_QUADS);
    for (UINT i = 0; i < count; ++i) {
        const RECT& r  = rects[i];
        RECT        to = Moved(r, PointOf(rects, points, i));
        // The mirror's rows run top-down like the surface's; the target's
        // y goes up.
        float left = to.left * toX - 1.0f, right = to.right * toX - 1.0f;
        float top = 1.0f - to.top * toY, bottom = 1.0f - to.bottom * toY;
        float u0 = r.left * toU, u1 = r.right * toU, v0 = r.top * toV, v1 = r.bottom * toV;
        glTexCoord2f(u0, v0);
        glVertex2f(left, top);
        glTexCoord2f(u1, v0);
        glVertex2f(right, top);
        glTexCoord2f(u1, v1);
        glVertex2f(right, bottom);
        glTexCoord2f(u0, v1);
        glVertex2f(left, bottom);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

} // namespace

void SurfaceMirror::Changed(const RECT& rect)
{
    if (!m_texture) return;   // made with every pixel
    if (m_dirty.left >= m_dirty.right) {
        m_dirty = rect;
        return;
    }
    m_dirty = {std::min(m_dirty.left, rect.left), std::min(m_dirty.top, rect.top), std::max(m_dirty.right, rect.right),
               std::max(m_dirty.bottom, rect.bottom)};
}

void SurfaceMirror::Bind(GlState& gl, const D3D8Surface& surface)
{
    const PixelFormat& format = *FindPixelFormat(surface.Format());
    gl.ActiveTexture(0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!m_texture) {
        glGenTextures(1, &m_texture);
        gl.BindTexture(0, m_texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, (GLint)format.internalFormat, (GLsizei)surface.Width(),
                     (GLsizei)surface.Height(), 0, format.glFormat, format.glType, surface.Pixels());
        m_dirty = {};
        return;
    }
    gl.BindTexture(0, m_texture);
    if (m_dirty.left >= m_dirty.right) return;
    const BYTE* first = surface.Pixels() + (size_t)m_dirty.top * surface.Pitch() +
                        (size_t)m_dirty.left * surface.BytesPerPixel();
    glPixelStorei(GL_UNPACK_ROW_LENGTH, (GLint)surface.Width());
    glTexSubImage2D(GL_TEXTURE_2D, 0, m_dirty.left, m_dirty.top, m_dirty.right - m_dirty.left,
                    m_dirty.bottom - m_dirty.top, format.glFormat, format.glType, first);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    m_dirty = {};
}

void SurfaceMirror::Release(Pipeline& pipeline)
{
    if (!m_texture) return;
    pipeline.ForgetTexture(m_texture);
    glDeleteTextures(1, &m_texture);
    m_texture = 0;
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

    if (destination.SurfaceKind() == D3D8Surface::k_backBuffer) {
        DrawRects(source, rects, count, points, destination);
        return D3D_OK;
    }
    // Into a CPU surface: the source's rectangles, read back alone when the
    // source is the back buffer.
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
