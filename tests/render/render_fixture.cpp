/*
 * Starts the engine's archives, device and resource managers around each test and gives tests the
 * demo content and the back buffer's pixels. Set-up runs from the base outwards: the log folder,
 * the archives, the window, the renderer, then the managers. Tear-down stops the managers while
 * the renderer still lives, and destroys the window only after the renderer is gone. Demo content
 * is copied into the current folder, so the base set-up must have run before UseDemoContent.
 */
#include "render_fixture.h"

#include <stdlib.h>
#include <string.h>

#include <filesystem>

namespace {

const char k_className[] = "render_test";

// A window whose client area is 800 x 600, sized as the platform object
// sizes the game's window.
HWND MakeWindow()
{
    WNDCLASSEXA wc   = {};
    wc.cbSize        = sizeof(wc);
    wc.lpfnWndProc   = DefWindowProcA;
    wc.lpszClassName = k_className;
    RegisterClassExA(&wc);   // fails harmlessly when the class exists
    // Window sizes include the frame, so both borders, and for the height the caption too, are
    // added to leave a client area of 800 x 600.
    int width  = 800 + 2 * GetSystemMetrics(SM_CXSIZEFRAME);
    int height = 600 + 2 * GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CYCAPTION);
    return CreateWindowExA(0, k_className, "render", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width, height,
                           nullptr, nullptr, nullptr, nullptr);
}

} // namespace

void DataFilesTest::SetUp()
{
    LoggedFolderTest::SetUp();
    m_archives.Init();
}

void DataFilesTest::TearDown()
{
    m_archives.Shutdown();
    LoggedFolderTest::TearDown();
}

void DataFilesTest::ClearLog()
{
    m_debug.Init(DEBUG_OUTPUT_FILE);
}

void RendererTest::SetUp()
{
    DataFilesTest::SetUp();
    m_window = MakeWindow();
    // A failed ASSERT leaves SetUp at once, but gtest still runs TearDown, which therefore has to
    // cope with members that are still null.
    ASSERT_TRUE(m_window) << "no window: the test needs SDL's offscreen driver with EGL";
    m_renderer = std::make_unique<cDXRenderer>();
    ASSERT_TRUE(m_renderer->InitSystem(m_window));
    ASSERT_TRUE(m_renderer->Init(true, 800, 600, true, false)) << Log();
    m_lights    = std::make_unique<cLightManager>();
    m_textures  = std::make_unique<cTextureManager>();
    m_materials = std::make_unique<cMaterialManager>();
    m_shaders   = std::make_unique<cShaderManager>();
    m_meshes    = std::make_unique<cMeshManager>();
    m_models    = std::make_unique<cModelManager>();
    m_lights->InitSystem();
    m_textures->InitSystem();
    m_materials->InitSystem();
    m_shaders->InitSystem();
    m_meshes->InitSystem();
    m_models->InitSystem();
}

// In the engine's shut-down order.
void RendererTest::TearDown()
{
    // Skips managers that a failed set-up never made. One that a test has already shut down gets a
    // second Shutdown here.
    auto stop = [](auto& manager) {
        if (manager) manager->Shutdown();
        manager.reset();
    };
    stop(m_models);
    stop(m_meshes);
    stop(m_lights);
    stop(m_textures);
    stop(m_materials);
    stop(m_shaders);
    stop(m_renderer);
    if (m_window) DestroyWindow(m_window);
    DataFilesTest::TearDown();
}

void RendererTest::UseDemoContent()
{
    const char* game = getenv("VORLANE_GAME_DIR");
    ASSERT_TRUE(game) << "VORLANE_GAME_DIR is not set";
    std::filesystem::path from = std::filesystem::path(game) / "resource";
    ASSERT_TRUE(std::filesystem::exists(from / "data" / "model.dat")) << "build the content target first: " << from;
    std::filesystem::copy(from, "resource", std::filesystem::copy_options::recursive);
}

std::vector<DWORD> RendererTest::ReadBackBuffer()
{
    std::vector<DWORD> pixels;
    IDirect3DSurface8* target = nullptr;
    EXPECT_EQ(Device()->GetRenderTarget(&target), D3D_OK);
    if (!target) return pixels;
    D3DSURFACE_DESC desc = {};
    target->GetDesc(&desc);
    EXPECT_TRUE(desc.Format == D3DFMT_X8R8G8B8 || desc.Format == D3DFMT_A8R8G8B8) << desc.Format;
    EXPECT_EQ(desc.Width, 800u);
    EXPECT_EQ(desc.Height, 600u);
    D3DLOCKED_RECT locked = {};
    if (SUCCEEDED(target->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        pixels.resize((size_t)desc.Width * desc.Height);
        // Copied row by row, because Pitch may be larger than the 3200 bytes that 800 pixels take.
        for (UINT y = 0; y < desc.Height; ++y)
            memcpy(&pixels[(size_t)y * desc.Width], (const BYTE*)locked.pBits + (size_t)y * locked.Pitch,
                   desc.Width * 4);
        target->UnlockRect();
    }
    // GetRenderTarget added a reference, which has to be given back.
    target->Release();
    return pixels;
}
