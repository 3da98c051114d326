/*
 * Copies rectangles between surfaces, on the GPU when the target is the back buffer and on the CPU
 * otherwise. CopySurfaceRects validates everything, then tries DrawRects, which draws quads with
 * the back buffer's CopyProgram from the source's SurfaceMirror. The mirror is a texture made on
 * first use; later writes only widen its dirty rectangle, and the next Bind uploads that part. If
 * the program cannot be built, the same copy runs as row-by-row memcpy, followed by the
 * destination's Changed.
 */
#include "d3d8_surface_copy.h"

#include "d3d8_device.h"
#include "d3d8_format.h"
#include "d3d8_gl_state.h"
#include "d3d8_log.h"
#include "d3d8_pipeline.h"
#include "d3d8_program.h"
#include "d3d8_surface.h"

#include <string.h>

#include <algorithm>

namespace {

// Without points, a rectangle lands at the position it has in the source.
POINT PointOf(const RECT* rects, const POINT* points, UINT i)
{
    return points ? points[i] : POINT{rects[i].left, rects[i].top};
}

// Keeps the size and moves the corner: (2,3)-(6,5) moved to (10,20) becomes (10,20)-(14,22).
RECT Moved(const RECT& r, POINT p)
{
    return {p.x, p.y, p.x + (r.right - r.left), p.y + (r.bottom - r.top)};
}

// Target pixels to clip space, source texels to texture coordinates:
// (2 / target width, 2 / target height, 1 / source width, 1 / source height).
const char k_copyVertex[] = R"(#version 120
attribute vec2 a_pixel;
attribute vec2 a_texel;
uniform vec4 u_scale;
varying vec2 v_uv;
void main()
{
    gl_Position = vec4(a_pixel.x * u_scale.x - 1.0, 1.0 - a_pixel.y * u_scale.y, 0.0, 1.0);
    v_uv = a_texel * u_scale.zw;
}
)";

const char k_copyFragment[] = R"(#version 120
uniform sampler2D u_source;
varying vec2 v_uv;
void main()
{
    gl_FragColor = texture2D(u_source, v_uv);
}
)";

constexpr GLuint k_pixelAttribute = 0;   // provokes the vertex in glBegin/glEnd
constexpr GLuint k_texelAttribute = 1;

// Each rectangle of source as a quad on the back buffer with no test, blend
// or dither, so every pixel arrives as it is. The states go through the
// pipeline's cache, which the next draw puts back; the vertices go vertex by
// vertex, which leaves the draws' attribute arrays alone. False when there
// is no program to draw with.
bool DrawRects(D3D8Surface& source, const RECT* rects, UINT count, const POINT* points, D3D8Surface& target)
{
    GlState& gl = target.Device().Pipeline().Gl();
    // Checked before any other state is touched; when Use fails it has not switched programs
    // either, so the CPU path starts with nothing to undo.
    if (!target.BackBufferProgram().Use(gl, source.Width(), source.Height(), target.Width(), target.Height()))
        return false;
    gl.Enable(GL_DEPTH_TEST, false);
    gl.Enable(GL_BLEND, false);
    gl.Enable(GL_ALPHA_TEST, false);
    gl.Enable(GL_CULL_FACE, false);
    gl.Enable(GL_SCISSOR_TEST, false);
    gl.Enable(GL_DITHER, false);
    gl.PolygonMode(GL_FILL);
    gl.Viewport(0, 0, (GLsizei)target.Width(), (GLsizei)target.Height());
    // The mirror may upload pixels here, which GL does not allow between glBegin and glEnd.
    source.Mirror().Bind(gl, source);

    // Two triangles a rectangle, in a strip's order.
    glBegin(GL_TRIANGLES);
    for (UINT i = 0; i < count; ++i) {
        const RECT& r  = rects[i];
        RECT        to = Moved(r, PointOf(rects, points, i));
        // Each row is target x, y and source x, y. The two triangles share the edge from top right
        // to bottom left, and with culling off their winding does not matter.
        const LONG  corners[6][4] = {{to.left, to.top, r.left, r.top},         {to.right, to.top, r.right, r.top},
                                     {to.left, to.bottom, r.left, r.bottom},   {to.left, to.bottom, r.left, r.bottom},
                                     {to.right, to.top, r.right, r.top},       {to.right, to.bottom, r.right, r.bottom}};
        for (const LONG* c : corners) {
            // The texel goes first: setting attribute 0 emits the vertex with whatever the other
            // attributes hold at that moment. Swapped, each corner would get the previous corner's
            // texel.
            glVertexAttrib2f(k_texelAttribute, (float)c[2], (float)c[3]);
            glVertexAttrib2f(k_pixelAttribute, (float)c[0], (float)c[1]);
        }
    }
    glEnd();
    return true;
}

} // namespace

