/*
 * Passes printf-style messages to LogNoteV with the d3dx8 label.
 */
#include "d3dx8_log.h"

#include "misuse_log.h"

void D3DXLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogNoteV("d3dx8", format, args);
    va_end(args);
}
