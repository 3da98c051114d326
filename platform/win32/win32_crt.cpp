// The parts of the Windows C run time whose behaviour the game depends on:
// the command-line globals, the 15-bit rand sequence and fopen's acceptance
// of Windows file names. rand, srand and fopen are bound here by the linker's
// --wrap, so the program's own calls get them and libraries keep libc's.
#include <windows.h>
#include <winfile.h>

#include <stdio.h>

int    __argc = 0;
char** __argv = nullptr;

namespace {
unsigned int g_holdRand = 1;
}

extern "C" {

FILE* __real_fopen(const char* path, const char* mode);

void __wrap_srand(unsigned int seed)
{
    g_holdRand = seed;
}

int __wrap_rand(void)
{
    g_holdRand = g_holdRand * 214013u + 2531011u;
    return (int)((g_holdRand >> 16) & 0x7FFF);
}

FILE* __wrap_fopen(const char* path, const char* mode)
{
    if (!path) return nullptr;
    return __real_fopen(ResolveFileName(path).c_str(), mode);
}

} // extern "C"
