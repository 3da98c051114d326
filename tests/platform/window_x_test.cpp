// Windows and Direct3D presentation in a real X server (its own Xvfb): what
// GetWindowRect, ClientToScreen and GetCursorPos report against what xwininfo
// and xdotool say, and the back buffer's pixels scaled onto the screen.
#include "device_fixture.h"
#include "x_server.h"

#include <d3d8.h>
#include <windows.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

LRESULT CALLBACK PlainProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

const unsigned k_red  = 0xFF0000;
const unsigned k_blue = 0x0000FF;

class WindowInX : public ::testing::Test {
protected:
    void StartServer(int width, int height, bool windowManager)
    {
        ASSERT_EQ(m_server.Start(width, height, windowManager), "");
    }

    void TearDown() override
    {
        if (m_device) {
            EXPECT_EQ(m_device->Release(), 0u);
        }
        if (m_d3d) m_d3d->Release();
        if (m_window) DestroyWindow(m_window);
        // The next test's server is another display.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A window as the game makes it, shown windowed or left to a full-screen
    // device; its X id.
    unsigned long MakeWindow(const char* title, DWORD style, int x, int y, int width, int height)
    {
        WNDCLASSEXA wc   = {};
        wc.cbSize        = sizeof(wc);
        wc.lpfnWndProc   = PlainProc;
        wc.lpszClassName = title;
        RegisterClassExA(&wc);
        m_window = CreateWindowExA(0, title, title, style, x, y, width, height, nullptr, nullptr, nullptr, nullptr);
        if (!m_window) return 0;
        if (!(style & WS_POPUP)) ShowWindow(m_window, SW_SHOWDEFAULT);
        SetFocus(m_window);
        return XServer::FindWindow(title);
    }

    // A device of the given back buffer on the window, windowed or full screen.
    void MakeDevice(bool windowed, UINT width, UINT height)
    {
        m_d3d = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(m_d3d, nullptr);
        D3DPRESENT_PARAMETERS params = WindowedParams();
        params.Windowed              = windowed;
        params.BackBufferWidth       = width;
        params.BackBufferHeight      = height;
        params.hDeviceWindow         = m_window;
        ASSERT_EQ(m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_window,
                                      D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &m_device),
                  D3D_OK);
    }

    // Clears the back buffer's left part (up to x = split) red and the rest
    // blue, and presents it until the window's screenshot shows the expected
    // colour at (x, y), for up to two seconds; the last screenshot.
    TestImage PresentUntil(unsigned long id, UINT split, UINT width, UINT height, int x, int y, unsigned expected)
    {
        D3DRECT left = {0, 0, (LONG)split, (LONG)height}, right = {(LONG)split, 0, (LONG)width, (LONG)height};
        TestImage shot;
        for (int i = 0; i < 50; ++i) {
            // A program's message pump, which tells SDL what the display did.
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            m_device->Clear(1, &left, D3DCLEAR_TARGET, 0xFF000000 | k_red, 1.0f, 0);
            m_device->Clear(1, &right, D3DCLEAR_TARGET, 0xFF000000 | k_blue, 1.0f, 0);
            EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
            shot = XServer::Screenshot(id);
            if (shot.width > x && shot.height > y && RgbAt(shot, x, y) == expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        XServer::Keep(shot, "window");
        return shot;
    }

    // Moves the pointer on the display; what GetCursorPos reports once it
    // says (x, y) or after a second.
    static POINT PointerAt(int x, int y, POINT expected)
    {
        EXPECT_EQ(XServer::Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}), 0);
        POINT p = {-1, -1};
        for (int i = 0; i < 50; ++i) {
            EXPECT_TRUE(GetCursorPos(&p));
            if (p.x == expected.x && p.y == expected.y) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return p;
    }

    XServer           m_server;
    HWND              m_window = nullptr;
    IDirect3D8*       m_d3d    = nullptr;
    IDirect3DDevice8* m_device = nullptr;
};

void ExpectPoint(POINT p, LONG x, LONG y)
{
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
}

struct Sample {
    int      x, y;
    unsigned colour;
};

// The shot is width x height and shows each sample's colour.
void ExpectColours(const TestImage& shot, int width, int height, std::initializer_list<Sample> samples)
{
    ASSERT_EQ(shot.width, width);
    ASSERT_EQ(shot.height, height);
    for (const Sample& s : samples) EXPECT_EQ(RgbAt(shot, s.x, s.y), s.colour) << s.x << ", " << s.y;
}

} // namespace

