// The table layouts the overlay patches by index: the slot of each method it
// touches, the size of each table, and live objects answering through them.
#include "device_fixture.h"
#include "table_slots.h"

namespace {

// The entry at index of an object's table.
template <class Function>
Function Entry(void* object, size_t index)
{
    // An object begins with a pointer to its table, so one dereference gives the table and the
    // index the entry. The cast is unchecked: Function must match the method's real signature,
    // with the object as its first parameter, and index must lie inside the table.
    return (Function)(*(void***)object)[index];
}

} // namespace

// Slots count from 0 and include inherited methods: IUnknown fills 0 to 2, which puts Release at 2
// throughout. A method added, removed or moved in an interface shifts the slots behind it, and
// code that patches by index would then hit the wrong one.
TEST(Slots, PublishedIndicesAndTableSizes)
{
    EXPECT_TABLE(IDirect3D8, 16,
        TABLE_SLOT(Release, 2), TABLE_SLOT(CreateDevice, 15));
    EXPECT_TABLE(IDirect3DDevice8, 97,
        TABLE_SLOT(Release, 2), TABLE_SLOT(Present, 15), TABLE_SLOT(CreateTexture, 20),
        TABLE_SLOT(CreateVertexBuffer, 23), TABLE_SLOT(CreateIndexBuffer, 24), TABLE_SLOT(CopyRects, 28),
        TABLE_SLOT(UpdateTexture, 29), TABLE_SLOT(BeginScene, 34), TABLE_SLOT(EndScene, 35),
        TABLE_SLOT(SetRenderState, 50), TABLE_SLOT(BeginStateBlock, 52), TABLE_SLOT(EndStateBlock, 53),
        TABLE_SLOT(ApplyStateBlock, 54), TABLE_SLOT(CaptureStateBlock, 55), TABLE_SLOT(DeleteStateBlock, 56),
        TABLE_SLOT(GetTexture, 60), TABLE_SLOT(SetTexture, 61), TABLE_SLOT(SetTextureStageState, 63),
        TABLE_SLOT(DrawPrimitive, 70), TABLE_SLOT(DrawIndexedPrimitive, 71), TABLE_SLOT(DrawPrimitiveUP, 72),
        TABLE_SLOT(DrawIndexedPrimitiveUP, 73), TABLE_SLOT(SetVertexShader, 76), TABLE_SLOT(GetVertexShader, 77),
        TABLE_SLOT(SetStreamSource, 83), TABLE_SLOT(GetStreamSource, 84), TABLE_SLOT(GetIndices, 86));
    EXPECT_TABLE(IDirect3DResource8, 11,
        TABLE_SLOT(GetDevice, 3), TABLE_SLOT(GetPrivateData, 5), TABLE_SLOT(GetType, 10));
    // The eleven resource slots, 0 to 10, come first, so this interface's own methods start at 11.
    // The texture table below goes on from 14 in the same way.
    EXPECT_TABLE(IDirect3DBaseTexture8, 14,
        TABLE_SLOT(SetLOD, 11), TABLE_SLOT(GetLevelCount, 13));
    EXPECT_TABLE(IDirect3DTexture8, 19,
        TABLE_SLOT(GetPrivateData, 5), TABLE_SLOT(GetSurfaceLevel, 15), TABLE_SLOT(LockRect, 16),
        TABLE_SLOT(UnlockRect, 17));
    // A surface has as many slots as a resource but does not derive from it: slot 7 is
    // GetContainer, where a resource has SetPriority.
    EXPECT_TABLE(IDirect3DSurface8, 11,
        TABLE_SLOT(GetContainer, 7), TABLE_SLOT(GetDesc, 8), TABLE_SLOT(LockRect, 9), TABLE_SLOT(UnlockRect, 10));
    EXPECT_TABLE(IDirect3DVertexBuffer8, 14,
        TABLE_SLOT(Lock, 11), TABLE_SLOT(Unlock, 12), TABLE_SLOT(GetDesc, 13));
    EXPECT_TABLE(IDirect3DIndexBuffer8, 14,
        TABLE_SLOT(Lock, 11), TABLE_SLOT(Unlock, 12), TABLE_SLOT(GetDesc, 13));
}

using SlotCalls = DeviceTest;

// Calls through raw table entries, as the overlay does, reach the right methods.
TEST_F(SlotCalls, LiveObjectsAnswerAtTheirIndices)
{
    using Counting = ULONG (*)(void*);
    using Scene    = HRESULT (*)(void*);
    // The extra reference lets Release be called through its slot without destroying the fixture's
    // device: the count goes from 2 back to 1.
    m_device->AddRef();
    EXPECT_EQ(Entry<Counting>(m_device, 2)(m_device), 1u);   // Release
    EXPECT_EQ(Entry<Scene>(m_device, 34)(m_device), D3D_OK); // BeginScene
    EXPECT_EQ(Entry<Scene>(m_device, 35)(m_device), D3D_OK); // EndScene
    // With no scene open the call must fail, which tells EndScene apart from a method that would
    // simply return D3D_OK.
    EXPECT_EQ(Entry<Scene>(m_device, 35)(m_device), D3DERR_INVALIDCALL);

    using CreateTexture = HRESULT (*)(void*, UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DTexture8**);
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(Entry<CreateTexture>(m_device, 20)(m_device, 4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
              D3D_OK);
    using LockRect = HRESULT (*)(void*, UINT, D3DLOCKED_RECT*, const RECT*, DWORD);
    using Unlock   = HRESULT (*)(void*, UINT);
    D3DLOCKED_RECT locked = {};
    EXPECT_EQ(Entry<LockRect>(texture, 16)(texture, 0, &locked, nullptr, 0), D3D_OK);
    // Four texels of four bytes make a row of 16, so the call reached LockRect and filled the
    // structure.
    EXPECT_EQ(locked.Pitch, 16);
    EXPECT_EQ(Entry<Unlock>(texture, 17)(texture, 0), D3D_OK);
    EXPECT_EQ(texture->Release(), 0u);
}
