// Surfaces, textures and buffers: locks, levels, containers, CopyRects and
// UpdateTexture, with the back buffer among them.
#include "device_fixture.h"
#include "surface_fixture.h"

#include <vector>

namespace {

// Field order and types must match the vertex format set in DrawTexturedQuad: XYZRHW takes four
// floats, DIFFUSE one DWORD and TEX1 two floats. That makes 28 bytes a vertex, and the draw passes
// the struct's size as its stride, so a field added or moved here needs the same change there.
struct TexturedVertex {
    float    x, y, z, rhw;
    D3DCOLOR diffuse;
    float    u, v;
};

// A white quad over (0,0)-(100,100) textured with stage 0's texture.
void DrawTexturedQuad(IDirect3DDevice8* device)
{
    // Positions are already in screen pixels, with rhw 1. The strip order is top left, top right,
    // bottom left, bottom right, so four vertices give two triangles. White diffuse leaves the
    // texel's colour unchanged when the two are multiplied.
    const TexturedVertex quad[] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0},
                                   {100, 0, 0, 1, 0xFFFFFFFF, 1, 0},
                                   {0, 100, 0, 1, 0xFFFFFFFF, 0, 1},
                                   {100, 100, 0, 1, 0xFFFFFFFF, 1, 1}};
    ASSERT_EQ(device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1), D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(TexturedVertex)), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
}

// Writes only the top left 2 x 2 texels of level 0, as 32-bit values, so the texture must be at
// least that large and of a 32-bit format. The flags go straight to the lock, which lets a test
// write under D3DLOCK_READONLY. A failed ASSERT here leaves only this helper; the calling test
// runs on.
void FillLevel(IDirect3DTexture8* texture, D3DCOLOR color, DWORD flags)
{
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, flags), D3D_OK);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) ((DWORD*)((BYTE*)locked.pBits + y * locked.Pitch))[x] = color;
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
}

} // namespace

using Textures = DeviceTest;

// A level changed after the texture was drawn, even under a READONLY lock,
// shows in the next draw.
TEST_F(Textures, LevelChangesReachTheNextDraw)
{
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    FillLevel(texture, 0xFFFF0000, 0);
    ASSERT_EQ(m_device->SetTexture(0, texture), D3D_OK);
    ClearTo(0xFF000000);
    DrawTexturedQuad(m_device);
    EXPECT_EQ(Pixel(50, 50), 0xFFFF0000u);
    // Writes green under a READONLY lock. An upload skipped because of that flag would leave the
    // quad red in the next check.
    FillLevel(texture, 0xFF00FF00, D3DLOCK_READONLY);
    DrawTexturedQuad(m_device);
    EXPECT_EQ(Pixel(50, 50), 0xFF00FF00u);
    IDirect3DSurface8* level = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(0, &level), D3D_OK);
    // The third change goes through the level's surface, not through the texture's own lock, so
    // both ways in are covered.
    Fill(level, 0xFF000000);   // texel (1, 1) becomes 0xFF000101
    level->Release();
    DrawTexturedQuad(m_device);
    // The quad is 100 pixels wide, so pixel 75 falls at about u = v = 0.75, the middle of texel
    // (1, 1) in a 2 x 2 texture. The earlier fills were one solid colour, where the position did
    // not matter.
    EXPECT_EQ(Pixel(75, 75), 0xFF000101u);
    // The device holds a reference to a bound texture, so it must be unbound before the Release
    // below can return 0.
    ASSERT_EQ(m_device->SetTexture(0, nullptr), D3D_OK);
    EXPECT_EQ(texture->Release(), 0u);
}

