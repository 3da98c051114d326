// The software cursor on SDL's headless driver: its image drawn at the
// pointer, and the image it picks by mode and by the front end's button.
#include "widget_fixture.h"

#include "rndr_ui.h"
#include "sys_win.h"
#include "ui_widgets.h"
#include "../game/g_interface_input.h"

#include <win32_hwnd.h>

#include <SDL.h>

namespace {

class CursorTest : public EffectsTest {
protected:
    void SetUp() override
    {
        EffectsTest::SetUp();
        UseDemoContent();
        m_ui = std::make_unique<cUIManager>();
        ASSERT_TRUE(m_ui->InitSystem());
        g_interfaceMouseButton = 0;
    }
    void TearDown() override
    {
        if (m_ui) m_ui->Shutdown();
        m_ui.reset();
        if (System()->GetWindow()) DestroyWindow(System()->GetWindow());
        EffectsTest::TearDown();
    }

    std::unique_ptr<cUIManager> m_ui;
};

} // namespace

// The image's top-left pixel is the arrow's tip; a hot spot of half the
// image puts the tip at the pointer.
TEST_F(CursorTest, TheImageIsDrawnAtThePointer)
{
    ASSERT_TRUE(System()->CreateMainWindow(SW_SHOWDEFAULT, 800, 600, false));
    int texture = m_textures->LoadTexture("resource\\ui\\i_cursor.tga", 0);
    ASSERT_NE(texture, 0) << Log();
    int image = m_ui->AddUIImage(texture, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f, 1);
    ASSERT_NE(image, 0) << Log();
    cUICursor cursor;
    cursor.Init(image, image, image, 16.0f / 800.0f, 16.0f / 600.0f);

    // The headless driver gives a warped pointer no window, so it reports the
    // pointer against the window's corner: put that corner at the screen's.
    SDL_Window* window = Win32GetSDLWindow(System()->GetWindow());
    SDL_SetWindowPosition(window, 0, 0);
    SDL_WarpMouseInWindow(window, 200, 150);
    cursor.Update();
    EXPECT_FLOAT_EQ(cursor.GetX(), 0.25f);
    EXPECT_FLOAT_EQ(cursor.GetY(), 0.25f);
    EXPECT_EQ(cursor.GetImage(), image);
    EffectFrame frame = Draw(k_clearColour, [&] {
        Device()->SetRenderState(D3DRS_ZENABLE, FALSE);
        Device()->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        Device()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        Device()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        Device()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        cursor.Render(m_renderer.get());
    });
    // The arrow: 21 rows growing to 16 pixels wide, outlined in black.
    EXPECT_NEAR(frame.left, 200, 1);
    EXPECT_NEAR(frame.top, 150, 1);
    EXPECT_NEAR(frame.right, 216, 1);
    EXPECT_NEAR(frame.bottom, 171, 1);
    EXPECT_EQ(frame.At(203, 165), 0xFFFAFAFA);   // inside
    EXPECT_EQ(frame.At(200, 160), 0xFF000000);   // the left edge
    EXPECT_TRUE(frame.IsClear(214, 152));        // beside the slope
    cursor.ShowSystemCursor();
}

TEST_F(CursorTest, ModeOneShowsTheImageOfTheButton)
{
    cUICursor cursor;
    cursor.Init(7, 8, 9, 0.0f, 0.0f);
    cursor.Update();
    EXPECT_EQ(cursor.GetImage(), 7);
    cursor.SetMode(1);
    const std::pair<unsigned char, int> steps[] = {
        {0, 8}, {WIDGET_EVENT_PRESSED, 9}, {WIDGET_EVENT_HELD, 9}, {1, 9}, {WIDGET_EVENT_RELEASED, 8}, {0, 8},
    };
    for (const auto& [button, image] : steps) {
        g_interfaceMouseButton = button;
        cursor.Update();
        EXPECT_EQ(cursor.GetImage(), image) << (int)button;
    }
    cursor.SetMode(2);
    g_interfaceMouseButton = WIDGET_EVENT_PRESSED;
    cursor.Update();
    EXPECT_EQ(cursor.GetImage(), 7);
}
