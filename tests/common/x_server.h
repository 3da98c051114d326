// A private X server for one test: Xvfb on a free display number (tests run
// in parallel), optionally openbox as its window manager, both ended by their
// process ids when the test is done, pass or fail. Children of the test and
// the test's own SDL see it through DISPLAY (SDL_VIDEODRIVER becomes x11).
// Tools run on it: xdotool, xwininfo, xwd (screenshots), wmctrl.
#pragma once

#include "image_files.h"

#include <sys/types.h>

#include <string>
#include <vector>

// What xwininfo says of a window.
struct XWindowInfo {
    bool found    = false;
    bool viewable = false;   // "Map State: IsViewable"
    int  x = 0, y = 0;       // absolute upper-left
    int  width = 0, height = 0;
};

class XServer {
public:
    XServer() = default;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    // Starts Xvfb with one screen of width x height (white root, so an
    // unpainted area shows) and, when asked, the window manager; an empty
    // string on success, else what went wrong.
    std::string Start(int width, int height, bool windowManager);

    // Runs a command on the server, waits for it; its exit status (-1 when it
    // could not run or was killed) and, when asked, its standard output.
    static int Run(const std::vector<std::string>& argv, std::string* out = nullptr);

    // The id of the first window whose name is title, waiting up to 10 s; 0 for none.
    static unsigned long FindWindow(const std::string& title);
    static XWindowInfo   Info(unsigned long window);
    // What the screen shows (window 0: all of it), read back through xwd;
    // an empty image when it cannot be read.
    static TestImage Screenshot(unsigned long window = 0);
    // Keeps a screenshot as a BMP beside the test output, named after the
    // running test and what.
    static void Keep(const TestImage& image, const std::string& what);

private:
    void Stop();

    pid_t m_server = -1;
    pid_t m_windowManager = -1;
};

// The pixel's colour as 0xRRGGBB.
unsigned RgbAt(const TestImage& image, int x, int y);
