// The layouts of mesh buffers. Where each part of a mesh vertex lies for a
// flexible vertex format: meshes take an untransformed position (D3DFVF_XYZ)
// and any of normal, diffuse, specular and up to eight texture-coordinate
// sets of one to four floats.
#pragma once

#include <d3d8.h>
#include <vertex_format.h>

#include <vector>

struct FvfLayout : VertexFormat {
    bool valid = false;   // a format meshes can hold
};

FvfLayout DescribeFvf(DWORD fvf);

// Copies the parts both layouts have from one vertex to the other; parts only
// the destination has are zero.
void ConvertVertex(const FvfLayout& from, const BYTE* source, const FvfLayout& to, BYTE* destination);

// Index buffer contents of 16-bit or (wide) 32-bit indices.
std::vector<DWORD> UnpackIndices(const BYTE* data, size_t count, bool wide);
void PackIndices(const std::vector<DWORD>& indices, bool wide, BYTE* data);
