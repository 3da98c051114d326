// An X file: the input is "mesh.x", loaded by D3DXLoadMeshFromX onto a real
// device and put through the mesh manager's chain: cloned to the drawable
// vertex format, normals computed, optimised by attribute with its
// adjacency, and its subsets listed.
#include "fuzz_device.h"
#include "fuzz_folder.h"

#include <d3dx8.h>

#include <vector>

namespace {

const DWORD k_drawableFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

void Convert(ID3DXMesh* mesh, const DWORD* adjacency, IDirect3DDevice8* device)
{
    ID3DXMesh* clone = nullptr;
    if (FAILED(mesh->CloneMeshFVF(mesh->GetOptions(), k_drawableFvf, device, &clone))) return;
    D3DXComputeNormals(clone, adjacency);
    std::vector<DWORD> optimised(clone->GetNumFaces() * 3);
    if (SUCCEEDED(clone->OptimizeInplace(D3DXMESHOPT_COMPACT | D3DXMESHOPT_ATTRSORT, adjacency, optimised.data(),
                                         nullptr, nullptr))) {
        DWORD ranges = 0;
        clone->GetAttributeTable(nullptr, &ranges);
        std::vector<D3DXATTRIBUTERANGE> table(ranges);
        if (ranges) clone->GetAttributeTable(table.data(), &ranges);
    }
    clone->Release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IDirect3DDevice8* device = FuzzDevice();
    WriteInputFile("mesh.x", data, size);
    ID3DXBuffer* adjacency = nullptr;
    ID3DXBuffer* materials = nullptr;
    DWORD        count     = 0;
    ID3DXMesh*   mesh      = nullptr;
    if (FAILED(D3DXLoadMeshFromX("mesh.x", D3DXMESH_SYSTEMMEM, device, &adjacency, &materials, &count, &mesh)))
        return 0;
    Convert(mesh, (const DWORD*)adjacency->GetBufferPointer(), device);
    mesh->Release();
    adjacency->Release();
    if (materials) materials->Release();
    return 0;
}
