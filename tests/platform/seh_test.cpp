// The structured exception guard: faults become Windows exception codes.
#include <gtest/gtest.h>

#include <excpt.h>

#include "faults.h"

#include <signal.h>
#include <unistd.h>

namespace {

// Accepts the fault, so the guarded call gives up the body, returns false and hands the exception
// code to the caller.
LONG TakeAll(DWORD)
{
    return EXCEPTION_EXECUTE_HANDLER;
}

// Declines the fault. The guard then has no handler to run, and the process ends by the fault's
// own signal.
LONG TakeNone(DWORD)
{
    return EXCEPTION_CONTINUE_SEARCH;
}

void AccessViolation(void*) { MakeAccessViolation(); }
void DivideByZero(void*) { MakeIntegerDivideByZero(); }
void StackOverflow(void*) { MakeStackOverflow(); }
void Breakpoint(void*) { MakeBreakpoint(); }
void IntegerOverflow(void*) { MakeIntegerOverflow(); }

void Returns(void* flag)
{
    *(bool*)flag = true;
}

} // namespace

TEST(SehGuard, ABodyThatReturnsIsNotAnException)
{
    bool ran = false;
    // A marker, not a real code: it must still be there afterwards, since a body that returns
    // normally leaves the code unwritten.
    DWORD code = 0xDEAD;
    EXPECT_TRUE(SehGuardedCall(Returns, &ran, TakeAll, &code));
    EXPECT_TRUE(ran);
    EXPECT_EQ(code, 0xDEADu);
}

TEST(SehGuard, FaultsCarryTheirWindowsCodes)
{
    struct Case {
        void (*body)(void*);
        DWORD code;
    } cases[] = {
        {AccessViolation, EXCEPTION_ACCESS_VIOLATION},
        {DivideByZero, EXCEPTION_INT_DIVIDE_BY_ZERO},
        {Breakpoint, EXCEPTION_BREAKPOINT},
        {AccessViolation, EXCEPTION_ACCESS_VIOLATION},   // the guard works again after a fault
    };
    for (const Case& c : cases) {
        DWORD code = 0;
        EXPECT_FALSE(SehGuardedCall(c.body, nullptr, TakeAll, &code));
        EXPECT_EQ(code, c.code);
    }
}

TEST(SehGuard, StackOverflowIsRecognised)
{
    // Runs in a child process, so a guard that fails here cannot take the other tests down. The
    // exit status is 0 only when the call returned false and the code matched.
    EXPECT_EXIT(
        {
            DWORD code = 0;
            bool returned = SehGuardedCall(StackOverflow, nullptr, TakeAll, &code);
            _exit(!returned && code == EXCEPTION_STACK_OVERFLOW ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(SehGuard, AFaultTheFilterDeclinesEndsTheProcessByItsSignal)
{
    // Each death needs its own child, as the first would end the process. The code pointer may be
    // null here.
    EXPECT_EXIT(SehGuardedCall(IntegerOverflow, nullptr, TakeNone, nullptr), ::testing::KilledBySignal(SIGFPE), "");
    EXPECT_EXIT(SehGuardedCall(AccessViolation, nullptr, TakeNone, nullptr), ::testing::KilledBySignal(SIGSEGV), "");
}
