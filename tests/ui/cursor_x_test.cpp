// The software cursor against the pointer of a real X server (its own Xvfb,
// no window manager): positions as fractions of the game window's client
// area, windowed and full screen, and the system cursor over the caption,
// with ShowCursor's count kept balanced.
#include "x_server.h"

#include "sys_win.h"
#include "ui_widgets.h"
#include "../game/g_interface_input.h"

#include <windows.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

const int k_image = 7;

class CursorInX : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_server.Start(1024, 768, false), "");
        ASSERT_TRUE(System()->CreateMainWindow(SW_SHOWDEFAULT, 800, 600, Fullscreen()));
        // A full-screen window is shown by the device that takes it; none is made here.
        if (Fullscreen()) ShowWindow(System()->GetWindow(), SW_SHOWDEFAULT);
        ASSERT_TRUE(ClientToScreen(System()->GetWindow(), &m_origin));
        ASSERT_GE(m_origin.y, 10) << "the window must leave room above it";
        g_interfaceMouseButton = 0;
        m_cursor.Init(k_image, k_image, k_image, 0.0f, 0.0f);
    }
    void TearDown() override
    {
        if (System()->GetWindow()) DestroyWindow(System()->GetWindow());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Fullscreen() const { return GetParam(); }

    // Moves the pointer to (x, y) of the client area (negative y: above it)
    // and updates the cursor once GetCursorPos reports it there.
    void UpdateAt(int x, int y)
    {
        POINT to = {m_origin.x + x, m_origin.y + y};
        EXPECT_EQ(XServer::Run({"xdotool", "mousemove", std::to_string(to.x), std::to_string(to.y)}), 0);
        POINT p = {-1, -1};
        for (int i = 0; i < 50 && (p.x != to.x || p.y != to.y); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_TRUE(GetCursorPos(&p));
        }
        EXPECT_EQ(p.x, to.x);
        EXPECT_EQ(p.y, to.y);
        m_cursor.Update();
    }

    // The system cursor's show count.
    static int CursorCount()
    {
        ShowCursor(TRUE);
        return ShowCursor(FALSE);
    }

    XServer   m_server;
    POINT     m_origin = {0, 0};
    cUICursor m_cursor;
};

} // namespace

TEST_P(CursorInX, ThePointerIsAFractionOfTheClientArea)
{
    UpdateAt(200, 150);
    EXPECT_FLOAT_EQ(m_cursor.GetX(), 0.25f);
    EXPECT_FLOAT_EQ(m_cursor.GetY(), 0.25f);
    UpdateAt(600, 450);
    EXPECT_FLOAT_EQ(m_cursor.GetX(), 0.75f);
    EXPECT_FLOAT_EQ(m_cursor.GetY(), 0.75f);
    UpdateAt(0, 0);
    EXPECT_EQ(m_cursor.GetX(), 0.0f);
    EXPECT_EQ(m_cursor.GetY(), 0.0f);
    EXPECT_EQ(m_cursor.GetImage(), k_image);
    EXPECT_FALSE(m_cursor.IsSystemCursorShown());
}

// Above the client area of a window is its caption: the system cursor shows
// there instead of the software one. A full-screen window has no caption.
TEST_P(CursorInX, TheSystemCursorShowsOverTheCaptionOnly)
{
    const int start = CursorCount();
    UpdateAt(100, 100);
    EXPECT_FALSE(m_cursor.IsSystemCursorShown());
    EXPECT_EQ(CursorCount(), start - 1);
    for (int i = 0; i < 2; ++i) {
        UpdateAt(100, -5);
        EXPECT_EQ(m_cursor.IsSystemCursorShown(), !Fullscreen());
        EXPECT_EQ(m_cursor.GetImage(), Fullscreen() ? k_image : 0);
        EXPECT_EQ(CursorCount(), Fullscreen() ? start - 1 : start);
    }
    UpdateAt(100, 0);
    EXPECT_FALSE(m_cursor.IsSystemCursorShown());
    EXPECT_EQ(m_cursor.GetImage(), k_image);
    EXPECT_EQ(CursorCount(), start - 1);
    m_cursor.ShowSystemCursor();
    m_cursor.ShowSystemCursor();
    EXPECT_TRUE(m_cursor.IsSystemCursorShown());
    EXPECT_EQ(CursorCount(), start);
}

INSTANTIATE_TEST_SUITE_P(Window, CursorInX, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "FullScreen" : "Windowed");
                         });
