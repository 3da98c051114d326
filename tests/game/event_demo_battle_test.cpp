// The demo campaign's battles through the whole game, headless: a location's
// level loaded from map.dat as the front end loads it, the battle started and
// the game's own steps run, the player's side acting through the game's own
// operations (sinking, shooting down, losing guns), until the battle ends by
// one of its win or loss rules, with its medals and score.
#include "battle_medals.h"
#include "game_fixture.h"

#include "g_entity.h"
#include "g_entity_mngr.h"
#include "g_event_mngr.h"
#include "g_interface.h"
#include "snd_main.h"
#include "wave_capture.h"
#include "test_interface.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

const int k_stepsPerSecond = 60;
const int k_maxSteps       = k_stepsPerSecond * 240;

struct LevelFiles {
    std::string config, path, height;
};

// A location's files, as the campaign reads them from map.dat.
LevelFiles LocationFiles(int location)
{
    std::unique_ptr<cInterface> campaign(new cInterface());
    EXPECT_TRUE(campaign->LoadStartConditions());
    const cLocation& at = campaign->location[location];
    return {at.config, at.path, at.height};
}

enum Side { ENEMY, FRIEND };

// Destroys up to `limit` live entities of a side that match, as hits do.
void Destroy(Side side, const std::function<bool(cEntity*)>& match, int limit = 1000)
{
    for (int slot = 0; slot < EntityManager()->GetCapacity() && limit > 0; ++slot) {
        cEntity* entity = EntityManager()->GetEntityAt(slot);
        if (!entity || entity->GetState() != ENT_STATE_ACTIVE || entity->GetLife() <= 0.0f) continue;
        const bool enemy = entity->GetType() >= ENT_TYPE_ENEMY && entity->GetType() <= ENT_TYPE_ENEMY_STRUCTURE;
        const bool friendly = entity->GetType() >= ENT_TYPE_FRIEND && entity->GetType() <= ENT_TYPE_FRIEND_STRUCTURE;
        if ((side == ENEMY ? enemy : friendly) && match(entity)) {
            entity->SubLife(entity->GetLife() + 1.0f);
            --limit;
        }
    }
}

bool Plane(cEntity* e) { return e->GetType() == ENT_TYPE_ENEMY_PLANE; }
bool Craft(cEntity* e) { return e->IsLCS(); }
bool Ship(cEntity* e) { return e->GetType() == ENT_TYPE_ENEMY_SHIP && !e->IsLCS(); }

void ShootDownPlanes(cGame*) { Destroy(ENEMY, Plane); }
void SinkShipsAndPlanes(cGame*) { Destroy(ENEMY, Plane); Destroy(ENEMY, Ship); }
void SinkEnemyCraft(cGame*) { Destroy(ENEMY, Plane); Destroy(ENEMY, Craft); }
// Once `afloat` friendly craft are out, the enemy sinks `lost` of them at once.
std::function<void(cGame*)> LoseFriendCraft(int lost, int afloat)
{
    return [lost, afloat](cGame* game) {
        Destroy(ENEMY, Plane);
        if (game->m_friendTotal[GAME_STAT_LANDING_CRAFT] >= afloat)
            Destroy(FRIEND, Craft, lost - game->m_friendLost[GAME_STAT_LANDING_CRAFT]);
    };
}
// The enemy's guns find every gun position and carrier once the first wave is in.
void LoseEveryGun(cGame* game)
{
    if (game->m_enemyTotal[GAME_STAT_PLANES] == 0) return;
    Destroy(FRIEND, [](cEntity*) { return true; });
    for (int n = 0; n < 10; ++n)
        if (game->m_gunPos[n].m_health > 0.0f) game->RemoveGunPos(n);
}
// The player's win key, pressed once the second area is under way.
void WinKey(cGame* game)
{
    if (EventManager()->GetSubtitle() == "Torpedo planes low over the water!") game->m_LevelWon = true;
}

struct DemoBattle {
    const char*      name;
    int              location;    // -1: hell mode
    const char*      script;      // a test script in place of the location's, or null
    std::function<void(cGame*)> act;
    const char*      rule;        // the log line of the rule that decides the battle
    const char*      end;         // "cGame::SetGameWon(); [RUN]" or "cGame::SetGameOver(); [RUN]"
    int              reason;      // the loss reason, 0 when won
    int              shipsSunkBefore;
    std::vector<int> medals;
    const char*      subtitle;    // one the battle shows
    int              planes;      // enemy planes that arrive, each in a slot of its own
    int              areas;       // areas begun
    int              waves;       // waves ended
};

// Two friendly craft and two waits: the second wait after a noted loss loses the battle.
const char k_twoWaits[] =
    "event_start_level: 0 1\n"
    "event_add_gunpos: 0 155_mm gun_shore 0 4 -60\n"
    "event_start_area: 1 2\n"
    "event_text: 0 \"Two craft.\" 4\n"
    "event_play_vo: 0 audio\\defend_01_06.wav 0\n"
    "event_add_entity: 1 friend a_lcs lcs_run\n"
    "event_add_entity: 1 friend a_lcs lcs_run\n"
    "event_wait_done: 1\n"
    "event_wait_done: 1\n"
    "event_wait: 5\n"
    "event_end_area: 0\n"
    "event_end:\n";

