// The renderer on the real device: formats and the windowed back buffer,
// clear colours read back from the render target, the ambient colour, the
// transforms and the scene calls.
#include "render_fixture.h"

#include "m_matrix.h"

#include <string.h>

namespace {

// The back buffer's pixel at (x, y) as 0xAARRGGBB, through the render target.
DWORD BackBufferPixel(IDirect3DDevice8* device, int x, int y)
{
    // 0xDEADBEEF marks a failed read. Even with its top byte forced to 0xFF it equals none of the
    // colours the clear test expects, so a failure cannot pass for a match.
    IDirect3DSurface8* target = nullptr;
    if (FAILED(device->GetRenderTarget(&target))) return 0xDEADBEEF;
    D3DLOCKED_RECT locked = {};
    DWORD          pixel  = 0xDEADBEEF;
    if (SUCCEEDED(target->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        // Steps y rows of Pitch bytes and x pixels of 4 bytes. Reading a whole DWORD needs a
        // 32-bit target.
        memcpy(&pixel, (const BYTE*)locked.pBits + (size_t)y * locked.Pitch + x * 4, 4);
        target->UnlockRect();
    }
    target->Release();
    return pixel;
}

} // namespace

TEST_F(RendererTest, AWindowedDeviceTakesTheClientAreaAndTheDesktopFormat)
{
    IDirect3DSurface8* target = nullptr;
    ASSERT_EQ(Device()->GetRenderTarget(&target), D3D_OK);
    D3DSURFACE_DESC desc = {};
    target->GetDesc(&desc);
    // The description is a copy, so the surface can be released before the checks; holding it
    // would leave an extra reference on the render target.
    target->Release();
    EXPECT_EQ(desc.Width, 800u);
    EXPECT_EQ(desc.Height, 600u);
    D3DDISPLAYMODE mode = {};
    m_renderer->GetDirect3D()->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
    // In a window the back buffer takes the desktop's format, so this is compared with the
    // adapter's current mode and not with a fixed format.
    EXPECT_EQ(desc.Format, mode.Format);
    EXPECT_EQ(m_renderer->GetWidth(), 800);
    EXPECT_EQ(m_renderer->GetHeight(), 600);
    const D3DVIEWPORT8* viewport = m_renderer->GetViewport();
    EXPECT_EQ(viewport->Width, 800u);
    EXPECT_EQ(viewport->Height, 600u);
    EXPECT_FLOAT_EQ(viewport->MaxZ, 1.0f);
}

// The texture format is one the device takes with the format it runs in, and
// the log names it.
TEST_F(RendererTest, TheTextureFormatSuitsTheDevice)
{
    D3DFORMAT format = m_renderer->GetTextureFormat();
    ASSERT_NE(format, D3DFMT_UNKNOWN);
    D3DDISPLAYMODE mode = {};
    m_renderer->GetDirect3D()->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
    EXPECT_TRUE(m_renderer->CheckTextureFormat(format, mode.Format));
    // The counter-case: a check that accepted everything would pass the line above but fail here.
    EXPECT_FALSE(m_renderer->CheckTextureFormat(D3DFMT_UNKNOWN, mode.Format));

    // Works because the renderer fixture does not clear the log after starting the device.
    std::string log = Log();   // the start-up's lines
    size_t display = log.find("display format: ");
    size_t chosen  = log.find("texture format: D3DFMT_");
    ASSERT_NE(display, std::string::npos) << log;
    ASSERT_NE(chosen, std::string::npos) << log;
    // The display format has to be logged first, followed by the texture format chosen to go with
    // it.
    EXPECT_LT(display, chosen);
    if (format == D3DFMT_A8R8G8B8) {
        EXPECT_NE(log.find("texture format: D3DFMT_A8R8G8B8\n"), std::string::npos);
    }
}

// Hardware vertex processing exactly when the device has hardware transform
// and lighting.
TEST_F(RendererTest, VertexProcessingFollowsTheTransformAndLightingCap)
{
    D3DCAPS8 caps = {};
    ASSERT_EQ(m_renderer->GetDirect3D()->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps), D3D_OK);
    D3DDEVICE_CREATION_PARAMETERS created = {};
    ASSERT_EQ(Device()->GetCreationParameters(&created), D3D_OK);
    DWORD expected = (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) ? D3DCREATE_HARDWARE_VERTEXPROCESSING
                                                                    : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    // The mask keeps the bits that hold the pure-device, software, hardware and mixed
    // vertex-processing flags and drops the others, so a second flag among them fails the
    // comparison too.
    EXPECT_EQ(created.BehaviorFlags & 0xF0, expected);
    EXPECT_EQ(created.hFocusWindow, m_window);
}

TEST_F(RendererTest, ClearUsesTheLowByteOfEachChannel)
{
    struct Case {
        int   r, g, b;
        DWORD expected;
    };
    // Values wrap and are not clamped: 300 is 0x12C and leaves 0x2C, -1 leaves 0xFF, 256 leaves 0
    // and 511 leaves 0xFF.
    const Case cases[] = {{300, 0, 0, 0xFF2C0000}, {0, 128, 255, 0xFF0080FF}, {-1, 256, 511, 0xFFFF00FF}};
    for (const Case& c : cases) {
        ASSERT_TRUE(m_renderer->ClearScene(c.r, c.g, c.b));
        // The first and last pixels are both read, to show that the clear reaches the whole
        // buffer. The top byte is forced because the target may not store alpha.
        EXPECT_EQ(BackBufferPixel(Device(), 0, 0) | 0xFF000000, c.expected) << c.r << " " << c.g << " " << c.b;
        EXPECT_EQ(BackBufferPixel(Device(), 799, 599) | 0xFF000000, c.expected);
    }
}

