/*
 * Runs one 2-D frame through the real renderer and hands its pixels back for a test to examine.
 * SetUp starts the font and text managers and loads the demo fonts; Begin2D clears and opens the
 * scene, and End2D closes it and copies the back buffer into a Screen. Ink, a brightness
 * threshold, then tells drawn pixels from the black background.
 */
#include "text_fixture.h"

#include "file_bytes.h"
#include "image_files.h"

#include <stdio.h>
#include <string.h>

const char* const k_demoFontFiles[8] = {
    "data\\font01.dat", "data\\font02.dat", "data\\font03.dat", "data\\font04.dat",
    "data\\font06.dat", "data\\font07.dat", "data\\font08.dat", "data\\font09.dat",
};

bool Screen::Ink(int x, int y) const
{
    DWORD p = At(x, y);
    // The channels are summed and alpha is ignored: (20, 20, 20) makes 60 and is not ink, (21, 20,
    // 20) is.
    return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255) > 60;
}

bool Screen::InkIn(int left, int top, int right, int bottom) const
{
    for (int y = top < 0 ? 0 : top; y <= bottom && y < 600; ++y)
        for (int x = left < 0 ? 0 : left; x <= right && x < 800; ++x)
            if (Ink(x, y)) return true;
    return false;
}

void Screen::Save(const std::string& name) const
{
    TestImage image;
    image.width  = 800;
    image.height = 600;
    for (DWORD p : pixels) {
        const uint8_t rgba[] = {(uint8_t)(p >> 16), (uint8_t)(p >> 8), (uint8_t)p, 0xFF};
        image.rgba.insert(image.rgba.end(), rgba, rgba + 4);
    }
    const std::string path = std::string(UI_TEST_OUTPUT_DIR) + "/" + name + ".bmp";
    EXPECT_TRUE(WriteBytes(path, EncodeBmp(image))) << path;
    printf("frame written to %s\n", path.c_str());
}

void TextTest::SetUp()
{
    RendererTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is checked before
    // the managers use the renderer.
    if (HasFatalFailure()) return;
    UseDemoContent();
    m_fonts.Startup();
    ASSERT_TRUE(m_text.Startup()) << Log();
    for (const char* file : k_demoFontFiles) m_fonts.LoadFont(file);
    ClearLog();
}

// In the engine's shut-down order: text, fonts, then the renderer's managers.
void TextTest::TearDown()
{
    m_text.Shutdown();
    m_fonts.Shutdown();
    RendererTest::TearDown();
}

void TextTest::Begin2D()
{
    m_renderer->ClearScene(0, 0, 0);
    m_renderer->StartScene();
    m_renderer->SetRenderState(D3DRS_ZENABLE, FALSE);
    m_renderer->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_renderer->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_renderer->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_renderer->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

Screen TextTest::End2D()
{
    Screen screen;
    m_renderer->EndScene();
    IDirect3DSurface8* target = nullptr;
    EXPECT_EQ(Device()->GetRenderTarget(&target), D3D_OK);
    if (!target) return screen;
    D3DLOCKED_RECT locked = {};
    if (SUCCEEDED(target->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        screen.pixels.resize(800 * 600);
        // Rows are copied singly because Pitch may exceed the 3200 bytes of 800 pixels.
        for (int y = 0; y < 600; ++y)
            memcpy(&screen.pixels[(size_t)y * 800], (const BYTE*)locked.pBits + (size_t)y * locked.Pitch, 800 * 4);
        target->UnlockRect();
    }
    target->Release();
    // Presented only after the copy, since presenting may leave the back buffer's contents
    // undefined.
    m_renderer->ShowScene();
    return screen;
}
