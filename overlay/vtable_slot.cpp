#include "vtable_slot.h"

#include <stdint.h>
#include <stdio.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The protection of the mapping holding `address`, from /proc/self/maps; -1
// when no mapping holds it.
int ProtectionOf(uintptr_t address)
{
    FILE* maps = fopen("/proc/self/maps", "re");
    if (!maps) return -1;
    int found = -1;
    char line[512];
    while (found < 0 && fgets(line, sizeof line, maps)) {
        unsigned long begin, end;
        char perms[5];
        if (sscanf(line, "%lx-%lx %4s", &begin, &end, perms) != 3) continue;
        if (address < begin || address >= end) continue;
        found = (perms[0] == 'r' ? PROT_READ : 0) | (perms[1] == 'w' ? PROT_WRITE : 0) |
                (perms[2] == 'x' ? PROT_EXEC : 0);
    }
    fclose(maps);
    return found;
}

} // namespace

void* WriteVtableSlot(void** slot, void* value)
{
    if (!slot || !value) return nullptr;
    const uintptr_t address = (uintptr_t)slot;
    const int old = ProtectionOf(address);
    if (old < 0 || !(old & PROT_READ)) return nullptr;
    void* previous = *slot;
    if (old & PROT_WRITE) {
        *slot = value;
        return previous;
    }
    const uintptr_t pageSize = (uintptr_t)sysconf(_SC_PAGESIZE);
    // An entry never straddles pages: tables are pointer-aligned.
    void* page = (void*)(address & ~(pageSize - 1));
    if (mprotect(page, pageSize, old | PROT_WRITE) != 0) return nullptr;
    *slot = value;
    mprotect(page, pageSize, old);
    return previous;
}