TEST_F(RendererTest, AmbientLightTakesEachChannelsByteClampedToOne)
{
    struct Case {
        float r, g, b;
        DWORD expected;
    };
    // Channels are clamped to 0 to 1, multiplied by 255 and cut off, not rounded: 0.5 gives 127.5
    // and so 0x7F, 0.25 gives 63.75 and so 0x3F, 0.1 gives 25.5 and so 0x19. The top byte stays 0.
    const Case cases[] = {{1.0f, 0.5f, 0.0f, 0x00FF7F00}, {2.0f, 1.5f, 0.25f, 0x00FFFF3F}, {-1.0f, 0.0f, 0.1f, 0x00000019}};
    for (const Case& c : cases) {
        ASSERT_TRUE(m_renderer->SetAmbientLight(c.r, c.g, c.b));
        DWORD value = 0;
        Device()->GetRenderState(D3DRS_AMBIENT, &value);
        EXPECT_EQ(value, c.expected) << c.r << " " << c.g << " " << c.b;
    }
}

TEST_F(RendererTest, TransformsReachTheDeviceUnchanged)
{
    // Three different matrices, so that a transform sent to or read from the wrong slot shows up.
    cMatrix world, view, projection;
    world.Translate(1, 2, 3);
    view.RotateY(30);
    projection.Perspective(0.8f, 4.0f / 3.0f, 1.0f, 1000.0f);
    ASSERT_TRUE(m_renderer->SetWorldXForm(world));
    ASSERT_TRUE(m_renderer->SetViewXForm(view));
    ASSERT_TRUE(m_renderer->SetProjectionXForm(projection));
    cMatrix back[3];
    ASSERT_TRUE(m_renderer->GetWorldXForm(back[0]));
    ASSERT_TRUE(m_renderer->GetViewXForm(back[1]));
    ASSERT_TRUE(m_renderer->GetProjectionXForm(back[2]));
    const cMatrix* sent[3] = {&world, &view, &projection};
    // Compared exactly, because the values are only stored and read back. Element i is row i / 4,
    // column i % 4, so 6 is row 1, column 2.
    for (int m = 0; m < 3; ++m)
        for (int i = 0; i < 16; ++i) EXPECT_EQ(back[m](i / 4, i % 4), (*sent[m])(i / 4, i % 4)) << m << ": " << i;
}

TEST_F(RendererTest, SceneCallsSucceedInOrderAndReportMisuse)
{
    EXPECT_TRUE(m_renderer->ClearScene(0, 0, 0));
    EXPECT_TRUE(m_renderer->StartScene());
    EXPECT_TRUE(m_renderer->EndScene());
    EXPECT_TRUE(m_renderer->ShowScene());
    ClearLog();
    // The scene has already ended, so this second EndScene has no StartScene to match and must
    // fail and be logged.
    EXPECT_FALSE(m_renderer->EndScene());
    EXPECT_NE(Log().find("Function: cDXRenderer::EndScene()\n      Message: Error on ending scene."), std::string::npos)
        << Log();
}

// Without a device every call fails with its banner, none crashes.
TEST_F(RendererTest, CallsAfterShutdownFailSafely)
{
    // The managers stop before the renderer, as in TearDown, which will shut all of them down once
    // more after this test.
    m_lights->Shutdown();
    m_textures->Shutdown();
    m_materials->Shutdown();
    m_shaders->Shutdown();
    m_meshes->Shutdown();
    m_models->Shutdown();
    EXPECT_TRUE(m_renderer->Shutdown());
    EXPECT_EQ(m_renderer->GetDevice(), nullptr);
    // Cleared so that the messages searched for below can only come from the calls made without a
    // device.
    ClearLog();
    EXPECT_FALSE(m_renderer->StartScene());
    EXPECT_FALSE(m_renderer->ShowScene());
    EXPECT_FALSE(m_renderer->SetAmbientLight(1, 1, 1));
    cMatrix m;
    EXPECT_FALSE(m_renderer->GetViewXForm(m));
    EXPECT_FALSE(m_renderer->SetProjectionXForm(m));
    std::string log = Log();
    EXPECT_NE(log.find("Message: Error showing scene."), std::string::npos) << log;
    EXPECT_NE(log.find("Function: cDXRenderer::GetViewXForm()\n      Message: Error getting view transform."),
              std::string::npos);
    // A failed projection transform reports the world-transform texts.
    EXPECT_NE(log.find("Function: cDXRenderer::SetWorldXForm()\n      Message: Error setting world transform."),
              std::string::npos);
    // Init alone does not revive the renderer: with no new InitSystem after Shutdown, it fails on
    // reading the display mode.
    EXPECT_FALSE(m_renderer->Init(true, 800, 600, true, false));
    EXPECT_NE(Log().find("Message: Error getting adapter display mode."), std::string::npos);
}
