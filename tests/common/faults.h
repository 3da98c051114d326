// Faults made on purpose, for the tests of the exception guard.
#pragma once

void MakeAccessViolation();
void MakeIntegerDivideByZero();
void MakeStackOverflow();
void MakeBreakpoint();
// Sends this thread a SIGFPE that says integer overflow, which x86-64 cannot
// raise by itself.
void MakeIntegerOverflow();
