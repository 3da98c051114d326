// The overlay end to end, headless: programs started through the launcher
// with the overlay's library and the demo's overlay data. The text demo
// draws through the game's real text path; its frames are kept beside the
// test output.
#include "overlay_run.h"

#include "game_process.h"
#include "test_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

namespace {

// The band of rows of a string drawn at y (a fraction of the screen).
const int k_bandHalf = 14;
int       Row(float y) { return (int)(y * 600); }

class OverlayRun : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        const std::string missing = MakeOverlayGame(true);
        ASSERT_EQ(missing, "") << "build the KDKernel_dx8 and content targets first";
    }

    // The frames of one string drawn plain and with the overlay, both kept.
    void BothFrames(const std::string& text, float y, TestImage& plain, TestImage& overlay)
    {
        ASSERT_EQ(RunTextDemo({{text, y}}, "plain.bmp", false), 0) << ReadFile("stderr.txt");
        ASSERT_EQ(RunTextDemo({{text, y}}, "overlay.bmp", true), 0) << ReadFile("stderr.txt");
        plain   = ReadFrame("plain.bmp");
        overlay = ReadFrame("overlay.bmp");
        ASSERT_EQ(overlay.width, 800);
        KeepFrame(plain, "plain");
        KeepFrame(overlay, "overlay");
    }

    // Waits until a copy of the overlay holds the folder's lock.
    bool LockHeld(pid_t holder)
    {
        for (int i = 0; i < 1000; ++i) {
            const int fd = open("overlay/KDDX8Hook.lock", O_RDWR);
            if (fd >= 0) {
                const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
                close(fd);
                if (held) return true;
            }
            if (waitpid(holder, nullptr, WNOHANG) == holder) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
};

} // namespace

TEST_F(OverlayRun, ADictionaryStringShowsTranslated)
{
    const auto entry = FirstTranslatedKey(ReadFile("overlay/KDCStringDict.res"));
    ASSERT_FALSE(entry.first.empty()) << "the demo dictionary has no plain key with a Chinese translation";
    TestImage plain, overlay;
    BothFrames(entry.first, 0.3f, plain, overlay);
    const InkSpan game = InkIn(plain, Row(0.3f) - k_bandHalf, Row(0.3f) + k_bandHalf);
    const InkSpan ours = InkIn(overlay, Row(0.3f) - k_bandHalf, Row(0.3f) + k_bandHalf);
    // The translation's double-byte glyphs are 20 pixels each, where the
    // game's are 12 apart; it starts where the game's string did.
    const int translated = (int)entry.second.size() * 10;
    EXPECT_NEAR(ours.Width(), translated, 8) << entry.first;
    EXPECT_NEAR(ours.left, game.left, 8);
    EXPECT_GT(std::abs(game.Width() - ours.Width()), 10) << "the frame shows the game's own string";
}

TEST_F(OverlayRun, AStringNoDictionaryHasShowsInTheOverlaysFont)
{
    const std::string text = "Zx7 Qv3 Jk9 Wp2";
    ASSERT_EQ(ReadFile("overlay/KDCStringDict.res").find("kvdzt_ENG:" + text), std::string::npos);
    TestImage plain, overlay;
    BothFrames(text, 0.5f, plain, overlay);
    const InkSpan game = InkIn(plain, Row(0.5f) - k_bandHalf, Row(0.5f) + k_bandHalf);
    const InkSpan ours = InkIn(overlay, Row(0.5f) - k_bandHalf, Row(0.5f) + k_bandHalf);
    // Half-width glyphs 10 pixels apart against the game's 12.
    EXPECT_NEAR(ours.Width(), (int)text.size() * 10, 12);
    EXPECT_NEAR(game.Width(), (int)text.size() * 12, 14);
    EXPECT_NEAR(ours.left, game.left, 8);
}

// The demo's replacement list swaps the cursor picture for a gold one.
TEST_F(OverlayRun, TheReplacedInterfaceImageShowsItsReplacement)
{
    const std::vector<std::string> image = {"--image", "resource\\ui\\i_cursor.tga", "0.5", "0.5"};
    int gold[2] = {}, ink[2] = {};
    for (int overlay = 0; overlay < 2; ++overlay) {
        const std::string name = overlay ? "overlay.bmp" : "plain.bmp";
        ASSERT_EQ(RunTextDemo({}, name, overlay, image), 0) << ReadFile("stderr.txt");
        const TestImage frame = ReadFrame(name);
        ASSERT_EQ(frame.width, 800);
        KeepFrame(frame, overlay ? "overlay" : "plain");
        for (int y = 260; y < 340; ++y)
            for (int x = 360; x < 440; ++x) {
                const uint8_t* p = frame.At(x, y);
                gold[overlay] += p[0] > 240 && p[1] > 180 && p[1] < 220 && p[2] < 60;
                ink[overlay] += p[0] + p[1] + p[2] > 60;
            }
    }
    EXPECT_GT(ink[0], 20) << "the cursor is not drawn";
    EXPECT_EQ(gold[0], 0);
    EXPECT_GT(gold[1], ink[0] / 4) << "the replacement does not show";
}