// On a managed texture the level of detail is the largest level drawn;
// other pools keep none.
TEST_F(Textures, SetLodPicksTheLargestLevelDrawn)
{
    // One colour for each level, so the colour of a single pixel tells which level was drawn.
    const D3DCOLOR colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    struct Case {
        D3DPOOL pool;
        DWORD   lod, previous, kept;   // asked, answered, then GetLOD
    };
    // The textures have three levels, 0 to 2. Asking for 1 keeps 1, asking for 9 is cut to the
    // last level, 2, and the default pool answers 0 and stays at 0.
    const Case cases[] = {{D3DPOOL_MANAGED, 1, 0, 1}, {D3DPOOL_MANAGED, 9, 0, 2}, {D3DPOOL_DEFAULT, 1, 0, 0}};
    for (const Case& c : cases) {
        IDirect3DTexture8* texture = nullptr;
        ASSERT_EQ(m_device->CreateTexture(4, 4, 3, 0, D3DFMT_A8R8G8B8, c.pool, &texture), D3D_OK);
        for (UINT level = 0; level < 3; ++level) {
            D3DLOCKED_RECT locked;
            ASSERT_EQ(texture->LockRect(level, &locked, nullptr, 0), D3D_OK);
            // Levels hold 16, 4 and 1 texels. They are written as one run without stepping by
            // Pitch, which relies on rows having no padding.
            for (UINT i = 0; i < (4u >> level) * (4u >> level); ++i) ((DWORD*)locked.pBits)[i] = colours[level];
            texture->UnlockRect(level);
        }
        ASSERT_EQ(m_device->SetTexture(0, texture), D3D_OK);
        // A 4 x 4 texture stretched over 100 x 100 pixels is magnified, so level 0 is drawn until
        // SetLOD says otherwise.
        DrawTexturedQuad(m_device);
        EXPECT_EQ(Pixel(50, 50), colours[0]);
        EXPECT_EQ(texture->SetLOD(c.lod), c.previous);
        EXPECT_EQ(texture->GetLOD(), c.kept);
        DrawTexturedQuad(m_device);
        EXPECT_EQ(Pixel(50, 50), colours[c.kept]) << "LOD " << c.lod;
        // Going back to 0 must bring the largest level back with its pixels intact. Where nothing
        // was kept there is no change to undo.
        if (c.kept) {
            EXPECT_EQ(texture->SetLOD(0), c.kept);
            DrawTexturedQuad(m_device);
            EXPECT_EQ(Pixel(50, 50), colours[0]);
        }
        ASSERT_EQ(m_device->SetTexture(0, nullptr), D3D_OK);
        EXPECT_EQ(texture->Release(), 0u);
    }
}

