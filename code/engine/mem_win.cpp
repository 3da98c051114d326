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
// them: a foreign pointer may have nothing readable there.
std::unordered_set<void*>& LiveBlocks()
{
    static std::unordered_set<void*> blocks;
    return blocks;
}

// The addresses of the last SAFE_HEAP_RECENT_FREES frees, in a ring that the
// newest overwrites the oldest in, so the record stays bounded however long
// the program runs and takes no memory of its own. An address may stand in it
// more than once (freed, handed out again, freed again); a live block is found
// in the live set before this record is asked, which happens only for a free
// that is refused.
class cRecentFrees {
public:
    void Add(void* block)
    {
        m_blocks[m_next] = block;
        m_next = (m_next + 1) % SAFE_HEAP_RECENT_FREES;
    }
    bool Holds(const void* block) const
    {
        for (const void* freed : m_blocks)
            if (freed == block) return true;
        return false;
    }

private:
    void* m_blocks[SAFE_HEAP_RECENT_FREES] = {};
    int   m_next = 0;
};

cRecentFrees& RecentFrees()
{
    static cRecentFrees frees;
    return frees;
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
        const char* message = RecentFrees().Holds(block) ? "Attempted to free pointer twice."
                                                         : "Attempted to free non-SafeMalloc pointer.";
        ErrorBanner("SafeFree", message, k_sourceFile, __LINE__);
        return;
    }
    cBlockHeader* header = HeaderOf(block);
    header->guard = k_freedGuard;
    free(header);
    RecentFrees().Add(block);
    *pointer = nullptr;
}