// The sound device writes what it plays through OpenAL's wave driver.
class HeardGameTest : public GameTest {
protected:
    void SetUp() override
    {
        UseWaveOutput();
        GameTest::SetUp();
    }
};

class DemoBattleTest : public HeardGameTest {
protected:
    // Starts the level as the front end does and steps the game until the
    // battle goes back to the front end; pause screens are closed at once.
    int Fight(const DemoBattle& battle)
    {
        cGame* game = Game();
        LevelFiles files;
        if (battle.location >= 0) {
            files = LocationFiles(battle.location);
        } else {
            files = {"data\\area_hell.dat", LocationFiles(3).path, "data\\area_hell.map"};
        }
        if (battle.script) {
            WriteFile("resource/data/area_test.dat", battle.script);
            files.config = "data\\area_test.dat";
        }
        EXPECT_FALSE(files.config.empty()) << battle.location;
        ResetTestInterface();
        TestInterface().m_selected    = battle.location;
        TestInterface().m_shipsSunk   = battle.shipsSunkBefore;
        game->m_subtitles            = true;
        game->SetScore(0);
        for (int k = 0; k < 4; ++k)
            game->m_enemyTotal[k] = game->m_friendTotal[k] = game->m_enemyDestroyed[k] = game->m_friendLost[k] = 0;
        EXPECT_TRUE(game->LoadLevel(battle.location < 0 ? 3 : battle.location, files.config, files.height, files.path))
            << Log();
        game->StartGame();
        game->m_phase  = GAME_PHASE_PLAY;
        game->m_paused = false;
        m_subtitles.clear();
        m_voiced = false;
        m_slots.clear();
        m_planes.clear();
        int steps = 0;
        for (; steps < k_maxSteps && game->m_phase == GAME_PHASE_PLAY; ++steps) {
            if (game->m_paused) {
                ++m_pauses;
                ResumeBattle();
            }
            if (steps % 10 == 0) battle.act(game);
            game->UpdateFrame();
            const std::string shown = EventManager()->GetSubtitle();
            if (!shown.empty() && (m_subtitles.empty() || m_subtitles.back() != shown)) m_subtitles.push_back(shown);
            m_voiced = m_voiced || SoundPlayer()->IsPlaying(2);
            NoteFormationSlots();
        }
        return steps;
    }
    // The formation place each enemy plane arrives in: its formation, lead and offset.
    void NoteFormationSlots()
    {
        std::set<cEntity*> present;
        for (int slot = 0; slot < EntityManager()->GetCapacity(); ++slot) {
            cEntity* entity = EntityManager()->GetEntityAt(slot);
            if (!entity || entity->GetType() != ENT_TYPE_ENEMY_PLANE) continue;
            present.insert(entity);
            if (m_planes.count(entity)) continue;
            const cMove&    move   = entity->GetMove();
            const cVector3& offset = move.GetOffset();
            m_slots.insert({move.GetFnum(), move.IsLeader(), offset.x, offset.y, offset.z});
        }
        m_planes = present;
    }
    static int Count(const std::string& log, const std::string& line)
    {
        int n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    }

    int                      m_pauses = 0;
    std::vector<std::string> m_subtitles;
    bool                     m_voiced = false;
    std::set<std::tuple<int, bool, float, float, float>> m_slots;
    std::set<cEntity*>                                    m_planes;
};

