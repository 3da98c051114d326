// The platform object: program entry, the main window, the one-message pump,
// the quit path and the last-resort report of faults that escape the game.
#pragma once

#include "vorlane.h"

#include <windows.h>

class cSystem : public cSingleton<cSystem> {
public:
    virtual ~cSystem();
    virtual void Init(HINSTANCE instance) = 0;
    virtual void Reserved() {}
    // Game shut-down, cursor shown, process exit with code 0.
    virtual void Quit() = 0;
    // Takes and dispatches at most one window message; never waits. The quit
    // message ends the process through the game's shut-down.
    virtual void PumpMessages() = 0;
    // Registers the window class and creates the window; whether one exists.
    virtual bool CreateMainWindow(int showCommand, int width, int height, bool fullscreen) = 0;
    virtual HINSTANCE GetInstance() = 0;
    virtual HWND GetWindow() = 0;

    // Index (from 1) of the first argument equal to word in any case; 0 when none.
    int FindArg(const char* word);
    // Index of the first "-word" or "/word" (any case) that valueCount values
    // can follow; 0 when none.
    int FindSwitch(const char* word, int valueCount);
    // The argument at index, or null past the end.
    const char* GetArg(int index);
    void SetArgs(int argc, char** argv);
    void SetWorkingDir(const char* folder);
    bool IsFullscreen() const { return m_fullscreen; }

protected:
    int    m_argc       = 0;
    char** m_argv       = nullptr;
    bool   m_fullscreen = false;
    int    m_width      = 800;
    int    m_height     = 600;
    char   m_workingDir[128] = {};
};

class cWinSystem : public cSystem {
public:
    void Init(HINSTANCE instance) override;
    void Quit() override;
    void PumpMessages() override;
    bool CreateMainWindow(int showCommand, int width, int height, bool fullscreen) override;
    HINSTANCE GetInstance() override { return m_instance; }
    HWND GetWindow() override { return m_window; }

private:
    HINSTANCE m_instance = nullptr;
    HWND      m_window   = nullptr;
};

// What the game does with a typed character (WM_CHAR); null drops them.
typedef void (*cCharHandler)(char c);
void SetCharHandler(cCharHandler handler);

// Defined beside the program's one platform object, so whatever asks for the
// platform object links it in.
cSystem* System();

// Runs the main loop under the structured exception guard. A fault the filter
// takes is reported with the "Fatal Exception" banner (when the debug log
// exists) and a quit message is posted; the result is 1, the program's exit
// code, and the game's shut-down does not run.
int RunGuardedMainLoop(void (*mainLoop)());
