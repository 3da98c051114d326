// The interface's life, its opening and closing, typed characters and the
// states' steps, driven through the game's own step over the whole game
// headless: the logos to the main menu, the pause over a battle, the area
// titles and the wave screen, the end of a battle and the credits.
#include "frontend_fixture.h"
#include "probe_entity.h"

#include "g_entity_mngr.h"
#include "g_player_input.h"
#include "snd_main.h"
#include "snd_maindx.h"
#include "sys_win.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

} // namespace

// The first logo lasts 502 steps, the others and the splash 302; leaving the
// splash sets the game up once and shows the main menu.
TEST_F(FrontEndTest, TheLogosAndTheSplashLeadToTheMainMenuSettingTheGameUpOnce)
{
    EXPECT_EQ(Game()->m_phase, GAME_PHASE_INTERFACE);
    ASSERT_TRUE(Face()->IsActive());
    EXPECT_EQ(Game()->m_pPlayer, nullptr) << "nothing of the game is made on the logos";

    const struct {
        int steps, logo, state;
    } k_screens[] = {
        {502, 1, INTERFACE_STATE_LOGOS},
        {302, 2, INTERFACE_STATE_LOGOS},
        {302, 3, INTERFACE_STATE_SPLASH},
        {302, 3, INTERFACE_STATE_START},
    };
    int logo = 0, state = INTERFACE_STATE_LOGOS;
    for (const auto& screen : k_screens) {
        Step(screen.steps - 1);
        EXPECT_EQ(Face()->m_logoIndex, logo) << screen.steps;
        EXPECT_EQ(g_interfaceState, state) << screen.steps;
        Step();
        logo = screen.logo, state = screen.state;
        EXPECT_EQ(Face()->m_logoIndex, logo) << screen.steps;
        EXPECT_EQ(g_interfaceState, state) << screen.steps;
    }
    EXPECT_NE(Game()->m_pPlayer, nullptr);
    EXPECT_EQ(Game()->m_phase, GAME_PHASE_INTERFACE);
    const std::string log = Log();
    EXPECT_EQ(Count(log, "cGame::InitGame(); [RUN]\n"), 1u);
    EXPECT_LT(log.find("cGame::InitGame(); [RUN]\n"), log.find("cGame::StartMainInterface(); [RUN]\n"));
    EXPECT_NE(log.find("***************************************\n***************************************\n[FULL BUILD "),
              std::string::npos);
    Step(600);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_START) << "the menu waits for the player";
}

TEST_F(FrontEndTest, AClickEndsALogoAtOnce)
{
    Step();
    ClickStep();
    EXPECT_EQ(Face()->m_logoIndex, 1);
    g_interfaceMouseButton = 0;
    Step(301);
    EXPECT_EQ(Face()->m_logoIndex, 1);
    Step();
    EXPECT_EQ(Face()->m_logoIndex, 2);
}

// The state's change is logged once, around its first step.
TEST_F(FrontEndTest, AChangedStateIsLoggedAroundItsFirstStep)
{
    const size_t at = Log().size();
    Step(2);
    EXPECT_EQ(LogFrom(at), "[-1,1]-[INTERFACE_STATE_LOGOS].\n[EOS]\n");
    g_interfaceState = INTERFACE_STATE_HISCORE;
    const size_t later = Log().size();
    Step(2);
    EXPECT_EQ(LogFrom(later), "[1,5]-[INTERFACE_STATE_HISCORE].\n[EOS]\n");
}

TEST_F(FrontEndTest, SetActiveKeepsAnInPlayScreenOpenAgainstThePlayStepsClose)
{
    cInterface* face = Face();
    for (int state : {INTERFACE_STATE_START_AREA1, INTERFACE_STATE_WAVE, INTERFACE_STATE_GAME_WON}) {
        g_interfaceState = state;
        Game()->m_paused = false;
        face->SetActive(false, true, INTERFACE_STATE_PAUSED, true);
        EXPECT_TRUE(face->IsActive()) << state;
        EXPECT_EQ(g_interfaceState, state);
        EXPECT_TRUE(Game()->m_paused) << "the battle stays suspended";
    }
    // The pause menu itself closes.
    g_interfaceState = INTERFACE_STATE_PAUSED;
    face->SetActive(false, true, INTERFACE_STATE_PAUSED, true);
    EXPECT_FALSE(face->IsActive());
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_PAUSED);
}

