/*
 * Turns a vertex format code into a table of GL attribute sizes, types and offsets, and a
 * primitive count into a GL mode and vertex count. DecodeFvf leaves the bit decoding to
 * DecodeVertexFormat and passes each element through Place.
 */
#include "d3d8_fvf.h"

#include <vertex_format.h>

namespace {

void Place(VertexElement& element, int offset, GLint size, GLenum type)
{
    // A negative offset marks an element the format lacks; its size stays 0.
    if (offset < 0) return;
    element.size   = size;
    element.type   = type;
    element.offset = (UINT)offset;
}

} // namespace

bool DecodeFvf(DWORD fvf, VertexLayout& layout)
{
    // Cleared first, so a refused code leaves an empty layout rather than the previous one.
    layout = VertexLayout{};
    VertexFormat format;
    if (!DecodeVertexFormat(fvf, format)) return false;
    layout.pretransformed = format.pretransformed;
    layout.size           = format.stride;
    layout.texCount       = format.texSets;
    Place(layout.position, 0, (GLint)format.positionFloats, GL_FLOAT);
    Place(layout.normal, format.normal, 3, GL_FLOAT);
    Place(layout.diffuse, format.diffuse, 4, GL_UNSIGNED_BYTE);
    Place(layout.specular, format.specular, 4, GL_UNSIGNED_BYTE);
    for (UINT i = 0; i < layout.texCount; ++i) Place(layout.texcoord[i], format.tex[i], (GLint)format.texFloats[i], GL_FLOAT);
    return true;
}

// Strips and fans share vertices: 4 triangles take 12 vertices as a list but 6 as a strip or fan.
// An unknown type leaves mode and vertices untouched.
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
