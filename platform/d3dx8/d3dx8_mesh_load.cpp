// D3DXLoadMeshFromX: the X file read and merged, then written into a new
// mesh through the mesh's and the device's tables.
#include <d3dx8.h>

#include "d3dx8_log.h"
#include "d3dx8_mesh.h"
#include "entry_guard.h"
#include "file_bytes.h"
#include "mesh_geometry.h"
#include "xfile_merge.h"

#include <string.h>

namespace {

const char kCaller[] = "D3DXLoadMeshFromX";

// Fills the three buffers one after another, each under its own lock, and returns the first
// failure. The layout must describe the mesh's own vertex format, and the mesh must have been
// created with the merged mesh's vertex and face counts, since the copies are bounded by those
// alone.
HRESULT FillMesh(ID3DXMesh* mesh, const FvfLayout& layout, const MergedMesh& merged)
{
    BYTE* data = nullptr;
    HRESULT hr = mesh->LockVertexBuffer(0, &data);
    if (FAILED(hr)) return hr;
    for (size_t v = 0; v < merged.vertices.size(); ++v) {
        BYTE* vertex = data + v * layout.stride;
        const MergedVertex& source = merged.vertices[v];
        // The position sits at offset 0 of every vertex; a negative normal offset means the format
        // has no normals.
        memcpy(vertex, &source.position, sizeof(source.position));
        if (layout.normal >= 0) memcpy(vertex + layout.normal, &source.normal, sizeof(source.normal));
        // Only the first texture set is written; u and v go in as two adjacent floats.
        if (layout.texSets > 0) {
            const float uv[2] = {source.u, source.v};
            memcpy(vertex + layout.tex[0], uv, sizeof(uv));
        }
    }
    hr = mesh->UnlockVertexBuffer();
    if (SUCCEEDED(hr)) hr = mesh->LockIndexBuffer(0, &data);
    if (FAILED(hr)) return hr;
    // The mesh's options decide the index width, so 16-bit buffers get narrowed indices;
    // LoadMeshFromX has already refused vertex counts that would not fit.
    PackIndices(merged.indices, (mesh->GetOptions() & D3DXMESH_32BIT) != 0, data);
    hr = mesh->UnlockIndexBuffer();
    DWORD* attributes = nullptr;
    if (SUCCEEDED(hr)) hr = mesh->LockAttributeBuffer(0, &attributes);
    if (FAILED(hr)) return hr;
    // One DWORD a face: the face count given to Create was this vector's size.
    memcpy(attributes, merged.attributes.data(), merged.attributes.size() * sizeof(DWORD));
    return mesh->UnlockAttributeBuffer();
}

// Each face's three neighbours, from the faces' shared positions.
std::vector<DWORD> MergedAdjacency(const MergedMesh& merged)
{
    // Grouping by position alone lets faces meet across a seam where vertices share a place but
    // differ in normal or texture coordinates.
    std::vector<D3DXVECTOR3> positions;
    positions.reserve(merged.vertices.size());
    for (const MergedVertex& v : merged.vertices) positions.push_back(v.position);
    return AdjacencyFromPointReps(merged.indices, PointRepsByPosition(positions));
}

// Copies the list into a new buffer that the caller must release; 12 faces with three neighbours
// each take 36 DWORDs, 144 bytes.
HRESULT MakeAdjacency(const std::vector<DWORD>& adjacency, LPD3DXBUFFER* buffer)
{
    HRESULT hr = D3DXCreateBuffer((DWORD)(adjacency.size() * sizeof(DWORD)), buffer);
    if (SUCCEEDED(hr)) memcpy((*buffer)->GetBufferPointer(), adjacency.data(), adjacency.size() * sizeof(DWORD));
    return hr;
}

D3DCOLORVALUE Colour(const float* rgb, float alpha)
{
    return D3DCOLORVALUE{rgb[0], rgb[1], rgb[2], alpha};
}

// The D3DXMATERIAL array, then the texture names it points to.
HRESULT MakeMaterials(const MergedMesh& merged, LPD3DXBUFFER* buffer)
{
    // Names are counted with their terminators, and empty ones are left out, exactly as in the
    // filling loop below. Two materials, one using "a.bmp", need two structures plus 6 bytes.
    size_t bytes = merged.materials.size() * sizeof(D3DXMATERIAL);
    for (const XMaterial& m : merged.materials)
        if (!m.textureFilename.empty()) bytes += m.textureFilename.size() + 1;
    HRESULT hr = D3DXCreateBuffer((DWORD)bytes, buffer);
    if (FAILED(hr)) return hr;
    D3DXMATERIAL* materials = (D3DXMATERIAL*)(*buffer)->GetBufferPointer();
    // The pointers stored below lead into this same buffer, so the names live just as long as it
    // does and need no freeing of their own.
    char* names = (char*)(materials + merged.materials.size());
    for (size_t i = 0; i < merged.materials.size(); ++i) {
        const XMaterial& source = merged.materials[i];
        D3DMATERIAL8& material = materials[i].MatD3D;
        material.Diffuse = Colour(source.faceColor, source.faceColor[3]);
        material.Ambient = D3DCOLORVALUE{0.0f, 0.0f, 0.0f, 0.0f};   // X files hold none
        material.Specular = Colour(source.specular, 1.0f);
        material.Emissive = Colour(source.emissive, 1.0f);
        material.Power = source.power;
        materials[i].pTextureFilename = nullptr;
        if (!source.textureFilename.empty()) {
            memcpy(names, source.textureFilename.c_str(), source.textureFilename.size() + 1);
            materials[i].pTextureFilename = names;
            names += source.textureFilename.size() + 1;
        }
    }
    return D3D_OK;
}

HRESULT LoadMeshFromX(LPCSTR pFilename, DWORD Options, LPDIRECT3DDEVICE8 pDevice, LPD3DXBUFFER* ppAdjacency,
                      LPD3DXBUFFER* ppMaterials, DWORD* pNumMaterials, LPD3DXMESH* ppMesh)
{
    if (!pFilename || !pDevice || !ppMesh) {
        D3DXLog("%s: no file name, device or output pointer", kCaller);
        return D3DERR_INVALIDCALL;
    }
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(kCaller, pFilename, bytes)) return D3DERR_NOTFOUND;
    XScene scene;
    MergedMesh merged;
    std::string error;
    // Merging runs only if parsing succeeded; both steps report through the same string.
    if (!ParseXFile(bytes.data(), bytes.size(), scene, error) || !MergeXScene(scene, merged, error)) {
        D3DXLog("%s: \"%s\": %s", kCaller, pFilename, error.c_str());
        return D3DXERR_INVALIDDATA;
    }
    if (merged.indices.empty()) {
        D3DXLog("%s: \"%s\" holds no faces", kCaller, pFilename);
        return D3DXERR_LOADEDMESHASNODATA;
    }
    // 65535 vertices pass and 65536 are refused, before any device object is made.
    if (!(Options & D3DXMESH_32BIT) && merged.vertices.size() > 0xFFFF) {
        D3DXLog("%s: \"%s\" has %zu vertices, more than 16-bit indices address (D3DXMESH_32BIT not asked)",
                kCaller, pFilename, merged.vertices.size());
        return D3DERR_INVALIDCALL;
    }
    const std::vector<DWORD> adjacency = ppAdjacency ? MergedAdjacency(merged) : std::vector<DWORD>();

