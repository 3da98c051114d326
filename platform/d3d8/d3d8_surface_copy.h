// IDirect3DDevice8::CopyRects. Copies onto the back buffer are drawn on the
// GPU, in order with the draws, from a GL mirror of the source's pixels;
// copies out of the back buffer read back only their rectangles.
#pragma once

#include <d3d8.h>
#include <epoxy/gl.h>

class D3D8Surface;
class GlState;
class Pipeline;

// A CPU surface's pixels in a GL texture, made on the first copy onto the
// back buffer and brought up to date before each one.
class SurfaceMirror {
public:
    SurfaceMirror() = default;
    SurfaceMirror(const SurfaceMirror&) = delete;
    SurfaceMirror& operator=(const SurfaceMirror&) = delete;

    // The surface's pixels in rect changed on the CPU.
    void Changed(const RECT& rect);
    // Binds the mirror of surface to texture unit 0, active, sending what
    // changed first. Needs the device's context.
    void Bind(GlState& gl, const D3D8Surface& surface);
    bool Made() const { return m_texture != 0; }
    // Deletes the texture; needs the device's context.
    void Release(Pipeline& pipeline);

private:
    GLuint m_texture = 0;
    RECT   m_dirty   = {};   // changed since the last upload; empty when none
};

// The GLSL program that draws mirrors onto a device's back buffer: each
// rectangle a quad with its edges on pixel edges, each pixel centre sampling
// its texel's centre, nearest, the texel written as it is.
class CopyProgram {
public:
    CopyProgram() = default;
    CopyProgram(const CopyProgram&) = delete;
    CopyProgram& operator=(const CopyProgram&) = delete;

    // Makes the program current through gl for a source and a target of
    // these sizes; false, with a log line once, when GL cannot build it.
    bool Use(GlState& gl, UINT sourceWidth, UINT sourceHeight, UINT targetWidth, UINT targetHeight);
    bool Made() const { return m_program != 0; }
    // Deletes the program; needs the device's context.
    void Release();

private:
    bool Build();

    GLuint m_program = 0;
    GLint  m_scale   = -1;
    float  m_scaleSet[4] = {};   // what u_scale holds
    bool   m_failed  = false;
};

// Copies between two surfaces of one format: every rectangle (the whole
// source when rects is null) is checked against both surfaces before any
// pixel moves. Needs the device's context.
HRESULT CopySurfaceRects(D3D8Surface& source, const RECT* rects, UINT count, D3D8Surface& destination,
                         const POINT* points);
