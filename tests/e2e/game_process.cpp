/*
 * Runs a program as a child process on a fresh copy of the demo content and follows it by polling.
 * A start replaces the resource folder, drops the old log and spawns the child with its drivers
 * set through environment variables. The caller keeps the pid, waits for a log line, ends the
 * child and collects its wait status before judging the finished log. Relative paths tie both
 * processes to one working folder.
 */
#include "game_process.h"

#include "test_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <thread>

extern char** environ;

namespace {

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& s, const std::string& suffix)
{
    // The size test comes first: for a shorter s the unsigned subtraction would wrap and compare
    // would throw.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

pid_t StartGame(const std::vector<std::string>& args, const char* soundDrivers, const char* videoDriver)
{
    const char* gameDir = getenv("VORLANE_GAME_DIR");
    if (!gameDir) return -1;
    return StartProgram(std::string(gameDir) + "/vorlane", args, soundDrivers, videoDriver);
}

pid_t StartProgram(const std::string& path, const std::vector<std::string>& args, const char* soundDrivers,
                   const char* videoDriver)
{
    return CopyDemoContent() ? StartInFolder(path, args, soundDrivers, videoDriver) : -1;
}

bool CopyDemoContent()
{
    const char* gameDir = getenv("VORLANE_GAME_DIR");
    if (!gameDir) return false;
    // The old folder goes first, as a copy without an overwrite option throws on a file that
    // exists. An absent folder is no error.
    std::filesystem::remove_all("resource");
    std::filesystem::remove("debug.txt");   // a wait for a log line must see this run's
    std::filesystem::copy(std::string(gameDir) + "/resource", "resource",
                          std::filesystem::copy_options::recursive);
    return true;
}

pid_t StartInFolder(const std::string& path, const std::vector<std::string>& args, const char* soundDrivers,
                    const char* videoDriver)
{
    std::string program = path;
    std::vector<char*> argv;
    argv.push_back(&program[0]);
    // argv needs writable char pointers, so it points into these local copies; words must not grow
    // once they are taken.
    std::vector<std::string> words(args);
    for (std::string& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    // Changes the test's own environment, which the child gets through environ. The value outlasts
    // this call, so a null driver must clear an earlier one.
    if (videoDriver) setenv("SDL_VIDEODRIVER", videoDriver, 1);
    else unsetenv("SDL_VIDEODRIVER");
    setenv("ALSOFT_DRIVERS", soundDrivers, 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    int   failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

int WaitFor(pid_t pid, std::chrono::seconds limit)
{
    auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    // Blocks until the killed child is reaped, so no zombie stays.
    waitpid(pid, &status, 0);
    return -1;
}

bool WaitForLogLine(pid_t pid, const std::string& line, std::chrono::seconds limit)
{
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (ReadFile("debug.txt").find(line) != std::string::npos) return true;
        // Reaps an ended child and drops its status; on a time-out the child runs on.
        if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string CheckCleanLog(const std::string& log)
{
    if (!StartsWith(log, "Vorlane Engine: Initializing...\n")) return "no start line";
    if (log.find("Vorlane Engine: Initializing Complete\n") == std::string::npos) return "the start never ended";
    if (!EndsWith(log, "Vorlane Engine: Shutdown...\nVorlane Engine: Shutdown Complete\n")) return "no clean shut-down";
    return "";
}
