// How the DirectInput stand-in reports misuse (misuse_log.h).
#pragma once

#include <dinput.h>

// Writes "dinput8: <method>: <message> (hr 0x........)" to stderr and returns
// result, the API's own answer to the misuse.
HRESULT DiMisuse(const char* method, HRESULT result, const char* format, ...) __attribute__((format(printf, 3, 4)));
