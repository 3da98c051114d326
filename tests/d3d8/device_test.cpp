// The Direct3D object and the device: creation, formats, scenes, clearing,
// presenting, the back buffer and reference counts.
#include "device_fixture.h"

namespace {

// The caller owns the returned reference and must release it before TearDown, which expects the
// device's count to reach 0. A failure is recorded with EXPECT, since ASSERT cannot be used in a
// function that returns a value; the caller then checks for null.
IDirect3DVertexBuffer8* MakeVertexBuffer(IDirect3DDevice8* device, UINT size, DWORD usage)
{
    IDirect3DVertexBuffer8* buffer = nullptr;
    EXPECT_EQ(device->CreateVertexBuffer(size, usage, D3DFVF_XYZ, D3DPOOL_DEFAULT, &buffer), D3D_OK);
    return buffer;
}

} // namespace

using Direct3D = DeviceTest;

TEST_F(Direct3D, OneAdapterWithTheDesktopModeInItsList)
{
    EXPECT_EQ(m_d3d->GetAdapterCount(), 1u);
    D3DDISPLAYMODE desktop;
    ASSERT_EQ(m_d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktop), D3D_OK);
    EXPECT_EQ(desktop.Format, D3DFMT_X8R8G8B8);
    EXPECT_GT(desktop.Width, 0u);
    UINT modes = m_d3d->GetAdapterModeCount(D3DADAPTER_DEFAULT);
    ASSERT_GT(modes, 0u);
    D3DDISPLAYMODE mode;
    // Mode indices run from 0 to modes - 1, so the last one must answer and the index equal to the
    // count must not. With a single adapter, adapter number 1 is out of range in the same way.
    EXPECT_EQ(m_d3d->EnumAdapterModes(D3DADAPTER_DEFAULT, modes - 1, &mode), D3D_OK);
    EXPECT_EQ(m_d3d->EnumAdapterModes(D3DADAPTER_DEFAULT, modes, &mode), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_d3d->GetAdapterDisplayMode(1, &mode), D3DERR_INVALIDCALL);
}

// The renderer picks its display and texture formats by these answers; each
// must say what the device can really do.
TEST_F(Direct3D, FormatChecksAreTruthful)
{
    // What one format is expected to be good for: display is the answer for using it as both
    // screen and back buffer format, texture the answer for sampling from it.
    struct Case {
        D3DFORMAT format;
        bool      display, texture;
    };
    // X8R8G8B8 is the one display format. The six uncompressed RGB formats work as textures, while
    // the compressed DXT1 and the palettised P8 are refused for both uses.
    const Case cases[] = {
        {D3DFMT_R5G6B5, false, true},   {D3DFMT_X1R5G5B5, false, true}, {D3DFMT_A1R5G5B5, false, true},
        {D3DFMT_X8R8G8B8, true, true},  {D3DFMT_A8R8G8B8, false, true}, {D3DFMT_A4R4G4B4, false, true},
        {D3DFMT_DXT1, false, false},    {D3DFMT_P8, false, false},
    };
    for (const Case& c : cases) {
        // The final FALSE asks about full screen use, with the same format for the display and the
        // back buffer.
        HRESULT display = m_d3d->CheckDeviceType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, c.format, c.format, FALSE);
        EXPECT_EQ(display == D3D_OK, c.display) << c.format;
        HRESULT texture = m_d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0,
                                                   D3DRTYPE_TEXTURE, c.format);
        EXPECT_EQ(texture == D3D_OK, c.texture) << c.format;
        // What the check accepts, CreateTexture makes.
        IDirect3DTexture8* made = nullptr;
        HRESULT created = m_device->CreateTexture(8, 8, 1, 0, c.format, D3DPOOL_MANAGED, &made);
        EXPECT_EQ(created == D3D_OK, c.texture) << c.format;
        // Each texture is released within its round, since one left over would keep the device
        // alive past TearDown.
        if (made) made->Release();
    }
    // D16 is the depth format on offer, and D24S8 must be turned down here just as CreateDevice
    // turns it down in CreateDeviceRefusesBadParameters.
    EXPECT_EQ(m_d3d->CheckDepthStencilMatch(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8,
                                            D3DFMT_D16),
              D3D_OK);
    EXPECT_NE(m_d3d->CheckDepthStencilMatch(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8,
                                            D3DFMT_D24S8),
              D3D_OK);
    // The format pair is a good one, so it is the reference device type that gets refused.
    EXPECT_NE(m_d3d->CheckDeviceType(D3DADAPTER_DEFAULT, D3DDEVTYPE_REF, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, TRUE),
              D3D_OK);
}