TEST_F(FrontEndTest, SetActiveWithTheSameOpenStateChangesOnlyWhereItCameFrom)
{
    cInterface* face = Face();
    g_interfaceState = INTERFACE_STATE_QUIT;
    face->m_fromGame = 1;
    const DWORD stamp = face->m_tickStamp;
    s_now += 100;
    face->SetActive(true, false, INTERFACE_STATE_NULL, true);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_QUIT);
    EXPECT_EQ(face->m_fromGame, 0);
    EXPECT_EQ(face->m_tickStamp, stamp);
    face->SetActive(true, true, INTERFACE_STATE_PAUSED, true);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_QUIT) << "the pause request keeps the open screen";
}

// The level flow's loss or win under an area title or the wave screen shows
// its own screen.
TEST_F(FrontEndTest, AnEndScreenOpenedOverAnotherScreenReplacesIt)
{
    StartBattle();
    for (int over : {INTERFACE_STATE_START_AREA2, INTERFACE_STATE_WAVE}) {
        Face()->SetActive(true, true, over, true);
        ASSERT_EQ(g_interfaceState, over);
        s_now += 50;
        Face()->SetActive(true, false, INTERFACE_STATE_GAME_OVER, false);
        EXPECT_EQ(g_interfaceState, INTERFACE_STATE_GAME_OVER);
        EXPECT_EQ(Face()->m_tickStamp, s_now) << "its fade is timed from now";
        EXPECT_EQ(Face()->m_fromGame, 0);
        Face()->SetActive(false, false, INTERFACE_STATE_NULL, true);
    }
}

TEST_F(FrontEndTest, ThePauseMenuHoldsMusicAndVoiceAndSilencesTheEffects)
{
    cSoundPlayer* sound = SoundPlayer();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->LoadSound("audio\\analog.wav", 0, GAME_SOUND_MUSIC), 0);
    ASSERT_NE(sound->LoadSound("audio\\conf_V1_lo2.wav", 0, GAME_SOUND_VOICE), 0);
    const int effect = sound->LoadSound("audio\\g_3in.wav", 0, 0);
    ASSERT_GE(effect, GAME_SOUND_FIRST_SFX);
    for (int handle : {GAME_SOUND_MUSIC, GAME_SOUND_VOICE, effect}) sound->Play(handle, true, 1.0f, false);
    cInterface* face = Face();
    face->m_sfxLevel = 0.5f;
    face->SetActive(false, false, INTERFACE_STATE_NULL, true);

    face->SetActive(true, true, INTERFACE_STATE_PAUSED, true);
    EXPECT_TRUE(sound->GetBuffer(GAME_SOUND_MUSIC)->IsPaused());
    EXPECT_TRUE(sound->GetBuffer(GAME_SOUND_VOICE)->IsPaused());
    EXPECT_EQ(sound->GetBuffer(effect)->GetVolume(), -10000);

    face->SetActive(false, false, INTERFACE_STATE_PAUSED, true);
    EXPECT_FALSE(sound->GetBuffer(GAME_SOUND_MUSIC)->IsPaused());
    EXPECT_FALSE(sound->GetBuffer(GAME_SOUND_VOICE)->IsPaused());
    EXPECT_EQ(sound->GetBuffer(effect)->GetVolume(), VolumeToDecibels(0.5f));

    // Another screen neither pauses nor resumes.
    face->SetActive(true, true, INTERFACE_STATE_WAVE, true);
    EXPECT_FALSE(sound->GetBuffer(GAME_SOUND_MUSIC)->IsPaused());
    EXPECT_EQ(sound->GetBuffer(effect)->GetVolume(), VolumeToDecibels(0.5f));
}

