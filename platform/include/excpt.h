// Structured exception handling. The compiler here has no __try/__except, so
// the guard is a call: the body runs under it and a fault inside the body is
// handed to the filter with its Windows exception code.
#pragma once

#include <windows.h>

#define EXCEPTION_EXECUTE_HANDLER 1
#define EXCEPTION_CONTINUE_SEARCH 0

#define EXCEPTION_ACCESS_VIOLATION         0xC0000005u
#define EXCEPTION_IN_PAGE_ERROR            0xC0000006u
#define EXCEPTION_INVALID_DISPOSITION      0xC0000026u
#define EXCEPTION_NONCONTINUABLE_EXCEPTION 0xC0000025u
#define EXCEPTION_ILLEGAL_INSTRUCTION      0xC000001Du
#define EXCEPTION_ARRAY_BOUNDS_EXCEEDED    0xC000008Cu
#define EXCEPTION_FLT_DENORMAL_OPERAND     0xC000008Du
#define EXCEPTION_FLT_DIVIDE_BY_ZERO       0xC000008Eu
#define EXCEPTION_FLT_INEXACT_RESULT       0xC000008Fu
#define EXCEPTION_FLT_INVALID_OPERATION    0xC0000090u
#define EXCEPTION_FLT_OVERFLOW             0xC0000091u
#define EXCEPTION_FLT_STACK_CHECK          0xC0000092u
#define EXCEPTION_FLT_UNDERFLOW            0xC0000093u
#define EXCEPTION_INT_DIVIDE_BY_ZERO       0xC0000094u
#define EXCEPTION_INT_OVERFLOW             0xC0000095u
#define EXCEPTION_PRIV_INSTRUCTION         0xC0000096u
#define EXCEPTION_STACK_OVERFLOW           0xC00000FDu
#define EXCEPTION_DATATYPE_MISALIGNMENT    0x80000002u
#define EXCEPTION_BREAKPOINT               0x80000003u
#define EXCEPTION_SINGLE_STEP              0x80000004u

typedef LONG (*SEH_FILTER)(DWORD exceptionCode);

#ifdef __cplusplus
extern "C" {
#endif

// Runs body(arg) under the guard. Returns TRUE when the body returned.
// When a fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP) reaches the guard,
// filter answers for its code: EXCEPTION_EXECUTE_HANDLER unwinds to here and
// the result is FALSE with the code in *exceptionCode; EXCEPTION_CONTINUE_SEARCH
// leaves the fault to the system, which ends the process by the signal.
BOOL SehGuardedCall(void (*body)(void*), void* arg, SEH_FILTER filter, DWORD* exceptionCode);

#ifdef __cplusplus
}
#endif
