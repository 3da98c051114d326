// The pixel formats surfaces and textures can hold, and how GL takes them.
#pragma once

#include <d3d8.h>

#include <epoxy/gl.h>

struct PixelFormat {
    D3DFORMAT format;
    UINT      bytesPerPixel;
    GLenum    internalFormat;
    GLenum    glFormat;
    GLenum    glType;
};

// Null for a format that images and textures cannot have.
const PixelFormat* FindPixelFormat(D3DFORMAT format);

// The formats the back buffer can have: both are stored as 8-bit BGRA.
bool IsBackBufferFormat(D3DFORMAT format);
