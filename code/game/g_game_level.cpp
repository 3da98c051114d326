// Levels, areas and waves: a location's files loaded, and the battle carried
// through its areas and waves.
#include "g_game.h"

#include "g_entity.h"
#include "g_entity_mngr.h"
#include "g_event_mngr.h"
#include "g_interface.h"
#include "g_path_mngr.h"
#include "g_player.h"
#include "g_text_file.h"

#include "../engine/dbg_win.h"
#include "../engine/rndr_prtcl.h"

#include <string.h>

namespace {

// Brings a location's event script, height map and path picks in, and carries a running battle
// from wave to wave and area to area. LoadLevel empties what an earlier level left before it reads
// anything, and empties it again after a failure, so a half-loaded level is not kept. SetArea and
// EndWave pause the battle and hand over to the interface, while StartNextLevel and SetEndArea
// remove entities by the two type tables below. SetExitLevel leaves the battle altogether by
// switching the phase back to the interface.
const int k_hellLocation = 3;

// Short-lived entities of an area: shells, planes and resupply boats.
const int k_levelTypes[] = {ENT_TYPE_PLAYER_AMMO,   ENT_TYPE_FRIEND_PLANE,   ENT_TYPE_FRIEND_RESUPPLY,
                            ENT_TYPE_FRIEND_AMMO,   ENT_TYPE_ENEMY_TORPEDO,  ENT_TYPE_ENEMY_AMMO};
// The same six types as k_levelTypes with the emitters added: emitters outlive a change of level
// but not the end of an area.
const int k_areaTypes[]  = {ENT_TYPE_PLAYER_AMMO,   ENT_TYPE_FRIEND_PLANE,   ENT_TYPE_FRIEND_RESUPPLY,
                            ENT_TYPE_FRIEND_AMMO,   ENT_TYPE_ENEMY_AMMO,     ENT_TYPE_ENEMY_TORPEDO,
                            ENT_TYPE_EMITTER};

// The text goes through "%s", so a percent sign in it is printed and not read as a format.
void Log(const char* text)
{
    if (Debug()) Debug()->Printf("%s", text);
}

// Names come from the campaign and the saved games: a name that leaves the
// search roots is not opened.
bool LoadLevelFile(const std::string& name, bool (*load)(const std::string&))
{
    if (IsRelativeName(name)) return load(name);
    if (Debug())
        Debug()->Printf("\n<< cGame::LoadLevel() - file <%s> refused: not a relative name under the search roots >>\n",
                        name.c_str());
    // A refused name gives the same answer as a failed read, so LoadLevel handles both alike.
    return false;
}

// The three loaders share one signature so that LoadLevelFile can take them as a pointer. A
// missing manager counts as a failed load.
bool LoadEvents(const std::string& name)
{
    return EventManager() && EventManager()->LoadEvents(name);
}

bool LoadHeightMap(const std::string& name)
{
    return PathManager() && PathManager()->LoadHeightMap(name);
}

bool LoadPathPick(const std::string& name)
{
    return PathManager() && PathManager()->LoadPathPick(name);
}

// The count is passed along because an array handed over as a pointer no longer knows its length.
void DeleteEntitiesOfTypes(const int* types, size_t count)
{
    if (!EntityManager()) return;
    for (size_t i = 0; i < count; ++i) EntityManager()->DeleteEntitiesOfType(types[i]);
}

} // namespace

