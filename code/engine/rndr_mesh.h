// Meshes: the static triangle geometry of models, one X file each, converted
// to the engine's one vertex layout (MESH_FVF) and optimised for drawing, in
// a fixed pool of 128 slots handed out as ids 1 to 128 (0 is none). A mesh
// has no state of its own: whoever draws it sets the device state first.
#pragma once

#include "eng_pool.h"
#include "rndr_base.h"
#include "vorlane.h"

#include <d3dx8.h>

#include <string>

class cRenderer;

#define MESH_POOL_SIZE 128
// Position, normal, one texture-coordinate pair: 32 bytes a vertex.
#define MESH_FVF       (D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1)

class cMesh : public cBaseObject {
public:
    cMesh();

    virtual bool  Load(std::string fileName) = 0;
    virtual float GetValue() = 0;
    virtual bool  Render(cRenderer* renderer, int flag) = 0;
    virtual bool  RenderSubset(cRenderer* renderer, int subset) = 0;
    virtual void  Update() = 0;
    // Adds (du, dv) to every vertex's texture coordinates, for good: every
    // later draw of the mesh shows it.
    virtual bool  ScrollUV(float du, float dv) = 0;

    const std::string& GetName() const { return m_name; }

protected:
    std::string m_name;       // the lookup key
    std::string m_fileName;
};

class cDXMesh : public cMesh {
public:
    ~cDXMesh() override;

    // Marks the slot used under name and loads the file name (or file).
    bool Create(std::string name);
    bool CreateFromFile(std::string name, std::string file);
    // Frees a used slot; nothing on a free one.
    void Release();

    // True once the X file was read, even when a later conversion step
    // failed and left no drawable mesh; such a mesh draws and scrolls nothing.
    bool  Load(std::string fileName) override;
    float GetValue() override { return 0.0f; }
    // Draws every subset with the device state as the caller left it.
    bool  Render(cRenderer* renderer, int flag) override;
    bool  RenderSubset(cRenderer* renderer, int subset) override;
    void  Update() override {}
    bool  ScrollUV(float du, float dv) override;

    // The drawable mesh, null when there is none.
    ID3DXMesh* GetD3DXMesh() const { return m_pMesh; }
    int        GetSubsetCount() const { return m_subsetCount; }

private:
    void ReleaseMeshes();
    void Convert(ID3DXMesh* loaded, bool index32, bool hasNormals, IDirect3DDevice8* device);

    ID3DXMesh*   m_pTempMesh   = nullptr;   // the intermediate copy, only inside Load
    ID3DXMesh*   m_pMesh       = nullptr;
    ID3DXBuffer* m_pAdjacency  = nullptr;   // of the load: three face indices a face
    int          m_subsetCount = 0;
};

class cMeshManager : public cSingleton<cMeshManager> {
public:
    cMeshManager();
    virtual ~cMeshManager();

    bool InitSystem();
    void Shutdown();

    // The id of the used slot of that exact name (loaded once, shared), else
    // of a free slot loaded from the name; 0 when the read fails (the slot
    // stays used under the name) or the pool is full.
    int    LoadMesh(std::string name);
    // As LoadMesh, with a "mesh created" line.
    int    CreateMesh(std::string name);
    // As LoadMesh, the slot named name and loaded from file.
    int    CreateMesh(std::string name, std::string file);
    // The slot of id 1 to 128, used or not; null with a log line otherwise.
    cMesh* GetMesh(int id);
    void   DeleteAllMeshes();
    void   ReleaseMesh(int id);
    void   RenderMesh(int id, cRenderer* renderer);

private:
    // The id of name's used slot, else of a free slot created from name (or
    // file); 0 when the read fails, or when the pool is full with the line
    // "<< fullText <name> >>".
    int Acquire(const std::string& name, const std::string* file, const char* fullText, bool announce);

    cIdPool<cDXMesh, &cDXMesh::IsActive> m_pool;
};

inline cMeshManager* MeshManager() { return cMeshManager::m_singleton; }