bool CopyProgram::Build()
{
    GLuint vertex   = CompileShader(GL_VERTEX_SHADER, k_copyVertex);
    // Stays 0 when the vertex shader failed, so the link is skipped and the function falls through
    // to the failure branch.
    GLuint fragment = vertex ? CompileShader(GL_FRAGMENT_SHADER, k_copyFragment) : 0;
    if (fragment) {
        m_program = glCreateProgram();
        glAttachShader(m_program, vertex);
        glAttachShader(m_program, fragment);
        // Attribute locations take effect at link time, so they are bound before glLinkProgram.
        // They must match the constants DrawRects passes to glVertexAttrib2f.
        glBindAttribLocation(m_program, k_pixelAttribute, "a_pixel");
        glBindAttribLocation(m_program, k_texelAttribute, "a_texel");
        glLinkProgram(m_program);
        GLint linked = GL_FALSE;
        glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
        // Release sets m_program to 0, which sends a failed link into the same failure branch as a
        // failed compile.
        if (!linked) Release();
    }
    if (vertex) glDeleteShader(vertex);   // the program keeps them
    if (fragment) glDeleteShader(fragment);
    if (!m_program) {
        D3D8Note("the surface copy program cannot be built; copies onto the back buffer go through the CPU");
        // Remembered so that later copies go straight to the CPU and do not compile and log again
        // each time.
        m_failed = true;
        return false;
    }
    m_scale = glGetUniformLocation(m_program, "u_scale");
    return true;
}

bool CopyProgram::Use(GlState& gl, UINT sourceWidth, UINT sourceHeight, UINT targetWidth, UINT targetHeight)
{
    // The program is built on the first copy that needs it, so the context must already be
    // current.
    if (m_failed || (!m_program && !Build())) return false;
    gl.UseProgram(m_program);
    // On an 800 x 600 target, pixel (400,300) becomes 400 * 2/800 - 1 = 0 and 1 - 300 * 2/600 = 0,
    // the centre. Pixel row 0 gives y = 1, the top, which turns top-down rows into GL's upward
    // axis. On a source 256 wide, texel 128 becomes 0.5.
    float scale[4] = {2.0f / (float)targetWidth, 2.0f / (float)targetHeight, 1.0f / (float)sourceWidth,
                      1.0f / (float)sourceHeight};
    // Uniform values stay with the program, so they are sent only when a size changed.
    // glUniform4fv acts on the program in use, hence UseProgram above.
    if (memcmp(scale, m_scaleSet, sizeof(scale)) != 0) {
        glUniform4fv(m_scale, 1, scale);
        memcpy(m_scaleSet, scale, sizeof(scale));
    }
    return true;
}

void CopyProgram::Release()
{
    if (m_program) glDeleteProgram(m_program);
    m_program = 0;
}

void SurfaceMirror::Changed(const RECT& rect)
{
    if (!m_texture) return;   // made with every pixel
    // An empty rectangle means nothing is waiting, so the new one replaces it; a union with
    // (0,0)-(0,0) would stretch the area to the origin.
    if (m_dirty.left >= m_dirty.right) {
        m_dirty = rect;
        return;
    }
    // One bounding box covers all pending writes: (0,0)-(4,4) and (10,10)-(12,12) give
    // (0,0)-(12,12). The pixels between are sent again unchanged, since the upload reads the
    // current CPU bytes.
    m_dirty = {std::min(m_dirty.left, rect.left), std::min(m_dirty.top, rect.top), std::max(m_dirty.right, rect.right),
               std::max(m_dirty.bottom, rect.bottom)};
}

