// The zone manager: large ranges of address space reserved up front, handed
// out by bumping a pointer and returned only a whole zone at a time.
#pragma once

#include "vorlane.h"

class cMemoryMgr : public cSingleton<cMemoryMgr> {
public:
    virtual ~cMemoryMgr();

    // Clears the records and creates the 4 MB default zone.
    bool  Init();
    // Frees every zone.
    bool  Shutdown();

    // The new zone's id (1 to 512), 0 when every record is in use. A zone whose
    // reservation failed still takes its record, with a null base.
    int   CreateZone(int size);
    // size bytes rounded up to 32, committed read-write; zone 0 is the default
    // zone. Null, with a banner, when the zone is missing or full.
    void* AllocZoneBlock(int size, int zone);
    bool  FreeZone(int zone);
    // Forgets every block of the zone; the next one starts at its base.
    void  ResetZone(int zone);
    bool  IsZone(int zone);

    // 0 (null) and a log line when the zone does not exist.
    int   GetZoneCurSize(int zone);
    int   GetZoneMaxSize(int zone);
    void* GetZoneBasePtr(int zone);

private:
    struct cZone {
        int   flags;      // bit 0: record in use
        int   curSize;    // bytes handed out
        int   maxSize;    // bytes reserved
        void* base;
    };

    // The record of an existing zone, or null.
    cZone* FindZone(int zone);

    cZone m_zones[512]  = {};
    int   m_defaultZone = 0;
};

inline cMemoryMgr* MemoryMgr() { return cMemoryMgr::m_singleton; }
