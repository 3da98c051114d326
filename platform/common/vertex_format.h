// Flexible vertex formats and index formats, decoded in one place for the
// device and for D3DX: where each element of a vertex lies, and how wide an
// index is.
#pragma once

#include <d3d8.h>

#include <stddef.h>

struct VertexFormat {
    bool  pretransformed = false;   // XYZRHW: four floats of pixels, no normal
    DWORD stride   = 0;             // bytes a vertex
    DWORD positionFloats = 0;       // 3, or 4 for XYZRHW; at offset 0
    int   normal   = -1;            // byte offsets; -1 when absent
    int   diffuse  = -1;
    int   specular = -1;
    DWORD texSets  = 0;
    int   tex[8]       = {};
    DWORD texFloats[8] = {};        // 1 to 4
};

// False for a code that is no vertex format: no position, a normal on
// pre-transformed vertices, more than 8 coordinate sets, reserved bits.
// Blend weights and the point size are skipped over.
bool DecodeVertexFormat(DWORD fvf, VertexFormat& format);

// 2 for D3DFMT_INDEX16, 4 for D3DFMT_INDEX32, 0 for any other format.
UINT IndexSize(D3DFORMAT format);

// Index i of an array of indices of size bytes each.
UINT ReadIndex(const BYTE* indices, size_t i, UINT size);
void WriteIndex(BYTE* indices, size_t i, UINT size, UINT value);