TEST_F(FrontEndTest, TypedCharactersEditTheNameAwaitingIt)
{
    cInterface* face = Face();
    const struct {
        const char* before;
        char        typed;
        const char* after;
        bool        awaiting;   // still typing afterwards
    } k_cases[] = {
        {"AB", 'c', "ABc", true},
        {"AB", ' ', "AB", true},            // the blank is refused
        {"AB", 127, "AB", true},
        {"ABCDEFGHIJ", 'K', "ABCDEFGHIJ", true},   // ten at most
        {"AB", '\b', "A", true},
        {"", '\b', "", true},
        {"", '\r', "", true},               // an empty name cannot be finished
        {"", 27, "", true},
        {"AB", '\r', "AB", false},
        {"AB", 27, "AB", false},
    };
    for (const auto& c : k_cases) {
        face->m_hiscoreRow = 2;
        snprintf(face->m_hiscoreName[2], sizeof face->m_hiscoreName[2], "%s", c.before);
        face->OnChar(c.typed);
        EXPECT_STREQ(face->m_hiscoreName[2], c.after) << c.before << " + " << (int)c.typed;
        EXPECT_EQ(face->m_hiscoreRow, c.awaiting ? 2 : -1) << c.before << " + " << (int)c.typed;
    }
    face->m_hiscoreRow = -1;
    face->OnChar('x');
    EXPECT_STREQ(face->m_hiscoreName[2], "AB") << "no row awaits a name";
}

// Esc reaches the game through the window: it toggles the pause only over
// the running battle and the pause menu, and reaches the interface always.
TEST_F(FrontEndTest, EscapeThroughTheWindowTogglesThePauseOnlyOverTheBattle)
{
    const struct {
        int  state;
        bool toggles;
    } k_cases[] = {
        {INTERFACE_STATE_NULL, true}, {INTERFACE_STATE_PAUSED, true}, {INTERFACE_STATE_START, false},
        {INTERFACE_STATE_WAVE, false},
    };
    for (const auto& c : k_cases) {
        g_interfaceState = c.state;
        Game()->m_paused = false;
        Face()->m_hiscoreRow = 0;
        snprintf(Face()->m_hiscoreName[0], sizeof Face()->m_hiscoreName[0], "AB");
        ASSERT_TRUE(PostMessageA(System()->GetWindow(), WM_CHAR, 27, 0));
        for (int i = 0; i < 8 && Face()->m_hiscoreRow != -1; ++i) System()->PumpMessages();
        EXPECT_EQ(Game()->m_paused, c.toggles) << c.state;
        EXPECT_EQ(Face()->m_hiscoreRow, -1) << "the interface had the character too";
    }
}

// Esc in battle: the pause screen opens on the next step and nothing of the
// battle runs under it; its Return closes it, and the click that did so
// neither fires nor zooms.
TEST_F(FrontEndTest, ThePauseMenuSuspendsTheBattleAndItsReturnResumesIt)
{
    StartBattle();
    ProbeRecord record;
    EntityManager()->AddEntity(new ProbeEntity(ENT_TYPE_ENEMY_SHIP, "ship", &record));
    Step();
    ASSERT_FALSE(record.events.empty()) << "the battle runs";

    Game()->OnChar(27);
    record.events.clear();
    Step();
    EXPECT_TRUE(Face()->IsActive());
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_PAUSED);
    Step(3);
    EXPECT_TRUE(record.events.empty()) << "no battle step under the pause menu";

    PlayerInput().m_fire = PlayerInput().m_zoom = 2;
    Click(Face()->m_pauseReturn);
    EXPECT_FALSE(Face()->IsActive());
    EXPECT_FALSE(Game()->m_paused);
    EXPECT_EQ(PlayerInput().m_fire, 0);
    EXPECT_EQ(PlayerInput().m_zoom, 0);
    Step();
    EXPECT_FALSE(record.events.empty()) << "the battle runs again";

    // Esc on the pause menu closes it through the next step.
    Game()->OnChar(27);
    Step();
    ASSERT_TRUE(Face()->IsActive());
    Game()->OnChar(27);
    Step();
    EXPECT_FALSE(Face()->IsActive());
    EntityManager()->DeleteAllEntities();   // while the record is there
}

