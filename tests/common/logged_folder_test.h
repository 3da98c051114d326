// A fresh temporary working folder with the engine's debug log writing
// "debug.txt" in it, for tests of engine code that reports through the log.
#pragma once

#include "test_folder.h"

#include "dbg_win.h"

#include <string>

class LoggedFolderTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        m_debug.Init(DEBUG_OUTPUT_FILE);
    }
    void TearDown() override
    {
        m_debug.Shutdown();
        TempFolderTest::TearDown();
    }

    std::string Log() const { return ReadFile("debug.txt"); }
    // How many times the text stands in the log.
    int Occurrences(const std::string& text) const
    {
        const std::string log = Log();
        int               n   = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }

    cWinDebug m_debug;
};
