// KERNEL32: module names, the working folder, clocks, virtual memory and the
// process exit, over POSIX.
#include <windows.h>

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <map>
#include <mutex>

namespace {

// The handle of the program's own module. Other modules are named by any
// address inside them.
char g_exeModule;

// Held by VirtualAlloc and VirtualFree for their whole run, so the map and the kernel's mappings
// change together.
std::mutex                      g_regionsLock;
// Holds reservations only. Which pages are committed is not recorded here; it shows only in their
// page protection.
std::map<uintptr_t, SIZE_T>     g_regions;   // reserved base -> size

// Rounds up to whole pages: with 4096-byte pages, 1 gives 4096, 4096 stays and 4097 gives 8192.
// Zero stays zero.
SIZE_T PageRound(SIZE_T size)
{
    SIZE_T page = (SIZE_T)sysconf(_SC_PAGESIZE);
    return (size + page - 1) / page * page;
}

int Protection(DWORD protect)
{
    switch (protect) {
    case PAGE_READONLY:  return PROT_READ;
    case PAGE_READWRITE: return PROT_READ | PROT_WRITE;
    default:             return PROT_NONE;
    }
}

// The reservation that holds [address, address + size), or 0.
uintptr_t FindRegion(uintptr_t address, SIZE_T size)
{
    // Reservations never overlap, so only the last one starting at or below address can hold it.
    // The caller must hold g_regionsLock.
    auto it = g_regions.upper_bound(address);
    if (it == g_regions.begin()) return 0;
    --it;
    if (address + size > it->first + it->second) return 0;
    return it->first;
}

} // namespace

extern "C" {

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName)
{
    return moduleName ? nullptr : (HMODULE)&g_exeModule;
}

DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size)
{
    char path[4096];
    // Stays -1 when no name is found, which makes the call return 0.
    ssize_t n = -1;
    if (!module || module == (HMODULE)&g_exeModule) {
        n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    } else {
        Dl_info info;
        if (dladdr(module, &info) && info.dli_fname) {
            n = (ssize_t)strlen(info.dli_fname);
            if (n >= (ssize_t)sizeof(path)) n = sizeof(path) - 1;
            memcpy(path, info.dli_fname, (size_t)n);
        }
    }
    if (n < 0 || size == 0) return 0;
    // As on Windows: a name that does not fit is cut and NUL-terminated.
    DWORD copied = (DWORD)n < size ? (DWORD)n : size - 1;
    memcpy(fileName, path, copied);
    fileName[copied] = '\0';
    return copied;
}

DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buffer)
{
    char path[4096];
    if (!getcwd(path, sizeof(path))) return 0;
    DWORD length = (DWORD)strlen(path);
    // The two results count differently: for "/tmp" a buffer of 5 returns 4, without the NUL,
    // while a buffer of 4 is left untouched and returns 5.
    if (!buffer || length + 1 > size) return length + 1;   // the size needed
    memcpy(buffer, path, length + 1);
    return length;
}

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count)
{
    struct timespec ts;
    if (!count || clock_gettime(CLOCK_MONOTONIC, &ts) != 0) return FALSE;
    // Counts nanoseconds, so QueryPerformanceFrequency must keep reporting 1000000000; change both
    // together.
    count->QuadPart = (LONGLONG)ts.tv_sec * 1000000000LL + ts.tv_nsec;
    return TRUE;
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency) return FALSE;
    frequency->QuadPart = 1000000000LL;
    return TRUE;
}

DWORD WINAPI GetTickCount(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The sum is made in 64 bits and then cut to 32, so the count wraps after about 49.7 days.
    // Unsigned differences stay right across one wrap.
    return (DWORD)((uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u);
}

void WINAPI Sleep(DWORD milliseconds)
{
    struct timespec ts = {(time_t)(milliseconds / 1000), (long)(milliseconds % 1000) * 1000000L};
    // A signal ends nanosleep early and leaves the remaining time in ts, so the loop sleeps only
    // the rest.
    while (nanosleep(&ts, &ts) != 0) {}
}

LPVOID WINAPI VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocationType, DWORD protect)
{
    if (size == 0) return nullptr;
    std::lock_guard<std::mutex> lock(g_regionsLock);
    if (allocationType & MEM_RESERVE) {
        if (address) return nullptr;   // placed reservations are not needed here
        SIZE_T rounded = PageRound(size);
        // Takes address space only: no page can be touched until a commit gives it access.
        void* base = mmap(nullptr, rounded, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (base == MAP_FAILED) return nullptr;
        if ((allocationType & MEM_COMMIT) && mprotect(base, rounded, Protection(protect)) != 0) {
            munmap(base, rounded);
            return nullptr;
        }
        g_regions[(uintptr_t)base] = rounded;
        return base;
    }
    if (allocationType & MEM_COMMIT) {
        SIZE_T page = (SIZE_T)sysconf(_SC_PAGESIZE);
        // Commits every page the range touches. With 4096-byte pages, 0x200 bytes at offset 0x1F00
        // start at 0x1000 and span 0x2000, two pages.
        uintptr_t start = (uintptr_t)address / page * page;
        SIZE_T span = PageRound((uintptr_t)address + size - start);
        if (!address || !FindRegion(start, span)) return nullptr;
        if (mprotect((void*)start, span, Protection(protect)) != 0) return nullptr;
        return address;
    }
    return nullptr;
}

BOOL WINAPI VirtualFree(LPVOID address, SIZE_T size, DWORD freeType)
{
    std::lock_guard<std::mutex> lock(g_regionsLock);
    if (freeType & MEM_RELEASE) {
        auto it = g_regions.find((uintptr_t)address);
        // A release takes the exact base of a reservation and size 0; part of one cannot be
        // released.
        if (size != 0 || it == g_regions.end()) return FALSE;
        munmap(address, it->second);
        g_regions.erase(it);
        return TRUE;
    }
    if (freeType & MEM_DECOMMIT) {
        SIZE_T span = PageRound(size);
        // MAP_FIXED below replaces whatever is mapped there, so the range must first be shown to
        // lie inside one reservation. The region stays in the map, still reserved.
        if (!FindRegion((uintptr_t)address, span)) return FALSE;
        // Fresh zero pages on the next commit, as Windows gives.
        return mmap(address, span, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_NORESERVE, -1, 0)
               != MAP_FAILED;
    }
    return FALSE;
}

void WINAPI ExitProcess(UINT exitCode)
{
    // _exit skips the stdio flush and the exit handlers, so buffered output would be lost without
    // this.
    fflush(nullptr);
    _exit((int)exitCode);
}

void WINAPI OutputDebugStringA(LPCSTR text)
{
    if (text) fputs(text, stderr);
}

} // extern "C"