void SurfaceMirror::Bind(GlState& gl, const D3D8Surface& surface)
{
    const PixelFormat& format = *FindPixelFormat(surface.Format());
    gl.ActiveTexture(0);
    // Rows are tightly packed. With GL's default alignment of 4, a row of three 2-byte pixels
    // would be read as 8 bytes instead of 6, and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!m_texture) {
        glGenTextures(1, &m_texture);
        gl.BindTexture(0, m_texture);
        // Nearest filtering takes each pixel from a single texel without mixing neighbours. GL's
        // default minifying filter also expects mipmaps, and this texture has only level 0.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, (GLint)format.internalFormat, (GLsizei)surface.Width(),
                     (GLsizei)surface.Height(), 0, format.glFormat, format.glType, surface.Pixels());
        // The first upload sent every pixel, so nothing is pending.
        m_dirty = {};
        return;
    }
    gl.BindTexture(0, m_texture);
    if (m_dirty.left >= m_dirty.right) return;
    const BYTE* first = surface.Pixels() + (size_t)m_dirty.top * surface.Pitch() +
                        (size_t)m_dirty.left * surface.BytesPerPixel();
    // The row length is counted in pixels and makes GL step a full surface row between lines,
    // though only the dirty columns are read. It is set back to 0 below so that other uploads see
    // tight rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, (GLint)surface.Width());
    glTexSubImage2D(GL_TEXTURE_2D, 0, m_dirty.left, m_dirty.top, m_dirty.right - m_dirty.left,
                    m_dirty.bottom - m_dirty.top, format.glFormat, format.glType, first);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    m_dirty = {};
}

void SurfaceMirror::Release(Pipeline& pipeline)
{
    if (!m_texture) return;
    // The pipeline is told before the deletion because GL may give the same name to a later
    // texture, which a remembered binding could then be mistaken for.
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

    // Lives outside the branch below because rects may point to it until the function returns.
    RECT whole = {0, 0, (LONG)source.Width(), (LONG)source.Height()};
    // A null list means the whole source and overrides count; points[0], if given, still places
    // it. A list with a count of zero copies nothing and succeeds.
    if (!rects) {
        rects = &whole;
        count = 1;
    }
    // Every rectangle first, so a bad one leaves both surfaces untouched.
    for (UINT i = 0; i < count; ++i) {
        const RECT& r = rects[i];
        POINT       p = PointOf(rects, points, i);
        // RectInside runs first, so the width and height added here are positive and bounded. The
        // sums are long long because a large p.x plus a width could overflow LONG. A rectangle 64
        // wide placed at x = 200 in a destination 256 wide reaches 264 and is refused.
        bool fits = RectInside(r, source.Width(), source.Height()) && p.x >= 0 && p.y >= 0 &&
                    (long long)p.x + (r.right - r.left) <= (long long)destination.Width() &&
                    (long long)p.y + (r.bottom - r.top) <= (long long)destination.Height();
        if (!fits)
            return D3D8Misuse(method, D3DERR_INVALIDCALL,
                              "rectangle %u (%ld,%ld)-(%ld,%ld) to (%ld,%ld) falls outside %u x %u or %u x %u", i,
                              (long)r.left, (long)r.top, (long)r.right, (long)r.bottom, (long)p.x, (long)p.y,
                              source.Width(), source.Height(), destination.Width(), destination.Height());
    }

    // A false from DrawRects is not an error; the copy goes on below on the CPU.
    if (destination.SurfaceKind() == D3D8Surface::k_backBuffer &&
        DrawRects(source, rects, count, points, destination))
        return D3D_OK;
    // On the CPU: the source's rectangles (read back alone when the source
    // is the back buffer) into the destination's pixels, which then reach
    // where they live.
    BYTE* into = destination.Pixels();
    // The formats were found equal above, so one pixel size serves both sides.
    UINT  bpp  = source.BytesPerPixel();
    for (UINT i = 0; i < count; ++i) {
        const RECT& r        = rects[i];
        RECT        to       = Moved(r, PointOf(rects, points, i));
        const BYTE* from     = source.Fetch(&r);
        size_t      rowBytes = (size_t)(r.right - r.left) * bpp;
        // Copied row by row because the pitches can differ: at 4 bytes a pixel, a source 64 wide
        // steps by 256 bytes and a destination 256 wide by 1024.
        for (LONG y = r.top; y < r.bottom; ++y)
            memcpy(into + (size_t)(to.top + (y - r.top)) * destination.Pitch() + (size_t)to.left * bpp,
                   from + (size_t)y * source.Pitch() + (size_t)r.left * bpp, rowBytes);
        // Reported for each rectangle once its rows are in place, since for a back buffer this
        // call writes those pixels to GL.
        destination.Changed(to);
    }
    return D3D_OK;
}