TEST_F(Direct3D, CapsOfferHardwareVertexProcessing)
{
    D3DCAPS8 caps;
    ASSERT_EQ(m_d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps), D3D_OK);
    EXPECT_TRUE(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT);
    D3DCAPS8 deviceCaps;
    ASSERT_EQ(m_device->GetDeviceCaps(&deviceCaps), D3D_OK);
    // The Direct3D object and the device must report the same caps; the light count stands as the
    // sample.
    EXPECT_EQ(deviceCaps.MaxActiveLights, caps.MaxActiveLights);
}

TEST_F(Direct3D, CreateDeviceRefusesBadParameters)
{
    // The fixture's device is released first: one context per window here.
    EXPECT_EQ(m_device->Release(), 0u);
    // Null tells TearDown that there is no device left to release.
    m_device = nullptr;

    // One refusal: the behavior flags to pass, and a function that spoils the otherwise good
    // parameters in one place. what names the case in a failure message.
    struct Case {
        const char* what;
        DWORD       behavior;
        void (*spoil)(D3DPRESENT_PARAMETERS&);
    };
    // The first two cases leave the parameters alone and spoil the flags, as one kind of vertex
    // processing must be chosen, neither none nor two. The others use valid flags, so the changed
    // field is what causes the refusal.
    const Case cases[] = {
        {"no vertex processing", 0, [](D3DPRESENT_PARAMETERS&) {}},
        {"two kinds of vertex processing",
         D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_SOFTWARE_VERTEXPROCESSING, [](D3DPRESENT_PARAMETERS&) {}},
        {"a 16-bit back buffer", D3DCREATE_HARDWARE_VERTEXPROCESSING,
         [](D3DPRESENT_PARAMETERS& p) { p.BackBufferFormat = D3DFMT_R5G6B5; }},
        {"a stencil depth format", D3DCREATE_HARDWARE_VERTEXPROCESSING,
         [](D3DPRESENT_PARAMETERS& p) { p.AutoDepthStencilFormat = D3DFMT_D24S8; }},
        {"multisampling", D3DCREATE_HARDWARE_VERTEXPROCESSING,
         [](D3DPRESENT_PARAMETERS& p) { p.MultiSampleType = D3DMULTISAMPLE_2_SAMPLES; }},
        {"full screen without a size", D3DCREATE_HARDWARE_VERTEXPROCESSING,
         [](D3DPRESENT_PARAMETERS& p) { p.Windowed = FALSE; }},
        {"three back buffers", D3DCREATE_HARDWARE_VERTEXPROCESSING,
         [](D3DPRESENT_PARAMETERS& p) { p.BackBufferCount = 3; }},
    };
    for (const Case& c : cases) {
        // Fresh parameters for each case keep one spoiled field from carrying over into the next.
        D3DPRESENT_PARAMETERS params = WindowedParams();
        c.spoil(params);
        // Starting from a non-null value shows that a failed CreateDevice itself writes null to
        // the out pointer, so a caller cannot go on with a stale one.
        IDirect3DDevice8* device = (IDirect3DDevice8*)1;
        EXPECT_EQ(m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Window(), c.behavior, &params, &device),
                  D3DERR_INVALIDCALL)
            << c.what;
        EXPECT_EQ(device, nullptr) << c.what;
    }
    // Good flags and unspoiled parameters again, so that the missing window is what fails in the
    // first call and the missing parameters in the second.
    D3DPRESENT_PARAMETERS params = WindowedParams();
    IDirect3DDevice8* device = nullptr;
    EXPECT_EQ(m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                  &params, &device),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Window(), D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                  nullptr, &device),
              D3DERR_INVALIDCALL);
}

