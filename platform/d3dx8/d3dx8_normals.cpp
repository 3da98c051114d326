// D3DXComputeNormals: smooth normals written through the mesh's own table.
#include <d3dx8.h>

#include "d3dx8_log.h"
#include "entry_guard.h"
#include "mesh_fvf.h"
#include "mesh_geometry.h"

#include <string.h>

namespace {

// Copies indices and positions out of the mesh, smooths over vertices that stand for the same
// point, and writes the normals back into the same vertices; other vertex fields stay untouched.
HRESULT ComputeNormals(LPD3DXBASEMESH pMesh, const DWORD* pAdjacency)
{
    if (!pMesh) {
        D3DXLog("D3DXComputeNormals: no mesh");
        return D3DERR_INVALIDCALL;
    }
    const FvfLayout layout = DescribeFvf(pMesh->GetFVF());
    if (!layout.valid || layout.normal < 0) {
        D3DXLog("D3DXComputeNormals: vertex format 0x%x holds no normals", pMesh->GetFVF());
        return D3DERR_INVALIDCALL;
    }
    const DWORD vertexCount = pMesh->GetNumVertices();
    const bool wide = (pMesh->GetOptions() & D3DXMESH_32BIT) != 0;

    BYTE* data = nullptr;
    HRESULT hr = pMesh->LockIndexBuffer(D3DLOCK_READONLY, &data);
    if (FAILED(hr)) return hr;
    // The indices are copied out, three a face, so the index buffer is unlocked before the vertex
    // buffer is locked.
    const std::vector<DWORD> indices = UnpackIndices(data, (size_t)pMesh->GetNumFaces() * 3, wide);
    pMesh->UnlockIndexBuffer();
    // Checked before the vertices are locked, since the geometry helpers get these along with
    // arrays of vertexCount entries; with 8 vertices, index 8 is rejected.
    for (DWORD index : indices)
        if (index >= vertexCount) {
            D3DXLog("D3DXComputeNormals: index %u names no vertex", index);
            return D3DXERR_INVALIDMESH;
        }

    // One lock serves both passes: positions are read first, then normals written, hence no
    // read-only flag.
    hr = pMesh->LockVertexBuffer(0, &data);
    if (FAILED(hr)) return hr;
    std::vector<D3DXVECTOR3> positions(vertexCount);
    for (DWORD v = 0; v < vertexCount; ++v) memcpy(&positions[v], data + (size_t)v * layout.stride, sizeof(D3DXVECTOR3));
    const std::vector<DWORD> reps = PointRepsFromAdjacency(positions, indices, pAdjacency);
    const std::vector<D3DXVECTOR3> normals = SmoothNormals(positions, indices, reps);
    for (DWORD v = 0; v < vertexCount; ++v)
        memcpy(data + (size_t)v * layout.stride + layout.normal, &normals[v], sizeof(D3DXVECTOR3));
    return pMesh->UnlockVertexBuffer();
}

} // namespace

HRESULT WINAPI D3DXComputeNormals(LPD3DXBASEMESH pMesh, const DWORD* pAdjacency)
{
    return GuardEntry("D3DXComputeNormals", E_OUTOFMEMORY, [&] { return ComputeNormals(pMesh, pAdjacency); });
}
