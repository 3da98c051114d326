// The game's set-up and shut-down and its levels, areas and waves, on the
// real engine and the demo content: the managers made and stopped in their
// order, the lights and fonts of the start, a battle's start and clearing,
// and level files refused or failing without leaving an earlier level behind.
#include "game_fixture.h"
#include "probe_entity.h"

#include "g_ammo.h"
#include "g_emitter.h"
#include "g_enemy.h"
#include "g_entity_mngr.h"
#include "g_event_mngr.h"
#include "g_friend.h"
#include "g_impact.h"
#include "g_move_desc.h"
#include "g_path_mngr.h"
#include "g_player.h"
#include "g_trail.h"
#include "g_weapon.h"
#include "eng_main.h"
#include "rndr_light.h"
#include "rndr_prtcl.h"
#include "snd_main.h"
#include "ui_font.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The check is a function rather than a stored pointer, so the same table can be asked before,
// during and after a shut-down. The name appears in failures and in the watcher's list.
struct GameManager {
    const char*           name;
    std::function<bool()> exists;
};

// In the order the game makes them.
const GameManager k_managers[] = {
    {"particles", [] { return ParticleSystem() != nullptr; }},
    {"trails", [] { return TrailSystem() != nullptr; }},
    {"emitters", [] { return EmitterManager() != nullptr; }},
    {"impacts", [] { return ImpactManager() != nullptr; }},
    {"ammo", [] { return AmmoManager() != nullptr; }},
    {"weapons", [] { return WeaponManager() != nullptr; }},
    {"moves", [] { return MoveManager() != nullptr; }},
    {"paths", [] { return PathManager() != nullptr; }},
    {"enemies", [] { return EnemyManager() != nullptr; }},
    {"friends", [] { return FriendManager() != nullptr; }},
    {"entities", [] { return EntityManager() != nullptr; }},
    {"events", [] { return EventManager() != nullptr; }},
};

// Notes, when it is deleted, which game managers were still there.
class ManagerWatcher : public ProbeEntity {
public:
    // Registers as an enemy ship so the table treats it as an ordinary entity. The list must
    // outlive the watcher, which writes to it from its destructor.
    explicit ManagerWatcher(std::vector<std::string>* missing) : ProbeEntity(ENT_TYPE_ENEMY_SHIP), m_missing(missing) {}
    ~ManagerWatcher() override
    {
        // Runs inside the table's own deletion, so even the entity manager has to be reachable at
        // that moment. A manager stopped too early gives null and leaves its name in the list.
        for (const GameManager& m : k_managers)
            if (!m.exists()) m_missing->push_back(m.name);
        if (!Game()->m_pPlayer) m_missing->push_back("player");
    }

private:
    std::vector<std::string>* m_missing;
};

int Events() { return (int)EventManager()->GetEvents().size(); }

// Two records, the wait and the end of the wave; the last line only closes the script. That is why
// the tests expect Events() to be 2 after loading it.
const char k_script[] = "event_wait: 1.0\nevent_end_wave: 0\nevent_end:\n";

} // namespace

