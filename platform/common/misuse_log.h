// How every stand-in family reports misuse: one line on the standard error
// stream (the debugger output of the real platform) with the family, the
// method, a short reason and the error code the call answers with. Each
// family keeps a thin name of its own over these (D3D8Misuse, DsLog, ...).
#pragma once

#include <objbase.h>

#include <stdarg.h>

// Writes "<family>: <method>: <reason> (hr 0x........)" and returns result.
HRESULT LogMisuse(const char* family, const char* method, HRESULT result, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
HRESULT LogMisuseV(const char* family, const char* method, HRESULT result, const char* format, va_list args)
    __attribute__((format(printf, 4, 0)));

// Writes "<family>: <message>", for what has no method or error code: bad
// input a loader refuses, or what the stand-in does not emulate.
void LogNoteV(const char* family, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
