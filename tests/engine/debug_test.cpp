// The debug log: debug.txt emptied at start-up, messages appended as data,
// cut at 511 characters, and the engine's error banner.
#include "test_folder.h"

#include "dbg_win.h"

#include <string>

using DebugLogTest = TempFolderTest;

TEST_F(DebugLogTest, EachRunStartsAnEmptyLog)
{
    {
        // The first log lives in its own scope, so it is destroyed before the second one opens the
        // same file. The empty read further down then shows that Init drops what the earlier run
        // wrote.
        cWinDebug log;
        log.Init(DEBUG_OUTPUT_FILE);
        log.Printf("first run %d\n", 1);
    }
    cWinDebug log;
    log.Init(DEBUG_OUTPUT_FILE);
    EXPECT_EQ(ReadFile("debug.txt"), "");
    log.Printf("second run\n");
    log.Printf("%s=%d;", "a", 2);
    EXPECT_EQ(ReadFile("debug.txt"), "second run\na=2;");
}

TEST_F(DebugLogTest, MessagesAreDataAndCutAt511Characters)
{
    cWinDebug log;
    log.Init(DEBUG_OUTPUT_FILE);
    log.Printf("%s", "100% %s %n%x");   // an argument is never read as a format
    EXPECT_EQ(ReadFile("debug.txt"), "100% %s %n%x");

    // Calling Init again on the same object empties the file, so each part of this test reads back
    // only its own message.
    log.Init(DEBUG_OUTPUT_FILE);
    std::string long600(600, 'x');
    log.Printf("%s", long600.c_str());
    EXPECT_EQ(ReadFile("debug.txt"), std::string(511, 'x'));
    EXPECT_EQ(std::string(log.GetLastMessage()), std::string(511, 'x'));

    // A message nearly ten times the limit must leave the same 511 characters as one of 600.
    log.Init(DEBUG_OUTPUT_FILE);
    std::string long5000(5000, 'y');
    log.Printf("%s", long5000.c_str());
    EXPECT_EQ(ReadFile("debug.txt"), std::string(511, 'y'));
}

TEST_F(DebugLogTest, WithoutTheFileFlagNothingIsWritten)
{
    cWinDebug log;
    log.Init(0);
    log.Printf("dropped\n");
    // PrintfFlags brings its own flag, so this message reaches the file although Init was given 0.
    log.PrintfFlags(DEBUG_OUTPUT_FILE, "kept %d\n", 3);
    EXPECT_EQ(ReadFile("debug.txt"), "kept 3\n");
}

TEST_F(DebugLogTest, CheckResultReportsOnlyNegativeResults)
{
    cWinDebug log;
    log.Init(DEBUG_OUTPUT_FILE);
    // CheckResult hands its last argument back unchanged. 0 and 5 pass without a line, while -7 is
    // logged with the 42 in brackets.
    EXPECT_EQ(log.CheckResult("CreateDevice", 42, 0, 0), 0);
    EXPECT_EQ(log.CheckResult("CreateDevice", 42, 0, 5), 5);
    EXPECT_EQ(ReadFile("debug.txt"), "");
    EXPECT_EQ(log.CheckResult("CreateDevice", 42, 0, -7), -7);
    EXPECT_EQ(ReadFile("debug.txt"), "CreateDevice [42] - FAILED. Result: -7\n");
}

TEST_F(DebugLogTest, ErrorBannerHasTheEngineForm)
{
    ErrorBanner("cLost::Nowhere()", "No log, no output.", "code\\engine\\x", 1);   // no log yet: nothing
    cWinDebug log;
    log.Init(DEBUG_OUTPUT_FILE);
    // The banner function is given no log object, yet its text must land in the file of the log
    // created just above.
    ErrorBanner("cDXRenderer::StartScene()", "Error on beginning scene.", "Code\\Engine\\r_maindx", 120);
    EXPECT_EQ(ReadFile("debug.txt"),
              "============================\n"
              "      Vorlane Engine: Error\n"
              "      Function: cDXRenderer::StartScene()\n"
              "      Message: Error on beginning scene.\n"
              "      File: Code\\Engine\\r_maindx\n"
              "      Line: 120\n"
              "============================\n");
}
