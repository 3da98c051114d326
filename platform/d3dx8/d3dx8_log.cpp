#include "d3dx8_log.h"

#include <stdarg.h>
#include <stdio.h>

void D3DXLog(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    fprintf(stderr, "d3dx8: %s\n", line);
}
