// The real program on the demo content, headless: started in a copy of the
// working folder, ended from outside, its exit code and debug.txt checked.
#include "test_folder.h"

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Copies the demo content into the test's folder and starts the program there.
// soundDrivers is OpenAL Soft's driver list: "null" is a silent device,
// "none" names no driver, as on a machine without a sound card.
pid_t StartGame(const std::vector<std::string>& args, const char* soundDrivers = "null")
{
    const char* gameDir = getenv("VORLANE_GAME_DIR");
    if (!gameDir) return -1;
    std::filesystem::copy(std::string(gameDir) + "/resource", "resource",
                          std::filesystem::copy_options::recursive);
    std::string program = std::string(gameDir) + "/vorlane";
    std::vector<char*> argv;
    argv.push_back(&program[0]);
    std::vector<std::string> words(args);
    for (std::string& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", soundDrivers, 1);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

// Waits up to the given time for the program to end; its wait status, or -1.
int WaitFor(pid_t pid, std::chrono::seconds limit)
{
    auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// Waits up to the given time for debug.txt to hold the line; false when the
// program ended or the time ran out first.
bool WaitForLogLine(pid_t pid, const std::string& line, std::chrono::seconds limit)
{
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (ReadFile("debug.txt").find(line) != std::string::npos) return true;
        if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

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
        EXPECT_TRUE(StartsWith(log, "Vorlane Engine: Initializing...\n")) << log;
        EXPECT_NE(log.find("Vorlane Engine: Initializing Complete\n"), std::string::npos) << log;
        EXPECT_NE(log.find("\ndisplay format: D3DFMT_X8R8G8B8\n"), std::string::npos) << log;
        EXPECT_NE(log.find("\ntexture format: D3DFMT_A8R8G8B8\n"), std::string::npos) << log;
        EXPECT_TRUE(EndsWith(log, "Vorlane Engine: Shutdown...\nVorlane Engine: Shutdown Complete\n")) << log;
        // Without a sound device the sound player reports itself in its place
        // of the start-up and the game runs on; with one, nothing starts badly.
        size_t soundError = log.find("Message: Error initializing sound manager.\n");
        if (std::string(c.soundDrivers) == "none") {
            EXPECT_LT(soundError, log.find("Vorlane Engine: Initializing Complete\n")) << log;
        } else {
            EXPECT_EQ(log.find("Vorlane Engine: Error"), std::string::npos) << log;
        }
        std::filesystem::remove_all("resource");
        std::filesystem::remove("debug.txt");   // the next run's wait must see its own log
    }
}