bool cGame::LoadLevel(int location, const std::string& config, const std::string& height, const std::string& path)
{
    // Scripts append: what an earlier level left must not run in this one.
    ClearLevelFiles();
    // The &= below still runs the later loads after one has failed, where && would skip them, so
    // one attempt logs each refused name.
    bool loaded = true;
    // Only the script and the height map are replaced here; the path picks still come from the
    // caller's name.
    if (m_hellMode && location == k_hellLocation) {
        Log("Loading data files for hell.\n");
        loaded &= LoadLevelFile("data\\area_hell.dat", LoadEvents);
        loaded &= LoadLevelFile("data\\area_hell.map", LoadHeightMap);
        loaded &= LoadLevelFile(path, LoadPathPick);
    } else {
        if (Debug()) Debug()->Printf("Loading data files for level: %d\n", location);
        // The entries refer to the caller's strings without copying them, so the table must not
        // outlive this call.
        const struct {
            const std::string& name;
            bool (*load)(const std::string&);
        } files[] = {{config, LoadEvents}, {height, LoadHeightMap}, {path, LoadPathPick}};
        for (const auto& file : files) {
            if (Debug()) Debug()->Printf("  [%s]\n", file.name.c_str());
            loaded &= LoadLevelFile(file.name, file.load);
        }
    }
    if (loaded) return true;
    if (Debug()) Debug()->Printf("\n<< cGame::LoadLevel() - level %d cannot be loaded >>\n", location);
    // Files that did load go too: with the script read and the map refused, the script's events
    // are deleted again.
    ClearLevelFiles();
    return false;
}

// The script, the path picks, the paths and the height map of the level.
void cGame::ClearLevelFiles()
{
    if (EventManager()) EventManager()->DeleteAllEvents();
    if (PathManager()) PathManager()->DeleteAllPathPick();
    for (auto& path : m_paths)
        for (int& entry : path) entry = PATH_END;
    // The grid is a true array member, so sizeof covers all 200 x 200 cells; zero bytes leave the
    // ground at height 0.
    memset(m_heightGrid, 0, sizeof m_heightGrid);
}

void cGame::SetArea(int area)
{
    Log("cGame::SetArea(); [RUN]\n");
    // The number is stored whatever it is. For the briefing, area 2 gives
    // INTERFACE_STATE_START_AREA1 + 1, so the interface's three area states must stay consecutive.
    m_area   = area;
    m_paused = true;
    // Another area opens no title: the pause menu opens at the next step.
    if (m_pInterface && area >= 1 && area <= 3)
        m_pInterface->SetActive(true, true, INTERFACE_STATE_START_AREA1 + area - 1, true);
}

void cGame::EndWave()
{
    Log("cGame::EndWave(); [RUN]\n");
    // m_phase stays as it is: the wave screen is a pause over the battle, not a way out of it.
    m_paused = true;
    if (m_pInterface) m_pInterface->SetActive(true, true, INTERFACE_STATE_WAVE, true);
    if (EntityManager()) EntityManager()->KillAIAmmo();
}

void cGame::SetLevel(int level)
{
    Log("cGame::SetLevel(); [RUN]\n");
    // Sets the number alone; StartNextLevel is the one that also resets the player's statistics
    // and removes entities.
    m_level = level;
}

void cGame::StartNextLevel()
{
    Log("cGame::StartNextLevel(); [RUN]\n");
    ++m_level;
    if (m_pPlayer) m_pPlayer->ResetStats();
    DeleteEntitiesOfTypes(k_levelTypes, sizeof k_levelTypes / sizeof *k_levelTypes);
}

void cGame::SetEndArea()
{
    Log("cGame::SetEndArea(); [RUN]\n");
    DeleteEntitiesOfTypes(k_areaTypes, sizeof k_areaTypes / sizeof *k_areaTypes);
    if (ParticleSystem()) ParticleSystem()->DeleteAllParticles();
}

void cGame::SetExitLevel()
{
    Log("cGame::SetExitLevel(); [RUN]\n");
    ClearBattle();
    m_phase = GAME_PHASE_INTERFACE;
    if (m_pInterface) {
        m_pInterface->SetActive(true, false, INTERFACE_STATE_BATTLEMAP, true);
        m_pInterface->m_mapDirty = 1;
    }
}

bool cGame::NoFriendShips()
{
    // Without an entity manager there are no ships to count, so the answer is true.
    return !EntityManager() || EntityManager()->GetFriendShipCount() == 0;
}
