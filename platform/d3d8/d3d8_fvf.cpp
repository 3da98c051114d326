#include "d3d8_fvf.h"

namespace {

void Place(VertexElement& element, GLint size, GLenum type, UINT& offset, UINT bytes)
{
    element.size   = size;
    element.type   = type;
    element.offset = offset;
    offset += bytes;
}

} // namespace

bool DecodeFvf(DWORD fvf, VertexLayout& layout)
{
    layout = VertexLayout{};
    if (fvf & (D3DFVF_RESERVED0 | D3DFVF_RESERVED2)) return false;

    UINT  offset   = 0;
    DWORD position = fvf & D3DFVF_POSITION_MASK;
    if (position == 0) return false;
    if (position == D3DFVF_XYZRHW) {
        if (fvf & D3DFVF_NORMAL) return false;
        layout.pretransformed = true;
        Place(layout.position, 4, GL_FLOAT, offset, 16);
    } else {
        Place(layout.position, 3, GL_FLOAT, offset, 12);
        if (position != D3DFVF_XYZ) offset += 4 * ((position - D3DFVF_XYZB1) / 2 + 1);   // blend weights, skipped
    }
    if (fvf & D3DFVF_NORMAL) Place(layout.normal, 3, GL_FLOAT, offset, 12);
    if (fvf & D3DFVF_PSIZE) offset += 4;
    if (fvf & D3DFVF_DIFFUSE) Place(layout.diffuse, 4, GL_UNSIGNED_BYTE, offset, 4);
    if (fvf & D3DFVF_SPECULAR) Place(layout.specular, 4, GL_UNSIGNED_BYTE, offset, 4);

    layout.texCount = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    if (layout.texCount > 8) return false;
    for (UINT i = 0; i < layout.texCount; ++i) {
        // Two bits a set above bit 16: 0 two floats, 1 three, 2 four, 3 one.
        static const GLint k_sizes[4] = {2, 3, 4, 1};
        GLint size = k_sizes[(fvf >> (16 + 2 * i)) & 3];
        Place(layout.texcoord[i], size, GL_FLOAT, offset, 4 * size);
    }
    layout.size = offset;
    return true;
}

bool PrimitiveVertices(D3DPRIMITIVETYPE type, UINT primitives, GLenum& mode, UINT& vertices)
{
    switch (type) {
    case D3DPT_POINTLIST:     mode = GL_POINTS;         vertices = primitives;     return true;
    case D3DPT_LINELIST:      mode = GL_LINES;          vertices = primitives * 2; return true;
    case D3DPT_LINESTRIP:     mode = GL_LINE_STRIP;     vertices = primitives + 1; return true;
    case D3DPT_TRIANGLELIST:  mode = GL_TRIANGLES;      vertices = primitives * 3; return true;
    case D3DPT_TRIANGLESTRIP: mode = GL_TRIANGLE_STRIP; vertices = primitives + 2; return true;
    case D3DPT_TRIANGLEFAN:   mode = GL_TRIANGLE_FAN;   vertices = primitives + 2; return true;
    default: return false;
    }
}
