// Flexible vertex formats as GL attributes (decoded by platform/common's
// vertex_format), and how many vertices a primitive count takes.
#pragma once

#include <d3d8.h>

#include <epoxy/gl.h>

struct VertexElement {
    GLint  size   = 0;   // 0: the format has no such element
    GLenum type   = GL_FLOAT;
    UINT   offset = 0;
};

struct VertexLayout {
    bool          pretransformed = false;   // XYZRHW: pixels of the render target
    UINT          size           = 0;       // bytes a vertex
    UINT          texCount       = 0;
    VertexElement position, normal, diffuse, specular;
    VertexElement texcoord[8];
};

// False for a code that is no vertex format (no position, a normal on
// pre-transformed vertices, more than 8 coordinate sets, reserved bits).
bool DecodeFvf(DWORD fvf, VertexLayout& layout);

// The GL primitive and vertex count of a Direct3D primitive type and count;
// false for an unknown type.
bool PrimitiveVertices(D3DPRIMITIVETYPE type, UINT primitives, GLenum& mode, UINT& vertices);
