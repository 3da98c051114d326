/*
 * Passes printf-style messages to the shared misuse log under the tag "d3d8".
 */
#include "d3d8_log.h"

#include "misuse_log.h"

HRESULT D3D8Misuse(const char* method, HRESULT result, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogMisuseV("d3d8", method, result, format, args);
    // The va_list must be ended here, before returning, in the function that started it.
    va_end(args);
    return result;
}

void D3D8Note(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogNoteV("d3d8", format, args);
    va_end(args);
}