TEST_F(FrontEndTest, AnAreaTitleStaysFiveSecondsThenTheBattleRuns)
{
    StartBattle();
    Game()->SetArea(2);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_START_AREA2);
    EXPECT_EQ(Game()->m_area, 2);
    s_now += 5000;
    Step();
    EXPECT_TRUE(Face()->IsActive());
    EXPECT_TRUE(Game()->m_paused);
    s_now += 1;
    Step();
    EXPECT_FALSE(Face()->IsActive());
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_NULL) << "Esc pauses after the title";
    Step();
    EXPECT_FALSE(Game()->m_paused);

    Game()->SetArea(4);
    EXPECT_TRUE(Game()->m_paused);
    EXPECT_FALSE(Face()->IsActive()) << "no title for another area";
    Step();
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_PAUSED);
}

// The clock wraps after 49.7 days: the title still lasts five seconds.
TEST_F(FrontEndTest, TimedScreensSurviveTheClocksWrap)
{
    StartBattle();
    s_now = 0xFFFFFFFFu - 1000;
    Game()->SetArea(1);
    s_now += 3000;   // past the wrap
    Step();
    EXPECT_TRUE(Face()->IsActive()) << "2000 ms after the wrap is not 5000";
    s_now += 3001;
    Step();
    EXPECT_FALSE(Face()->IsActive());
}

// The title reached from the map starts its own five seconds.
TEST_F(FrontEndTest, TheAreaTitleFromTheMapTimesItselfAndLoadsTheLocation)
{
    cInterface* face = Face();
    Game()->InitGame();
    g_interfaceState = INTERFACE_STATE_START_AREA0;
    face->m_selected = 3;
    snprintf(face->location[3].config, sizeof face->location[3].config, "data\\missing_script.dat");
    Game()->m_enemyTotal[1] = Game()->m_friendLost[2] = 4;
    s_now += 60000;   // long after the interface opened
    const size_t at = Log().size();
    Step();
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_START_AREA1);
    EXPECT_EQ(face->m_tickStamp, s_now);
    EXPECT_EQ(Game()->m_enemyTotal[1] + Game()->m_friendLost[2], 0);
    EXPECT_NE(LogFrom(at).find("Loading data files for level: 3\n  [data\\missing_script.dat]\n"), std::string::npos)
        << LogFrom(at);
    Step();
    EXPECT_TRUE(face->IsActive()) << "the title is shown";
}

TEST_F(FrontEndTest, TheWaveScreenHoldsTheBattleFor302StepsThenLeavesItPausable)
{
    StartBattle();
    Game()->EndWave();
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_WAVE);
    Face()->m_stepCounter = 0;
    Step(301);
    EXPECT_TRUE(Face()->IsActive());
    EXPECT_TRUE(Game()->m_paused);
    Step();
    EXPECT_FALSE(Face()->IsActive());
    EXPECT_FALSE(Game()->m_paused);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_PAUSED);
}

// A lost battle: the defeat, the fade, the battle cleared away, and the map.
TEST_F(FrontEndTest, ALostBattleShowsItsReportThenTheMap)
{
    StartBattle();
    Face()->m_selected = 5;
    Game()->m_LevelLost = true;
    Step();
    EXPECT_EQ(Game()->m_phase, GAME_PHASE_INTERFACE);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_GAME_OVER);
    EXPECT_EQ(Face()->m_losses, 1);
    Step();
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_LOST_LEVEL);
    const size_t at = Log().size();
    Step();
    EXPECT_EQ(Face()->m_fading, 1);
    EXPECT_EQ(LogFrom(at).find("cGame::SetQuitGame"), std::string::npos) << "not during the fade";
    s_now += 500;
    Step();
    EXPECT_EQ(Face()->m_fading, 0);
    EXPECT_EQ(Count(LogFrom(at), "cGame::SetQuitGame(); [RUN]\n"), 1u);
    Click(Face()->m_continue);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_BATTLEMAP);
    EXPECT_EQ(Count(LogFrom(at), "cGame::SetQuitGame(); [RUN]\n"), 1u) << "once";
}

