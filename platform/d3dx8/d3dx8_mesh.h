// ID3DXMesh over the device's vertex and index buffers (created, locked and
// drawn through the device's tables); the attribute buffer and the table of
// subsets built from it live here.
#pragma once

#include <d3dx8.h>

#include <com_ref.h>
#include "mesh_fvf.h"

#include <vector>

class D3DXMeshObject : public ComRef<ID3DXMesh> {
public:
    // A mesh with buffers for the counts given and undefined contents; the
    // options choose index size, usage and pool of the buffers.
    static HRESULT Create(IDirect3DDevice8* device, DWORD faces, DWORD vertices, DWORD options, DWORD fvf,
                          D3DXMeshObject** mesh);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;

    HRESULT STDMETHODCALLTYPE DrawSubset(DWORD AttribId) override;
    DWORD STDMETHODCALLTYPE   GetNumFaces() override { return m_faces; }
    DWORD STDMETHODCALLTYPE   GetNumVertices() override { return m_vertices; }
    DWORD STDMETHODCALLTYPE   GetFVF() override { return m_fvf; }
    HRESULT STDMETHODCALLTYPE GetDeclaration(DWORD Declaration[MAX_FVF_DECL_SIZE]) override;
    DWORD STDMETHODCALLTYPE   GetOptions() override { return m_options; }
    HRESULT STDMETHODCALLTYPE GetDevice(LPDIRECT3DDEVICE8* ppDevice) override;
    HRESULT STDMETHODCALLTYPE CloneMeshFVF(DWORD Options, DWORD FVF, LPDIRECT3DDEVICE8 pDevice,
                                           LPD3DXMESH* ppCloneMesh) override;
    HRESULT STDMETHODCALLTYPE CloneMesh(DWORD Options, const DWORD* pDeclaration, LPDIRECT3DDEVICE8 pDevice,
                                        LPD3DXMESH* ppCloneMesh) override;
    HRESULT STDMETHODCALLTYPE GetVertexBuffer(LPDIRECT3DVERTEXBUFFER8* ppVB) override;
    HRESULT STDMETHODCALLTYPE GetIndexBuffer(LPDIRECT3DINDEXBUFFER8* ppIB) override;
    HRESULT STDMETHODCALLTYPE LockVertexBuffer(DWORD Flags, BYTE** ppData) override;
    HRESULT STDMETHODCALLTYPE UnlockVertexBuffer() override;
    HRESULT STDMETHODCALLTYPE LockIndexBuffer(DWORD Flags, BYTE** ppData) override;
    HRESULT STDMETHODCALLTYPE UnlockIndexBuffer() override;
    // Empty until an attribute sort; then one range a run of equal attributes.
    HRESULT STDMETHODCALLTYPE GetAttributeTable(D3DXATTRIBUTERANGE* pAttribTable, DWORD* pAttribTableSize) override;
    HRESULT STDMETHODCALLTYPE ConvertPointRepsToAdjacency(const DWORD* pPRep, DWORD* pAdjacency) override;
    HRESULT STDMETHODCALLTYPE ConvertAdjacencyToPointReps(const DWORD* pAdjacency, DWORD* pPRep) override;
    HRESULT STDMETHODCALLTYPE GenerateAdjacency(float fEpsilon, DWORD* pAdjacency) override;

    HRESULT STDMETHODCALLTYPE LockAttributeBuffer(DWORD Flags, DWORD** ppData) override;
    HRESULT STDMETHODCALLTYPE UnlockAttributeBuffer() override;
    HRESULT STDMETHODCALLTYPE Optimize(DWORD Flags, const DWORD* pAdjacencyIn, DWORD* pAdjacencyOut,
                                       DWORD* pFaceRemap, LPD3DXBUFFER* ppVertexRemap,
                                       LPD3DXMESH* ppOptMesh) override;
    // Attribute sort (stable) and compaction; vertices are renumbered in the
    // order the faces first use them. Faces are not reordered for the vertex
    // cache beyond that.
    HRESULT STDMETHODCALLTYPE OptimizeInplace(DWORD Flags, const DWORD* pAdjacencyIn, DWORD* pAdjacencyOut,
                                              DWORD* pFaceRemap, LPD3DXBUFFER* ppVertexRemap) override;

private:
    D3DXMeshObject(IDirect3DDevice8* device, DWORD faces, DWORD vertices, DWORD options, DWORD fvf,
                   const FvfLayout& layout);
    ~D3DXMeshObject() override;

    HRESULT CreateVertexBuffer(DWORD vertices, IDirect3DVertexBuffer8** buffer);
    HRESULT ReadVertices(std::vector<BYTE>& bytes);
    HRESULT ReadIndices(std::vector<DWORD>& indices);
    HRESULT WriteVertices(IDirect3DVertexBuffer8* buffer, const std::vector<BYTE>& bytes);
    HRESULT WriteIndices(const std::vector<DWORD>& indices);
    // The subset table from the attribute runs and the faces' vertices.
    HRESULT UpdateRanges();

    IDirect3DDevice8*               m_device;
    DWORD                           m_faces;
    DWORD                           m_vertices;
    DWORD                           m_options;
    DWORD                           m_fvf;
    FvfLayout                       m_layout;
    IDirect3DVertexBuffer8*         m_vertexBuffer = nullptr;
    IDirect3DIndexBuffer8*          m_indexBuffer = nullptr;
    std::vector<DWORD>              m_attributes;        // one a face
    std::vector<D3DXATTRIBUTERANGE> m_ranges;
    bool                            m_rangesValid = false;
    bool                            m_sorted = false;    // an attribute sort has run
};
