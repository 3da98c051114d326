/*
 * Runs Xvfb as a child process, learns its display number through a pipe and points DISPLAY at it,
 * so Start must succeed before the tools or the test's own SDL can reach the server. Spawn
 * launches programs and End reaps the two long-lived ones, while Run waits for its command and
 * collects the output through a temporary file. The window queries and screenshots go through Run
 * and parse what a command line tool prints; DecodeXwd turns a screen dump into RGBA pixels.
 */
#include "x_server.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// posix_spawnp takes writable char pointers ended by a null, so the words are copied into locals
// that outlive the call. The program is looked up in PATH; -1 means nothing was started.
pid_t Spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions)
{
    std::vector<std::string> words(args);
    std::vector<char*>       argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

// Ends a child by its id: politely, then for certain.
void End(pid_t& pid)
{
    // An id of 0 or -1 must not reach kill, where it would address a whole process group or every
    // process that may be signalled. It also makes a second End of the same child do nothing.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // 100 tries 20 ms apart give the child about 2 s to leave, and waitpid reaps it so that no
    // zombie stays.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// Reads a big-endian number without a bounds check: the caller makes sure that four bytes are
// there.
uint32_t Card32(const std::string& bytes, size_t at)
{
    const unsigned char* b = (const unsigned char*)bytes.data() + at;
    return (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3];
}

// An XWD file of a 24-bit ZPixmap as Xvfb gives: red, green and blue bytes
// in pixels of three or four bytes (a screen that shows a 32-bit GL window
// among others comes as "24 bits a pixel" in rows of four-byte pixels).
TestImage DecodeXwd(const std::string& xwd)
{
    TestImage image;
    // The size is tested first because the header fields read here and below reach up to byte 80.
    if (xwd.size() < 100 || Card32(xwd, 4) != 7 || Card32(xwd, 8) != 2 || Card32(xwd, 12) != 24) return image;
    uint32_t header = Card32(xwd, 0), width = Card32(xwd, 16), height = Card32(xwd, 20);
    bool     msbFirst = Card32(xwd, 28) != 0;
    uint32_t pitch = Card32(xwd, 48), colours = Card32(xwd, 76);
    // The pixels follow the header, whose length the file itself gives, and a colour table of 12
    // bytes an entry.
    size_t   pixels = (size_t)header + (size_t)colours * 12;
    // 3200 bytes for 800 pixels give 4; a padded row of 2404 bytes for 801 pixels still gives 3. A
    // width of 0 gives 0, which is refused below.
    uint32_t step   = width ? pitch / width : 0;
    if ((step != 3 && step != 4) || xwd.size() < pixels + (size_t)pitch * height) return image;
    image.width  = (int)width;
    image.height = (int)height;
    image.rgba.resize((size_t)width * height * 4);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = (const unsigned char*)xwd.data() + pixels + (size_t)y * pitch + x * step;
            uint32_t v = 0;
            // Both byte orders end in the same number: 40 80 2C 00 gives 0x2C8040, and so does 00
            // 2C 80 40 when msbFirst is set.
            for (uint32_t b = 0; b < step; ++b) v |= (uint32_t)p[msbFirst ? step - 1 - b : b] << (8 * b);
            uint8_t* out = &image.rgba[((size_t)y * width + x) * 4];
            out[0] = (uint8_t)(v >> 16);
            out[1] = (uint8_t)(v >> 8);
            out[2] = (uint8_t)v;
            out[3] = 255;
        }
    }
    return image;
}

// Takes the first occurrence of label, and atoi skips the blanks after it. A missing label gives
// 0, the same as a real 0.
int Field(const std::string& text, const std::string& label)
{
    size_t at = text.find(label);
    return at == std::string::npos ? 0 : atoi(text.c_str() + at + label.size());
}

} // namespace

XServer::~XServer()
{
    Stop();
}

void XServer::Stop()
{
    // The window manager goes first, while the server it is connected to still runs.
    End(m_windowManager);
    End(m_server);
}