// The work after the fade runs even when the first step comes after it.
TEST_F(FrontEndTest, AWonBattleMarksItsLocationAndContinuesToTheMedals)
{
    StartBattle();
    cInterface* face = Face();
    face->m_selected = 7;
    Game()->SetGameWon();
    ASSERT_EQ(g_interfaceState, INTERFACE_STATE_GAME_WON);
    s_now += 2000;
    const size_t at = Log().size();
    Step();
    const cLocation& won = face->location[7];
    EXPECT_EQ(won.friendly + won.won + won.playable, 3);
    EXPECT_EQ(Count(LogFrom(at), "cGame::SetQuitGame(); [RUN]\n"), 1u);
    face->m_battleMedal[4] = 1;
    Click(face->m_continue);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_MEDALS);
    EXPECT_EQ(Count(LogFrom(at), "cGame::SetQuitGame(); [RUN]\n"), 1u);
}

// The final victory: a score that makes the table awaits a name, another
// goes back to the menu; hell mode opens either way.
TEST_F(FrontEndTest, TheFinalPictureEndsAtTheHighScoresOrTheMenu)
{
    Game()->InitGame();
    g_interfaceState = INTERFACE_STATE_FINALWIN;
    Step();
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_FINALWIN) << "it waits for a click";
    ClickStep();
    EXPECT_TRUE(Game()->m_hellMode);
    const bool madeIt = g_interfaceState == INTERFACE_STATE_HISCORE;
    EXPECT_EQ(g_interfaceState, madeIt ? INTERFACE_STATE_HISCORE : INTERFACE_STATE_START0);
    if (!madeIt) {
        g_interfaceMouseButton = 0;
        Step();
        EXPECT_EQ(g_interfaceState, INTERFACE_STATE_START);
    }
}

TEST_F(FrontEndTest, ANewCampaignStartsWithoutTheLastOnesScore)
{
    Game()->InitGame();
    cInterface* face = Face();
    g_interfaceState      = INTERFACE_STATE_START;
    face->m_campaignScore = 12345;
    Step();
    Click(face->m_menuStart);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_BATTLEINTRO);
    EXPECT_EQ(face->m_campaignScore, 0);
    face->m_medalCount[3] = face->m_losses = face->m_shipsSunk = 2;
    Game()->SetScore(900);
    ClickStep();
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_BATTLEMAP);
    EXPECT_EQ(face->m_medalCount[3] + face->m_losses + face->m_shipsSunk, 0);
    EXPECT_EQ(Game()->GetScore(), 0);
}

