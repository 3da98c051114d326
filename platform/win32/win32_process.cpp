// KERNEL32's memory access to the own process. A range is checked against the
// process's mappings first, so an address that is not mapped, or lacks the
// access, fails the call instead of faulting. A write into pages without write
// access (read-only interface tables, a locked texture level) opens them for
// the copy and gives them their protection back.
#include <windows.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

const HANDLE k_currentProcess = (HANDLE)(intptr_t)-1;

struct Mapping {
    uintptr_t start;
    uintptr_t end;
    int       prot;   // PROT_READ | PROT_WRITE | PROT_EXEC
};

std::string ReadMaps()
{
    std::string text;
    int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char chunk[4096];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof(chunk))) > 0) text.append(chunk, (size_t)n);
    close(fd);
    return text;
}

// The mappings that hold [address, address + size), in address order, each
// with at least the access asked; false when a byte is unmapped or lacks it.
bool Covering(uintptr_t address, SIZE_T size, int access, std::vector<Mapping>& out)
{
    out.clear();
    if (size == 0 || address + size < address) return false;
    const uintptr_t end = address + size;
    uintptr_t next = address;   // first byte not yet covered
    std::string maps = ReadMaps();
    for (size_t line = 0; line < maps.size() && next < end;) {
        size_t eol = maps.find('\n', line);
        if (eol == std::string::npos) eol = maps.size();
        unsigned long start = 0, stop = 0;
        char perms[5] = {};
        if (sscanf(maps.c_str() + line, "%lx-%lx %4s", &start, &stop, perms) == 3 && start <= next && next < stop) {
            int prot = (perms[0] == 'r' ? PROT_READ : 0) | (perms[1] == 'w' ? PROT_WRITE : 0) |
                       (perms[2] == 'x' ? PROT_EXEC : 0);
            if ((prot & access) != access) return false;
            out.push_back({(uintptr_t)start, (uintptr_t)stop, prot});
            next = stop;
        }
        line = eol + 1;
    }
    return next >= end;
}

// A byte copy that sees memory as the hardware does: the sanitizer's view of
// C++ objects does not apply to another "process"'s bytes. Ranges may overlap.
__attribute__((no_sanitize("address"))) void CopyBytes(void* to, const void* from, SIZE_T size)
{
    volatile unsigned char*       d = (volatile unsigned char*)to;
    const volatile unsigned char* s = (const volatile unsigned char*)from;
    if (d < s) {
        for (SIZE_T i = 0; i < size; ++i) d[i] = s[i];
    } else {
        for (SIZE_T i = size; i > 0; --i) d[i - 1] = s[i - 1];
    }
}

struct OpenedPages {
    void*  start;
    size_t length;
    int    prot;   // to give back
};

void RestorePages(const std::vector<OpenedPages>& opened)
{
    for (const OpenedPages& p : opened) mprotect(p.start, p.length, p.prot);
}

// Adds write access to the pages of [address, address + size) that lack it.
bool OpenPages(uintptr_t address, SIZE_T size, const std::vector<Mapping>& mappings,
               std::vector<OpenedPages>& opened)
{
    const uintptr_t page  = (uintptr_t)sysconf(_SC_PAGESIZE);
    const uintptr_t first = address / page * page;
    const uintptr_t last  = (address + size + page - 1) / page * page;
    for (const Mapping& m : mappings) {
        if (m.prot & PROT_WRITE) continue;
        uintptr_t start = m.start > first ? m.start : first;
        uintptr_t end   = m.end < last ? m.end : last;
        if (mprotect((void*)start, end - start, m.prot | PROT_WRITE) != 0) return false;
        opened.push_back({(void*)start, end - start, m.prot});
    }
    return true;
}

// One copy within the own process. Both ranges are checked first; target
// pages that lack write access are opened for the copy and then restored.
BOOL Copy(HANDLE process, void* target, int targetAccess, const void* source, SIZE_T size, SIZE_T* done)
{
    if (done) *done = 0;
    if (process != k_currentProcess) return FALSE;
    if (size == 0) return TRUE;
    std::vector<Mapping> targetMaps, sourceMaps;
    if (!Covering((uintptr_t)target, size, targetAccess, targetMaps) ||
        !Covering((uintptr_t)source, size, PROT_READ, sourceMaps))
        return FALSE;
    std::vector<OpenedPages> opened;
    bool ok = OpenPages((uintptr_t)target, size, targetMaps, opened);
    if (ok) CopyBytes(target, source, size);
    RestorePages(opened);
    if (ok && done) *done = size;
    return ok;
}

} // namespace

extern "C" {

HANDLE WINAPI GetCurrentProcess(void)
{
    return k_currentProcess;
}

// The caller's buffer must be writable as it is.
BOOL WINAPI ReadProcessMemory(HANDLE process, LPCVOID baseAddress, LPVOID buffer, SIZE_T size, SIZE_T* bytesRead)
{
    return Copy(process, buffer, PROT_READ | PROT_WRITE, baseAddress, size, bytesRead);
}

// Any accessible page is written, read-only ones too.
BOOL WINAPI WriteProcessMemory(HANDLE process, LPVOID baseAddress, LPCVOID buffer, SIZE_T size, SIZE_T* bytesWritten)
{
    return Copy(process, baseAddress, PROT_READ, buffer, size, bytesWritten);
}

} // extern "C"
