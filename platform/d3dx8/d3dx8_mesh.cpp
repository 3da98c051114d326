/*
 * Implements a triangle-list mesh over a device's vertex and index buffers, with one attribute
 * number per face. Create checks the sizes before it builds anything, and the Read and Write
 * helpers move whole buffers through CPU vectors for cloning and optimizing. Drawing and the
 * attribute table share a cached list of face ranges, which UpdateRanges rebuilds on demand.
 * Whatever may alter indices or attributes must clear m_rangesValid, or draws would use old
 * ranges. OptimizeInplace works out the new order in memory first and touches the buffers last.
 */
#include "d3dx8_mesh.h"

#include "d3dx8_log.h"
#include "entry_guard.h"
#include "mesh_geometry.h"

#include <string.h>

#include <algorithm>
#include <numeric>

namespace {

DWORD IndexBytes(DWORD options) { return (options & D3DXMESH_32BIT) ? 4 : 2; }

// These options describe the mesh as a whole, so they go to both of its buffers.
DWORD SharedUsage(DWORD options)
{
    DWORD usage = 0;
    if (options & D3DXMESH_DONOTCLIP) usage |= D3DUSAGE_DONOTCLIP;
    if (options & D3DXMESH_POINTS) usage |= D3DUSAGE_POINTS;
    if (options & D3DXMESH_RTPATCHES) usage |= D3DUSAGE_RTPATCHES;
    if (options & D3DXMESH_NPATCHES) usage |= D3DUSAGE_NPATCHES;
    return usage;
}

// The usage and pool of one of the two buffers, from its own option bits.
struct BufferBits {
    // Each field is a mask to test against the mesh options, which lets BufferUsage and BufferPool
    // serve either buffer.
    DWORD systemMem, managed, writeOnly, dynamic, software;
};
const BufferBits kVertexBits = {D3DXMESH_VB_SYSTEMMEM, D3DXMESH_VB_MANAGED, D3DXMESH_VB_WRITEONLY,
                                D3DXMESH_VB_DYNAMIC, D3DXMESH_VB_SOFTWAREPROCESSING};
const BufferBits kIndexBits = {D3DXMESH_IB_SYSTEMMEM, D3DXMESH_IB_MANAGED, D3DXMESH_IB_WRITEONLY,
                               D3DXMESH_IB_DYNAMIC, D3DXMESH_IB_SOFTWAREPROCESSING};

DWORD BufferUsage(DWORD options, const BufferBits& bits)
{
    DWORD usage = SharedUsage(options);
    if (options & bits.writeOnly) usage |= D3DUSAGE_WRITEONLY;
    if (options & bits.dynamic) usage |= D3DUSAGE_DYNAMIC;
    if (options & bits.software) usage |= D3DUSAGE_SOFTWAREPROCESSING;
    return usage;
}

// System memory wins when both pool bits are set; with neither, the buffer goes to the default
// pool.
D3DPOOL BufferPool(DWORD options, const BufferBits& bits)
{
    if (options & bits.systemMem) return D3DPOOL_SYSTEMMEM;
    if (options & bits.managed) return D3DPOOL_MANAGED;
    return D3DPOOL_DEFAULT;
}

HRESULT NotSupported(const char* method)
{
    D3DXLog("ID3DXMesh::%s is not supported", method);
    return E_NOTIMPL;
}

} // namespace

// Every face starts in attribute 0. The buffers are made afterwards by Create, because the device
// can refuse them.
D3DXMeshObject::D3DXMeshObject(IDirect3DDevice8* device, DWORD faces, DWORD vertices, DWORD options, DWORD fvf,
                               const FvfLayout& layout)
    : m_device(device), m_faces(faces), m_vertices(vertices), m_options(options), m_fvf(fvf), m_layout(layout),
      m_attributes(faces, 0)
{
    m_device->AddRef();
}

D3DXMeshObject::~D3DXMeshObject()
{
    // Either buffer can be absent when Create gives up halfway.
    if (m_vertexBuffer) m_vertexBuffer->Release();
    if (m_indexBuffer) m_indexBuffer->Release();
    m_device->Release();
}