TEST_F(OverlayRun, ASecondCopyRefusesToStart)
{
    const pid_t first =
        StartProgram(TEXT_DEMO_PATH, {"first.bmp", "--frames", "100000"}, true, "offscreen", "first.txt");
    ASSERT_GT(first, 0);
    ASSERT_TRUE(LockHeld(first)) << ReadFile("first.txt");
    const pid_t second = StartProgram(TEXT_DEMO_PATH, {"second.bmp"}, true);
    const int   status = WaitFor(second, std::chrono::seconds(30));
    kill(first, SIGKILL);   // the demo leaves SIGTERM to SDL, which only queues a quit
    WaitFor(first, std::chrono::seconds(30));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    const std::string err = ReadFile("stderr.txt");
    EXPECT_NE(err.find("内存映射 KDDX8Hook 已存在！"), std::string::npos) << err;
    EXPECT_NE(err.find("初始化 KHDX8Hook 核心 时错误！"), std::string::npos) << err;
    EXPECT_FALSE(FileExists("second.bmp"));
}

// The files the overlay cannot go without end the program with its message
// and a failing exit code; the dictionaries it can.
TEST_F(OverlayRun, WithoutItsFilesTheProgramReportsAndExitsNonZero)
{
    struct Case {
        const char* removed;   // in overlay/; "*" for every data file
        const char* message;   // on the standard error stream; null when it runs
    };
    const Case cases[] = {
        {"*", "发生一个严重错误，当前进程将被退出！"},
        {"KDKernel_dx8.sp", "发生一个严重错误，当前进程将被退出！"},
        {"黑体 标准 20x20(16).tga", "字符串显示类：g_KDCDX8StringShow_HeiTi_b20 初始化错误！"},
        {"KDCStringDict.res", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        ASSERT_EQ(MakeOverlayGame(std::string(c.removed) != "*"), "");
        if (std::string(c.removed) != "*") {
            ASSERT_TRUE(std::filesystem::remove(std::string("overlay/") + c.removed));
        }
        // The game itself too where the overlay cannot start.
        std::vector<std::pair<std::string, std::vector<std::string>>> programs = {{TEXT_DEMO_PATH, {"frame.bmp"}}};
        if (c.message) programs.push_back({std::string(getenv("VORLANE_GAME_DIR")) + "/vorlane", {"-window"}});
        for (const auto& program : programs) {
            SCOPED_TRACE(program.first);
            const pid_t pid    = StartProgram(program.first, program.second, true);
            const int   status = WaitFor(pid, std::chrono::seconds(60));
            ASSERT_TRUE(WIFEXITED(status));
            const std::string err = ReadFile("stderr.txt");
            if (c.message) {
                EXPECT_NE(WEXITSTATUS(status), 0);
                EXPECT_NE(err.find(c.message), std::string::npos) << err;
                EXPECT_NE(err.find("KD_Try_Error.log"), std::string::npos) << err;
            } else {
                EXPECT_EQ(WEXITSTATUS(status), 0) << err;
            }
        }
    }
}

TEST_F(OverlayRun, TheGameStartsAndStopsCleanlyWithTheOverlay)
{
    const pid_t pid = StartProgram(std::string(getenv("VORLANE_GAME_DIR")) + "/vorlane", {"-window"}, true);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForLogLine(pid, "Vorlane Engine: Initializing Complete\n", std::chrono::seconds(30)))
        << ReadFile("stderr.txt") << ReadFile("debug.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    const int status = WaitFor(pid, std::chrono::seconds(30));
    ASSERT_TRUE(WIFEXITED(status)) << ReadFile("stderr.txt");
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile("stderr.txt");
    EXPECT_EQ(CheckCleanLog(ReadFile("debug.txt")), "") << ReadFile("debug.txt");
    EXPECT_EQ(ReadFile("overlay/KD_Try_Error.log"), "") << "the overlay reported faults";
}
