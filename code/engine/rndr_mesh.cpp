/*
 * Loads X files into pooled meshes and draws them. A request by name goes through Acquire, which
 * shares a slot already holding that name or loads a free one. Load reads the file into system
 * memory, and Convert turns it into the one drawable mesh, taking over the loaded mesh on the way.
 * Drawing and scrolling test for that mesh, because a load can succeed without producing one.
 */
#include "rndr_mesh.h"

#include "dbg_win.h"
#include "mem_win.h"
#include "r_maindx.h"

#include <winfile.h>

namespace {

const char k_sourceFile[] = "code\\engine\\rndr_mesh";

const DWORD k_drawableOptions = D3DXMESH_MANAGED | D3DXMESH_VB_WRITEONLY;
// Both sizes follow from MESH_FVF and must change with it: position 12 bytes, normal 12, so the
// texture coordinates start at 24, and their 8 bytes bring the vertex to 32.
const DWORD k_vertexSize      = 32;
const DWORD k_uvOffset        = 24;

template <class T>
void ReleaseAndNull(T*& p)
{
    if (p) p->Release();
    p = nullptr;
}

} // namespace

cMesh::cMesh()
{
    m_kind = BASE_OBJECT_MESH;
}

cDXMesh::~cDXMesh()
{
    ReleaseMeshes();
}

bool cDXMesh::Create(std::string name)
{
    // The slot is marked and named before the load, so a failed read still occupies it. A later
    // Acquire of that name returns its id without trying the file again.
    m_active = 1;
    m_name   = name;
    return Load(name);
}

bool cDXMesh::CreateFromFile(std::string name, std::string file)
{
    m_active   = 1;
    m_name     = std::move(name);
    m_fileName = file;
    return Load(file);
}

// The name is left in place, which does no harm because Acquire compares the names of used slots
// only.
void cDXMesh::Release()
{
    if (!m_active) return;
    ReleaseMeshes();
    m_active = 0;
}

void cDXMesh::ReleaseMeshes()
{
    ReleaseAndNull(m_pTempMesh);
    ReleaseAndNull(m_pMesh);
    ReleaseAndNull(m_pAdjacency);
    m_subsetCount = 0;
}

bool cDXMesh::Load(std::string fileName)
{
    m_fileName = std::move(fileName);
    // A second Load on the same mesh would otherwise leak the earlier mesh and adjacency buffer.
    // It also sets the subset count to 0 in case the read fails.
    ReleaseMeshes();

    // Names come from the model file: none may leave the working folder.
    IDirect3DDevice8* device    = Renderer() ? Renderer()->GetDevice() : nullptr;
    ID3DXBuffer*      materials = nullptr;
    DWORD             count     = 0;
    ID3DXMesh*        loaded    = nullptr;
    // The order counts: the device and the name are tested before D3DX opens the file.
    if (!device || !IsContainedFileName(m_fileName.c_str()) ||
        FAILED(D3DXLoadMeshFromX(m_fileName.c_str(), D3DXMESH_SYSTEMMEM, device, &m_pAdjacency, &materials, &count,
                                 &loaded))) {
        m_pAdjacency = nullptr;
        if (Debug()) Debug()->Printf("\n<< cDXMesh::Load. Model Load Failed: %s >>\n", m_fileName.c_str());
        return false;
    }

    // Both facts are read before Convert, which may replace the loaded mesh with a clone whose
    // layout has normals whatever the file held.
    bool index32    = loaded->GetOptions() & D3DXMESH_32BIT;
    bool hasNormals = loaded->GetFVF() & D3DFVF_NORMAL;
    ReleaseAndNull(materials);   // the file's materials and texture names are not used
    // Faces without a material list are one subset all the same.
    m_subsetCount = (count == 0 && loaded->GetNumFaces() > 0) ? 1 : (int)count;

    Convert(loaded, index32, hasNormals, device);
    return true;
}

// To MESH_FVF, normals computed where the file had none, optimised, and
// cloned into the managed pool as the drawable mesh. A failed step skips the
// rest and leaves no drawable mesh.
void cDXMesh::Convert(ID3DXMesh* loaded, bool index32, bool hasNormals, IDirect3DDevice8* device)
{
    // The loaded mesh belongs to this method from here on and is released on every path, so the
    // caller must not use it afterwards.
    ID3DXMesh* mesh      = loaded;
    DWORD*     adjacency = nullptr;
    const DWORD* loadAdjacency = m_pAdjacency ? (const DWORD*)m_pAdjacency->GetBufferPointer() : nullptr;
    // 16-bit indices cannot address a mesh of, say, 70,000 vertices, so the wide format is carried
    // over to the copies.
    DWORD options = k_drawableOptions | (index32 ? D3DXMESH_32BIT : 0);

    bool ok = true;
    if (mesh->GetFVF() != MESH_FVF) {
        ID3DXMesh* clone = nullptr;
        ok = SUCCEEDED(mesh->CloneMeshFVF(mesh->GetOptions(), MESH_FVF, device, &clone));
        // The old mesh goes even when the clone failed; mesh is then null, and ok keeps the later
        // steps away from it.
        ReleaseAndNull(mesh);
        mesh = clone;
    }
    // Has to follow the clone, since a layout without normals has no room for the result.
    if (ok && !hasNormals) ok = SUCCEEDED(D3DXComputeNormals(mesh, loadAdjacency));
    if (ok) {
        // Three neighbours a face: 12 faces need 36 DWORDs, or 144 bytes. The first optimisation
        // reorders the faces, which makes the loaded adjacency stale, so it writes the new one
        // here for the second.
        adjacency = (DWORD*)SafeMalloc((int)(mesh->GetNumFaces() * 3 * sizeof(DWORD)));
        ok = adjacency && SUCCEEDED(mesh->OptimizeInplace(D3DXMESHOPT_COMPACT | D3DXMESHOPT_ATTRSORT, loadAdjacency,
                                                          adjacency, nullptr, nullptr));
    }
    if (ok) ok = SUCCEEDED(mesh->CloneMeshFVF(options, mesh->GetFVF(), device, &m_pTempMesh));
    if (ok)
        ok = SUCCEEDED(mesh->OptimizeInplace(D3DXMESHOPT_COMPACT | D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_VERTEXCACHE,
                                             adjacency, nullptr, nullptr, nullptr));
    if (ok && FAILED(mesh->CloneMeshFVF(options, mesh->GetFVF(), device, &m_pMesh))) m_pMesh = nullptr;

    // Reached after success and failure alike, so the working copies never outlive the call.
    if (adjacency) SafeFree((void**)&adjacency);
    ReleaseAndNull(mesh);
    ReleaseAndNull(m_pTempMesh);
}