// The renderer falls back from hardware to software vertex processing, and
// mixed is the caps' other answer: all three make a device.
TEST_F(Direct3D, EveryVertexProcessingChoiceMakesADevice)
{
    EXPECT_EQ(m_device->Release(), 0u);
    m_device = nullptr;
    const DWORD choices[] = {D3DCREATE_SOFTWARE_VERTEXPROCESSING, D3DCREATE_MIXED_VERTEXPROCESSING,
                             D3DCREATE_HARDWARE_VERTEXPROCESSING};
    for (DWORD choice : choices) {
        D3DPRESENT_PARAMETERS params = WindowedParams();
        IDirect3DDevice8* device = nullptr;
        ASSERT_EQ(m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Window(), choice, &params, &device), D3D_OK)
            << choice;
        // 2 is neither TRUE nor FALSE, so a GetRenderState that writes nothing would fail the
        // comparison.
        DWORD software = 2;
        device->GetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, &software);
        // Mixed processing starts out in hardware, so it reports FALSE just as the hardware choice
        // does.
        EXPECT_EQ(software, choice == D3DCREATE_SOFTWARE_VERTEXPROCESSING ? TRUE : FALSE);
        D3DDEVICE_CREATION_PARAMETERS creation;
        ASSERT_EQ(device->GetCreationParameters(&creation), D3D_OK);
        EXPECT_EQ(creation.BehaviorFlags, choice);
        // The device must be gone before the next round makes another on the same window.
        EXPECT_EQ(device->Release(), 0u);
    }
}

// A windowed device's back buffer may differ from the window's client area,
// smaller or larger, at creation and at Reset; Present scales it.
TEST_F(Direct3D, WindowedDeviceTakesAnExplicitBackBufferSize)
{
    // The new device goes into m_device rather than a local, so Pixel and ClearTo work on it and
    // TearDown releases it.
    EXPECT_EQ(m_device->Release(), 0u);
    m_device = nullptr;
    D3DPRESENT_PARAMETERS params = WindowedParams();
    params.BackBufferWidth  = 320;
    params.BackBufferHeight = 200;
    ASSERT_EQ(m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Window(), D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                  &params, &m_device),
              D3D_OK);
    // The first Reset keeps the size given at creation, the second goes beyond the 800 x 600
    // window, and the third returns to the window's own size.
    const struct {
        UINT width, height;
    } sizes[] = {{320, 200}, {1024, 768}, {k_width, k_height}};
    for (const auto& size : sizes) {
        params.BackBufferWidth  = size.width;
        params.BackBufferHeight = size.height;
        ASSERT_EQ(m_device->Reset(&params), D3D_OK) << size.width;
        IDirect3DSurface8* back = nullptr;
        ASSERT_EQ(m_device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
        D3DSURFACE_DESC desc;
        ASSERT_EQ(back->GetDesc(&desc), D3D_OK);
        // The reference is dropped right after use because the next round resets the device, which
        // replaces its back buffer.
        back->Release();
        EXPECT_EQ(desc.Width, size.width);
        EXPECT_EQ(desc.Height, size.height);
        // The far corner is a pixel of its own, past the window's where larger.
        ClearTo(0xFF102030);
        // The right and bottom edges are exclusive, so this is a single pixel: for 320 x 200 it is
        // {319, 199, 320, 200}.
        D3DRECT corner = {(LONG)size.width - 1, (LONG)size.height - 1, (LONG)size.width, (LONG)size.height};
        EXPECT_EQ(m_device->Clear(1, &corner, D3DCLEAR_TARGET, 0xFFFF8000, 1.0f, 0), D3D_OK);
        EXPECT_EQ(Pixel((int)size.width - 1, (int)size.height - 1), 0xFFFF8000u) << size.width;
        // The left neighbour keeps the first colour, which shows that the corner was not merged
        // with it, as would happen if the target were stored at a smaller size.
        EXPECT_EQ(Pixel((int)size.width - 2, (int)size.height - 1), 0xFF102030u) << size.width;
        EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    }
}