TEST_F(GameTest, InitGameMakesTheManagersThePlayerTheLightsAndTheFonts)
{
    for (const GameManager& m : k_managers) EXPECT_TRUE(m.exists()) << m.name;
    cGame* game = Game();
    // An ASSERT, since the checks that follow describe a game that is fully set up and would say
    // little without a player.
    ASSERT_NE(game->m_pPlayer, nullptr);
    EXPECT_EQ(game->m_pEntityManager, EntityManager());
    EXPECT_EQ(game->m_clearColor.x, 148.0f);
    EXPECT_EQ(game->m_clearColor.y, 179.0f);
    EXPECT_EQ(game->m_clearColor.z, 224.0f);
    EXPECT_EQ(game->m_gunPosRequest, -1);

    // The five lights, all dark.
    for (const char* name : {"sunlight", "explode", "gunflash", "tracer0", "tracer1"}) {
        cLight* light = LightManager()->GetLight(name);
        ASSERT_NE(light, nullptr) << name;
        // Colour parts are not negative in a dark light, so a sum of 0 over all four stands for
        // each of them being 0.
        for (const D3DCOLORVALUE& c : {light->GetAmbient(), light->GetDiffuse(), light->GetSpecular()})
            EXPECT_EQ(c.r + c.g + c.b + c.a, 0.0f) << name;
    }
    // Every font of the demo, font 05 being none.
    for (const char* font : {"game_text", "game_console", "load_text", "highscore_text", "medals", "map_icons",
                             "game_score", "map_text"})
        EXPECT_NE(FontManager()->GetFont(font), nullptr) << font;

    // The move descriptions were read into a started move manager.
    EXPECT_NE(MoveManager()->GetMoveDesc("gun_shore"), nullptr);
    // The log is read once and searched as a whole. The set-up line has to appear exactly once,
    // and before the player's start-up line, which shows that the player is started from within
    // the set-up.
    const std::string log = Log();
    const size_t      init = log.find("cGame::InitGame(); [RUN]\n");
    ASSERT_NE(init, std::string::npos) << log;
    EXPECT_EQ(log.find("cGame::InitGame(); [RUN]\n", init + 1), std::string::npos);
    EXPECT_LT(init, log.find("cPlayer::Startup() [RUN]\n")) << log;
}

TEST_F(GameTest, ShutdownStopsEverythingAndNoEntityOutlivesAManager)
{
    std::vector<std::string> missing;
    // The table owns the watcher and deletes it. The list is declared first and stays on the
    // test's stack until after the shut-down.
    ASSERT_TRUE(EntityManager()->AddEntity(new ManagerWatcher(&missing)));
    Game()->StartGame();
    // The fixture's TearDown calls Shutdown once more, so it has to cope with a game that is
    // already stopped.
    Game()->Shutdown();

    // An empty list means that each manager and the player were still there when the watcher was
    // deleted. Comparing whole lists makes a failure print the missing names.
    EXPECT_EQ(missing, std::vector<std::string>{});
    for (const GameManager& m : k_managers) EXPECT_FALSE(m.exists()) << m.name;
    cGame* game = Game();
    EXPECT_EQ(game->m_pPlayer, nullptr);
    EXPECT_EQ(game->m_pParticleSystem, nullptr);
    EXPECT_EQ(game->m_pEventManager, nullptr);
    EXPECT_EQ(game->m_pEngine, nullptr);
    EXPECT_EQ(Engine(), nullptr);
    // A second shut-down, as a quit before the set-up, finds nothing to stop.
    game->Shutdown();
}

TEST_F(GameTest, StartGameBeginsAtAreaOneWithoutMusic)
{
    cGame* game = Game();
    // Values other than 1 are set first, so the checks below show that StartGame resets them and
    // not merely that they started out right.
    game->m_area  = 3;
    game->m_level = 4;
    ASSERT_EQ(SoundPlayer()->LoadSound("audio\\g_empty.wav", 0, GAME_SOUND_MUSIC), GAME_SOUND_MUSIC);
    // The music slot must really be playing, or the silence checked after StartGame would prove
    // nothing.
    ASSERT_TRUE(SoundPlayer()->Play(GAME_SOUND_MUSIC, true, 1.0f, false));
    game->StartGame();
    EXPECT_EQ(game->m_area, 1);
    EXPECT_EQ(game->m_level, 1);
    EXPECT_FALSE(SoundPlayer()->IsPlaying(GAME_SOUND_MUSIC));
    const std::string log = Log();
    EXPECT_LT(log.find("cGame::InitGame(); [RUN]\n"), log.find("cGame::StartGame(); [RUN]\n"));
}

