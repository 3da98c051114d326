/*
 * Finds where each part of a vertex lies and moves vertices and indices between layouts.
 * ConvertVertex takes two layouts such as DescribeFvf returns, where a negative offset marks a
 * part the format lacks. Indices are widened to DWORD by UnpackIndices and put back at buffer
 * width by PackIndices.
 */
#include "mesh_fvf.h"

#include <string.h>

namespace {

// Bits a mesh's format may have beyond the common decoder's checks: no
// blend weights, point size or packed last weight.
const DWORD kMeshBits = D3DFVF_POSITION_MASK | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_SPECULAR |
                        D3DFVF_TEXCOUNT_MASK | 0xFFFF0000u;

UINT IndexBytes(bool wide)
{
    return IndexSize(wide ? D3DFMT_INDEX32 : D3DFMT_INDEX16);
}

void CopyPart(const BYTE* source, int from, BYTE* destination, int to, size_t bytes)
{
    if (from >= 0 && to >= 0) memcpy(destination + to, source + from, bytes);
}

} // namespace

FvfLayout DescribeFvf(DWORD fvf)
{
    FvfLayout layout;
    // Leaving before the decoder runs keeps valid false, so callers must test it before using any
    // offset.
    if ((fvf & D3DFVF_POSITION_MASK) != D3DFVF_XYZ || (fvf & ~kMeshBits) != 0) return layout;
    layout.valid = DecodeVertexFormat(fvf, layout);
    return layout;
}

void ConvertVertex(const FvfLayout& from, const BYTE* source, const FvfLayout& to, BYTE* destination)
{
    // Clearing has to come first: the copies below fill only what both layouts share.
    memset(destination, 0, to.stride);
    memcpy(destination, source, 3 * sizeof(float));
    CopyPart(source, from.normal, destination, to.normal, 3 * sizeof(float));
    CopyPart(source, from.diffuse, destination, to.diffuse, sizeof(DWORD));
    CopyPart(source, from.specular, destination, to.specular, sizeof(DWORD));
    for (DWORD t = 0; t < from.texSets && t < to.texSets; ++t) {
        // The shorter set decides: from two floats to three, 8 bytes are copied and the third
        // coordinate stays zero.
        DWORD floats = from.texFloats[t] < to.texFloats[t] ? from.texFloats[t] : to.texFloats[t];
        CopyPart(source, from.tex[t], destination, to.tex[t], floats * sizeof(float));
    }
}

std::vector<DWORD> UnpackIndices(const BYTE* data, size_t count, bool wide)
{
    std::vector<DWORD> indices(count);
    for (size_t i = 0; i < count; ++i) indices[i] = ReadIndex(data, i, IndexBytes(wide));
    return indices;
}

void PackIndices(const std::vector<DWORD>& indices, bool wide, BYTE* data)
{
    for (size_t i = 0; i < indices.size(); ++i) WriteIndex(data, i, IndexBytes(wide), indices[i]);
}
