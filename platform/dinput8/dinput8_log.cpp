/*
 * Forwards the variable arguments to LogMisuseV and returns the given result unchanged.
 */
#include "dinput8_log.h"

#include "misuse_log.h"

HRESULT DiMisuse(const char* method, HRESULT result, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogMisuseV("dinput8", method, result, format, args);
    va_end(args);
    return result;
}
