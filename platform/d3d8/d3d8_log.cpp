#include "d3d8_log.h"

#include <stdarg.h>
#include <stdio.h>

namespace {

void Write(const char* method, const char* format, va_list args)
{
    char text[512];
    vsnprintf(text, sizeof(text), format, args);
    if (method) fprintf(stderr, "d3d8: %s: %s\n", method, text);
    else fprintf(stderr, "d3d8: %s\n", text);
}

} // namespace

HRESULT D3D8Misuse(const char* method, HRESULT result, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Write(method, format, args);
    va_end(args);
    return result;
}

void D3D8Note(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Write(nullptr, format, args);
    va_end(args);
}
