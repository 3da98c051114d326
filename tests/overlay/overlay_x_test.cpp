// The overlay in a real X window (its own Xvfb with openbox): the text demo's
// dictionary string on screen in Chinese, and the message boxes a second
// copy shows before it ends. Screenshots are kept beside the test output.
#include "overlay_run.h"

#include "game_process.h"
#include "test_folder.h"
#include "x_server.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <thread>

namespace {

class OverlayInX : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_EQ(MakeOverlayGame(true), "") << "build the KDKernel_dx8 and content targets first";
        ASSERT_EQ(m_server.Start(1024, 768, true), "");
    }
    XServer m_server;
};

// The ink of a row band of a screenshot of the demo's window.
InkSpan ShotInk(unsigned long window, int row, TestImage& shot)
{
    for (int i = 0; i < 50; ++i) {
        shot = XServer::Screenshot(window);
        // Until its first present the window shows the white root.
        if (shot.width == 800 && RgbAt(shot, 0, 0) == 0 && InkIn(shot, row - 14, row + 14).Width() > 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    return InkIn(shot, row - 14, row + 14);
}

// SDL names its message boxes with a WM_NAME of type UTF-8, which xdotool's
// search does not match: the id from xwininfo's tree, waiting up to 10 s.
unsigned long FindBox(const std::string& title)
{
    for (int i = 0; i < 500; ++i) {
        std::string tree;
        XServer::Run({"xwininfo", "-root", "-tree"}, &tree);
        const size_t at = tree.find(" \"" + title + "\":");
        if (at != std::string::npos) return strtoul(tree.c_str() + tree.rfind("0x", at), nullptr, 16);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

} // namespace

TEST_F(OverlayInX, TheWindowShowsTheTranslation)
{
    const auto entry = FirstTranslatedKey(ReadFile("overlay/KDCStringDict.res"));
    ASSERT_FALSE(entry.first.empty());
    InkSpan spans[2];
    for (int overlay = 0; overlay < 2; ++overlay) {
        const pid_t pid = StartProgram(TEXT_DEMO_PATH, {"frame.bmp", "--frames", "100000", "--text", entry.first,
                                                        "0.1", "0.3"},
                                       overlay, "x11");
        ASSERT_GT(pid, 0);
        const unsigned long window = XServer::FindWindow("overlay_text");
        ASSERT_NE(window, 0u) << ReadFile("stderr.txt");
        TestImage shot;
        spans[overlay] = ShotInk(window, 180, shot);
        XServer::Keep(shot, overlay ? "overlay" : "plain");
        kill(pid, SIGKILL);   // the demo leaves SIGTERM to SDL, which only queues a quit
        WaitFor(pid, std::chrono::seconds(20));
    }
    EXPECT_NEAR(spans[1].Width(), (int)entry.second.size() * 10, 8);
    EXPECT_GT(std::abs(spans[0].Width() - spans[1].Width()), 10);
}

// Each box is closed with Return, as a person would; then the copy ends with
// a failing exit code.
TEST_F(OverlayInX, ASecondCopyShowsItsMessagesAndEnds)
{
    const pid_t first =
        StartProgram(TEXT_DEMO_PATH, {"first.bmp", "--frames", "100000"}, true, "x11", "first.txt");
    ASSERT_GT(first, 0);
    ASSERT_NE(XServer::FindWindow("overlay_text"), 0u) << ReadFile("first.txt");
    const pid_t second = StartProgram(TEXT_DEMO_PATH, {"second.bmp"}, true, "x11");
    for (const char* caption : {"KDDX8Hook", "KDKernel_dx8"}) {
        const unsigned long box = FindBox(caption);
        EXPECT_NE(box, 0u) << caption << ": " << ReadFile("stderr.txt");
        if (!box) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        XServer::Keep(XServer::Screenshot(box), caption);
        EXPECT_EQ(XServer::Run({"xdotool", "windowactivate", "--sync", std::to_string(box)}), 0);
        EXPECT_EQ(XServer::Run({"xdotool", "key", "Return"}), 0);
    }
    const int status = WaitFor(second, std::chrono::seconds(20));
    kill(first, SIGKILL);
    WaitFor(first, std::chrono::seconds(20));
    ASSERT_TRUE(WIFEXITED(status)) << "the second copy did not end";
    EXPECT_NE(WEXITSTATUS(status), 0);
}
