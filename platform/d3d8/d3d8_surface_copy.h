// IDirect3DDevice8::CopyRects. Copies onto the back buffer run on the GPU,
// in order with the draws, from a GL mirror of the source's pixels; copies
// out of the back buffer read back only their rectangles.
#pragma once

#include <d3d8.h>
#include <epoxy/gl.h>

class D3D8Surface;

// A CPU surface's pixels in a GL texture, with a framebuffer that reads it,
// made on the first copy onto the back buffer and brought up to date before
// each one.
class BlitSource {
public:
    BlitSource() = default;
    BlitSource(const BlitSource&) = delete;
    BlitSource& operator=(const BlitSource&) = delete;

    // The surface's pixels in rect changed on the CPU.
    void Changed(const RECT& rect);
    // Binds the mirror of surface as GL's read framebuffer, uploading what
    // changed first. False when GL has no framebuffer objects to read with.
    // Needs the device's context.
    bool BindForRead(const D3D8Surface& surface);
    bool Made() const { return m_texture != 0; }
    // Deletes the GL objects; needs the device's context.
    void Release();

private:
    // Makes the texture and its framebuffer; false when GL cannot.
    bool Make(const D3D8Surface& surface);

    GLuint m_texture     = 0;
    GLuint m_framebuffer = 0;
    bool   m_unusable    = false;   // GL cannot read from a texture
    RECT   m_dirty       = {};      // changed since the last upload; empty when none
};

// Copies between two surfaces of one format: every rectangle (the whole
// source when rects is null) is checked against both surfaces before any
// pixel moves. Needs the device's context.
HRESULT CopySurfaceRects(D3D8Surface& source, const RECT* rects, UINT count, D3D8Surface& destination,
                         const POINT* points);
