// The real program on the demo content, headless: started in a copy of the
// working folder, ended from outside, its exit code and debug.txt checked.
#include "test_folder.h"

#include "game_process.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

using GameRunTest = TempFolderTest;

TEST_F(GameRunTest, RunsUntilTerminatedAndShutsDownCleanly)
{
    struct Case {
        std::vector<std::string> args;
        int sig;
        const char* soundDrivers;
    } cases[] = {
        {{"-window"}, SIGTERM, "null"},
        {{"/WINDOW"}, SIGINT, "null"},
        {{}, SIGTERM, "null"},   // full screen
        {{"-window"}, SIGTERM, "none"},
        {{"-window"}, SIGHUP, "null"},   // the terminal closed
    };
    for (const Case& c : cases) {
        int sig = c.sig;
        pid_t pid = StartGame(c.args, c.soundDrivers);
        ASSERT_GT(pid, 0) << "VORLANE_GAME_DIR must name the built working folder";
        ASSERT_TRUE(WaitForLogLine(pid, "Vorlane Engine: Initializing Complete\n", std::chrono::seconds(20)))
            << ReadFile("debug.txt");
        ASSERT_EQ(kill(pid, sig), 0);
        int status = WaitFor(pid, std::chrono::seconds(20));
        ASSERT_NE(status, -1) << "the program did not end after signal " << sig;
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);

        std::string log = ReadFile("debug.txt");
        EXPECT_EQ(CheckCleanLog(log), "") << log;
        EXPECT_NE(log.find("\ndisplay format: D3DFMT_X8R8G8B8\n"), std::string::npos) << log;
        EXPECT_NE(log.find("\ntexture format: D3DFMT_A8R8G8B8\n"), std::string::npos) << log;
        // Without a sound device the sound player reports itself in its place
        // of the start-up and the game runs on; with one, nothing starts badly.
        size_t soundError = log.find("Message: Error initializing sound manager.\n");
        if (std::string(c.soundDrivers) == "none") {
            EXPECT_LT(soundError, log.find("Vorlane Engine: Initializing Complete\n")) << log;
        } else {
            EXPECT_EQ(log.find("Vorlane Engine: Error"), std::string::npos) << log;
        }
    }
}

// With no display at all SDL runs on its offscreen driver; the player is told
// why no window shows, once, and the game runs and ends as ever.
TEST_F(GameRunTest, SaysSoWhenNoDisplayIsReachable)
{
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    pid_t pid = StartGame({"-window"}, "null", nullptr);
    ASSERT_GT(pid, 0) << "VORLANE_GAME_DIR must name the built working folder";
    ASSERT_TRUE(WaitForLogLine(pid, "Vorlane Engine: Initializing Complete\n", std::chrono::seconds(20)))
        << ReadFile("debug.txt") << ReadFile("stderr.txt");
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = WaitFor(pid, std::chrono::seconds(20));
    ASSERT_TRUE(status != -1 && WIFEXITED(status)) << "the program did not end by itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(CheckCleanLog(ReadFile("debug.txt")), "");
    std::string errors = ReadFile("stderr.txt");
    const std::string line = "win32: no display (DISPLAY or WAYLAND_DISPLAY) reachable: running off screen, "
                             "no window will show\n";
    size_t at = errors.find(line);
    ASSERT_NE(at, std::string::npos) << "SDL chose another driver or said nothing:\n" << errors;
    EXPECT_EQ(errors.find(line, at + 1), std::string::npos) << errors;
}

// The first step opens the front end on its logos after the engine; the
// game's own set-up waits for the splash screen to end.
TEST_F(GameRunTest, OpensTheLogosAfterTheEngineAndStopsBeforeIt)
{
    pid_t pid = StartGame({"-window"}, "null");
    ASSERT_GT(pid, 0) << "VORLANE_GAME_DIR must name the built working folder";
    ASSERT_TRUE(WaitForLogLine(pid, "[-1,1]-[INTERFACE_STATE_LOGOS].\n[EOS]\n", std::chrono::seconds(20)))
        << ReadFile("debug.txt");
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = WaitFor(pid, std::chrono::seconds(20));
    ASSERT_TRUE(status != -1 && WIFEXITED(status)) << "the program did not end by itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::string log = ReadFile("debug.txt");
    EXPECT_EQ(CheckCleanLog(log), "") << log;
    size_t at = 0;
    for (const char* line : {"Vorlane Engine: Initializing Complete\n", "[-1,1]-[INTERFACE_STATE_LOGOS]",
                             "Vorlane Engine: Shutdown...\n"}) {
        const size_t next = log.find(line, at);
        ASSERT_NE(next, std::string::npos) << "missing or out of order: " << line << log;
        at = next + 1;
    }
    EXPECT_EQ(log.find("cGame::InitGame(); [RUN]\n"), std::string::npos) << "not before the splash ends";
}
