// The level's event script: the records of the location's script file in
// file order, appended by each load and emptied when the level ends, and the
// name tables the parser turns gun-position and path names into numbers with.
#pragma once

#include "g_event.h"

#include "../engine/m_vector.h"
#include "../engine/vorlane.h"

#include <string>
#include <vector>

class cEventManager : public cSingleton<cEventManager> {
public:
    virtual ~cEventManager();

    // Resets the clock and the subtitle; the records stay.
    bool Startup();
    void Shutdown();
    // Only when started.
    void DeleteAllEvents();
    // Appends the script's records; false, with a log line, when the file
    // cannot be read.
    bool LoadEvents(const std::string& fileName);
    // Reads records up to "event_end:" or the end of the text; always 1.
    int  ParseEvents(const char* text);

    const std::vector<cEvent>& GetEvents() const { return m_events; }

    // Exact names; a name not in the tables gives kind 0, emplacement 0, the
    // zero vector, and path 0 with a log line.
    static int      GetGunKind(const std::string& name);
    static int      GetGunPosIndex(const std::string& name);
    static cVector3 GetGunPosVector(const std::string& name);
    static int      GetPathIndex(const std::string& name);

private:
    bool                m_started = false;
    std::vector<cEvent> m_events;
    std::string         m_subtitle;       // the last text shown
    float               m_clock   = 0.0f; // seconds since the last record ran
};

inline cEventManager* EventManager() { return cEventManager::m_singleton; }