HRESULT D3DXMeshObject::Create(IDirect3DDevice8* device, DWORD faces, DWORD vertices, DWORD options, DWORD fvf,
                               D3DXMeshObject** mesh)
{
    if (!mesh || !device) {
        D3DXLog("D3DXMesh: no device or no output pointer");
        return D3DERR_INVALIDCALL;
    }
    *mesh = nullptr;
    // Must come before the size checks, which divide by the layout's stride.
    const FvfLayout layout = DescribeFvf(fvf);
    if (!layout.valid) {
        D3DXLog("D3DXMesh: vertex format 0x%x cannot be a mesh's", fvf);
        return D3DERR_INVALIDCALL;
    }
    if (faces == 0 || vertices == 0) {
        D3DXLog("D3DXMesh: a mesh needs faces and vertices (%u, %u)", faces, vertices);
        return D3DERR_INVALIDCALL;
    }
    // Allows 65535 vertices with 16-bit indices, so the highest index is 0xFFFE and 0xFFFF never
    // names a vertex.
    if (!(options & D3DXMESH_32BIT) && vertices > 0xFFFF) {
        D3DXLog("D3DXMesh: %u vertices need 32-bit indices", vertices);
        return D3DERR_INVALIDCALL;
    }
    // Buffer sizes are 32-bit byte counts, and dividing keeps the test itself from overflowing.
    // With 16-bit indices the limit is 0xFFFFFFFF / 3 / 2 = 715827882 faces.
    if (vertices > 0xFFFFFFFFu / layout.stride || faces > 0xFFFFFFFFu / 3 / IndexBytes(options)) {
        D3DXLog("D3DXMesh: %u faces and %u vertices do not fit in buffers", faces, vertices);
        return D3DERR_INVALIDCALL;
    }
    // Owned here until both buffers exist, so a failure below drops the mesh with whatever it
    // already holds.
    ComOwner<D3DXMeshObject> created(new D3DXMeshObject(device, faces, vertices, options, fvf, layout));
    HRESULT hr = created->CreateVertexBuffer(vertices, &created->m_vertexBuffer);
    if (SUCCEEDED(hr))
        hr = device->CreateIndexBuffer(faces * 3 * IndexBytes(options), BufferUsage(options, kIndexBits),
                                       (options & D3DXMESH_32BIT) ? D3DFMT_INDEX32 : D3DFMT_INDEX16,
                                       BufferPool(options, kIndexBits), &created->m_indexBuffer);
    if (FAILED(hr)) {
        D3DXLog("D3DXMesh: the device refused the mesh's buffers (0x%08x)", (unsigned)hr);
        return hr;
    }
    *mesh = created.release();
    return D3D_OK;
}

// Takes the count as an argument because OptimizeInplace makes a smaller buffer while m_vertices
// still describes the old one.
HRESULT D3DXMeshObject::CreateVertexBuffer(DWORD vertices, IDirect3DVertexBuffer8** buffer)
{
    return m_device->CreateVertexBuffer(vertices * m_layout.stride, BufferUsage(m_options, kVertexBits), m_fvf,
                                        BufferPool(m_options, kVertexBits), buffer);
}

// Copies the whole buffer out, so callers can work on it with no lock held.
HRESULT D3DXMeshObject::ReadVertices(std::vector<BYTE>& bytes)
{
    BYTE* data = nullptr;
    HRESULT hr = m_vertexBuffer->Lock(0, 0, &data, D3DLOCK_READONLY);
    if (FAILED(hr)) return hr;
    bytes.assign(data, data + (size_t)m_vertices * m_layout.stride);
    return m_vertexBuffer->Unlock();
}

// Widens the indices to 32 bits whatever the buffer holds, three per face, so callers need only
// one form.
HRESULT D3DXMeshObject::ReadIndices(std::vector<DWORD>& indices)
{
    BYTE* data = nullptr;
    HRESULT hr = m_indexBuffer->Lock(0, 0, &data, D3DLOCK_READONLY);
    if (FAILED(hr)) return hr;
    indices = UnpackIndices(data, (size_t)m_faces * 3, (m_options & D3DXMESH_32BIT) != 0);
    return m_indexBuffer->Unlock();
}

// The target is an argument because OptimizeInplace may fill a buffer the mesh does not own yet.
// It must have room for all of bytes.
HRESULT D3DXMeshObject::WriteVertices(IDirect3DVertexBuffer8* buffer, const std::vector<BYTE>& bytes)
{
    BYTE* data = nullptr;
    HRESULT hr = buffer->Lock(0, 0, &data, 0);
    if (FAILED(hr)) return hr;
    memcpy(data, bytes.data(), bytes.size());
    return buffer->Unlock();
}