// The credits end the program: after 30 s, or at a click.
TEST_F(FrontEndTest, TheCreditsQuitTheProgram)
{
    // The child starts afresh: a forked copy of this process would lack the
    // sound and GL threads its shut-down waits for.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    g_interfaceState = INTERFACE_STATE_START;
    Step();
    Click(Face()->m_menuQuit);
    ASSERT_EQ(g_interfaceState, INTERFACE_STATE_CREDITS1);
    s_now += 30000;
    Step(3);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_CREDITS1);
    EXPECT_EXIT(
        {
            s_now += 1;
            Step();
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(ClickStep(), ::testing::ExitedWithCode(0), "");
}

// The pause menu's Quit asks first: No goes back to it, Yes abandons the
// battle for the main menu with the interface left open.
TEST_F(FrontEndTest, AbandoningABattleAsksFirstThenLeavesForTheMenu)
{
    StartBattle();
    Game()->OnChar(27);
    Step();
    ASSERT_EQ(g_interfaceState, INTERFACE_STATE_PAUSED);
    Click(Face()->m_pauseQuit);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_QUIT);
    Click(Face()->m_confirmNo);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_PAUSED);
    Click(Face()->m_pauseOptions);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_OPTIONS);
    EXPECT_EQ(Face()->m_returnState, INTERFACE_STATE_PAUSED);

    g_interfaceState = INTERFACE_STATE_QUIT;
    Face()->m_confirmNo.Enable(false);   // it covers the screen too
    const size_t at = Log().size();
    Click(Face()->m_confirmYes);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_START);
    EXPECT_TRUE(Face()->IsActive());
    EXPECT_EQ(Face()->m_fromGame, 0);
    EXPECT_EQ(Game()->m_phase, GAME_PHASE_INTERFACE);
    EXPECT_EQ(Face()->m_mapDirty, 1);
    const std::string log = LogFrom(at);
    EXPECT_LT(log.find("cGame::SetQuitGame(); [RUN]\n"), log.find("cGame::StartMainInterface(); [RUN]\n")) << log;
    Step(10);
    EXPECT_EQ(Game()->m_phase, GAME_PHASE_INTERFACE) << "no battle starts from the menu";
}

// No battle starts without a location: the map comes back.
TEST_F(FrontEndTest, AnAreaTitleFromTheMapWithoutALocationGoesBackToTheMap)
{
    Game()->InitGame();
    g_interfaceState  = INTERFACE_STATE_START_AREA0;
    Face()->m_selected = -1;
    const size_t at = Log().size();
    Step();
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_BATTLEMAP);
    EXPECT_EQ(LogFrom(at).find("Loading data files"), std::string::npos);
}

// The high scores' Return waits for the typed name.
TEST_F(FrontEndTest, TheHighScoresReturnWaitsForTheName)
{
    cInterface* face = Face();
    g_interfaceState   = INTERFACE_STATE_HISCORE;
    face->m_hiscoreRow = 1;
    snprintf(face->m_hiscoreName[1], sizeof face->m_hiscoreName[1], "AB");
    Step();
    Click(face->m_hiscoreReturn);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_HISCORE);
    face->OnChar('\r');
    Click(face->m_hiscoreReturn);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_START0);
}

// The medal screen ends the campaign when more than 19 locations are won,
// location 30 among them; otherwise the map comes back.
TEST_F(FrontEndTest, TheMedalScreenEndsACompleteCampaign)
{
    const struct {
        int  won;          // how many locations are won
        bool with30;       // location 30 among them
        bool final;
    } k_cases[] = {{20, true, true}, {19, true, false}, {25, false, false}};
    for (const auto& c : k_cases) {
        cInterface* face = Face();
        int left = c.won;
        if (c.with30) --left;
        for (int i = 0; i < LOCATION_COUNT; ++i) {
            const bool won = i == 30 ? c.with30 : left-- > 0;
            face->location[i].won = won;
        }
        ASSERT_EQ(face->CountWonLocations(), c.won);
        g_interfaceState = INTERFACE_STATE_MEDALS;
        Click(face->m_continue);
        EXPECT_EQ(g_interfaceState, c.final ? INTERFACE_STATE_FINALWIN : INTERFACE_STATE_BATTLEMAP) << c.won;
    }
}

// The level flow's exit goes back to the campaign map, which is recomputed.
TEST_F(FrontEndTest, LeavingALevelOpensTheMapToBeRecomputed)
{
    StartBattle();
    Face()->m_mapDirty = 0;
    Game()->SetExitLevel();
    EXPECT_EQ(Game()->m_phase, GAME_PHASE_INTERFACE);
    EXPECT_TRUE(Face()->IsActive());
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_BATTLEMAP);
    EXPECT_EQ(Face()->m_fromGame, 0);
    EXPECT_EQ(Face()->m_mapDirty, 1);
}
