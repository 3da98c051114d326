#include "misuse_log.h"

#include <stdio.h>

namespace {

// One line per call, cut to a size no message comes near.
const size_t k_lineSize = 512;

} // namespace

HRESULT LogMisuse(const char* family, const char* method, HRESULT result, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogMisuseV(family, method, result, format, args);
    va_end(args);
    return result;
}

HRESULT LogMisuseV(const char* family, const char* method, HRESULT result, const char* format, va_list args)
{
    char reason[k_lineSize];
    vsnprintf(reason, sizeof(reason), format, args);
    fprintf(stderr, "%s: %s: %s (hr 0x%08x)\n", family, method, reason, (unsigned)result);
    return result;
}

void LogNoteV(const char* family, const char* format, va_list args)
{
    char message[k_lineSize];
    vsnprintf(message, sizeof(message), format, args);
    fprintf(stderr, "%s: %s\n", family, message);
}
