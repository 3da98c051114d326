#include "vertex_format.h"

#include <stdint.h>
#include <string.h>

namespace {

int Place(DWORD& offset, DWORD bytes)
{
    int at = (int)offset;
    offset += bytes;
    return at;
}

} // namespace

bool DecodeVertexFormat(DWORD fvf, VertexFormat& format)
{
    format = VertexFormat{};
    if (fvf & (D3DFVF_RESERVED0 | D3DFVF_RESERVED2)) return false;

    DWORD position = fvf & D3DFVF_POSITION_MASK;
    if (position == 0) return false;
    if (position == D3DFVF_XYZRHW && (fvf & D3DFVF_NORMAL)) return false;
    format.pretransformed = position == D3DFVF_XYZRHW;
    format.positionFloats = format.pretransformed ? 4 : 3;
    DWORD offset = 4 * format.positionFloats;
    if (position >= D3DFVF_XYZB1) offset += 4 * ((position - D3DFVF_XYZB1) / 2 + 1);   // blend weights
    if (fvf & D3DFVF_NORMAL) format.normal = Place(offset, 12);
    if (fvf & D3DFVF_PSIZE) offset += 4;
    if (fvf & D3DFVF_DIFFUSE) format.diffuse = Place(offset, 4);
    if (fvf & D3DFVF_SPECULAR) format.specular = Place(offset, 4);

    format.texSets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    if (format.texSets > 8) return false;
    for (DWORD i = 0; i < format.texSets; ++i) {
        // Two bits a set above bit 16 (the D3DFVF_TEXTUREFORMAT codes): 0
        // two floats, 1 three, 2 four, 3 one.
        static const DWORD k_floats[4] = {2, 3, 4, 1};
        format.texFloats[i] = k_floats[(fvf >> (16 + 2 * i)) & 3];
        format.tex[i]       = Place(offset, 4 * format.texFloats[i]);
    }
    format.stride = offset;
    return true;
}

UINT IndexSize(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_INDEX16: return 2;
    case D3DFMT_INDEX32: return 4;
    default:             return 0;
    }
}

UINT ReadIndex(const BYTE* indices, size_t i, UINT size)
{
    if (size == 4) {
        uint32_t index;
        memcpy(&index, indices + i * 4, 4);
        return index;
    }
    uint16_t index;
    memcpy(&index, indices + i * 2, 2);
    return index;
}

void WriteIndex(BYTE* indices, size_t i, UINT size, UINT value)
{
    if (size == 4) {
        uint32_t index = value;
        memcpy(indices + i * 4, &index, 4);
    } else {
        uint16_t index = (uint16_t)value;
        memcpy(indices + i * 2, &index, 2);
    }
}
