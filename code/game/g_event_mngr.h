// The level's event script: the records of the location's script file in
// file order, appended by each load and emptied when the level ends, and the
// name tables the parser turns gun-position and path names into numbers with.
#pragma once

#include "g_event.h"

class cEnemy;
class cFriend;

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
    // Only when started; also stops the looping effects the script started.
    void DeleteAllEvents();
    // Appends the script's records; false, with a log line, when the file
    // cannot be read.
    bool LoadEvents(const std::string& fileName);
    // Reads records up to "event_end:" or the end of the text; always 1.
    int  ParseEvents(const char* text);

    // One pass of the runner, every play step: the records in file order,
    // each after its own delay; a waiting record holds back the rest.
    void Update();

    const std::vector<cEvent>& GetEvents() const { return m_events; }
    const std::string&         GetSubtitle() const { return m_subtitle; }

    // Exact names; a name not in the tables gives kind 0, emplacement 0, the
    // zero vector, and path 0 with a log line.
    static int      GetGunKind(const std::string& name);
    static int      GetGunPosIndex(const std::string& name);
    static cVector3 GetGunPosVector(const std::string& name);
    static int      GetPathIndex(const std::string& name);

private:
    // Runs one record; true ends the pass. A record that ends the level
    // empties the list, so nothing may touch the record after it.
    bool RunEvent(cEvent& event);
    void ShowText(const std::string& text, float seconds);
    void PlayScriptSfx(const cEvent& event);
    // The entities a record brings in; each returns null when a description
    // is missing or the full table refused it.
    cFriend* AddFriend(const cEvent& event);
    cEnemy*  AddEnemy(const cEvent& event, int pathTarget);
    void     AddEntity(const cEvent& event);
    void     AddFormationEnemy(const cEvent& event);
    void     AddEntityGun(const cEvent& event);

    bool                m_started = false;
    std::vector<cEvent> m_events;
    std::string         m_subtitle;       // the last text shown
    float               m_clock   = 0.0f; // seconds since the last record ran
    size_t              m_current = 0;    // the running pass's record
    std::vector<int>    m_loopingSounds;  // looping effects the script started
};

inline cEventManager* EventManager() { return cEventManager::m_singleton; }
