// D3DX8's meshes: ID3DXBaseMesh and ID3DXMesh with the published table
// layouts (Direct3D 8.1 order), the X-file loader and normal generation.
#pragma once

#include <d3d8.h>
#include <d3dx8core.h>

// Mesh options: index size, and the usage and pool of the vertex (VB_) and
// index (IB_) buffers.
enum _D3DXMESH {
    D3DXMESH_32BIT                 = 0x001,
    D3DXMESH_DONOTCLIP             = 0x002,
    D3DXMESH_POINTS                = 0x004,
    D3DXMESH_RTPATCHES             = 0x008,
    D3DXMESH_NPATCHES              = 0x4000,
    D3DXMESH_VB_SYSTEMMEM          = 0x010,
    D3DXMESH_VB_MANAGED            = 0x020,
    D3DXMESH_VB_WRITEONLY          = 0x040,
    D3DXMESH_VB_DYNAMIC            = 0x080,
    D3DXMESH_VB_SOFTWAREPROCESSING = 0x8000,
    D3DXMESH_IB_SYSTEMMEM          = 0x100,
    D3DXMESH_IB_MANAGED            = 0x200,
    D3DXMESH_IB_WRITEONLY          = 0x400,
    D3DXMESH_IB_DYNAMIC            = 0x800,
    D3DXMESH_IB_SOFTWAREPROCESSING = 0x10000,
    D3DXMESH_SYSTEMMEM             = 0x110,
    D3DXMESH_MANAGED               = 0x220,
    D3DXMESH_WRITEONLY             = 0x440,
    D3DXMESH_DYNAMIC               = 0x880,
    D3DXMESH_SOFTWAREPROCESSING    = 0x18000,
};

enum _D3DXMESHOPT {
    D3DXMESHOPT_COMPACT      = 0x01000000,
    D3DXMESHOPT_ATTRSORT     = 0x02000000,
    D3DXMESHOPT_VERTEXCACHE  = 0x04000000,
    D3DXMESHOPT_STRIPREORDER = 0x08000000,
    D3DXMESHOPT_IGNOREVERTS  = 0x10000000,
};

#define MAX_FVF_DECL_SIZE 20

// One subset's faces and the vertices they use.
typedef struct _D3DXATTRIBUTERANGE {
    DWORD AttribId;
    DWORD FaceStart;
    DWORD FaceCount;
    DWORD VertexStart;
    DWORD VertexCount;
} D3DXATTRIBUTERANGE;

// A material of an X file; the texture name points into the same buffer.
typedef struct _D3DXMATERIAL {
    D3DMATERIAL8 MatD3D;
    LPSTR        pTextureFilename;
} D3DXMATERIAL;

struct ID3DXMesh;
typedef ID3DXMesh* LPD3DXMESH;

struct ID3DXBaseMesh : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE DrawSubset(DWORD AttribId) = 0;
    virtual DWORD STDMETHODCALLTYPE   GetNumFaces() = 0;
    virtual DWORD STDMETHODCALLTYPE   GetNumVertices() = 0;
    virtual DWORD STDMETHODCALLTYPE   GetFVF() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDeclaration(DWORD Declaration[MAX_FVF_DECL_SIZE]) = 0;
    virtual DWORD STDMETHODCALLTYPE   GetOptions() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDevice(LPDIRECT3DDEVICE8* ppDevice) = 0;
    virtual HRESULT STDMETHODCALLTYPE CloneMeshFVF(DWORD Options, DWORD FVF, LPDIRECT3DDEVICE8 pDevice,
                                                   LPD3DXMESH* ppCloneMesh) = 0;
    virtual HRESULT STDMETHODCALLTYPE CloneMesh(DWORD Options, const DWORD* pDeclaration, LPDIRECT3DDEVICE8 pDevice,
                                                LPD3DXMESH* ppCloneMesh) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVertexBuffer(LPDIRECT3DVERTEXBUFFER8* ppVB) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIndexBuffer(LPDIRECT3DINDEXBUFFER8* ppIB) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockVertexBuffer(DWORD Flags, BYTE** ppData) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnlockVertexBuffer() = 0;
    virtual HRESULT STDMETHODCALLTYPE LockIndexBuffer(DWORD Flags, BYTE** ppData) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnlockIndexBuffer() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAttributeTable(D3DXATTRIBUTERANGE* pAttribTable, DWORD* pAttribTableSize) = 0;
    virtual HRESULT STDMETHODCALLTYPE ConvertPointRepsToAdjacency(const DWORD* pPRep, DWORD* pAdjacency) = 0;
    virtual HRESULT STDMETHODCALLTYPE ConvertAdjacencyToPointReps(const DWORD* pAdjacency, DWORD* pPRep) = 0;
    virtual HRESULT STDMETHODCALLTYPE GenerateAdjacency(float fEpsilon, DWORD* pAdjacency) = 0;
};
typedef ID3DXBaseMesh* LPD3DXBASEMESH;

struct ID3DXMesh : public ID3DXBaseMesh {
    virtual HRESULT STDMETHODCALLTYPE LockAttributeBuffer(DWORD Flags, DWORD** ppData) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnlockAttributeBuffer() = 0;
    virtual HRESULT STDMETHODCALLTYPE Optimize(DWORD Flags, const DWORD* pAdjacencyIn, DWORD* pAdjacencyOut,
                                               DWORD* pFaceRemap, LPD3DXBUFFER* ppVertexRemap,
                                               LPD3DXMESH* ppOptMesh) = 0;
    virtual HRESULT STDMETHODCALLTYPE OptimizeInplace(DWORD Flags, const DWORD* pAdjacencyIn, DWORD* pAdjacencyOut,
                                                      DWORD* pFaceRemap, LPD3DXBUFFER* ppVertexRemap) = 0;
};

// Loads every mesh of a text or binary X file (relative to the working
// folder) as one mesh: frames applied, polygons fan-triangulated, one vertex
// per distinct position and normal, materials concatenated. The vertex format
// is XYZ, plus NORMAL and TEX1 when the file has them. Adjacency (three faces
// a face), materials (D3DXMATERIAL array, texture names inside the buffer)
// and their count are returned where asked; a mesh without a material list
// has one material.
HRESULT WINAPI D3DXLoadMeshFromX(LPCSTR pFilename, DWORD Options, LPDIRECT3DDEVICE8 pDevice,
                                 LPD3DXBUFFER* ppAdjacency, LPD3DXBUFFER* ppMaterials, DWORD* pNumMaterials,
                                 LPD3DXMESH* ppMesh);

// Writes smooth vertex normals into a mesh whose format holds them. With an
// adjacency, vertices at one position in neighbouring faces share a normal.
HRESULT WINAPI D3DXComputeNormals(LPD3DXBASEMESH pMesh, const DWORD* pAdjacency = nullptr);