    DWORD fvf = D3DFVF_XYZ;
    if (merged.hasNormals) fvf |= D3DFVF_NORMAL;
    if (merged.hasTexCoords) fvf |= D3DFVF_TEX1;
    D3DXMeshObject* created = nullptr;
    HRESULT hr = D3DXMeshObject::Create(pDevice, (DWORD)merged.attributes.size(), (DWORD)merged.vertices.size(),
                                        Options, fvf, &created);
    if (FAILED(hr)) return hr;
    // From here an early return or a throw releases the mesh; the two buffers below are plain
    // pointers and are released by hand on failure.
    ComOwner<D3DXMeshObject> mesh(created);
    hr = FillMesh(mesh.get(), DescribeFvf(fvf), merged);
    LPD3DXBUFFER adjacencyBuffer = nullptr, materials = nullptr;
    if (SUCCEEDED(hr) && ppAdjacency) hr = MakeAdjacency(adjacency, &adjacencyBuffer);
    if (SUCCEEDED(hr) && ppMaterials) hr = MakeMaterials(merged, &materials);
    if (FAILED(hr)) {
        D3DXLog("%s: \"%s\" could not be written into a mesh (0x%08x)", kCaller, pFilename, (unsigned)hr);
        if (adjacencyBuffer) adjacencyBuffer->Release();
        if (materials) materials->Release();
        return hr;
    }
    // Outputs are handed over only once everything has succeeded, so a failed call gives out no
    // partial results.
    if (ppAdjacency) *ppAdjacency = adjacencyBuffer;
    if (ppMaterials) *ppMaterials = materials;
    if (pNumMaterials) *pNumMaterials = (DWORD)merged.materials.size();
    *ppMesh = mesh.release();
    return D3D_OK;
}

} // namespace

HRESULT WINAPI D3DXLoadMeshFromX(LPCSTR pFilename, DWORD Options, LPDIRECT3DDEVICE8 pDevice,
                                 LPD3DXBUFFER* ppAdjacency, LPD3DXBUFFER* ppMaterials, DWORD* pNumMaterials,
                                 LPD3DXMESH* ppMesh)
{
    // Cleared outside the guard so that every failure, a caught exception included, leaves these
    // outputs null; pNumMaterials is written only on success.
    if (ppMesh) *ppMesh = nullptr;
    if (ppAdjacency) *ppAdjacency = nullptr;
    if (ppMaterials) *ppMaterials = nullptr;
    return GuardEntry(kCaller, E_OUTOFMEMORY, [&] {
        return LoadMeshFromX(pFilename, Options, pDevice, ppAdjacency, ppMaterials, pNumMaterials, ppMesh);
    });
}