HRESULT D3DXMeshObject::WriteIndices(const std::vector<DWORD>& indices)
{
    BYTE* data = nullptr;
    HRESULT hr = m_indexBuffer->Lock(0, 0, &data, 0);
    if (FAILED(hr)) return hr;
    PackIndices(indices, (m_options & D3DXMESH_32BIT) != 0, data);
    // The ranges record which vertices their faces use, and that has just changed.
    m_rangesValid = false;
    return m_indexBuffer->Unlock();
}

// Splits the faces into runs of equal attribute and finds the vertex span of each. Attributes 0,
// 0, 1, 0 give three ranges: faces 0-1, face 2 and face 3. If the indices cannot be read, the flag
// stays false and the next call tries again.
HRESULT D3DXMeshObject::UpdateRanges()
{
    if (m_rangesValid) return D3D_OK;
    std::vector<DWORD> indices;
    HRESULT hr = ReadIndices(indices);
    if (FAILED(hr)) return hr;
    m_ranges.clear();
    std::vector<DWORD> lastVertex;   // per range: the highest vertex its faces use
    for (DWORD f = 0; f < m_faces; ++f) {
        if (f == 0 || m_attributes[f] != m_attributes[f - 1]) {
            // VertexStart begins at the highest value so that the first index replaces it.
            m_ranges.push_back(D3DXATTRIBUTERANGE{m_attributes[f], f, 0, 0xFFFFFFFF, 0});
            lastVertex.push_back(0);
        }
        D3DXATTRIBUTERANGE& range = m_ranges.back();
        ++range.FaceCount;
        for (int k = 0; k < 3; ++k) {
            range.VertexStart = std::min(range.VertexStart, indices[f * 3 + k]);
            lastVertex.back() = std::max(lastVertex.back(), indices[f * 3 + k]);
        }
    }
    // The span includes both ends: lowest vertex 4 and highest 9 give a count of 6.
    for (size_t r = 0; r < m_ranges.size(); ++r) m_ranges[r].VertexCount = lastVertex[r] - m_ranges[r].VertexStart + 1;
    m_rangesValid = true;
    return D3D_OK;
}

HRESULT D3DXMeshObject::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryOwn(riid, IID_IUnknown, ppvObject);
}

HRESULT D3DXMeshObject::DrawSubset(DWORD AttribId)
{
    return GuardEntry("ID3DXMesh::DrawSubset", E_OUTOFMEMORY, [&]() -> HRESULT {
        HRESULT hr = UpdateRanges();
        bool bound = false;
        // An unsorted mesh can have several ranges with one attribute, so the search goes on after
        // a match.
        for (const D3DXATTRIBUTERANGE& range : m_ranges) {
            // Also stops before the first range when UpdateRanges failed, since m_ranges may then
            // be out of date.
            if (FAILED(hr)) break;
            if (range.AttribId != AttribId) continue;
            // Device state is set once, and only when the subset has faces; an absent subset
            // succeeds and leaves the device alone.
            if (!bound) {
                hr = m_device->SetVertexShader(m_fvf);
                if (SUCCEEDED(hr)) hr = m_device->SetStreamSource(0, m_vertexBuffer, m_layout.stride);
                if (SUCCEEDED(hr)) hr = m_device->SetIndices(m_indexBuffer, 0);
                if (FAILED(hr)) break;
                bound = true;
            }
            // The start is counted in indices: a range from face 10 begins at index 30.
            hr = m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, range.VertexStart, range.VertexCount,
                                                range.FaceStart * 3, range.FaceCount);
        }
        if (FAILED(hr)) D3DXLog("ID3DXMesh::DrawSubset: the device refused subset %u (0x%08x)", AttribId, (unsigned)hr);
        return hr;
    });
}

HRESULT D3DXMeshObject::GetDeclaration(DWORD*)
{
    return NotSupported("GetDeclaration");
}

HRESULT D3DXMeshObject::GetDevice(LPDIRECT3DDEVICE8* ppDevice)
{
    if (!ppDevice) return D3DERR_INVALIDCALL;
    // The caller gets a reference of its own to release.
    m_device->AddRef();
    *ppDevice = m_device;
    return D3D_OK;
}