TEST_F(Textures, LevelsHalveDownToOnePixelWithTightPitch)
{
    IDirect3DTexture8* texture = nullptr;
    // A level count of 0 asks for the full chain. Widths run 64, 32, 16, 8, 4, 2, 1, which makes
    // seven levels, while the height reaches 1 at level 4 and stays there.
    ASSERT_EQ(m_device->CreateTexture(64, 16, 0, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &texture), D3D_OK);
    ASSERT_EQ(texture->GetLevelCount(), 7u);
    D3DSURFACE_DESC desc;
    ASSERT_EQ(texture->GetLevelDesc(2, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, 16u);
    EXPECT_EQ(desc.Height, 4u);
    EXPECT_EQ(desc.Format, D3DFMT_R5G6B5);
    // Level 6 would have height 16 >> 6 = 0; each side is held at 1 instead.
    ASSERT_EQ(texture->GetLevelDesc(6, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, 1u);
    EXPECT_EQ(desc.Height, 1u);
    EXPECT_EQ(texture->GetLevelDesc(7, &desc), D3DERR_INVALIDCALL);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(1, &locked, nullptr, 0), D3D_OK);
    // Level 1 is 32 pixels wide at 2 bytes each, so a tight row takes 64 bytes.
    EXPECT_EQ(locked.Pitch, 32 * 2);
    EXPECT_EQ(texture->UnlockRect(1), D3D_OK);
    // The second unlock has no lock to match and must fail.
    EXPECT_EQ(texture->UnlockRect(1), D3DERR_INVALIDCALL);

    IDirect3DTexture8* tooDeep = nullptr;
    // A 4 x 4 texture has only the levels 4, 2 and 1, so a fourth is refused and the pointer stays
    // null, with nothing to release.
    EXPECT_EQ(m_device->CreateTexture(4, 4, 4, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tooDeep), D3DERR_INVALIDCALL);
    EXPECT_EQ(tooDeep, nullptr);
    EXPECT_EQ(texture->Release(), 0u);
}

// What a level lock writes, a later READONLY lock of the texture or of the
// level's surface reads: BGRA bytes, rows top-down.
TEST_F(Textures, LevelLockRoundTrip)
{
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(8, 8, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    IDirect3DSurface8* level = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(1, &level), D3D_OK);
    Fill(level, 0x80000000);

    D3DLOCKED_RECT locked;
    // Right and bottom are exclusive: this covers x 1 to 2 and y 2 to 3. The lock returns the
    // address of pixel (1, 2), which Fill set to 0x80000201.
    RECT rect = {1, 2, 3, 4};
    ASSERT_EQ(texture->LockRect(1, &locked, &rect, D3DLOCK_READONLY), D3D_OK);
    const BYTE* bytes = (const BYTE*)locked.pBits;
    EXPECT_EQ(*(const DWORD*)bytes, 0x80000000u + 1 + 256 * 2);
    EXPECT_EQ(bytes[0], 0x01);   // blue first
    EXPECT_EQ(bytes[1], 0x02);
    EXPECT_EQ(bytes[3], 0x80);   // alpha last
    // Pitch spans a row of the whole level, not of the locked rectangle, so one step leads to
    // pixel (1, 3).
    EXPECT_EQ(*(const DWORD*)(bytes + locked.Pitch), 0x80000000u + 1 + 256 * 3);
    ASSERT_EQ(texture->UnlockRect(1), D3D_OK);

    RECT outside = {2, 2, 5, 3};   // level 1 is 4 x 4
    EXPECT_EQ(level->LockRect(&locked, &outside, 0), D3DERR_INVALIDCALL);
    ASSERT_EQ(level->LockRect(&locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(level->LockRect(&locked, nullptr, 0), D3DERR_INVALIDCALL);   // already locked
    // The refused second lock leaves the first one open, so a single unlock closes it.
    level->UnlockRect();

    // A level counts through its texture.
    EXPECT_EQ(level->Release(), 1u);
    EXPECT_EQ(texture->Release(), 0u);
}

TEST_F(Textures, ContainerAndPrivateData)
{
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    IDirect3DSurface8* level = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(0, &level), D3D_OK);
    void* container = nullptr;
    // GetContainer hands out a new reference, which is given back right after the comparison;
    // otherwise the final Release would not return 0.
    ASSERT_EQ(level->GetContainer(IID_IDirect3DTexture8, &container), D3D_OK);
    EXPECT_EQ(container, texture);
    ((IDirect3DTexture8*)container)->Release();
    level->Release();

    IDirect3DSurface8* image = Image(m_device, 4, 4);
    // A standalone image belongs to no texture, and neither does the back buffer below.
    EXPECT_EQ(image->GetContainer(IID_IDirect3DTexture8, &container), E_NOINTERFACE);
    IDirect3DSurface8* back = nullptr;
    m_device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back);
    EXPECT_EQ(back->GetContainer(IID_IDirect3DTexture8, &container), E_NOINTERFACE);
    back->Release();
    image->Release();

    const GUID tag = {0x1234, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    int value = 42, got = 0;
    // Too small on purpose. The first read fails with D3DERR_MOREDATA and stores the needed size
    // here, so the second read can use the same variable and succeed.
    DWORD size = 1;
    ASSERT_EQ(texture->SetPrivateData(tag, &value, sizeof(value), 0), D3D_OK);
    EXPECT_EQ(texture->GetPrivateData(tag, &got, &size), D3DERR_MOREDATA);
    EXPECT_EQ(size, sizeof(value));
    ASSERT_EQ(texture->GetPrivateData(tag, &got, &size), D3D_OK);
    EXPECT_EQ(got, 42);
    ASSERT_EQ(texture->FreePrivateData(tag), D3D_OK);
    EXPECT_EQ(texture->GetPrivateData(tag, &got, &size), D3DERR_NOTFOUND);
    EXPECT_EQ(texture->Release(), 0u);
}

TEST_F(Textures, UpdateTextureCopiesMatchingLevels)
{
    IDirect3DTexture8 *source = nullptr, *destination = nullptr;
    ASSERT_EQ(m_device->CreateTexture(8, 8, 3, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &source), D3D_OK);
    // The destination's top level is 4 x 4, the size of the source's level 1, so matching starts
    // there and the source's 8 x 8 level is passed over. That is why only level 1 is filled.
    ASSERT_EQ(m_device->CreateTexture(4, 4, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &destination), D3D_OK);
    IDirect3DSurface8* level = nullptr;
    source->GetSurfaceLevel(1, &level);
    Fill(level, 0xFF000000);
    level->Release();
    ASSERT_EQ(m_device->UpdateTexture(source, destination), D3D_OK);
    destination->GetSurfaceLevel(0, &level);
    EXPECT_EQ(At(level, 3, 2), 0xFF000000u + 3 + 256 * 2);
    level->Release();

    IDirect3DTexture8* other = nullptr;
    ASSERT_EQ(m_device->CreateTexture(4, 4, 1, 0, D3DFMT_R5G6B5, D3DPOOL_DEFAULT, &other), D3D_OK);
    // The 4 x 4 size does occur in the source, so the format is what differs here.
    EXPECT_EQ(m_device->UpdateTexture(source, other), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->UpdateTexture(destination, source), D3DERR_INVALIDCALL);   // 4 x 4 has no 8 x 8 level
    other->Release();
    source->Release();
    destination->Release();
}

using CopyRects = DeviceTest;

TEST_F(CopyRects, CopiesRectanglesToTheirPoints)
{
    IDirect3DSurface8* from = Image(m_device, 16, 16);
    IDirect3DSurface8* to   = Image(m_device, 16, 16);
    Fill(from, 0xFF000000);
    Fill(to, 0xFF800000);
    // The first rectangle covers 2 x 2 pixels and lands on x 5 to 6, y 6 to 7, so (7, 6) keeps the
    // destination's own pattern. The second is 6 x 4, and its last pixel (15, 15) lands on (5, 3).
    RECT  rects[]  = {{0, 0, 2, 2}, {10, 12, 16, 16}};
    POINT points[] = {{5, 6}, {0, 0}};
    ASSERT_EQ(m_device->CopyRects(from, rects, 2, to, points), D3D_OK);
    EXPECT_EQ(At(to, 5, 6), 0xFF000000u);
    EXPECT_EQ(At(to, 6, 7), 0xFF000000u + 1 + 256);
    EXPECT_EQ(At(to, 7, 6), 0xFF800000u + 7 + 256 * 6);
    EXPECT_EQ(At(to, 0, 0), 0xFF000000u + 10 + 256 * 12);
    EXPECT_EQ(At(to, 5, 3), 0xFF000000u + 15 + 256 * 15);

    // No rectangles: the whole surface at the same place.
    ASSERT_EQ(m_device->CopyRects(from, nullptr, 0, to, nullptr), D3D_OK);
    EXPECT_EQ(At(to, 9, 9), 0xFF000000u + 9 + 256 * 9);
    from->Release();
    to->Release();
}

TEST_F(CopyRects, RefusesOffSurfaceRectanglesChangingNothing)
{
    IDirect3DSurface8* from = Image(m_device, 16, 16);
    IDirect3DSurface8* to   = Image(m_device, 8, 8);
    Fill(from, 0xFF000000);
    Fill(to, 0xFF800000);
    struct Case {
        const char* what;
        RECT        rect;
        POINT       point;
    };
    // Each case breaks one rule for a 16 x 16 source and an 8 x 8 destination. For example, a
    // height of 4 at y = 5 ends at 9, one row too far.
    const Case cases[] = {
        {"past the source's right", {10, 0, 17, 2}, {0, 0}},
        {"above the source", {0, -1, 2, 2}, {0, 0}},
        {"empty", {3, 3, 3, 5}, {0, 0}},
        {"past the destination's bottom", {0, 0, 4, 4}, {0, 5}},
        {"left of the destination", {0, 0, 4, 4}, {-1, 0}},
        {"huge point", {0, 0, 4, 4}, {0x7FFFFFF0, 0}},
    };
    for (const Case& c : cases) {
        // A good rectangle first: it must not be copied either.
        RECT  rects[]  = {{0, 0, 1, 1}, c.rect};
        POINT points[] = {{0, 0}, c.point};
        EXPECT_EQ(m_device->CopyRects(from, rects, 2, to, points), D3DERR_INVALIDCALL) << c.what;
        // The good rectangle would have written 0xFF000000 here, so the old value shows that all
        // rectangles are checked before the first is copied.
        EXPECT_EQ(At(to, 0, 0), 0xFF800000u) << c.what;
    }
    // The whole 16 x 16 source does not fit 8 x 8.
    EXPECT_EQ(m_device->CopyRects(from, nullptr, 0, to, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(At(to, 7, 7), 0xFF800000u + 7 + 256 * 7);

    // Same size as the source, so only the format can be the reason for refusal.
    IDirect3DSurface8* other = Image(m_device, 16, 16, D3DFMT_R5G6B5);
    EXPECT_EQ(m_device->CopyRects(from, nullptr, 0, other, nullptr), D3DERR_INVALIDCALL);
    other->Release();
    from->Release();
    to->Release();
}

// Screen captures copy the back buffer out; full-screen images copy in.
TEST_F(CopyRects, ToAndFromTheBackBufferAndTextureLevels)
{
    ClearTo(0xFF336699);
    IDirect3DSurface8* back = nullptr;
    ASSERT_EQ(m_device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    IDirect3DSurface8* capture = Image(m_device, k_width, k_height);
    ASSERT_EQ(m_device->CopyRects(back, nullptr, 0, capture, nullptr), D3D_OK);
    // The last pixel of the top row, so the capture has to span the full width.
    EXPECT_EQ(At(capture, 799, 0), 0xFF336699u);

    IDirect3DSurface8* patch = Image(m_device, 4, 4);
    Fill(patch, 0xFF000000);
    RECT  rect  = {0, 0, 4, 4};
    POINT point = {100, 50};
    ASSERT_EQ(m_device->CopyRects(patch, &rect, 1, back, &point), D3D_OK);
    EXPECT_EQ(Pixel(100, 50), 0xFF000000u);
    EXPECT_EQ(Pixel(103, 52), 0xFF000000u + 3 + 256 * 2);
    // The patch covers x 100 to 103 and y 50 to 53. This pixel and the next one checked lie just
    // past its right and bottom edges and must keep the clear colour.
    EXPECT_EQ(Pixel(104, 50), 0xFF336699u);
    EXPECT_EQ(Pixel(100, 54), 0xFF336699u);

    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(8, 8, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    IDirect3DSurface8* level = nullptr;
    texture->GetSurfaceLevel(0, &level);
    POINT corner = {2, 2};
    ASSERT_EQ(m_device->CopyRects(patch, &rect, 1, level, &corner), D3D_OK);
    // Level pixel (5, 5) minus the corner (2, 2) is patch pixel (3, 3).
    EXPECT_EQ(At(level, 5, 5), 0xFF000000u + 3 + 256 * 3);
    level->Release();
    texture->Release();
    patch->Release();
    capture->Release();
    back->Release();
}

// The draws' blending, depth test and texturing leave copies untouched.
TEST_F(CopyRects, DrawingStateDoesNotReachCopies)
{
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    FillLevel(texture, 0x40FF0000, 0);
    ASSERT_EQ(m_device->SetTexture(0, texture), D3D_OK);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE), D3D_OK);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE), D3D_OK);   // adds, whatever the alpha
    ASSERT_EQ(m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE), D3D_OK);
    // A copy carried out as a depth-tested draw would vanish under this setting.
    ASSERT_EQ(m_device->SetRenderState(D3DRS_ZFUNC, D3DCMP_NEVER), D3D_OK);
    ClearTo(0xFF101010);
    DrawTexturedQuad(m_device);

    IDirect3DSurface8* patch = Image(m_device, 4, 4);
    // Base 0 gives the patch an alpha of 0 and very dark colours. Blended by addition, it would
    // show the background's 0x10 in each channel instead of the exact 0x000303 expected at its
    // pixel (3, 3).
    Fill(patch, 0x00000000);
    IDirect3DSurface8* back = nullptr;
    ASSERT_EQ(m_device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    RECT  rect  = {0, 0, 4, 4};
    POINT point = {20, 20};
    ASSERT_EQ(m_device->CopyRects(patch, &rect, 1, back, &point), D3D_OK);
    EXPECT_EQ(Pixel(23, 23), 0xFF000303u);   // X8R8G8B8 reads back opaque
    back->Release();
    patch->Release();
    ASSERT_EQ(m_device->SetTexture(0, nullptr), D3D_OK);
    EXPECT_EQ(texture->Release(), 0u);
}

TEST_F(CopyRects, BackBufferLockReadsAndWritesPixels)
{
    ClearTo(0xFF000000);
    IDirect3DSurface8* back = nullptr;
    ASSERT_EQ(m_device->GetRenderTarget(&back), D3D_OK);
    D3DLOCKED_RECT locked;
    RECT rect = {10, 10, 12, 12};
    // Locked without READONLY, so the unlock has to carry the written pixel back to the buffer.
    ASSERT_EQ(back->LockRect(&locked, &rect, 0), D3D_OK);
    // The pitch is that of a whole 800-pixel row, 3200 bytes, though the rectangle is only 2
    // pixels wide.
    EXPECT_EQ(locked.Pitch, (INT)k_width * 4);
    *(DWORD*)locked.pBits = 0xFFABCDEF;
    ASSERT_EQ(back->UnlockRect(), D3D_OK);
    EXPECT_EQ(Pixel(10, 10), 0xFFABCDEFu);
    // This neighbour is inside the locked rectangle but was not written, so the lock must have
    // read its old value in for the unlock to preserve it.
    EXPECT_EQ(Pixel(11, 10), 0xFF000000u);
    back->Release();
}

using Buffers = DeviceTest;

// Vertex buffers are WRITEONLY; the mesh code reads them back all the same.
TEST_F(Buffers, ReadOnlyLockOfAWriteOnlyBufferReturnsWhatWasWritten)
{
    IDirect3DVertexBuffer8* vertices = nullptr;
    ASSERT_EQ(m_device->CreateVertexBuffer(120, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, D3DFVF_XYZ, D3DPOOL_DEFAULT,
                                           &vertices),
              D3D_OK);
    BYTE* data = nullptr;
    // A size of 0 locks the whole buffer.
    ASSERT_EQ(vertices->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
    // Each byte depends on its offset, which shows whether a later partial lock starts at the
    // right place. Values wrap at 256: byte 86 holds 258 - 256 = 2.
    for (int i = 0; i < 120; ++i) data[i] = (BYTE)(i * 3);
    ASSERT_EQ(vertices->Unlock(), D3D_OK);
    // Offset 12 comes first, then the size of 24, so data[0] is byte 12 with value 36 and data[23]
    // is byte 35 with value 105.
    ASSERT_EQ(vertices->Lock(12, 24, &data, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(data[0], 36);
    EXPECT_EQ(data[23], (BYTE)(35 * 3));
    ASSERT_EQ(vertices->Unlock(), D3D_OK);
    // 100 + 24 = 124 runs past the 120 bytes.
    EXPECT_EQ(vertices->Lock(100, 24, &data, 0), D3DERR_INVALIDCALL);
    D3DVERTEXBUFFER_DESC desc;
    ASSERT_EQ(vertices->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Size, 120u);
    EXPECT_EQ(desc.FVF, (DWORD)D3DFVF_XYZ);
    EXPECT_EQ(vertices->Release(), 0u);

    IDirect3DIndexBuffer8* indices = nullptr;
    // Eight bytes hold four 16-bit indices; the test writes and reads the last one, index 3.
    ASSERT_EQ(m_device->CreateIndexBuffer(8, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &indices), D3D_OK);
    ASSERT_EQ(indices->Lock(0, 8, &data, 0), D3D_OK);
    ((WORD*)data)[3] = 0xBEEF;
    indices->Unlock();
    ASSERT_EQ(indices->Lock(0, 0, &data, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(((WORD*)data)[3], 0xBEEF);
    indices->Unlock();
    EXPECT_EQ(indices->Release(), 0u);
}

TEST_F(Buffers, CreationRefusesBadArguments)
{
    IDirect3DVertexBuffer8* vertices = nullptr;
    EXPECT_EQ(m_device->CreateVertexBuffer(0, 0, D3DFVF_XYZ, D3DPOOL_DEFAULT, &vertices), D3DERR_INVALIDCALL);
    // One XYZ vertex takes 12 bytes, so 8 bytes cannot hold even one.
    EXPECT_EQ(m_device->CreateVertexBuffer(8, 0, D3DFVF_XYZ, D3DPOOL_DEFAULT, &vertices), D3DERR_INVALIDCALL);
    IDirect3DIndexBuffer8* indices = nullptr;
    // A colour format is no index format; index buffers take 16-bit or 32-bit indices.
    EXPECT_EQ(m_device->CreateIndexBuffer(8, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &indices), D3DERR_INVALIDCALL);
    // Refused creations must leave the pointers null, so there is nothing to release.
    EXPECT_EQ(vertices, nullptr);
    EXPECT_EQ(indices, nullptr);
}