TEST_F(GameTest, ClearAllAndQuitClearTheBattle)
{
    cGame* game = Game();
    WriteFile("resource/data/area_t.dat", k_script);
    // The battle is filled again in each round. ClearAll runs first and the quit second, and the
    // log search at the end relies on that order.
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "SetQuitGame" : "ClearAll");
        ASSERT_TRUE(EventManager()->LoadEvents("data\\area_t.dat"));
        ASSERT_TRUE(EntityManager()->AddEntity(new ProbeEntity(ENT_TYPE_ENEMY_SHIP)));
        // Set directly on the position, so the check needs no mounted weapon.
        game->m_gunPos[0].m_alive = true;
        if (quit) game->SetQuitGame();
        else game->ClearAll();
        EXPECT_EQ(Events(), 0);
        EXPECT_EQ(EntityManager()->CountEntities(), 0);
        // The expected value is the flag itself: false after ClearAll, true after the quit.
        EXPECT_EQ(game->m_gunPos[0].m_alive, quit);   // the quit keeps the player's guns
    }
    const std::string log = Log();
    size_t at = log.find("cGame::ClearAll(); [RUN]\n");
    for (const char* step : {"EventManager->DeleteAllEvents();\n", "PathManager->DeleteAllPathPick();\n",
                             "m_pPlayer->ClearAllWeapons();\n", "EntityManager->DeleteAllEntities();\n",
                             "ParticleSystem->DeleteAllParticles();\n", "cGame::SetQuitGame(); [RUN]\n"}) {
        // Each search starts where the last step was found, so the steps must stand in the log in
        // this order. A missing one sets the position to npos, and the later searches fail with
        // it.
        const size_t next = log.find(step, at);
        EXPECT_NE(next, std::string::npos) << step << log;
        at = next;
    }
}

TEST_F(GameTest, LoadLevelReadsTheLocationsFilesOrTheHellFilesAtLocationThree)
{
    cGame* game = Game();
    WriteFile("resource/data/area_t.dat", k_script);
    WriteFile("resource/data/area_hell.dat", "event_wait: 1.0\nevent_end:\n");
    WriteFile("resource/data/area_t.map", "7 end:");
    WriteFile("resource/data/area_hell.map", "9 end:");
    // The two scripts differ in their number of records, 2 against 1, and the two maps in their
    // first cell, 7 against 9, so the loaded files can be told apart. Hell mode changes the files
    // at location 3 only; at location 4 the row expects the location's own.
    struct Case {
        bool hell;
        int  location;
        int  events;
        int  height;
    } cases[] = {{false, 3, 2, 7}, {true, 3, 1, 9}, {true, 4, 2, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.location) + (c.hell ? " hell" : ""));
        game->m_hellMode = c.hell;
        EXPECT_TRUE(game->LoadLevel(c.location, "data\\area_t.dat", "data\\area_t.map", "data\\area_tarn.pth"))
            << Log();
        EXPECT_EQ(Events(), c.events);   // the earlier level's records are gone
        // The map text holds a single height before its end mark, and it lands in the first cell.
        EXPECT_EQ(game->m_heightGrid[0][0], c.height);
        EXPECT_NE(PathManager()->GetPathPick("targets:"), nullptr) << "the path picks stay the location's own";
        EXPECT_NE(game->m_paths[0][0], PATH_END);
    }
    // The fixture's TearDown does not reset this flag itself, so it is put back here.
    game->m_hellMode = false;
    EXPECT_NE(LogFind("Loading data files for hell.\n"), std::string::npos);
    EXPECT_NE(LogFind("Loading data files for level: 4\n  [data\\area_t.dat]\n"), std::string::npos) << Log();
}

