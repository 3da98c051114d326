// The real program in a real X window: its own Xvfb (and window manager), the
// window checked with xwininfo and a screenshot, closed as a player closes it.
#include "test_folder.h"
#include "x_server.h"

#include "game_process.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <thread>

namespace {

enum class Close { Terminate, HangUp, WindowManager, AltF4 };

struct XRun {
    const char*              name;
    std::vector<std::string> args;
    int                      screenW, screenH;
    bool                     windowManager;
    Close                    close;
    int                      x, y, width, height;   // where the window must show; x -1: centred
};

const char k_title[] = "TARNHOLLOW";

// Waits for the game's window to show at its place and size; what xwininfo
// said last.
XWindowInfo WaitForWindow(unsigned long window, const XRun& run)
{
    XWindowInfo info;
    for (int i = 0; i < 250; ++i) {
        info = XServer::Info(window);
        bool placed = run.x < 0 || (info.x == run.x && info.y == run.y);
        if (info.viewable && placed && info.width == run.width && info.height == run.height) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return info;
}

// The pixels of the frame the game presents that are not its picture: the
// black of a back buffer never drawn and the white of the root window. The
// frame is the first logo, which covers it and has neither; the 4:3 frame
// stands centred in the window, between black bars on a wide screen.
int NotTheFrame(const TestImage& shot)
{
    const int width = std::min(shot.width, shot.height * 4 / 3), height = std::min(shot.height, shot.width * 3 / 4);
    const int left = (shot.width - width) / 2, top = (shot.height - height) / 2;
    int wrong = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            const unsigned rgb = RgbAt(shot, x, y);
            wrong += rgb == 0x000000 || rgb == 0xFFFFFF;
        }
    return wrong;
}

// Every pixel of the window shows the frame within two seconds (a window
// just mapped or resized shows the white root until the next present).
void ExpectPresentedFrame(unsigned long window, int width, int height)
{
    TestImage shot;
    for (int i = 0; i < 50; ++i) {
        shot = XServer::Screenshot(window);
        if (shot.width == width && shot.height == height && NotTheFrame(shot) == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    XServer::Keep(shot, "window");
    XServer::Keep(XServer::Screenshot(), "screen");
    ASSERT_EQ(shot.width, width);
    ASSERT_EQ(shot.height, height);
    EXPECT_EQ(NotTheFrame(shot), 0) << "pixels that are not the game's frame";
}

void CloseGame(pid_t pid, Close close)
{
    switch (close) {
    case Close::Terminate: kill(pid, SIGTERM); break;
    case Close::HangUp: kill(pid, SIGHUP); break;
    case Close::WindowManager: EXPECT_EQ(XServer::Run({"wmctrl", "-c", k_title}), 0); break;
    case Close::AltF4: EXPECT_EQ(XServer::Run({"xdotool", "key", "alt+F4"}), 0); break;
    }
}

// Starts the game on the running server, waits for its window, closes it as
// the run says and checks the clean end.
void RunAndClose(const XRun& run, bool screenshot)
{
    pid_t pid = StartGame(run.args, "null", "x11");
    ASSERT_GT(pid, 0) << "VORLANE_GAME_DIR must name the built working folder";
    bool started = WaitForLogLine(pid, "Vorlane Engine: Initializing Complete\n", std::chrono::seconds(20));
    unsigned long window = started ? XServer::FindWindow(k_title) : 0;
    if (!started || !window) {
        kill(pid, SIGKILL);
        WaitFor(pid, std::chrono::seconds(5));
        FAIL() << (started ? "no window named TARNHOLLOW" : "the game did not start") << "\n" << ReadFile("debug.txt");
    }
    XWindowInfo info = WaitForWindow(window, run);
    EXPECT_TRUE(info.viewable) << "the window is not mapped";
    EXPECT_EQ(info.width, run.width);
    EXPECT_EQ(info.height, run.height);
    if (run.x >= 0) {
        EXPECT_EQ(info.x, run.x);
        EXPECT_EQ(info.y, run.y);
    }
    if (screenshot) ExpectPresentedFrame(window, run.width, run.height);

    const size_t beforeClose = ReadFile("debug.txt").size();
    CloseGame(pid, run.close);
    int status = WaitFor(pid, std::chrono::seconds(20));
    ASSERT_NE(status, -1) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string log = ReadFile("debug.txt");
    EXPECT_EQ(CheckCleanLog(log), "") << log;
    // The keyboard and the mouse acquired: no banner before the close. The
    // close may take the focus first, and the front end reads the devices at
    // every step: their re-acquire may then fail, as it is reported.
    EXPECT_EQ(log.substr(0, beforeClose).find("Vorlane Engine: Error"), std::string::npos) << log;
}

void PrintTo(const XRun& run, std::ostream* out)
{
    *out << run.name;
}

class GameInX : public TempFolderTest, public ::testing::WithParamInterface<XRun> {};

const XRun k_runs[] = {
    {"WindowedClosedByTheWindowManager", {"-window"}, 1024, 768, true, Close::WindowManager, -1, -1, 800, 600},
    {"WindowedWithoutWindowManagerTerminated", {"-window"}, 1024, 768, false, Close::Terminate, -1, -1, 800, 600},
    {"FullScreenInTheDisplaysModeHungUp", {}, 800, 600, false, Close::HangUp, 0, 0, 800, 600},
    {"FullScreenInTheDisplaysModeAltF4", {}, 800, 600, true, Close::AltF4, 0, 0, 800, 600},
    {"FullScreenScaledClosedByTheWindowManager", {}, 1024, 768, true, Close::WindowManager, 0, 0, 1024, 768},
    {"FullScreenScaledWideTerminated", {}, 1280, 720, false, Close::Terminate, 0, 0, 1280, 720},
};

} // namespace

TEST_P(GameInX, ShowsItsFrameAndClosesCleanly)
{
    XServer server;
    std::string error = server.Start(GetParam().screenW, GetParam().screenH, GetParam().windowManager);
    ASSERT_EQ(error, "");
    RunAndClose(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Runs, GameInX, ::testing::ValuesIn(k_runs),
                         [](const ::testing::TestParamInfo<XRun>& info) { return std::string(info.param.name); });

// One close in five once died of an X error on a window already gone: close
// through the window manager, by Alt+F4 and by signal, again and again.
using GameInXCloses = TempFolderTest;

TEST_F(GameInXCloses, CleanlyEveryTime)
{
    XServer server;
    ASSERT_EQ(server.Start(1024, 768, true), "");
    const XRun closes[] = {
        {"windowed", {"-window"}, 1024, 768, true, Close::WindowManager, -1, -1, 800, 600},
        {"full screen", {}, 1024, 768, true, Close::AltF4, 0, 0, 1024, 768},
        {"full screen", {}, 1024, 768, true, Close::WindowManager, 0, 0, 1024, 768},
        {"windowed", {"-window"}, 1024, 768, true, Close::Terminate, -1, -1, 800, 600},
    };
    for (int round = 0; round < 3; ++round) {
        for (const XRun& run : closes) {
            SCOPED_TRACE(std::string(run.name) + ", round " + std::to_string(round));
            RunAndClose(run, false);
            if (HasFatalFailure()) return;
        }
    }
}
