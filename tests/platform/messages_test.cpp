// The window and its message queue over SDL's offscreen driver.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace {

// Shared by the tests in this program, so a test clears it after creating its window and before
// the messages it wants to check.
std::vector<UINT> g_seen;

// Records before passing on, so a message sent from within the default handling is listed after
// the one that caused it.
LRESULT CALLBACK RecordingProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    g_seen.push_back(msg);
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// Each caller needs a class name of its own: classes are not unregistered here, and registering a
// name twice fails.
HWND MakeWindow(const char* className)
{
    WNDCLASSEXA wc   = {};
    wc.cbSize        = sizeof(wc);
    wc.lpfnWndProc   = RecordingProc;
    wc.lpszClassName = className;
    if (!RegisterClassExA(&wc)) return nullptr;
    return CreateWindowExA(0, className, "test", WS_OVERLAPPEDWINDOW, 0, 0, 808, 627,
                           nullptr, nullptr, nullptr, nullptr);
}

// Drains the queue, dispatching; returns the messages taken.
std::vector<UINT> Drain()
{
    std::vector<UINT> taken;
    MSG msg;
    // Takes messages for any window. WM_QUIT is noted and ends the loop, even if more could
    // follow.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        taken.push_back(msg.message);
        DispatchMessageA(&msg);
        if (msg.message == WM_QUIT) break;
    }
    return taken;
}

} // namespace

TEST(Messages, ClassesNeedTheirSizeAndAUniqueName)
{
    WNDCLASSEXA wc   = {};
    // One byte short of the real size must be refused, and the refusal must not use up the name:
    // the same name registers once the size is right.
    wc.cbSize        = sizeof(wc) - 1;
    wc.lpfnWndProc   = RecordingProc;
    wc.lpszClassName = "SIZED";
    EXPECT_EQ(RegisterClassExA(&wc), 0);
    wc.cbSize = sizeof(wc);
    EXPECT_NE(RegisterClassExA(&wc), 0);
    // Class names are compared without regard to case, so this one is already taken.
    wc.lpszClassName = "sized";
    EXPECT_EQ(RegisterClassExA(&wc), 0);
    EXPECT_EQ(CreateWindowExA(0, "NO SUCH CLASS", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}

TEST(Messages, PostedMessagesComeInOrderAndQuitComesLast)
{
    HWND hWnd = MakeWindow("ORDER");
    ASSERT_NE(hWnd, nullptr) << "SDL offscreen video is needed (SDL_VIDEODRIVER=offscreen)";
    // Messages from the window's creation are taken out first, so the exact lists below hold only
    // what this test posts.
    Drain();
    g_seen.clear();

    // Posted first on purpose. Quitting is a pending state that is reported once no posted message
    // is left, so it still arrives after the two below.
    PostQuitMessage(3);
    ASSERT_TRUE(PostMessageA(hWnd, WM_SIZE, 0, 0));
    ASSERT_TRUE(PostMessageA(hWnd, WM_CHAR, 'a', 0));

    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_SIZE);   // peeking leaves it queued
    EXPECT_EQ(Drain(), (std::vector<UINT>{WM_SIZE, WM_CHAR, WM_QUIT}));
    EXPECT_EQ(g_seen, (std::vector<UINT>{WM_SIZE, WM_CHAR}));   // WM_QUIT is not dispatched
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    DestroyWindow(hWnd);
}

TEST(Messages, CloseDestroysTheWindowThroughTheDefaultProcedure)
{
    HWND hWnd = MakeWindow("CLOSING");
    ASSERT_NE(hWnd, nullptr) << "SDL offscreen video is needed (SDL_VIDEODRIVER=offscreen)";
    EXPECT_TRUE(IsWindow(hWnd));
    Drain();
    g_seen.clear();

    PostMessageA(hWnd, WM_CLOSE, 0, 0);
    Drain();
    // The default handling of WM_CLOSE destroys the window, which sends WM_DESTROY straight to the
    // procedure and not through the queue.
    EXPECT_EQ(g_seen, (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(hWnd));
    // The old handle must be refused from now on, both for posting and for a second destroy.
    EXPECT_FALSE(PostMessageA(hWnd, WM_SIZE, 0, 0));
    EXPECT_FALSE(DestroyWindow(hWnd));
}

TEST(Messages, QuitCarriesItsExitCode)
{
    PostQuitMessage(7);
    MSG msg;
    // No window is needed, since quitting belongs to the thread. Taking the message also ends the
    // pending state, so the second peek finds nothing.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(Messages, ShowCursorCountsLikeWindows)
{
    // The call answers the new count, which outlives a test, so later answers are compared with
    // this one. If it is 1, they are 0, -1 and 0.
    int start = ShowCursor(TRUE);
    EXPECT_EQ(ShowCursor(FALSE), start - 1);
    EXPECT_EQ(ShowCursor(FALSE), start - 2);
    EXPECT_EQ(ShowCursor(TRUE), start - 1);
    ShowCursor(TRUE);
}

TEST(Messages, FrameMetricsAndScreenSize)
{
    EXPECT_GT(GetSystemMetrics(SM_CXSIZEFRAME), 0);
    EXPECT_GT(GetSystemMetrics(SM_CYCAPTION), 0);
    // The screen size comes from the video driver, so it needs one that starts.
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0) << "SDL offscreen video is needed";
    EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
}