// Under a window manager the client area sits where it placed it; the outer
// rectangle adds the classic frame the window's size was given with. A back
// buffer of half the client area's size is stretched over all of it.
TEST_F(WindowInX, WindowedReportsTheScreenAndStretchesItsBackBuffer)
{
    StartServer(1024, 768, true);
    unsigned long id = MakeWindow("WINDOWED", WS_OVERLAPPEDWINDOW, 100, 50, 808, 627);
    ASSERT_NE(id, 0u);
    XWindowInfo info;
    for (int i = 0; i < 100 && !(info = XServer::Info(id)).viewable; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(info.viewable);
    ASSERT_EQ(info.width, 800);
    ASSERT_EQ(info.height, 600);

    POINT origin = {0, 0};
    ASSERT_TRUE(ClientToScreen(m_window, &origin));
    ExpectPoint(origin, info.x, info.y);
    POINT inside = {10, 20};
    ASSERT_TRUE(ClientToScreen(m_window, &inside));
    ExpectPoint(inside, info.x + 10, info.y + 20);
    RECT rect = {};
    ASSERT_TRUE(GetWindowRect(m_window, &rect));
    EXPECT_EQ(rect.left, info.x - GetSystemMetrics(SM_CXSIZEFRAME));
    EXPECT_EQ(rect.top, info.y - GetSystemMetrics(SM_CYSIZEFRAME) - GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(rect.right - rect.left, 808);
    EXPECT_EQ(rect.bottom - rect.top, 627);
    ExpectPoint(PointerAt(300, 400, {300, 400}), 300, 400);
    ExpectPoint(PointerAt(5, 5, {5, 5}), 5, 5);   // off the window

    MakeDevice(true, 400, 300);
    TestImage shot = PresentUntil(id, 200, 400, 300, 100, 300, k_red);
    // The split at back-buffer column 200 lands at client column 400.
    ExpectColours(shot, 800, 600,
                  {{5, 5, k_red}, {390, 300, k_red}, {410, 300, k_blue}, {795, 595, k_blue}, {5, 595, k_red}});
}

// A window resized under its device keeps the back buffer's size; Present
// stretches it over the new client area.
TEST_F(WindowInX, WindowResizedUnderItsDeviceIsStretched)
{
    StartServer(1024, 768, false);
    unsigned long id = MakeWindow("RESIZED", WS_OVERLAPPEDWINDOW, 0, 0, 808, 627);
    ASSERT_NE(id, 0u);
    MakeDevice(true, 0, 0);
    PresentUntil(id, 400, 800, 600, 410, 300, k_blue);
    ASSERT_EQ(XServer::Run({"xdotool", "windowsize", std::to_string(id), "400", "300"}), 0);
    TestImage shot = PresentUntil(id, 400, 800, 600, 210, 150, k_blue);
    ExpectColours(shot, 400, 300, {{190, 150, k_red}, {210, 150, k_blue}, {2, 297, k_red}, {397, 2, k_blue}});
}

// A full-screen 800 x 600 device on a 1280 x 720 display without that mode:
// the window covers the display, the back buffer is scaled to 960 x 720 with
// black bars beside it, and the window layer reports positions in 800 x 600.
TEST_F(WindowInX, FullScreenScaledKeepsTheAspectAndReportsTheMode)
{
    StartServer(1280, 720, false);
    unsigned long id = MakeWindow("SCALED", WS_POPUP, 240, 60, 800, 600);
    ASSERT_NE(id, 0u);
    MakeDevice(false, 800, 600);
    TestImage shot = PresentUntil(id, 400, 800, 600, 640 + 60, 360, k_blue);
    XWindowInfo info = XServer::Info(id);
    EXPECT_TRUE(info.viewable);
    EXPECT_EQ(info.x, 0);
    EXPECT_EQ(info.y, 0);
    EXPECT_EQ(info.width, 1280);
    EXPECT_EQ(info.height, 720);
    ExpectColours(shot, 1280, 720,
                  {{100, 360, 0}, {1200, 360, 0}, {165, 5, k_red}, {630, 360, k_red}, {650, 360, k_blue},
                   {1115, 715, k_blue}});

    RECT rect = {};
    ASSERT_TRUE(GetWindowRect(m_window, &rect));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 800);
    EXPECT_EQ(rect.bottom, 600);
    POINT origin = {0, 0};
    ASSERT_TRUE(ClientToScreen(m_window, &origin));
    ExpectPoint(origin, 0, 0);
    ExpectPoint(PointerAt(640, 360, {400, 300}), 400, 300);
    ExpectPoint(PointerAt(160, 0, {0, 0}), 0, 0);
    ExpectPoint(PointerAt(1279, 719, {799, 599}), 799, 599);
    ExpectPoint(PointerAt(10, 72, {0, 60}), 0, 60);   // over a bar: held at the mode's edge
}

// Where the display has the back buffer's mode the window takes it whole and
// positions are the display's own.
TEST_F(WindowInX, FullScreenInTheDisplaysMode)
{
    StartServer(800, 600, false);
    unsigned long id = MakeWindow("EXACT", WS_POPUP, 0, 0, 800, 600);
    ASSERT_NE(id, 0u);
    MakeDevice(false, 800, 600);
    TestImage shot = PresentUntil(id, 400, 800, 600, 450, 300, k_blue);
    XWindowInfo info = XServer::Info(id);
    EXPECT_TRUE(info.viewable);
    EXPECT_EQ(info.width, 800);
    EXPECT_EQ(info.height, 600);
    ExpectColours(shot, 800, 600, {{0, 0, k_red}, {399, 599, k_red}, {400, 0, k_blue}, {799, 599, k_blue}});
    ExpectPoint(PointerAt(123, 456, {123, 456}), 123, 456);
}