// Makes a mesh with other options or another vertex format on the given device. The caller's
// pointer stays null until buffers, attributes and sorted state have all been copied.
HRESULT D3DXMeshObject::CloneMeshFVF(DWORD Options, DWORD FVF, LPDIRECT3DDEVICE8 pDevice, LPD3DXMESH* ppCloneMesh)
{
    return GuardEntry("ID3DXMesh::CloneMeshFVF", E_OUTOFMEMORY, [&]() -> HRESULT {
        if (!ppCloneMesh) return D3DERR_INVALIDCALL;
        *ppCloneMesh = nullptr;
        D3DXMeshObject* created = nullptr;
        HRESULT hr = Create(pDevice, m_faces, m_vertices, Options, FVF, &created);
        if (FAILED(hr)) return hr;
        // Drops the new mesh on each failure path below.
        ComOwner<D3DXMeshObject> clone(created);

        // Sized by the clone's stride, which can differ from this mesh's.
        std::vector<BYTE> vertices, converted((size_t)m_vertices * clone->m_layout.stride);
        std::vector<DWORD> indices;
        hr = ReadVertices(vertices);
        if (SUCCEEDED(hr)) hr = ReadIndices(indices);
        if (SUCCEEDED(hr)) {
            for (DWORD v = 0; v < m_vertices; ++v)
                ConvertVertex(m_layout, &vertices[(size_t)v * m_layout.stride], clone->m_layout,
                              &converted[(size_t)v * clone->m_layout.stride]);
            hr = clone->WriteVertices(clone->m_vertexBuffer, converted);
        }
        // WriteIndices packs to the clone's own width, so a clone can change between 16-bit and
        // 32-bit indices. It also leaves the clone's ranges to be computed on first use.
        if (SUCCEEDED(hr)) hr = clone->WriteIndices(indices);
        if (FAILED(hr)) {
            D3DXLog("ID3DXMesh::CloneMeshFVF: the mesh's buffers could not be copied (0x%08x)", (unsigned)hr);
            return hr;
        }
        clone->m_attributes = m_attributes;
        clone->m_sorted = m_sorted;
        *ppCloneMesh = clone.release();
        return D3D_OK;
    });
}

HRESULT D3DXMeshObject::CloneMesh(DWORD, const DWORD*, LPDIRECT3DDEVICE8, LPD3DXMESH*)
{
    return NotSupported("CloneMesh");
}

HRESULT D3DXMeshObject::GetVertexBuffer(LPDIRECT3DVERTEXBUFFER8* ppVB)
{
    if (!ppVB) return D3DERR_INVALIDCALL;
    m_vertexBuffer->AddRef();
    *ppVB = m_vertexBuffer;
    return D3D_OK;
}

HRESULT D3DXMeshObject::GetIndexBuffer(LPDIRECT3DINDEXBUFFER8* ppIB)
{
    if (!ppIB) return D3DERR_INVALIDCALL;
    m_indexBuffer->AddRef();
    *ppIB = m_indexBuffer;
    return D3D_OK;
}

// Ranges depend on indices and attributes, not on vertex contents, so the vertex locks leave them
// valid.
HRESULT D3DXMeshObject::LockVertexBuffer(DWORD Flags, BYTE** ppData)
{
    return m_vertexBuffer->Lock(0, 0, ppData, Flags);
}

HRESULT D3DXMeshObject::UnlockVertexBuffer()
{
    return m_vertexBuffer->Unlock();
}

HRESULT D3DXMeshObject::LockIndexBuffer(DWORD Flags, BYTE** ppData)
{
    return m_indexBuffer->Lock(0, 0, ppData, Flags);
}

HRESULT D3DXMeshObject::UnlockIndexBuffer()
{
    // Lock flags are not remembered, so every unlock counts as a change, even after a read-only
    // lock.
    m_rangesValid = false;
    return m_indexBuffer->Unlock();
}

// Call once with a null table to learn the count, then again with room for that many entries.
// Until the faces have been sorted, the count is zero and the table is left untouched.
HRESULT D3DXMeshObject::GetAttributeTable(D3DXATTRIBUTERANGE* pAttribTable, DWORD* pAttribTableSize)
{
    return GuardEntry("ID3DXMesh::GetAttributeTable", E_OUTOFMEMORY, [&]() -> HRESULT {
        if (!pAttribTableSize) return D3DERR_INVALIDCALL;
        *pAttribTableSize = 0;
        if (!m_sorted) return D3D_OK;
        HRESULT hr = UpdateRanges();
        if (FAILED(hr)) return hr;
        if (pAttribTable) std::copy(m_ranges.begin(), m_ranges.end(), pAttribTable);
        *pAttribTableSize = (DWORD)m_ranges.size();
        return D3D_OK;
    });
}