TEST_F(Direct3D, FullScreenDeviceTakesItsBackBufferSize)
{
    EXPECT_EQ(m_device->Release(), 0u);
    m_device = nullptr;
    D3DPRESENT_PARAMETERS params = WindowedParams();
    params.Windowed         = FALSE;
    params.BackBufferWidth  = 800;
    params.BackBufferHeight = 600;
    params.hDeviceWindow    = Window();
    // A local device leaves m_device null, so the release and its count are checked at the end of
    // this test instead of in TearDown.
    IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Window(), D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                  &params, &device),
              D3D_OK);
    D3DDISPLAYMODE mode;
    ASSERT_EQ(device->GetDisplayMode(&mode), D3D_OK);
    // For a full screen device the display mode follows the requested back buffer size, not the
    // desktop's.
    EXPECT_EQ(mode.Width, 800u);
    EXPECT_EQ(mode.Height, 600u);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(device->Release(), 0u);
}

using Device = DeviceTest;

// A windowed device takes the window's client area, as the renderer leaves
// width and height 0.
TEST_F(Device, WindowedBackBufferHasTheWindowsSize)
{
    IDirect3DSurface8* back = nullptr;
    ASSERT_EQ(m_device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    D3DSURFACE_DESC desc;
    ASSERT_EQ(back->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Width, k_width);
    EXPECT_EQ(desc.Height, k_height);
    EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
    IDirect3DSurface8* target = nullptr;
    ASSERT_EQ(m_device->GetRenderTarget(&target), D3D_OK);
    // The back buffer is the default render target, and both calls hand out the same object. Each
    // call added a reference, hence the two releases.
    EXPECT_EQ(target, back);
    target->Release();
    back->Release();
    // There is a single back buffer, so index 1 is already out of range.
    EXPECT_EQ(m_device->GetBackBuffer(1, D3DBACKBUFFER_TYPE_MONO, &back), D3DERR_INVALIDCALL);

    D3DVIEWPORT8 viewport;
    // Without a SetViewport the viewport spans the whole target, with depth reaching up to 1.
    ASSERT_EQ(m_device->GetViewport(&viewport), D3D_OK);
    EXPECT_EQ(viewport.Width, k_width);
    EXPECT_EQ(viewport.Height, k_height);
    EXPECT_EQ(viewport.MaxZ, 1.0f);
}

// A scene must be open to be ended and closed to be begun. The refused second BeginScene leaves
// the first scene open, so one EndScene succeeds and the next one fails.
TEST_F(Device, ScenesDoNotNest)
{
    EXPECT_EQ(m_device->EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->BeginScene(), D3D_OK);
    EXPECT_EQ(m_device->BeginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->EndScene(), D3D_OK);
    EXPECT_EQ(m_device->EndScene(), D3DERR_INVALIDCALL);
}

TEST_F(Device, ClearThenReadBackGivesTheColour)
{
    ClearTo(0xFF2C8040);
    EXPECT_EQ(Pixel(0, 0), 0xFF2C8040u);
    // The last pixel of 800 x 600; together with the first and the middle one it shows that the
    // clear reached the whole target.
    EXPECT_EQ(Pixel(799, 599), 0xFF2C8040u);
    EXPECT_EQ(Pixel(400, 300), 0xFF2C8040u);
}

TEST_F(Device, ClearCoversOnlyItsRectanglesInsideTheViewport)
{
    ClearTo(0xFF000000);
    // Right and bottom are exclusive: the first rectangle paints x 10 to 29 and y 20 to 39, so
    // (29, 39) is red and (30, 39) is not. The second reaches past 800 x 600 and is clipped rather
    // than refused, which leaves (799, 599) red.
    D3DRECT rects[] = {{10, 20, 30, 40}, {700, 500, 900, 700}};
    ASSERT_EQ(m_device->Clear(2, rects, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
    EXPECT_EQ(Pixel(10, 20), 0xFFFF0000u);
    EXPECT_EQ(Pixel(29, 39), 0xFFFF0000u);
    EXPECT_EQ(Pixel(30, 39), 0xFF000000u);
    EXPECT_EQ(Pixel(9, 20), 0xFF000000u);
    EXPECT_EQ(Pixel(799, 599), 0xFFFF0000u);

    // Without rectangles, Clear fills the viewport and not the whole target: 50 pixels from 100 on
    // are 100 to 149, so 99 and 150 stay black.
    D3DVIEWPORT8 viewport = {100, 100, 50, 50, 0.0f, 1.0f};
    ASSERT_EQ(m_device->SetViewport(&viewport), D3D_OK);
    ASSERT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0), D3D_OK);
    EXPECT_EQ(Pixel(100, 100), 0xFF0000FFu);
    EXPECT_EQ(Pixel(149, 149), 0xFF0000FFu);
    EXPECT_EQ(Pixel(150, 150), 0xFF000000u);
    EXPECT_EQ(Pixel(99, 100), 0xFF000000u);
}

TEST_F(Device, ClearRefusesWhatItCannotDo)
{
    ClearTo(0xFF000000);
    // In turn: a count of one without rectangles, a stencil clear although D16 has no stencil, no
    // flags at all, and a depth outside 0 to 1.
    EXPECT_EQ(m_device->Clear(1, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1.0f, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->Clear(0, nullptr, 0, 0xFFFFFFFF, 1.0f, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 2.0f, 0), D3DERR_INVALIDCALL);
    // Two of the refused calls carried white, so a pixel that is still black shows that nothing
    // was painted before the refusal.
    EXPECT_EQ(Pixel(0, 0), 0xFF000000u);
}

TEST_F(Device, PresentSwapsAndRefusesPartialPresents)
{
    ClearTo(0xFF102030);
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    // A source rectangle asks for part of the back buffer, which is refused; passing null for it
    // presents all of it.
    RECT part = {0, 0, 10, 10};
    EXPECT_EQ(m_device->Present(&part, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
}

TEST_F(Device, ResetKeepsTheSizeAndRestoresDefaultState)
{
    // Lighting is on by default, so FALSE here makes the restored default visible after Reset.
    ASSERT_EQ(m_device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    D3DPRESENT_PARAMETERS params = WindowedParams();
    ASSERT_EQ(m_device->Reset(&params), D3D_OK);
    // Reset writes the size it settled on back into the caller's parameters, here the window's
    // client area.
    EXPECT_EQ(params.BackBufferWidth, k_width);
    EXPECT_EQ(params.BackBufferHeight, k_height);
    DWORD lighting = 0;
    m_device->GetRenderState(D3DRS_LIGHTING, &lighting);
    EXPECT_EQ(lighting, (DWORD)TRUE);
    ClearTo(0xFF445566);
    EXPECT_EQ(Pixel(5, 5), 0xFF445566u);
}

TEST_F(Device, ResetWithBadParametersFailsAndKeepsTheDevice)
{
    // A value other than the default: if a failed Reset had already reset the state, lighting
    // would read TRUE at the end.
    ASSERT_EQ(m_device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    D3DPRESENT_PARAMETERS params = WindowedParams();
    params.BackBufferFormat      = D3DFMT_R5G6B5;
    EXPECT_EQ(m_device->Reset(&params), D3DERR_INVALIDCALL);
    // Starting over leaves the missing depth buffer as the one fault of the second attempt.
    params                        = WindowedParams();
    params.EnableAutoDepthStencil = FALSE;
    EXPECT_EQ(m_device->Reset(&params), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->Reset(nullptr), D3DERR_INVALIDCALL);
    // Starts as the opposite of the expected value, so the call has to write it.
    DWORD lighting = TRUE;
    m_device->GetRenderState(D3DRS_LIGHTING, &lighting);
    EXPECT_EQ(lighting, (DWORD)FALSE);
    // The device must still clear and read back after three refused resets.
    ClearTo(0xFF112233);
    EXPECT_EQ(Pixel(1, 1), 0xFF112233u);
}

TEST_F(Device, DepthBufferIsThereButNotLockable)
{
    IDirect3DSurface8* depth = nullptr;
    ASSERT_EQ(m_device->GetDepthStencilSurface(&depth), D3D_OK);
    D3DSURFACE_DESC desc;
    ASSERT_EQ(depth->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Format, D3DFMT_D16);
    D3DLOCKED_RECT locked;
    // Plain D16 is not a lockable depth format, so even a lock of the whole surface is refused.
    EXPECT_EQ(depth->LockRect(&locked, nullptr, 0), D3DERR_INVALIDCALL);
    depth->Release();
}

// Every resource holds the device; AddRef and Release return the new count.
TEST_F(Device, ResourcesHoldTheDeviceAndCountsAreReturned)
{
    EXPECT_EQ(m_device->AddRef(), 2u);
    EXPECT_EQ(m_device->Release(), 1u);

    IDirect3DVertexBuffer8* buffer = MakeVertexBuffer(m_device, 64, 0);
    ASSERT_NE(buffer, nullptr);
    IDirect3DTexture8* texture = nullptr;
    // Zero levels ask for the full chain, 16, 8, 4, 2 and 1, yet the texture counts as one
    // reference on the device.
    ASSERT_EQ(m_device->CreateTexture(16, 16, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    IDirect3DSurface8* image = nullptr;
    ASSERT_EQ(m_device->CreateImageSurface(8, 8, D3DFMT_A8R8G8B8, &image), D3D_OK);
    // One reference of the fixture and one for each of the three resources make 4, so AddRef
    // returns 5.
    EXPECT_EQ(m_device->AddRef(), 5u);
    EXPECT_EQ(m_device->Release(), 4u);

    EXPECT_EQ(buffer->AddRef(), 2u);
    EXPECT_EQ(buffer->Release(), 1u);
    IDirect3DDevice8* owner = nullptr;
    ASSERT_EQ(texture->GetDevice(&owner), D3D_OK);
    EXPECT_EQ(owner, m_device);
    // GetDevice had raised the count to 5; this gives its reference back.
    EXPECT_EQ(owner->Release(), 4u);

    // The device state holds what is set on it; Get* hands out a reference.
    ASSERT_EQ(m_device->SetTexture(0, texture), D3D_OK);
    // The test holds one reference and stage 0 the other, so AddRef makes 3.
    EXPECT_EQ(texture->AddRef(), 3u);
    EXPECT_EQ(texture->Release(), 2u);
    // Unbinding drops the stage's reference; without it the texture's last Release below would
    // return 1 and not 0.
    ASSERT_EQ(m_device->SetTexture(0, nullptr), D3D_OK);

    EXPECT_EQ(buffer->Release(), 0u);
    EXPECT_EQ(texture->Release(), 0u);
    EXPECT_EQ(image->Release(), 0u);
    // With the three resources gone the device is back to the fixture's single reference.
    EXPECT_EQ(m_device->AddRef(), 2u);
    EXPECT_EQ(m_device->Release(), 1u);
}

TEST_F(Device, QueryInterfaceAnswersAlongTheChain)
{
    IUnknown* unknown = nullptr;
    ASSERT_EQ(m_device->QueryInterface(IID_IUnknown, (void**)&unknown), S_OK);
    unknown->Release();
    // A non-null start value shows that a refused interface also clears the out pointer.
    void* other = (void*)1;
    EXPECT_EQ(m_device->QueryInterface(IID_IDirect3DTexture8, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    IDirect3D8* d3d = nullptr;
    ASSERT_EQ(m_device->GetDirect3D(&d3d), D3D_OK);
    EXPECT_EQ(d3d, m_d3d);
    // GetDirect3D added a reference to the fixture's own object, which TearDown expects to release
    // down to 0.
    d3d->Release();
}

// Calls without an implementation behind them must report failure rather than claim success, so a
// caller does not go on with an object or a state it never got.
TEST_F(Device, SlotsNotEmulatedFailTruthfully)
{
    IDirect3DSurface8* surface = nullptr;
    EXPECT_EQ(m_device->CreateRenderTarget(64, 64, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, TRUE, &surface),
              D3DERR_INVALIDCALL);
    DWORD handle = 0;
    EXPECT_EQ(m_device->CreateVertexShader(nullptr, nullptr, &handle, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->CreateCubeTexture(16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, nullptr), D3DERR_INVALIDCALL);
    float plane[4] = {};
    EXPECT_EQ(m_device->SetClipPlane(0, plane), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->SetPixelShader(1), D3DERR_INVALIDCALL);
    // Handle 0 means no pixel shader, which is the fixed pipeline, so selecting it succeeds while
    // handle 1 is refused.
    EXPECT_EQ(m_device->SetPixelShader(0), D3D_OK);
}
