#include "mesh_fvf.h"

#include <string.h>

namespace {

const DWORD kKnownBits = D3DFVF_POSITION_MASK | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_SPECULAR |
                         D3DFVF_TEXCOUNT_MASK | 0xFFFF0000u;

void CopyPart(const BYTE* source, int from, BYTE* destination, int to, size_t bytes)
{
    if (from >= 0 && to >= 0) memcpy(destination + to, source + from, bytes);
}

} // namespace

FvfLayout DescribeFvf(DWORD fvf)
{
    FvfLayout layout;
    if ((fvf & D3DFVF_POSITION_MASK) != D3DFVF_XYZ || (fvf & ~kKnownBits) != 0) return layout;
    DWORD offset = 3 * sizeof(float);
    if (fvf & D3DFVF_NORMAL) {
        layout.normal = (int)offset;
        offset += 3 * sizeof(float);
    }
    if (fvf & D3DFVF_DIFFUSE) {
        layout.diffuse = (int)offset;
        offset += sizeof(DWORD);
    }
    if (fvf & D3DFVF_SPECULAR) {
        layout.specular = (int)offset;
        offset += sizeof(DWORD);
    }
    layout.texSets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    if (layout.texSets > 8) return layout;
    for (DWORD t = 0; t < layout.texSets; ++t) {
        static const DWORD floatsOfCode[4] = {2, 3, 4, 1};   // the D3DFVF_TEXTUREFORMAT codes
        layout.tex[t] = (int)offset;
        layout.texFloats[t] = floatsOfCode[(fvf >> (16 + t * 2)) & 3];
        offset += layout.texFloats[t] * sizeof(float);
    }
    layout.stride = offset;
    layout.valid = true;
    return layout;
}

void ConvertVertex(const FvfLayout& from, const BYTE* source, const FvfLayout& to, BYTE* destination)
{
    memset(destination, 0, to.stride);
    memcpy(destination, source, 3 * sizeof(float));
    CopyPart(source, from.normal, destination, to.normal, 3 * sizeof(float));
    CopyPart(source, from.diffuse, destination, to.diffuse, sizeof(DWORD));
    CopyPart(source, from.specular, destination, to.specular, sizeof(DWORD));
    for (DWORD t = 0; t < from.texSets && t < to.texSets; ++t) {
        DWORD floats = from.texFloats[t] < to.texFloats[t] ? from.texFloats[t] : to.texFloats[t];
        CopyPart(source, from.tex[t], destination, to.tex[t], floats * sizeof(float));
    }
}

std::vector<DWORD> UnpackIndices(const BYTE* data, size_t count, bool wide)
{
    std::vector<DWORD> indices(count);
    for (size_t i = 0; i < count; ++i) {
        if (wide) {
            memcpy(&indices[i], data + i * 4, 4);
        } else {
            WORD index;
            memcpy(&index, data + i * 2, 2);
            indices[i] = index;
        }
    }
    return indices;
}

void PackIndices(const std::vector<DWORD>& indices, bool wide, BYTE* data)
{
    for (size_t i = 0; i < indices.size(); ++i) {
        if (wide) {
            memcpy(data + i * 4, &indices[i], 4);
        } else {
            WORD index = (WORD)indices[i];
            memcpy(data + i * 2, &index, 2);
        }
    }
}