HRESULT D3DXMeshObject::ConvertPointRepsToAdjacency(const DWORD*, DWORD*)
{
    return NotSupported("ConvertPointRepsToAdjacency");
}

HRESULT D3DXMeshObject::ConvertAdjacencyToPointReps(const DWORD*, DWORD*)
{
    return NotSupported("ConvertAdjacencyToPointReps");
}

HRESULT D3DXMeshObject::GenerateAdjacency(float, DWORD*)
{
    return NotSupported("GenerateAdjacency");
}

HRESULT D3DXMeshObject::LockAttributeBuffer(DWORD, DWORD** ppData)
{
    if (!ppData) return D3DERR_INVALIDCALL;
    *ppData = m_attributes.data();
    return D3D_OK;
}

HRESULT D3DXMeshObject::UnlockAttributeBuffer()
{
    // The caller may have moved faces to other attributes, which changes where ranges begin and
    // end.
    m_rangesValid = false;
    return D3D_OK;
}

HRESULT D3DXMeshObject::Optimize(DWORD, const DWORD*, DWORD*, DWORD*, LPD3DXBUFFER*, LPD3DXMESH*)
{
    return NotSupported("Optimize");
}

// Reorders faces by attribute and vertices by first use, as the flags ask, then rewrites the
// buffers. Optional outputs tell the caller how faces, vertices and adjacency moved.
HRESULT D3DXMeshObject::OptimizeInplace(DWORD Flags, const DWORD* pAdjacencyIn, DWORD* pAdjacencyOut,
                                        DWORD* pFaceRemap, LPD3DXBUFFER* ppVertexRemap)
{
    return GuardEntry("ID3DXMesh::OptimizeInplace", E_OUTOFMEMORY, [&]() -> HRESULT {
        if (ppVertexRemap) *ppVertexRemap = nullptr;
        if (pAdjacencyOut && !pAdjacencyIn) {
            D3DXLog("ID3DXMesh::OptimizeInplace: an adjacency out needs the adjacency in");
            return D3DERR_INVALIDCALL;
        }
        std::vector<BYTE> vertices;
        std::vector<DWORD> indices;
        HRESULT hr = ReadVertices(vertices);
        if (SUCCEEDED(hr)) hr = ReadIndices(indices);
        if (FAILED(hr)) return hr;
        // The indices are used below as positions in newOfOld and in the vertex data, so each must
        // be in range first.
        for (DWORD index : indices)
            if (index >= m_vertices) {
                D3DXLog("ID3DXMesh::OptimizeInplace: index %u names no vertex", index);
                return D3DXERR_INVALIDMESH;
            }

        // New face i is old face faceOrder[i].
        std::vector<DWORD> faceOrder(m_faces);
        std::iota(faceOrder.begin(), faceOrder.end(), 0);
        // Stable, so faces of one attribute keep their order: attributes 1, 0, 1, 0 give the face
        // order 1, 3, 0, 2.
        if (Flags & D3DXMESHOPT_ATTRSORT)
            std::stable_sort(faceOrder.begin(), faceOrder.end(),
                             [this](DWORD a, DWORD b) { return m_attributes[a] < m_attributes[b]; });

        // Vertices in the order the faces first use them; unused ones last, or dropped by COMPACT.
        std::vector<DWORD> newOfOld(m_vertices, kNoFace), oldOfNew;
        // Any of these flags renumbers vertices; without them the first loop assigns nothing and
        // the second keeps the old numbers.
        const bool renumber = (Flags & (D3DXMESHOPT_COMPACT | D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_VERTEXCACHE)) != 0;
        for (DWORD f : faceOrder)
            for (int k = 0; renumber && k < 3; ++k) {
                DWORD v = indices[f * 3 + k];
                // kNoFace marks a vertex not placed yet. Faces (5, 2, 7) and (2, 7, 3) number
                // vertices 5, 2, 7 and 3 as 0, 1, 2 and 3.
                if (newOfOld[v] == kNoFace) {
                    newOfOld[v] = (DWORD)oldOfNew.size();
                    oldOfNew.push_back(v);
                }
            }
        // Under COMPACT, unused vertices keep kNoFace and are left out of the new data; no face
        // refers to them, so the marker never reaches an index.
        for (DWORD v = 0; v < m_vertices; ++v)
            if (newOfOld[v] == kNoFace && !(renumber && (Flags & D3DXMESHOPT_COMPACT))) {
                newOfOld[v] = (DWORD)oldOfNew.size();
                oldOfNew.push_back(v);
            }

        const DWORD stride = m_layout.stride;
        std::vector<BYTE> newVertices(oldOfNew.size() * stride);
        for (size_t v = 0; v < oldOfNew.size(); ++v)
            memcpy(&newVertices[v * stride], &vertices[(size_t)oldOfNew[v] * stride], stride);
        std::vector<DWORD> newIndices(indices.size()), newAttributes(m_faces), newFaceOfOld(m_faces);
        for (DWORD i = 0; i < m_faces; ++i) {
            const DWORD f = faceOrder[i];
            for (int k = 0; k < 3; ++k) newIndices[i * 3 + k] = newOfOld[indices[f * 3 + k]];
            newAttributes[i] = m_attributes[f];
            // The inverse of faceOrder, needed because adjacency names neighbours by their old
            // face numbers.
            newFaceOfOld[f] = i;
        }
        std::vector<DWORD> newAdjacency;
        // Collected apart from the output, so the caller may pass one array as both adjacency in
        // and out.
        for (DWORD i = 0; pAdjacencyOut && i < m_faces; ++i)
            for (int e = 0; e < 3; ++e) {
                DWORD neighbour = pAdjacencyIn[faceOrder[i] * 3 + e];
                // An entry that names no face, such as an open edge's, comes out as kNoFace.
                newAdjacency.push_back(neighbour < m_faces ? newFaceOfOld[neighbour] : kNoFace);
            }

        LPD3DXBUFFER vertexRemap = nullptr;
        if (ppVertexRemap) {
            // Allocated before any buffer is written, so running out of memory here leaves the
            // mesh as it was.
            hr = D3DXCreateBuffer((DWORD)(oldOfNew.size() * sizeof(DWORD)), &vertexRemap);
            if (FAILED(hr)) return hr;
            memcpy(vertexRemap->GetBufferPointer(), oldOfNew.data(), oldOfNew.size() * sizeof(DWORD));
        }
        IDirect3DVertexBuffer8* vertexBuffer = m_vertexBuffer;
        // Only dropped vertices call for a new buffer; otherwise the present one is rewritten.
        if (oldOfNew.size() != m_vertices) hr = CreateVertexBuffer((DWORD)oldOfNew.size(), &vertexBuffer);
        if (SUCCEEDED(hr)) hr = WriteVertices(vertexBuffer, newVertices);
        if (SUCCEEDED(hr)) hr = WriteIndices(newIndices);
        if (FAILED(hr)) {
            D3DXLog("ID3DXMesh::OptimizeInplace: the mesh's buffers could not be rewritten (0x%08x)", (unsigned)hr);
            // Releases only a newly made buffer; the mesh still owns the other.
            if (vertexBuffer != m_vertexBuffer && vertexBuffer) vertexBuffer->Release();
            if (vertexRemap) vertexRemap->Release();
            return hr;
        }
        // The count must change together with the buffer, because ReadVertices uses it to size its
        // copy.
        if (vertexBuffer != m_vertexBuffer) {
            m_vertexBuffer->Release();
            m_vertexBuffer = vertexBuffer;
            m_vertices = (DWORD)oldOfNew.size();
        }
        m_attributes = newAttributes;
        // Once sorted, the mesh stays marked so, even after a later pass without ATTRSORT.
        m_sorted = m_sorted || (Flags & D3DXMESHOPT_ATTRSORT);
        m_rangesValid = false;
        if (pAdjacencyOut) std::copy(newAdjacency.begin(), newAdjacency.end(), pAdjacencyOut);
        // Gives the old face for each new one, the opposite direction to newFaceOfOld.
        if (pFaceRemap) std::copy(faceOrder.begin(), faceOrder.end(), pFaceRemap);
        // Passes the buffer's reference on to the caller.
        if (ppVertexRemap) *ppVertexRemap = vertexRemap;
        return D3D_OK;
    });
}
