// The table layouts the overlay patches by index: the slot of each method it
// touches, the size of each table, and live objects answering through them.
#include "device_fixture.h"

#include <string.h>

namespace {

// A pointer to a virtual member holds 1 + the byte offset of its slot.
template <class Method>
size_t SlotOf(Method method)
{
    static_assert(sizeof(Method) >= sizeof(size_t), "a member pointer starts with its slot");
    size_t value;
    memcpy(&value, &method, sizeof(value));
    return (value - 1) / sizeof(void*);
}

// One virtual more than the interface: its slot is the table's size.
struct D3D8Probe : IDirect3D8 { virtual void Next(); };
struct DeviceProbe : IDirect3DDevice8 { virtual void Next(); };
struct TextureProbe : IDirect3DTexture8 { virtual void Next(); };
struct SurfaceProbe : IDirect3DSurface8 { virtual void Next(); };
struct VertexBufferProbe : IDirect3DVertexBuffer8 { virtual void Next(); };
struct IndexBufferProbe : IDirect3DIndexBuffer8 { virtual void Next(); };

struct Slot {
    const char* name;
    size_t      actual;
    size_t      expected;
};

const Slot k_slots[] = {
    {"IDirect3D8::Release", SlotOf(&IDirect3D8::Release), 2},
    {"IDirect3D8::CreateDevice", SlotOf(&IDirect3D8::CreateDevice), 15},
    {"IDirect3DDevice8::Release", SlotOf(&IDirect3DDevice8::Release), 2},
    {"IDirect3DDevice8::Present", SlotOf(&IDirect3DDevice8::Present), 15},
    {"IDirect3DDevice8::CreateTexture", SlotOf(&IDirect3DDevice8::CreateTexture), 20},
    {"IDirect3DDevice8::CreateVertexBuffer", SlotOf(&IDirect3DDevice8::CreateVertexBuffer), 23},
    {"IDirect3DDevice8::CreateIndexBuffer", SlotOf(&IDirect3DDevice8::CreateIndexBuffer), 24},
    {"IDirect3DDevice8::CopyRects", SlotOf(&IDirect3DDevice8::CopyRects), 28},
    {"IDirect3DDevice8::UpdateTexture", SlotOf(&IDirect3DDevice8::UpdateTexture), 29},
    {"IDirect3DDevice8::BeginScene", SlotOf(&IDirect3DDevice8::BeginScene), 34},
    {"IDirect3DDevice8::EndScene", SlotOf(&IDirect3DDevice8::EndScene), 35},
    {"IDirect3DDevice8::SetRenderState", SlotOf(&IDirect3DDevice8::SetRenderState), 50},
    {"IDirect3DDevice8::BeginStateBlock", SlotOf(&IDirect3DDevice8::BeginStateBlock), 52},
    {"IDirect3DDevice8::EndStateBlock", SlotOf(&IDirect3DDevice8::EndStateBlock), 53},
    {"IDirect3DDevice8::ApplyStateBlock", SlotOf(&IDirect3DDevice8::ApplyStateBlock), 54},
    {"IDirect3DDevice8::CaptureStateBlock", SlotOf(&IDirect3DDevice8::CaptureStateBlock), 55},
    {"IDirect3DDevice8::DeleteStateBlock", SlotOf(&IDirect3DDevice8::DeleteStateBlock), 56},
    {"IDirect3DDevice8::GetTexture", SlotOf(&IDirect3DDevice8::GetTexture), 60},
    {"IDirect3DDevice8::SetTexture", SlotOf(&IDirect3DDevice8::SetTexture), 61},
    {"IDirect3DDevice8::SetTextureStageState", SlotOf(&IDirect3DDevice8::SetTextureStageState), 63},
    {"IDirect3DDevice8::DrawPrimitive", SlotOf(&IDirect3DDevice8::DrawPrimitive), 70},
    {"IDirect3DDevice8::DrawIndexedPrimitive", SlotOf(&IDirect3DDevice8::DrawIndexedPrimitive), 71},
    {"IDirect3DDevice8::DrawPrimitiveUP", SlotOf(&IDirect3DDevice8::DrawPrimitiveUP), 72},
    {"IDirect3DDevice8::DrawIndexedPrimitiveUP", SlotOf(&IDirect3DDevice8::DrawIndexedPrimitiveUP), 73},
    {"IDirect3DDevice8::SetVertexShader", SlotOf(&IDirect3DDevice8::SetVertexShader), 76},
    {"IDirect3DDevice8::GetVertexShader", SlotOf(&IDirect3DDevice8::GetVertexShader), 77},
    {"IDirect3DDevice8::SetStreamSource", SlotOf(&IDirect3DDevice8::SetStreamSource), 83},
    {"IDirect3DDevice8::GetStreamSource", SlotOf(&IDirect3DDevice8::GetStreamSource), 84},
    {"IDirect3DDevice8::GetIndices", SlotOf(&IDirect3DDevice8::GetIndices), 86},
    {"IDirect3DTexture8::GetPrivateData", SlotOf(&IDirect3DTexture8::GetPrivateData), 5},
    {"IDirect3DTexture8::GetSurfaceLevel", SlotOf(&IDirect3DTexture8::GetSurfaceLevel), 15},
    {"IDirect3DTexture8::LockRect", SlotOf(&IDirect3DTexture8::LockRect), 16},
    {"IDirect3DTexture8::UnlockRect", SlotOf(&IDirect3DTexture8::UnlockRect), 17},
    {"IDirect3DSurface8::GetContainer", SlotOf(&IDirect3DSurface8::GetContainer), 7},
    {"IDirect3DSurface8::GetDesc", SlotOf(&IDirect3DSurface8::GetDesc), 8},
    {"IDirect3DSurface8::LockRect", SlotOf(&IDirect3DSurface8::LockRect), 9},
    {"IDirect3DSurface8::UnlockRect", SlotOf(&IDirect3DSurface8::UnlockRect), 10},
    {"IDirect3DVertexBuffer8::Lock", SlotOf(&IDirect3DVertexBuffer8::Lock), 11},
    {"IDirect3DVertexBuffer8::Unlock", SlotOf(&IDirect3DVertexBuffer8::Unlock), 12},
    {"IDirect3DVertexBuffer8::GetDesc", SlotOf(&IDirect3DVertexBuffer8::GetDesc), 13},
    {"IDirect3DIndexBuffer8::Lock", SlotOf(&IDirect3DIndexBuffer8::Lock), 11},
    {"IDirect3DIndexBuffer8::Unlock", SlotOf(&IDirect3DIndexBuffer8::Unlock), 12},
    {"IDirect3DIndexBuffer8::GetDesc", SlotOf(&IDirect3DIndexBuffer8::GetDesc), 13},
    {"IDirect3D8 table size", SlotOf(&D3D8Probe::Next), 16},
    {"IDirect3DDevice8 table size", SlotOf(&DeviceProbe::Next), 97},
    {"IDirect3DTexture8 table size", SlotOf(&TextureProbe::Next), 19},
    {"IDirect3DSurface8 table size", SlotOf(&SurfaceProbe::Next), 11},
    {"IDirect3DVertexBuffer8 table size", SlotOf(&VertexBufferProbe::Next), 14},
    {"IDirect3DIndexBuffer8 table size", SlotOf(&IndexBufferProbe::Next), 14},
};

// The entry at index of an object's table.
template <class Function>
Function Entry(void* object, size_t index)
{
    return (Function)(*(void***)object)[index];
}

} // namespace