// True means there was a mesh to draw; the results of the single DrawSubset calls are not checked.
// Subsets are numbered from 0.
bool cDXMesh::Render(cRenderer*, int)
{
    if (!m_pMesh) return false;
    for (int i = 0; i < m_subsetCount; ++i) m_pMesh->DrawSubset(i);
    return true;
}

bool cDXMesh::RenderSubset(cRenderer*, int subset)
{
    if (!m_pMesh) return false;
    m_pMesh->DrawSubset(subset);
    return true;
}

bool cDXMesh::ScrollUV(float du, float dv)
{
    BYTE* vertices = nullptr;
    if (!m_pMesh || FAILED(m_pMesh->LockVertexBuffer(0, &vertices))) return false;
    DWORD count = m_pMesh->GetNumVertices();
    for (DWORD i = 0; i < count; ++i) {
        // For vertex 2 this is byte 2 * 32 + 24 = 88, with u there and v four bytes on.
        float* uv = (float*)(vertices + i * k_vertexSize + k_uvOffset);
        uv[0] += du;
        uv[1] += dv;
    }
    return SUCCEEDED(m_pMesh->UnlockVertexBuffer());
}

cMeshManager::cMeshManager() : m_pool(MESH_POOL_SIZE, "\n<< cMeshManager::GetMesh() - meshID not valid. >>\n")
{
}

cMeshManager::~cMeshManager() = default;

bool cMeshManager::InitSystem()
{
    if (!m_pool.Allocate()) {
        ErrorBanner("cMeshManager::InitSystem", "Error creating memory for mesh pool.", k_sourceFile, __LINE__);
        return false;
    }
    return true;
}

void cMeshManager::Shutdown()
{
    // Each mesh gives up its Direct3D objects before the pool's memory goes.
    m_pool.ForEach([](cDXMesh& mesh) { mesh.Release(); });
    m_pool.Free();
}

int cMeshManager::Acquire(const std::string& name, const std::string* file, const char* fullText, bool announce)
{
    if (!m_pool.IsAllocated()) return 0;
    // The name alone decides: if it is in use, a different file passed with it is ignored.
    int id = m_pool.FindUsed([&](const cDXMesh& mesh) { return mesh.GetName() == name; });
    if (id) return id;
    id = m_pool.FirstFree();
    if (!id) {
        if (Debug()) Debug()->Printf("\n<< %s <%s> >>\n", fullText, name.c_str());
        return 0;
    }
    // Written before the read, so the line appears even when the load then fails.
    if (announce && Debug()) Debug()->Printf("mesh created: %d\n", id);
    cDXMesh* mesh = m_pool.Slot(id);
    bool     read = file ? mesh->CreateFromFile(name, *file) : mesh->Create(name);
    return read ? id : 0;
}

int cMeshManager::LoadMesh(std::string name)
{
    return Acquire(name, nullptr, "cMeshManager::LoadMesh - Too many meshes to add", false);
}

int cMeshManager::CreateMesh(std::string name)
{
    return Acquire(name, nullptr, "cMeshManager::CreateMesh() - No more available meshes", true);
}

int cMeshManager::CreateMesh(std::string name, std::string file)
{
    return Acquire(name, &file, "cMeshManager::CreateMesh() - No more available meshes", false);
}

cMesh* cMeshManager::GetMesh(int id)
{
    return m_pool.Get(id);
}

void cMeshManager::DeleteAllMeshes()
{
    if (Debug()) Debug()->Printf("cMeshManager::DeleteAllMeshes() [RUN]\n");
    // The pool itself stays allocated, so new meshes can be loaded straight away. Free slots are
    // visited too, and Release skips them.
    m_pool.ForEach([](cDXMesh& mesh) { mesh.Release(); });
}

void cMeshManager::ReleaseMesh(int id)
{
    // There is no count of users: one release frees the mesh for everyone who got the same id by
    // name.
    if (cDXMesh* mesh = m_pool.Slot(id)) mesh->Release();
}

void cMeshManager::RenderMesh(int id, cRenderer* renderer)
{
    // The flag 1 has no effect, as cDXMesh ignores both arguments. An id without a slot draws
    // nothing.
    if (cDXMesh* mesh = m_pool.Slot(id)) mesh->Render(renderer, 1);
}