std::string XServer::Start(int width, int height, bool windowManager)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return "no pipe for Xvfb's display number";
    // Only the write end goes to Xvfb, as its fd 3.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    m_server = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-wr", "-noreset"},
                     &actions);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, an Xvfb that dies early ends the read below at once
    // instead of after the timeout.
    close(fds[1]);
    if (m_server <= 0) {
        close(fds[0]);
        return "Xvfb cannot be started: install it (scripts/setup installs xvfb)";
    }
    std::string number;
    // Xvfb writes the number and a newline; the 10 s apply to each byte waited for.
    struct pollfd wait = {fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        Stop();
        return "Xvfb gave no display number within 10 s";
    }
    // Set in this process, so that SDL here and children spawned later with environ both get it.
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (!windowManager) return "";

    m_windowManager = Spawn({"openbox", "--sm-disable"}, nullptr);
    if (m_windowManager <= 0) {
        Stop();
        return "openbox cannot be started: install it (scripts/setup installs openbox)";
    }
    // wmctrl -m succeeds once a window manager answers; 250 tries 20 ms apart make the 5 s.
    for (int i = 0; i < 250; ++i) {
        if (Run({"wmctrl", "-m"}) == 0) return "";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Stop();
    return "openbox did not take the display within 5 s (wmctrl -m; wmctrl is in scripts/setup)";
}

int XServer::Run(const std::vector<std::string>& argv, std::string* out)
{
    // Process id and clock keep parallel tests and successive calls apart. A file, unlike a pipe,
    // needs no draining while the command runs.
    std::string file = "/tmp/vorlane-x-out-" + std::to_string(getpid()) + "-" +
                       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out ? file.c_str() : "/dev/null", O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = Spawn(argv, &actions);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    bool ran = pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status);
    if (out) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        *out = s.str();
        std::filesystem::remove(file);
    }
    return ran ? WEXITSTATUS(status) : -1;
}

unsigned long XServer::FindWindow(const std::string& title)
{
    for (int i = 0; i < 500; ++i) {
        std::string out;
        // xdotool takes a regular expression; the anchors keep "demo" from matching "demo 2".
        // strtoul stops at the first line's end, so the first id counts.
        if (Run({"xdotool", "search", "--name", "^" + title + "$"}, &out) == 0 && !out.empty())
            return strtoul(out.c_str(), nullptr, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

XWindowInfo XServer::Info(unsigned long window)
{
    XWindowInfo info;
    std::string out;
    if (Run({"xwininfo", "-id", std::to_string(window)}, &out) != 0) return info;
    info.found    = true;
    info.viewable = out.find("Map State: IsViewable") != std::string::npos;
    info.x        = Field(out, "Absolute upper-left X:");
    info.y        = Field(out, "Absolute upper-left Y:");
    info.width    = Field(out, "Width:");
    info.height   = Field(out, "Height:");
    return info;
}

TestImage XServer::Screenshot(unsigned long window)
{
    std::string xwd;
    std::vector<std::string> args = {"xwd", "-silent"};
    if (window) args.insert(args.end(), {"-id", std::to_string(window)});
    else args.push_back("-root");
    if (Run(args, &xwd) != 0) return TestImage();
    return DecodeXwd(xwd);
}

void XServer::Keep(const TestImage& image, const std::string& what)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "screen";
    // A slash would name a subfolder that is not created: "Sizes/Draw.Fits/0" becomes
    // "Sizes-Draw.Fits-0".
    std::replace(name.begin(), name.end(), '/', '-');   // parameterised names
    std::filesystem::create_directories(VORLANE_SCREENSHOT_DIR);
    std::ofstream(std::string(VORLANE_SCREENSHOT_DIR) + "/" + name + "-" + what + ".bmp", std::ios::binary)
        << EncodeBmp(image);
}

unsigned RgbAt(const TestImage& image, int x, int y)
{
    const uint8_t* p = image.At(x, y);
    return (unsigned)p[0] << 16 | (unsigned)p[1] << 8 | p[2];
}
