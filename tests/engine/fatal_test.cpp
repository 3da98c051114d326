// A fault inside the guarded main loop: the "Fatal Exception" banner, exit
// code 1, and no shut-down of the game. Each case runs in a child process.
#include "test_folder.h"

#include "dbg_win.h"
#include "faults.h"
#include "sys_win.h"

#include <signal.h>
#include <stdlib.h>

namespace {

cWinDebug* g_log = nullptr;

// Runs a main loop the way the entry point does, with the debug log up.
void RunWithLog(void (*loop)())
{
    g_log = new cWinDebug;
    g_log->Init(DEBUG_OUTPUT_FILE);
    exit(RunGuardedMainLoop(loop));
}

std::string Banner(const char* message)
{
    return std::string("============================\n"
                       "      Vorlane Engine: Error\n"
                       "      Function: Fatal Exception\n"
                       "      Message: ") +
           message + "\n      File: Code\\Engine\\sys_win\n";
}

class FatalExceptionTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "fast");   // the child keeps this working folder
        TempFolderTest::SetUp();
    }
};

} // namespace

TEST_F(FatalExceptionTest, FaultsAreReportedAndExitWithOne)
{
    struct Case {
        void (*loop)();
        const char* message;
    } cases[] = {
        {MakeAccessViolation, "Access Violation."},
        {MakeIntegerDivideByZero, "Integer Divide By Zero."},
        {MakeStackOverflow, "Stack Overflow."},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(RunWithLog(c.loop), ::testing::ExitedWithCode(1), "") << c.message;
        std::string log = ReadFile("debug.txt");
        EXPECT_EQ(log.rfind(Banner(c.message), 0), 0u) << log;
        EXPECT_EQ(log.find("Shutdown"), std::string::npos);
    }
}

TEST_F(FatalExceptionTest, IntegerOverflowIsLeftToTheSystem)
{
    EXPECT_EXIT(RunWithLog(MakeIntegerOverflow), ::testing::KilledBySignal(SIGFPE), "");
    EXPECT_EQ(ReadFile("debug.txt"), "");
}
