// How the DirectInput stand-in reports misuse (misuse_log.h).
#pragma once

#include "misuse_log.h"

// DiMisuse(method, result, format, ...) writes "dinput8: <method>: <message>
// (hr 0x........)" to stderr and returns result, the API's own answer.
#define DiMisuse(method, result, ...) LogMisuse("dinput8", method, result, __VA_ARGS__)
