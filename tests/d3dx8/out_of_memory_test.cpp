// Running out of memory inside a D3DX entry point: the call fails with
// E_OUTOFMEMORY and a log line, and no exception reaches the caller. This
// program's operator new can be armed to fail from a chosen allocation on.
#include "device_folder_fixture.h"
#include "file_variants.h"
#include "image_files.h"

#include <stdlib.h>

#include <functional>
#include <new>

namespace {

// Allocations on this thread still allowed before every later one fails;
// negative while unarmed. Only this thread: the GL driver's threads allocate too.
thread_local long t_allocationsLeft = -1;

void* Allocate(size_t size)
{
    if (t_allocationsLeft == 0) throw std::bad_alloc();
    if (t_allocationsLeft > 0) --t_allocationsLeft;
    void* block = malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    return block;
}

} // namespace

// Every form that pairs with the plain delete, so each block is freed by the
// allocator that made it.
void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }
void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, size_t) noexcept { free(block); }
void operator delete[](void* block, size_t) noexcept { free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { free(block); }

namespace {

const char k_panelFile[] = "xof 0302txt 0032\n"
                           "Mesh Panel { 4; 0;0;0;, 0;1;0;, 1;1;0;, 1;0;0;; 1; 4;0,1,2,3;;\n"
                           " MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } } }\n";

class OutOfMemoryTest : public DeviceFolderTest {
protected:
    // Fails call's n-th allocation and every later one, for n = 0, 1, ...
    // until the call succeeds: each earlier attempt must answer
    // E_OUTOFMEMORY and log that the caller ran out of memory.
    void FailEachAllocationInTurn(const char* caller, const std::function<HRESULT()>& call)
    {
        SCOPED_TRACE(caller);
        for (long n = 0;; ++n) {
            HRESULT hr = E_FAIL;
            const std::string log = StderrOf([&] {
                t_allocationsLeft = n;
                hr = call();
                t_allocationsLeft = -1;
            });
            if (hr == D3D_OK) {
                EXPECT_GT(n, 0) << "the call allocates nothing";
                return;
            }
            ASSERT_EQ(hr, E_OUTOFMEMORY) << "allocation " << n;
            ASSERT_NE(log.find(": out of memory"), std::string::npos) << log;
        }
    }
};

TEST_F(OutOfMemoryTest, ImageLoadsFailCleanlyAtEveryAllocation)
{
    WriteFile("ui/panel.bmp", EncodeBmp(TestImage::Numbered(100, 60)));
    FailEachAllocationInTurn("D3DXCreateTextureFromFileExA", [&] {
        IDirect3DTexture8* texture = nullptr;
        HRESULT hr = D3DXCreateTextureFromFileExA(m_device, "ui\\panel.bmp", D3DX_DEFAULT, D3DX_DEFAULT, 4, 0,
                                                  D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_FILTER_TRIANGLE,
                                                  D3DX_FILTER_TRIANGLE, 0, nullptr, nullptr, &texture);
        EXPECT_EQ(SUCCEEDED(hr), texture != nullptr);
        if (texture) texture->Release();
        return hr;
    });

    IDirect3DSurface8* surface = nullptr;
    ASSERT_EQ(m_device->CreateImageSurface(50, 30, D3DFMT_X8R8G8B8, &surface), D3D_OK);
    FailEachAllocationInTurn("D3DXLoadSurfaceFromFileA", [&] {
        return D3DXLoadSurfaceFromFileA(surface, nullptr, nullptr, "ui\\panel.bmp", nullptr, D3DX_FILTER_TRIANGLE, 0,
                                        nullptr);
    });
    surface->Release();

    FailEachAllocationInTurn("LoadImageA", [&] {
        HANDLE bitmap = LoadImageA(nullptr, "ui\\panel.bmp", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE);
        if (!bitmap) return E_OUTOFMEMORY;
        DeleteObject(bitmap);
        return D3D_OK;
    });
}

TEST_F(OutOfMemoryTest, MeshCallsFailCleanlyAtEveryAllocation)
{
    WriteFile("models/panel.x", k_panelFile);
    ID3DXMesh* mesh = nullptr;
    ID3DXBuffer* adjacency = nullptr;
    FailEachAllocationInTurn("D3DXLoadMeshFromX", [&] {
        ID3DXBuffer* materials = nullptr;
        HRESULT hr = D3DXLoadMeshFromX("models\\panel.x", D3DXMESH_SYSTEMMEM, m_device, &adjacency, &materials,
                                       nullptr, &mesh);
        EXPECT_EQ(SUCCEEDED(hr), mesh && adjacency && materials);
        if (materials) materials->Release();
        return hr;
    });
    ASSERT_NE(mesh, nullptr);

    ID3DXMesh* clone = nullptr;
    FailEachAllocationInTurn("ID3DXMesh::CloneMeshFVF",
                             [&] { return mesh->CloneMeshFVF(mesh->GetOptions(), k_meshFvf, m_device, &clone); });
    ASSERT_NE(clone, nullptr);
    const DWORD* faces = (const DWORD*)adjacency->GetBufferPointer();
    FailEachAllocationInTurn("D3DXComputeNormals", [&] { return D3DXComputeNormals(clone, faces); });
    std::vector<DWORD> sorted(clone->GetNumFaces() * 3);
    FailEachAllocationInTurn("ID3DXMesh::OptimizeInplace", [&] {
        return clone->OptimizeInplace(D3DXMESHOPT_COMPACT | D3DXMESHOPT_ATTRSORT, faces, sorted.data(), nullptr,
                                      nullptr);
    });
    DWORD ranges = 0;
    FailEachAllocationInTurn("ID3DXMesh::GetAttributeTable",
                             [&] { return clone->GetAttributeTable(nullptr, &ranges); });
    EXPECT_EQ(ranges, 1u);
    FailEachAllocationInTurn("D3DXCreateBuffer", [&] {
        ID3DXBuffer* buffer = nullptr;
        HRESULT hr = D3DXCreateBuffer(64, &buffer);
        if (buffer) buffer->Release();
        return hr;
    });
    clone->Release();
    adjacency->Release();
    mesh->Release();
}

} // namespace