TEST_F(DemoBattleTest, EachRuleEndsADemoBattle)
{
    const char* won  = "cGame::SetGameWon(); [RUN]";
    const char* lost = "cGame::SetGameOver(); [RUN]";
    const DemoBattle battles[] = {
        {"Tarn: the landing craft sunk", 3, nullptr, SinkEnemyCraft, "cGame::CheckGameWon() - .5 EnemyLCS sunk", won, 0, 0,
         {5, 8}, "Landing craft inbound!", 3, 2, 1},
        {"Tarn: the landing craft ashore", 3, nullptr, ShootDownPlanes, "cGame::CheckGameLost() - .5 EnemyLCS ashore", lost,
         1, 0, {}, "Tarn atoll. Hold the strait.", 3, 2, 1},
        {"Pearl Harbor: the raid beaten off", 0, nullptr, ShootDownPlanes, won, won, 0, 0, {8},
         "Torpedo planes low over the water!", 15, 2, 1},
        {"Tokyo: the ships sunk", 2, nullptr, SinkShipsAndPlanes, won, won, 0, 4, {2}, "A cruiser has joined them.", 5, 2, 1},
        {"Midway: the win key", 10, nullptr, WinKey, "cGame::CheckGameWon() - m_LevelWon == true", won, 0, 0, {8},
         "Midway. Enemy aircraft inbound.", 8, 2, 1},
        {"Aleutians: the craft ashore", 9, nullptr, ShootDownPlanes, "cGame::CheckGameWon() - .5 FriendLCS ashore", won, 0,
         0, {7}, "Cover the landing craft!", 5, 2, 1},
        {"Espiritu Santo: three of four craft sunk", 13, nullptr, LoseFriendCraft(3, 4),
         "cGame::CheckGameLost() - .5 FriendLCS sunk", lost, 3, 0, {}, "Cover the landing craft!", 5, 2, 1},
        {"Tarawa: every craft sunk", 14, nullptr, LoseFriendCraft(3, 3), "cGame::CheckGameLost() - All FriendLCS sunk", lost,
         2, 0, {}, "Cover the landing craft!", 4, 2, 1},
        {"two waits after a noted loss", 3, k_twoWaits, LoseFriendCraft(2, 2), "cGame::CheckGameLost() - m_LevelLost == true",
         lost, 2, 0, {}, "Two craft.", 0, 1, 0},
        {"hell mode: every gun lost", -1, nullptr, LoseEveryGun, "cGame::CheckGameLost() - All GunPos Dead.", lost, 4, 0,
         {}, "Hell. Nobody is coming to relieve you.", 5, 1, 0},
    };
    for (const DemoBattle& battle : battles) {
        SCOPED_TRACE(battle.name);
        m_pauses = 0;
        const size_t logFrom = Log().size();
        const int    steps   = Fight(battle);
        const std::string log = Log().substr(logFrom);
        ASSERT_LT(steps, k_maxSteps) << "the battle did not end\n" << log;
        EXPECT_NE(log.find(battle.rule), std::string::npos) << log;
        EXPECT_NE(log.find(battle.end), std::string::npos) << log;
        const bool isWon = battle.end == won;
        EXPECT_EQ(Game()->m_phase, GAME_PHASE_INTERFACE);
        EXPECT_EQ(Game()->m_LevelLost, !isWon);
        if (!isWon) {
            EXPECT_EQ(Game()->m_lossReason, battle.reason);
        }
        EXPECT_EQ(Game()->GetScore() >= 10000, isWon);
        EXPECT_EQ(TestInterface().m_losses, isWon ? 0 : 1);
        EXPECT_EQ(BattleMedals(), battle.medals);
        EXPECT_EQ(Game()->m_enemyTotal[GAME_STAT_PLANES], battle.planes);
        EXPECT_EQ((int)m_slots.size(), battle.planes) << "each plane in its own formation slot";
        EXPECT_EQ(Count(log, "cGame::SetArea(); [RUN]"), battle.areas);
        EXPECT_EQ(Count(log, "cGame::EndWave(); [RUN]"), battle.waves);
        EXPECT_EQ(m_pauses, battle.areas + battle.waves) << "each area's title and wave's end pauses the battle";
        EXPECT_NE(std::find(m_subtitles.begin(), m_subtitles.end(), battle.subtitle), m_subtitles.end())
            << ::testing::PrintToString(m_subtitles);
        EXPECT_TRUE(m_voiced) << "a voice on its handle";
        // A win by the play step leaves the battle to the end screen, which quits it.
        if (!EventManager()->GetEvents().empty()) Game()->SetQuitGame();
        EXPECT_EQ(EntityManager()->CountEntities(), 0) << "the battle is cleared away";
    }
}

// The briefing's voice as the player hears it: the sound device's mixed
// output, with music and effects turned down, holds the voice alone.
class DemoVoiceTest : public HeardGameTest {
protected:
    // The wave driver's file is complete once the game has closed its device.
    void TearDown() override
    {
        GameTest::TearDown();
        const Capture           heard  = ReadCapture(WaveOutputFile());
        ASSERT_GT(heard.Frames(), 0u) << "no output from the wave driver";
        const std::vector<Burst> bursts = FindBursts(heard, 0, 0.2);
        ASSERT_EQ(bursts.size(), 1u) << "the voice alone";
        // Its quiet ends fall under the silence threshold.
        EXPECT_GT(heard.Seconds(bursts[0].Length()), 0.6 * k_voiceSeconds);
        EXPECT_LT(heard.Seconds(bursts[0].Length()), k_voiceSeconds + 0.1);
        EXPECT_GT(MiddleRms(heard, 0, bursts[0]), 0.01);
    }

    // "attack_02_05.wav": 19102 samples at 11025 Hz.
    static constexpr double k_voiceSeconds = 19102.0 / 11025.0;
};

TEST_F(DemoVoiceTest, TarnsBriefingVoiceIsHeard)
{
    cGame* game                     = Game();
    TestInterface().m_musicLevel   = 0.0f;
    TestInterface().m_sfxLevel     = 0.0f;
    const LevelFiles files          = LocationFiles(3);
    ASSERT_TRUE(game->LoadLevel(3, files.config, files.height, files.path)) << Log();
    game->StartGame();
    game->m_phase  = GAME_PHASE_PLAY;
    game->m_paused = false;
    for (int step = 0; step < 10 * k_stepsPerSecond && !SoundPlayer()->IsPlaying(2); ++step) {
        ResumeBattle();
        game->UpdateFrame();
    }
    ASSERT_TRUE(SoundPlayer()->IsPlaying(2)) << "the briefing's voice did not start";
    // The device plays in real time: let the voice end before it closes.
    for (int wait = 0; wait < 50 && SoundPlayer()->IsPlaying(2); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

} // namespace
