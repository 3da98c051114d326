#include "mem_win.h"

#include "dbg_win.h"

#include <limits.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <unordered_set>

namespace {

const char     k_sourceFile[] = "code\\engine\\mem_win";
const uint32_t k_liveGuard    = 0x2B3D1234;
const uint32_t k_freedGuard   = 0xD4C2EDCB;

// The header keeps the caller's bytes 16-byte aligned; the guard word is its
// last 4 bytes, right in front of them.
struct cBlockHeader {
    uint8_t  unused[12];
    uint32_t guard;
};
static_assert(sizeof(cBlockHeader) == 16, "guarded block header");
static_assert(alignof(max_align_t) >= 16, "the heap's blocks are 16-byte aligned");

// Pointers are judged by the registry, never by reading memory in front of
// them: a foreign pointer may have nothing readable there. An address stays in
// the freed set until the heap hands it out again.
std::unordered_set<void*>& LiveBlocks()
{
    static std::unordered_set<void*> blocks;
    return blocks;
}

std::unordered_set<void*>& FreedBlocks()
{
    static std::unordered_set<void*> blocks;
    return blocks;
}

void ReportOutOfMemory(int bytes, int line)
{
    char message[64];
    snprintf(message, sizeof(message), "Out of memory on %d bytes.", bytes);
    ErrorBanner("SafeMalloc", message, k_sourceFile, line);
}

cBlockHeader* HeaderOf(void* block)
{
    return static_cast<cBlockHeader*>(block) - 1;
}

} // namespace

void* SafeMalloc(int size)
{
    long long total = (long long)size + (long long)sizeof(cBlockHeader);
    if (size < 0 || total > INT_MAX) {
        ReportOutOfMemory(size, __LINE__);
        return nullptr;
    }
    auto* header = static_cast<cBlockHeader*>(malloc((size_t)total));
    if (!header) {
        ReportOutOfMemory((int)total, __LINE__);
        return nullptr;
    }
    header->guard = k_liveGuard;
    void* block = header + 1;
    FreedBlocks().erase(block);
    LiveBlocks().insert(block);
    return block;
}

void SafeFree(void** pointer)
{
    if (!pointer || !*pointer) {
        ErrorBanner("SafeFree", "Attempted to free null pointer.", k_sourceFile, __LINE__);
        return;
    }
    void* block = *pointer;
    if (!LiveBlocks().erase(block)) {
        const char* message = FreedBlocks().count(block) ? "Attempted to free pointer twice."
                                                         : "Attempted to free non-SafeMalloc pointer.";
        ErrorBanner("SafeFree", message, k_sourceFile, __LINE__);
        return;
    }
    cBlockHeader* header = HeaderOf(block);
    header->guard = k_freedGuard;
    free(header);
    FreedBlocks().insert(block);
    *pointer = nullptr;
}
