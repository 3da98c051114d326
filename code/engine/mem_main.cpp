/*
 * Hands out memory from zones, each a range of address space reserved whole and committed as its
 * blocks are asked for. A zone's id is its index in the record table plus one, which leaves 0 free
 * to mean failure or the default zone. Init has to run before blocks are drawn from the default
 * zone, and public calls that take an id look it up through FindZone.
 */
#include "mem_main.h"

#include "dbg_win.h"

#include <windows.h>

#include <string.h>

namespace {

const char k_sourceFile[]   = "Code\\Engine\\Mem_main";
const int  k_zoneCount      = 512;
const int  k_defaultZoneSize = 4194304;
const int  k_blockAlignment = 32;

} // namespace

cMemoryMgr::~cMemoryMgr() = default;

bool cMemoryMgr::Init()
{
    memset(m_zones, 0, sizeof(m_zones));
    m_defaultZone = CreateZone(k_defaultZoneSize);
    return true;
}

bool cMemoryMgr::Shutdown()
{
    for (int zone = 1; zone <= k_zoneCount; ++zone)
        if (IsZone(zone)) FreeZone(zone);
    return true;
}

int cMemoryMgr::CreateZone(int size)
{
    for (int i = 0; i < k_zoneCount; ++i) {
        cZone& zone = m_zones[i];
        if (zone.flags & 1) continue;
        zone = cZone{1, 0, size, nullptr};
        // Only address space is taken here; AllocZoneBlock commits the pages. A size of 0 or less
        // skips the reservation and ends in the banner.
        zone.base = size > 0 ? VirtualAlloc(nullptr, (SIZE_T)size, MEM_RESERVE, PAGE_NOACCESS) : nullptr;
        if (!zone.base) ErrorBanner("cMemoryMgr::CreateZone()", "Error reserving memory zone.", k_sourceFile, __LINE__);
        return i + 1;
    }
    ErrorBanner("cMemoryMgr::CreateZone()", "Error allocating memory zone.", k_sourceFile, __LINE__);
    return 0;
}

void* cMemoryMgr::AllocZoneBlock(int size, int zone)
{
    cZone* record = FindZone(zone ? zone : m_defaultZone);
    if (!record) {
        ErrorBanner("cMemoryMgr::AllocZoneBlock()", "Couldn't find valid zone.", k_sourceFile, __LINE__);
        return nullptr;
    }
    // Worked in 64 bits so that a size near the int limit cannot wrap before the check below. 33
    // bytes become 64, and 32 stay 32.
    long long rounded = ((long long)size + k_blockAlignment - 1) / k_blockAlignment * k_blockAlignment;
    long long used    = record->curSize + rounded;
    if (size < 0 || used > record->maxSize) {
        ErrorBanner("cMemoryMgr::AllocZoneBlock()", "Zone size overflow.", k_sourceFile, __LINE__);
        return nullptr;
    }
    // Commits from the base through the new end. Committing pages again is harmless and keeps
    // their contents, so earlier blocks survive.
    if (!record->base || !VirtualAlloc(record->base, (SIZE_T)used, MEM_COMMIT, PAGE_READWRITE)) {
        ErrorBanner("cMemoryMgr::AllocZoneBlock()", "Error commiting zone bytes.", k_sourceFile, __LINE__);
        return nullptr;
    }
    // The block starts at the old end, so its address is taken before curSize moves on.
    void* block = static_cast<char*>(record->base) + record->curSize;
    record->curSize = (int)used;
    return block;
}

bool cMemoryMgr::FreeZone(int zone)
{
    cZone* record = FindZone(zone);
    if (!record) return false;
    // MEM_RELEASE requires a size of 0 and gives back the whole reservation, committed pages
    // included.
    if (record->base) VirtualFree(record->base, 0, MEM_RELEASE);
    *record = cZone{};
    return true;
}

void cMemoryMgr::ResetZone(int zone)
{
    // The pages stay committed and keep their old bytes, so blocks handed out afterwards are not
    // zeroed.
    if (cZone* record = FindZone(zone)) record->curSize = 0;
}

bool cMemoryMgr::IsZone(int zone)
{
    return FindZone(zone) != nullptr;
}

int cMemoryMgr::GetZoneCurSize(int zone)
{
    if (cZone* record = FindZone(zone)) return record->curSize;
    if (Debug()) Debug()->Printf("\n<< cMemoryMgr::GetZoneCurSize() - couldn't find zone. >>\n");
    return 0;
}

int cMemoryMgr::GetZoneMaxSize(int zone)
{
    if (cZone* record = FindZone(zone)) return record->maxSize;
    if (Debug()) Debug()->Printf("\n<< cMemoryMgr::GetZoneMaxSize() - couldn't find zone. >>\n");
    return 0;
}

void* cMemoryMgr::GetZoneBasePtr(int zone)
{
    if (cZone* record = FindZone(zone)) return record->base;
    if (Debug()) Debug()->Printf("\n<< cMemoryMgr::GetZoneBasePtr() - couldn't find zone. >>\n");
    return nullptr;
}

cMemoryMgr::cZone* cMemoryMgr::FindZone(int zone)
{
    // The range is tested first, so an id of 0 or 513 never indexes the table.
    if (zone < 1 || zone > k_zoneCount || !(m_zones[zone - 1].flags & 1)) return nullptr;
    return &m_zones[zone - 1];
}
