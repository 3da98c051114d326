// The whole game as the program runs it, headless: the demo content copied
// into a fresh working folder, the main window on SDL's offscreen driver, the
// engine started, a value-initialised interface at full volumes and high
// detail, and then the game's own set-up; the game's own shut-down
// afterwards. The log is the program's "debug.txt".
#pragma once

#include "test_folder.h"

#include "g_game.h"

#include <string>

class GameTest : public TempFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The folder with the demo content, the window and the engine: what the
    // program has before its first step.
    void StartEngine();

    static std::string Log() { return ReadFile("debug.txt"); }
    // Where text first stands in the log after the given position; npos when not.
    static size_t LogFind(const std::string& text, size_t from = 0) { return Log().find(text, from); }
};