TEST(Slots, PublishedIndicesAndTableSizes)
{
    for (const Slot& slot : k_slots) EXPECT_EQ(slot.actual, slot.expected) << slot.name;
}

using SlotCalls = DeviceTest;

// Calls through raw table entries, as the overlay does, reach the right methods.
TEST_F(SlotCalls, LiveObjectsAnswerAtTheirIndices)
{
    using Counting = ULONG (*)(void*);
    using Scene    = HRESULT (*)(void*);
    m_device->AddRef();
    EXPECT_EQ(Entry<Counting>(m_device, 2)(m_device), 1u);   // Release
    EXPECT_EQ(Entry<Scene>(m_device, 34)(m_device), D3D_OK); // BeginScene
    EXPECT_EQ(Entry<Scene>(m_device, 35)(m_device), D3D_OK); // EndScene
    EXPECT_EQ(Entry<Scene>(m_device, 35)(m_device), D3DERR_INVALIDCALL);

    using CreateTexture = HRESULT (*)(void*, UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DTexture8**);
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(Entry<CreateTexture>(m_device, 20)(m_device, 4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
              D3D_OK);
    using LockRect = HRESULT (*)(void*, UINT, D3DLOCKED_RECT*, const RECT*, DWORD);
    using Unlock   = HRESULT (*)(void*, UINT);
    D3DLOCKED_RECT locked = {};
    EXPECT_EQ(Entry<LockRect>(texture, 16)(texture, 0, &locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(locked.Pitch, 16);
    EXPECT_EQ(Entry<Unlock>(texture, 17)(texture, 0), D3D_OK);
    EXPECT_EQ(texture->Release(), 0u);
}
