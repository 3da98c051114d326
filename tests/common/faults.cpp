#include "faults.h"

#include <signal.h>
#include <stdint.h>
#include <sys/syscall.h>
#include <unistd.h>

// The sanitizers must not report these faults before the guard sees them.
#define FAULT_MAKER __attribute__((noinline, no_sanitize("address", "undefined")))

namespace {

FAULT_MAKER int Recurse(volatile int* depth)
{
    volatile char frame[1024];
    frame[0] = (char)*depth;
    if (++*depth < 0) return 0;   // never: the stack runs out first
    return Recurse(depth) + frame[0];
}

} // namespace

FAULT_MAKER void MakeAccessViolation()
{
    volatile uintptr_t address = 16;   // unmapped on every platform we run on
    *(volatile int*)address = 1;
}

FAULT_MAKER void MakeIntegerDivideByZero()
{
    volatile int dividend = 7;   // both unknown, so the division is really made
    volatile int zero = 0;
    volatile int result = dividend / zero;
    (void)result;
}

FAULT_MAKER void MakeStackOverflow()
{
    volatile int depth = 0;
    Recurse(&depth);
}

void MakeBreakpoint()
{
    raise(SIGTRAP);
}

void MakeIntegerOverflow()
{
    siginfo_t info = {};
    info.si_signo = SIGFPE;
    info.si_code  = FPE_INTOVF;
    syscall(SYS_rt_tgsigqueueinfo, getpid(), gettid(), SIGFPE, &info);
}