TEST_F(GameTest, ALevelWithARefusedOrMissingFileFailsAndKeepsNothingOfTheLastOne)
{
    cGame* game = Game();
    WriteFile("resource/data/area_t.dat", k_script);
    WriteFile("resource/data/area_t.map", "7 end:");
    // The refused names climb out with "..", start at a root or name a drive. Height files go
    // through the same check, also with forward slashes. A file that merely does not exist has
    // null here, because it fails without a refusal message.
    const struct {
        const char* config;
        const char* height;
        const char* refused;   // the refusal's name, or null for a file that is not there
    } cases[] = {
        {"..\\area_t.dat", "data\\area_t.map", "..\\area_t.dat"},
        {"data\\..\\..\\area_t.dat", "data\\area_t.map", "data\\..\\..\\area_t.dat"},
        {"/etc/passwd", "data\\area_t.map", "/etc/passwd"},
        {"\\data\\area_t.dat", "data\\area_t.map", "\\data\\area_t.dat"},
        {"c:\\data\\area_t.dat", "data\\area_t.map", "c:\\data\\area_t.dat"},
        {"data\\area_t.dat", "data/../area_t.map", "data/../area_t.map"},
        {"data\\area_none.dat", "data\\area_t.map", nullptr},
        {"data\\area_t.dat", "data\\area_none.map", nullptr},
        {"", "data\\area_t.map", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.config) + " " + c.height);
        // A good level is loaded before each bad one, so there is something that could be left
        // behind: two events, a path and its picks.
        ASSERT_TRUE(game->LoadLevel(1, "data\\area_t.dat", "data\\area_t.map", "data\\area_tarn.pth"));
        ASSERT_EQ(Events(), 2);
        ASSERT_NE(game->m_paths[0][0], PATH_END);
        // Earlier rounds have logged the same messages, so only the text added after this point
        // may count for the current one.
        const size_t before = Log().size();
        EXPECT_FALSE(game->LoadLevel(2, c.config, c.height, "data\\area_tarn.pth"));
        // Everything has to go, also when just one file is bad. With a good script and a missing
        // height file, the events must still be 0 and the paths empty.
        EXPECT_EQ(Events(), 0);
        EXPECT_EQ(game->m_heightGrid[0][0], 0);
        EXPECT_EQ(PathManager()->GetPathPick("targets:"), nullptr);
        EXPECT_EQ(game->m_paths[0][0], PATH_END);
        const std::string log = Log().substr(before);
        if (c.refused) {
            EXPECT_NE(log.find(std::string("cGame::LoadLevel() - file <") + c.refused + "> refused"),
                      std::string::npos) << log;
        }
        EXPECT_NE(log.find("cGame::LoadLevel() - level 2 cannot be loaded"), std::string::npos) << log;
    }
}

TEST_F(GameTest, AreasAndWavesPauseTheBattleAndAWaveEndsTheAIsShells)
{
    cGame* game = Game();
    game->StartGame();
    game->SetArea(2);
    EXPECT_EQ(game->m_area, 2);
    EXPECT_TRUE(game->m_paused);
    // Cleared by hand, so that the pause checked after EndWave is EndWave's own and not the one
    // left by SetArea.
    game->m_paused = false;

    // Shared by the five probes, so it counts their deletions together. It must outlive them, and
    // the table is empty again before the test ends.
    ProbeRecord record;
    for (uint16_t type : {ENT_TYPE_FRIEND_AMMO, ENT_TYPE_ENEMY_AMMO, ENT_TYPE_ENEMY_TORPEDO, ENT_TYPE_PLAYER_AMMO,
                          ENT_TYPE_ENEMY_SHIP})
        ASSERT_TRUE(EntityManager()->AddEntity(new ProbeEntity(type, "t" + std::to_string(type), &record)));
    game->EndWave();
    EXPECT_TRUE(game->m_paused);
    // The shells are counted after a step of the table. Three of the five go: the friendly shell,
    // the enemy shell and the enemy torpedo.
    EntityManager()->Update();
    EXPECT_EQ(record.destroyed, 3);
    EXPECT_EQ(EntityManager()->CountEntities(), 2);   // the player's shell and the ship

    game->SetEndArea();
    EXPECT_EQ(EntityManager()->CountEntities(), 1);
    game->SetExitLevel();
    EXPECT_EQ(EntityManager()->CountEntities(), 0);
    EXPECT_EQ(game->m_phase, GAME_PHASE_INTERFACE);
    // Asked of an empty table, where the answer has to be true.
    EXPECT_TRUE(game->NoFriendShips());
}
