// The structured exception guard over signals: faults are caught on an
// alternate stack (so a stack overflow can be reported), mapped to their
// Windows exception codes and, when the filter takes them, unwound to the
// guard with siglongjmp.
#include <excpt.h>

#include <pthread.h>
#include <setjmp.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

const int k_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};
const int k_signalCount = sizeof(k_signals) / sizeof(k_signals[0]);

// The kernel keeps this much unmapped below a growing stack.
const uintptr_t k_stackGuardGap = 1024 * 1024;

struct Guard {
    sigjmp_buf jump;
    SEH_FILTER filter;
    DWORD      code;
    uintptr_t  stackLow;    // lowest address the guarded thread's stack may reach
    Guard*     outer;
};

thread_local Guard* t_guard = nullptr;

bool IsStackOverflow(const Guard* g, uintptr_t address)
{
    if (!g->stackLow) return false;
    uintptr_t low = g->stackLow > k_stackGuardGap ? g->stackLow - k_stackGuardGap : 0;
    size_t page = (size_t)sysconf(_SC_PAGESIZE);
    return address >= low && address < g->stackLow + 4 * page;
}

DWORD ExceptionCode(const Guard* g, int sig, const siginfo_t* info)
{
    switch (sig) {
    case SIGSEGV:
        return IsStackOverflow(g, (uintptr_t)info->si_addr) ? EXCEPTION_STACK_OVERFLOW
                                                            : EXCEPTION_ACCESS_VIOLATION;
    case SIGBUS:
        return info->si_code == BUS_ADRALN ? EXCEPTION_DATATYPE_MISALIGNMENT : EXCEPTION_IN_PAGE_ERROR;
    case SIGFPE:
        switch (info->si_code) {
        case FPE_INTDIV: return EXCEPTION_INT_DIVIDE_BY_ZERO;
        case FPE_INTOVF: return EXCEPTION_INT_OVERFLOW;
        case FPE_FLTDIV: return EXCEPTION_FLT_DIVIDE_BY_ZERO;
        case FPE_FLTOVF: return EXCEPTION_FLT_OVERFLOW;
        case FPE_FLTUND: return EXCEPTION_FLT_UNDERFLOW;
        case FPE_FLTRES: return EXCEPTION_FLT_INEXACT_RESULT;
        case FPE_FLTSUB: return EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
        default:         return EXCEPTION_FLT_INVALID_OPERATION;
        }
    case SIGILL:
        return (info->si_code == ILL_PRVOPC || info->si_code == ILL_PRVREG) ? EXCEPTION_PRIV_INSTRUCTION
                                                                          : EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGTRAP:
        return info->si_code == TRAP_TRACE ? EXCEPTION_SINGLE_STEP : EXCEPTION_BREAKPOINT;
    default:
        return EXCEPTION_NONCONTINUABLE_EXCEPTION;
    }
}

void OnFault(int sig, siginfo_t* info, void*)
{
    Guard* g = t_guard;
    if (g) {
        DWORD code = ExceptionCode(g, sig, info);
        if (g->filter(code) == EXCEPTION_EXECUTE_HANDLER) {
            g->code = code;
            siglongjmp(g->jump, 1);
        }
    }
    // Not ours: the system's own handling ends the process by this signal,
    // once the handler returns and the signal is unblocked.
    signal(sig, SIG_DFL);
    raise(sig);
}

uintptr_t StackLow()
{
    uintptr_t low = 0;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
    void* base = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attr, &base, &size) == 0) low = (uintptr_t)base;
    pthread_attr_destroy(&attr);
    return low;
}

// One alternate stack per thread, kept for the thread's life.
bool AlternateStackReady()
{
    thread_local void* t_altStack = nullptr;
    if (t_altStack) return true;
    const size_t size = 256 * 1024;
    t_altStack = malloc(size);
    if (!t_altStack) return false;
    stack_t ss = {};
    ss.ss_sp    = t_altStack;
    ss.ss_size  = size;
    ss.ss_flags = 0;
    return sigaltstack(&ss, nullptr) == 0;
}

} // namespace

extern "C" BOOL SehGuardedCall(void (*body)(void*), void* arg, SEH_FILTER filter, DWORD* exceptionCode)
{
    Guard g;
    g.filter = filter;
    g.code   = 0;
    g.outer  = t_guard;
    g.stackLow = StackLow();
    AlternateStackReady();

    struct sigaction previous[k_signalCount];
    struct sigaction sa = {};
    sa.sa_sigaction = OnFault;
    sa.sa_flags     = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int i = 0; i < k_signalCount; ++i) sigaction(k_signals[i], &sa, &previous[i]);

    BOOL returned = TRUE;
    t_guard = &g;
    if (sigsetjmp(g.jump, 1) == 0) {
        body(arg);
    } else {
        returned = FALSE;
        if (exceptionCode) *exceptionCode = g.code;
    }
    t_guard = g.outer;

    for (int i = 0; i < k_signalCount; ++i) sigaction(k_signals[i], &previous[i], nullptr);
    return returned;
}
