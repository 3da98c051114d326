// What buffers, textures and surfaces share: their device, private data,
// priority, and log lines that name their own interface.
#include "device_fixture.h"

#include <string>

namespace {

const GUID k_tag = {0x5678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};

// One object of each kind through the methods they share.
template <class Object>
void CheckShared(IDirect3DDevice8* device, Object* object, const std::string& interface)
{
    // The helper runs for five objects; the trace tells which one a failure belongs to.
    SCOPED_TRACE(interface);
    IDirect3DDevice8* got = nullptr;
    ASSERT_EQ(object->GetDevice(&got), D3D_OK);
    EXPECT_EQ(got, device);
    // GetDevice added a reference; kept, it would stop the device from being freed.
    got->Release();
    ::testing::internal::CaptureStderr();
    // The failure is provoked to see its log line. The line must carry the name of the object's
    // own interface, though all kinds share the method.
    EXPECT_EQ(object->GetDevice(nullptr), D3DERR_INVALIDCALL);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(interface + "::GetDevice"), std::string::npos);

    int   value = 7, back = 0;
    // The size goes in as the room available in back, so it must be set before GetPrivateData.
    DWORD size  = sizeof(back);
    ASSERT_EQ(object->SetPrivateData(k_tag, &value, sizeof(value), 0), D3D_OK);
    ASSERT_EQ(object->GetPrivateData(k_tag, &back, &size), D3D_OK);
    EXPECT_EQ(back, 7);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(object->GetPrivateData(k_tag, &back, nullptr), D3DERR_INVALIDCALL);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(interface + "::GetPrivateData"), std::string::npos);
    EXPECT_EQ(object->FreePrivateData(k_tag), D3D_OK);
    // The second call finds nothing, which proves that the first one removed the entry.
    EXPECT_EQ(object->FreePrivateData(k_tag), D3DERR_NOTFOUND);
}

// SetPriority returns the value it replaces: 0 on an untouched resource, then 5. The resource must
// therefore be fresh. Surfaces are left out, as their interface has no priority methods.
template <class Resource>
void CheckPriority(Resource* resource)
{
    EXPECT_EQ(resource->SetPriority(5), 0u);
    EXPECT_EQ(resource->SetPriority(9), 5u);
    EXPECT_EQ(resource->GetPriority(), 9u);
    resource->PreLoad();
}

} // namespace

using Resources = DeviceTest;

TEST_F(Resources, ShareDevicePrivateDataAndPriority)
{
    IDirect3DVertexBuffer8* vertices = nullptr;
    IDirect3DIndexBuffer8*  indices  = nullptr;
    IDirect3DTexture8*      texture  = nullptr;
    IDirect3DSurface8*      image    = nullptr;
    ASSERT_EQ(m_device->CreateVertexBuffer(64, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &vertices), D3D_OK);
    ASSERT_EQ(m_device->CreateIndexBuffer(64, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices), D3D_OK);
    ASSERT_EQ(m_device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    ASSERT_EQ(m_device->CreateImageSurface(4, 4, D3DFMT_X8R8G8B8, &image), D3D_OK);
    IDirect3DSurface8* level = nullptr;
    // This surface is a level inside the texture, while image stands alone; both must answer as
    // IDirect3DSurface8.
    ASSERT_EQ(texture->GetSurfaceLevel(0, &level), D3D_OK);

    CheckShared(m_device, vertices, "IDirect3DVertexBuffer8");
    CheckShared(m_device, indices, "IDirect3DIndexBuffer8");
    CheckShared(m_device, texture, "IDirect3DTexture8");
    CheckShared(m_device, image, "IDirect3DSurface8");
    CheckShared(m_device, level, "IDirect3DSurface8");
    CheckPriority(vertices);
    CheckPriority(indices);
    CheckPriority(texture);

    // Each lock names its own interface and method.
    BYTE* data = nullptr;
    ::testing::internal::CaptureStderr();
    // Offset 60 plus 8 bytes ends at 68, past the 64 of the buffer. The three unlocks after it
    // fail because nothing is locked.
    EXPECT_EQ(indices->Lock(60, 8, &data, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(vertices->Unlock(), D3DERR_INVALIDCALL);
    EXPECT_EQ(texture->UnlockRect(0), D3DERR_INVALIDCALL);
    EXPECT_EQ(image->UnlockRect(), D3DERR_INVALIDCALL);
    std::string log = ::testing::internal::GetCapturedStderr();
    for (const char* label : {"IDirect3DIndexBuffer8::Lock:", "IDirect3DVertexBuffer8::Unlock:",
                              "IDirect3DTexture8::UnlockRect:", "IDirect3DSurface8::UnlockRect:"})
        EXPECT_NE(log.find(label), std::string::npos) << label << " in\n" << log;

    level->Release();
    // A count of 0 from this and the following releases shows that the checks left no reference
    // behind.
    EXPECT_EQ(image->Release(), 0u);
    EXPECT_EQ(texture->Release(), 0u);
    EXPECT_EQ(indices->Release(), 0u);
    EXPECT_EQ(vertices->Release(), 0u);
}
