// The real program's front end driven as a player drives it: its own Xvfb and
// window manager, the game windowed on a copy of the demo content, xdotool's
// pointer, button and keys at places given as fractions of the 800 x 600
// screen, waits on the interface's state lines in debug.txt, and screenshots
// compared with the demo pictures the screens draw.
#pragma once

#include "test_folder.h"
#include "x_server.h"

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A picture of the demo content (a name below resource\ui) at its centre, as
// the screens place it: fractions of the 800 x 600 screen.
struct Place {
    std::string picture;
    float       x, y;
};

class FrontEndInX : public TempFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the demo content, lets prepare add files to the working folder,
    // starts the game windowed on the sound driver and waits for its window.
    ::testing::AssertionResult Start(const std::function<void()>& prepare = {}, const char* soundDrivers = "null");
    // Waits for the interface to enter the state ("OPTIONS" for
    // INTERFACE_STATE_OPTIONS) after the last line waited for.
    ::testing::AssertionResult Reach(const std::string& state, int seconds = 30);
    // Waits for debug.txt to hold the text after the last line waited for.
    ::testing::AssertionResult WaitForLog(const std::string& text, int seconds = 30);
    // Waits for the program to end by itself; its exit code, -1 when it was
    // killed or ended by a signal.
    int WaitForExit(int seconds = 30);

    void PointAt(float x, float y);
    // A press and a release of the left button with the pointer there, each
    // held for a few steps.
    void Click(float x, float y);
    // The pointer on the button until its highlight shows, then a click.
    ::testing::AssertionResult ClickButton(const Place& highlight);
    // A key pressed until the line shows in debug.txt.
    ::testing::AssertionResult PressKeyUntil(const std::string& key, const std::string& line);
    // The left button alone, for drags.
    void Press();
    void Release();

    // The window now, kept beside the test output under the name.
    TestImage Shot(const std::string& what);
    // The share of the picture's pixels that the shot shows as the picture
    // has them, placed as the surface manager places it (0 when none can be
    // compared). With unlike, only the pixels where that picture, placed as it
    // is, differs count: what tells the two apart.
    double Shows(const TestImage& shot, const Place& place, const Place* unlike = nullptr);
    // Takes shots until one shows the picture in at least the share; the shot
    // is kept under the name.
    ::testing::AssertionResult WaitUntilShown(const std::string& what, const Place& place, double share = 0.8,
                                              const Place* unlike = nullptr, int seconds = 20);

    // When the engine's start was seen to end: the sound device opened before.
    std::chrono::steady_clock::time_point StartedAt() const { return m_startedAt; }
    // The shot the last wait for a picture ended on.
    const TestImage& LastShot() const { return m_lastShot; }

    // The demo picture (a name below resource\ui, any case, '\' separated).
    const TestImage& Picture(const std::string& name);
    // What the log holds from the last line waited for on, for messages.
    std::string LogTail() const;

private:
    bool Running();

    pid_t                            m_pid = -1;
    XServer                          m_server;
    unsigned long                    m_window = 0;
    int                              m_originX = 0, m_originY = 0;
    int                              m_pointerX = 0, m_pointerY = 0;   // client pixels
    int                              m_status = -1;                    // wait status once ended
    size_t                           m_logAt = 0;
    std::map<std::string, TestImage> m_pictures;
    TestImage                        m_lastShot;
    std::chrono::steady_clock::time_point m_startedAt;
};
