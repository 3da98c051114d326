// Scripted battles through the whole game, headless: a level loaded as the
// front end loads it, the battle started, and the game's own steps run until
// the battle ends, its outcome, medals and score as its rules give them.
#include "battle_medals.h"
#include "game_fixture.h"

#include "g_entity_mngr.h"
#include "g_event_mngr.h"
#include "g_friend.h"
#include "g_player.h"
#include "test_interface.h"

#include <string>
#include <vector>

namespace {

// The steps of a battle that never ends.
const int k_maxSteps = 60 * 60;

const char k_opening[] =
    "event_start_level: 0 1\n"
    "event_add_entity_gun: 0 friend a_cruiser ship_anchor_west Cru_50 0\n"
    "event_add_entity3: 0 enemy zero FsPa01d lead 1\n"
    "event_add_entity3: 0 enemy zero FsPa01d f1 1\n"
    "event_text: 0.5 \"Hold the strait.\" 4\n"
    "event_play_vo: 0 audio\\attack_02_05.wav 0\n"
    "event_start_area: 1 2\n"
    "event_end_wave: 0.5\n";

struct BattleCase {
    const char*      name;
    const char*      ending;      // the script after the opening
    bool             lost;
    int              reason;
    int              score;       // at least
    std::vector<int> medals;
    const char*      logLine;
};

// One gun position: a win earns the medal of fewer than three guns left.

class BattleRunTest : public GameTest {
protected:
    // Starts the level as the front end does and steps the game until the
    // battle goes back to the front end; screens that pause the battle are
    // closed at once, as a player would.
    int Fight(const std::string& script)
    {
        WriteFile("resource/data/area_run.dat", script + "event_end:\n");
        cGame* game = Game();
        game->m_subtitles = true;
        for (int k = 0; k < 4; ++k)
            game->m_enemyTotal[k] = game->m_friendTotal[k] = game->m_enemyDestroyed[k] = game->m_friendLost[k] = 0;
        EXPECT_TRUE(game->LoadLevel(1, "data\\area_run.dat", "data\\area_tarn.map", "data\\area_tarn.pth")) << Log();
        game->StartGame();
        game->m_phase  = GAME_PHASE_PLAY;
        game->m_paused = false;
        int steps = 0;
        for (; steps < k_maxSteps && game->m_phase == GAME_PHASE_PLAY; ++steps) {
            if (game->m_paused) {
                m_pauses += 1;
                ResumeBattle();
            }
            game->UpdateFrame();
        }
        return steps;
    }

    int m_pauses = 0;
};

TEST_F(BattleRunTest, ScriptedBattlesEndByTheirRules)
{
    const BattleCase cases[] = {
        {"the script wins", "event_wait: 1\nevent_game_won: 0\n", false, 0, 10000, {8},
         "cGame::SetGameWon(); [RUN]"},
        {"the area ends won", "event_wait_done: 1\nevent_end_area: 0\n", false, 0, 10000, {8},
         "cGame::SetGameWon(); [RUN]"},
        {"every gun position is destroyed",
         "event_damage_entity: 1 a_cruiser 100000\nevent_remove_entity: 0 a_cruiser\nevent_play_level: 0\n", true, 4, 0,
         {}, "cGame::CheckGameLost() - All GunPos Dead."},
    };
    for (const BattleCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetTestInterface();
        Game()->SetScore(0);
        m_pauses = 0;
        const size_t logFrom = Log().size();
        const int steps = Fight(std::string(k_opening) + c.ending);
        ASSERT_LT(steps, k_maxSteps) << "the battle did not end\n" << Log().substr(logFrom);
        const std::string log = Log().substr(logFrom);
        EXPECT_NE(log.find(c.logLine), std::string::npos) << log;
        EXPECT_EQ(Game()->m_phase, GAME_PHASE_INTERFACE);
        EXPECT_EQ(Game()->m_LevelLost, c.lost);
        if (c.lost) {
            EXPECT_EQ(Game()->m_lossReason, c.reason);
        }
        EXPECT_GE(Game()->GetScore(), c.score);
        EXPECT_EQ(TestInterface().m_losses, c.lost ? 1 : 0);
        EXPECT_EQ(Game()->m_area, 2) << "the script's area";
        EXPECT_EQ(m_pauses, 2) << "the area's briefing and the wave screen";
        EXPECT_EQ(EventManager()->GetSubtitle(), "Hold the strait.");
        EXPECT_EQ(Game()->m_enemyTotal[GAME_STAT_PLANES], 2) << "the formation's two planes";
        EXPECT_EQ(Game()->m_friendTotal[GAME_STAT_SHIPS], 1) << "the gun carrier";
        EXPECT_TRUE(EventManager()->GetEvents().empty());
        EXPECT_EQ(EntityManager()->CountEntities(), 0) << "the battle is cleared away";
        EXPECT_EQ(BattleMedals(), c.medals);
    }
}

// A lost battle is cleared away: the win check of the same step never runs.
TEST_F(BattleRunTest, ALossInAStepSkipsTheWinCheck)
{
    cGame* game = Game();
    game->StartGame();
    game->m_phase = GAME_PHASE_PLAY;
    game->m_paused = false;
    game->m_gunPos[0].m_health = 100.0f;
    game->m_LevelLost = game->m_LevelWon = true;
    const size_t logFrom = Log().size();
    game->UpdateFrame();
    const std::string log = Log().substr(logFrom);
    EXPECT_NE(log.find("cGame::SetGameOver(); [RUN]"), std::string::npos) << log;
    EXPECT_EQ(log.find("cGame::SetGameWon(); [RUN]"), std::string::npos) << log;
    game->m_LevelLost = game->m_LevelWon = false;
    game->m_gunPos[0].m_health = 0.0f;
}

} // namespace
