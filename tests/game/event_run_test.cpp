// The event runner over the real world on the demo content: scripts written
// into the working folder run step by step, bringing enemies and friends in
// their formations and slots, playing and showing what they name, and ending
// their battles; and the win and loss checks with their medals.
#include "battle_medals.h"
#include "enemy_fixture.h"
#include "named_case.h"

#include "g_enemy.h"
#include "g_entity_mngr.h"
#include "g_event_mngr.h"
#include "g_friend.h"
#include "g_game.h"
#include "g_path_mngr.h"

#include "snd_main.h"
#include "ui_text.h"
#include "test_interface.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs scripts through the real managers: Script writes and loads one, Run steps it, and Done,
// Only and Named read what came of it. The friend, text and event managers are owned here and the
// rest comes from EnemyTest. Loading a second script adds to the records of the first, so a test
// that needs a fresh list calls DeleteAllEvents in between.
class RunnerTest : public EnemyTest {
protected:
    void SetUp() override
    {
        EnemyTest::SetUp();
        // Giving up here leaves the three managers null, which is why TearDown tests the pointers
        // before it uses them.
        if (HasFatalFailure()) return;
        m_friends = std::make_unique<cFriendManager>();
        m_friends->Startup();
        m_friends->LoadFriends("data\\friend.dat");
        m_text = std::make_unique<cTextManager>();
        m_text->Startup();
        m_events = std::make_unique<cEventManager>();
        m_events->Startup();
        ResetOutcome();
        // Path 0 flies through targets 3 and 4; path 5 is empty.
        for (auto& path : Game()->m_paths)
            for (int& entry : path) entry = PATH_END;
        // Only path 0 gets entries. Every other path keeps PATH_END in its first place and so
        // counts as empty, which the test of path 4 relies on.
        Game()->m_paths[0][0] = 3;
        Game()->m_paths[0][1] = 4;
        Game()->m_pathTargets[3] = cVector3(100.0f, 300.0f, 2000.0f);
        Game()->m_pathTargets[4] = cVector3(0.0f, 300.0f, 0.0f);
        // Drops what the setup itself logged, so that a search of the log finds only what the test
        // caused.
        ClearLog();
    }
    void TearDown() override
    {
        // Takes down in the reverse order of SetUp, with the entities deleted while the friend
        // manager is still up.
        m_events.reset();
        if (m_text) m_text->Shutdown();
        m_text.reset();
        if (EntityManager()) EntityManager()->DeleteAllEntities();
        if (m_friends) m_friends->Shutdown();
        m_friends.reset();
        ResetOutcome();
        EnemyTest::TearDown();
    }

    // Puts the flags, the loss reason and the phase back to a running, undecided battle, so that a
    // round of a table does not see the one before. The ship and landing craft counters are not
    // touched: a test that depends on them sets them itself.
    static void ResetOutcome()
    {
        cGame* game = Game();
        game->m_LevelWon = game->m_LevelLost = game->m_halfDone = game->m_lossNoted = game->m_waitDone = false;
        game->m_lossReason = 0;
        game->m_subtitles  = true;
        game->m_paused     = false;
        game->m_phase      = GAME_PHASE_PLAY;
        ResetTestInterface();
        for (cGunPos& gun : game->m_gunPos) gun.m_lensFlare = false;
        for (bool& taken : game->m_formationTaken) taken = false;
    }

    // Adds the closing event_end: itself, so callers pass only the records. A failed load leaves
    // just this helper, but the test is still marked as failed.
    void Script(const std::string& text)
    {
        WriteFile("resource/data/run.dat", text + "\nevent_end:\n");
        ASSERT_TRUE(m_events->LoadEvents("data\\run.dat"));
    }
    // One Update is one step of a sixtieth of a second, so 60 steps make a second of script time.
    void Run(int steps)
    {
        for (int i = 0; i < steps; ++i) m_events->Update();
    }
    // One flag for each record in script order. Comparing the whole vector also checks how many
    // records there are.
    std::vector<bool> Done() const
    {
        std::vector<bool> done;
        for (const cEvent& e : m_events->GetEvents()) done.push_back(e.m_done);
        return done;
    }
    // Fails the test unless exactly one entity has the name. It returns null in that case, and
    // callers assert on the result before using it.
    cEntity* Only(const std::string& name)
    {
        std::vector<cEntity*> found = Named(name);
        EXPECT_EQ(found.size(), 1u) << name;
        return found.size() == 1 ? found[0] : nullptr;
    }
    // Looks at every place up to the capacity, since a place in the table can be null.
    std::vector<cEntity*> Named(const std::string& name)
    {
        std::vector<cEntity*> found;
        for (int i = 0; i < EntityManager()->GetCapacity(); ++i)
            if (cEntity* e = EntityManager()->GetEntityAt(i); e && e->HasName(name)) found.push_back(e);
        return found;
    }
    // The first guns up to the given number live at full health and the others are dead, so 0
    // leaves none and GAME_GUN_POSITIONS leaves all.
    void MountGuns(int alive)
    {
        for (int i = 0; i < GAME_GUN_POSITIONS; ++i) {
            Game()->m_gunPos[i].m_alive  = i < alive;
            Game()->m_gunPos[i].m_health = i < alive ? 100.0f : 0.0f;
        }
    }

    std::unique_ptr<cFriendManager> m_friends;
    std::unique_ptr<cTextManager>   m_text;
    std::unique_ptr<cEventManager>  m_events;
};

TEST_F(RunnerTest, EachRecordWaitsItsOwnDelayAfterTheOneBefore)
{
    Script("event_wait: 1\nevent_wait: 2\nevent_wait: 0\nevent_wait: 0\nevent_wait: 1");
    Run(60);
    EXPECT_EQ(Done(), (std::vector<bool>{false, false, false, false, false}));
    Run(1);
    EXPECT_EQ(Done(), (std::vector<bool>{true, false, false, false, false})) << "1 s ends in the 61st step";
    // The 2 s are counted from the step that finished the first record: 120 steps are not enough
    // and the next one completes it, the 182nd of the test.
    Run(120);
    EXPECT_EQ(Done(), (std::vector<bool>{true, false, false, false, false}));
    Run(1);
    EXPECT_EQ(Done(), (std::vector<bool>{true, true, true, true, false})) << "2, 0 and 0 run in one step";
}

TEST_F(RunnerTest, PlayLevelHoldsBackEveryLaterRecordWithATime)
{
    Script("event_play_level: 0\nevent_wait: 0\nevent_wait: 0.5");
    // 600 steps are ten seconds, far more than the half second of the last record. Only the record
    // with a zero time gets past the unfinished event_play_level.
    Run(600);
    EXPECT_EQ(Done(), (std::vector<bool>{false, true, false}));
}

TEST_F(RunnerTest, ClearEntityWaitsUntilNoEnemyPlaneIsLeft)
{
    Script("event_add_entity: 0 enemy zero plane_patrol\nevent_clear_entity: 0.1 enemy 0\nevent_wait: 0");
    Run(1);
    // The count of enemy planes is read after an entity update, so the new plane has to go through
    // one before the script can be held up by it.
    EntityManager()->Update();
    ASSERT_EQ(EntityManager()->GetEnemyPlaneCount(), 1);
    // Half a second covers several checks at 0.1 s, and each one still finds the plane.
    Run(30);
    EXPECT_EQ(Done(), (std::vector<bool>{true, false, false}));
    Only("zero")->SetState(ENT_STATE_DEAD);
    EntityManager()->Update();
    // 0.1 s is 6 steps, so 7 are enough for one more check wherever the delay stood. The last
    // record has no delay and follows in the same step.
    Run(7);
    EXPECT_EQ(Done(), (std::vector<bool>{true, true, true})) << "checked again after its own delay";
}

TEST_F(RunnerTest, EntitiesArriveAsTheirOwnFormationsLeaders)
{
    // The second record asks for slot f1 in formation 3. Both are read from the script, but this
    // kind of record does not use them: the ship still comes as the leader of formation 17, with
    // no offset.
    Script("event_add_entity: 0 friend a_cruiser ship_anchor_west\n"
           "event_add_entity2: 0 enemy j_destroyer ship_anchor_east f1 3\n"
           "event_add_entity: 0 neutral j_cruiser ship_anchor_east\n"
           "event_add_entity: 0 enemy no_such_ship ship_anchor_east\n"
           "event_add_entity: 0 enemy j_cruiser no_such_move");
    Run(1);
    for (const char* name : {"a_cruiser", "j_destroyer"}) {
        cEntity* entity = Only(name);
        ASSERT_TRUE(entity);
        EXPECT_EQ(entity->GetMove().GetFnum(), 17) << name;
        EXPECT_TRUE(entity->GetMove().IsLeader()) << name;
        EXPECT_EQ(VectorLength(entity->GetMove().GetOffset()), 0.0f) << name;
    }
    EXPECT_TRUE(dynamic_cast<cFriend*>(Only("a_cruiser")));
    EXPECT_TRUE(Named("j_cruiser").empty()) << "another side, or a missing move, builds nothing";
    EXPECT_TRUE(Named("no_such_ship").empty());
    // A record that could build nothing is done all the same, so a wrong name does not hold up the
    // script.
    EXPECT_EQ(Done(), (std::vector<bool>(5, true)));
}

// What is asked for is slot and fnum; usedFnum is the formation number that comes out after it is
// brought into range. An empty logLine means the log is not checked.
struct SlotCase : NamedCase {
    const char* slot;
    int         fnum;
    bool        leader;
    cVector3    offset;
    int         usedFnum;
    const char* logLine;
};

TEST_F(RunnerTest, FormationEnemiesTakeTheirSlotsOnTheirPath)
{
    // The f slots lie in pairs to either side, f1 at x 50 and f2 at x -50. The b slots lie in a
    // line behind, slot n at height 10 + 10n and depth -100(n - 1), so b3 is at (0, 40, -200).
    // Numbers outside 1 to 17 go to the nearer end: 0 becomes 1 and 40 becomes 17.
    const SlotCase cases[] = {
        {{"lead"}, "lead", 2, true, cVector3(0.0f), 2, ""},
        {{"f1"}, "f1", 2, false, cVector3(50, 20, 0), 2, ""},
        {{"f2"}, "f2", 2, false, cVector3(-50, 20, 0), 2, ""},
        {{"f3"}, "f3", 2, false, cVector3(100, 40, -50), 2, ""},
        {{"f4"}, "f4", 2, false, cVector3(-100, 40, -50), 2, ""},
        {{"b1"}, "b1", 2, false, cVector3(0, 20, 0), 2, ""},
        {{"b2"}, "b2", 2, false, cVector3(0, 30, -100), 2, ""},
        {{"b3"}, "b3", 2, false, cVector3(0, 40, -200), 2, ""},
        {{"b4"}, "b4", 2, false, cVector3(0, 50, -300), 2, ""},
        {{"formation 0"}, "f1", 0, false, cVector3(50, 20, 0), 1, " !Fnum[0 -> 1]"},
        {{"formation 40"}, "lead", 40, true, cVector3(0.0f), 17, " !Fnum[40 -> 17]"},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        // FsPa01d is the name of path 0, the one path with targets.
        Script("event_add_entity3: 0 enemy zero FsPa01d " + std::string(c.slot) + " " + std::to_string(c.fnum));
        Run(1);
        cEntity* zero = Only("zero");
        ASSERT_TRUE(zero);
        const cMove& move = zero->GetMove();
        EXPECT_EQ(move.GetFnum(), c.usedFnum);
        EXPECT_EQ(move.IsLeader(), c.leader);
        EXPECT_EQ(VectorDistance(move.GetOffset(), c.offset), 0.0f);
        // The plane heads for the first entry of its path, target 3, whichever slot it has. The
        // formation starts at step 0 of the same path.
        EXPECT_EQ(static_cast<cEnemy*>(zero)->GetPathTarget(), 3);
        EXPECT_TRUE(Game()->m_formationTaken[c.usedFnum]);
        EXPECT_EQ(Game()->m_formationPath[c.usedFnum], 0);
        EXPECT_EQ(Game()->m_formationStep[c.usedFnum], 0);
        if (*c.logLine) {
            EXPECT_NE(Log().find(c.logLine), std::string::npos) << Log();
        }
        // Without this the next round would add to the old records, and Only would find two planes
        // of the same name.
        m_events->DeleteAllEvents();
        EntityManager()->DeleteAllEntities();
    }
}

TEST_F(RunnerTest, AFormationRecordWithoutAPathBuildsNothing)
{
    // Three ways to fail, one in each record: an empty path, a friend where only enemies are
    // taken, and an unknown plane. The wait after them shows that the script goes on.
    Script("event_add_entity3: 0 enemy zero FsPa02d lead 1\n"   // path 4: empty
           "event_add_entity3: 0 friend zero FsPa01d lead 1\n"
           "event_add_entity3: 0 enemy no_such_plane FsPa01d lead 1\n"
           "event_wait: 0");
    Run(1);
    EXPECT_TRUE(Named("zero").empty());
    EXPECT_NE(Log().find("path 4 of <FsPa02d> is empty: enemy <zero> skipped"), std::string::npos) << Log();
    EXPECT_NE(Log().find(" Ignore: FRIEND "), std::string::npos);
    EXPECT_FALSE(Game()->m_formationTaken[1]) << "nothing was built, so no formation is led";
    EXPECT_EQ(Done(), (std::vector<bool>(4, true)));
}

TEST_F(RunnerTest, AGunCarrierMountsItsGunAtItsLife)
{
    // The last record names the same ship on the enemy side. Only then finds a single a_cruiser,
    // so that record has built no second one.
    Script("event_add_entity_gun: 0 friend a_cruiser ship_anchor_west Cru_50 1\n"
           "event_add_gunpos: 0 40_mm gun_shore 0 4 -60\n"
           "event_add_entity_gun: 0 enemy a_cruiser ship_anchor_west Cru_50 0");
    Run(1);
    auto* cruiser = dynamic_cast<cFriend*>(Only("a_cruiser"));
    ASSERT_TRUE(cruiser);
    const int gun = cruiser->GetGunPosIndex();
    // The index has to be valid before it is used to read the gun table below.
    ASSERT_GE(gun, 0);
    EXPECT_TRUE(Game()->m_gunPos[gun].m_alive);
    EXPECT_EQ(Game()->m_gunPos[gun].m_health, cruiser->GetLife());
    EXPECT_EQ(Game()->m_gunPos[gun].m_weaponKind, 1);
    // Counts over the whole table, so a gun mounted by mistake in some other place would show as
    // well.
    int mounted = 0;
    for (const cGunPos& pos : Game()->m_gunPos) mounted += pos.m_alive ? 1 : 0;
    EXPECT_EQ(mounted, 2) << "the carrier's gun and the shore gun; an enemy carrier adds none";
}

TEST_F(RunnerTest, ACarrierTheFullTableRefusesMountsNoGun)
{
    // The assertion also ends the loop: if an entity were refused, the count would stop rising and
    // the loop would never finish.
    while (EntityManager()->CountEntities() < EntityManager()->GetCapacity()) {
        ASSERT_TRUE(EntityManager()->AddEntity(new ProbeEntity(ENT_TYPE_WORLD, "filler")));
    }
    Script("event_add_entity_gun: 0 friend a_cruiser ship_anchor_west Cru_50 0");
    Run(1);
    EXPECT_TRUE(Named("a_cruiser").empty());
    // The gun must not go up before its carrier has a place, or it would stay alive with no ship
    // under it.
    for (const cGunPos& pos : Game()->m_gunPos) EXPECT_FALSE(pos.m_alive);
}

TEST_F(RunnerTest, SubtitlesVoicesAndNamedEntities)
{
    // All five records run in one step, so the text of the third replaces that of the second
    // before it is read. The last names an entity that does not exist and still counts as done.
    Script("event_add_entity: 0 friend a_cruiser ship_anchor_west\n"
           "event_text: 0 \"Hold the strait.\" -2\n"
           "event_move_sound_text_entity: 0 a_cruiser ship_anchor_east audio\\defend_01_06.wav \"Inbound!\" 3\n"
           "event_damage_entity: 0 a_cruiser 25\n"
           "event_remove_entity: 0 nobody");
    Run(1);
    EXPECT_EQ(m_events->GetSubtitle(), "Inbound!");
    EXPECT_TRUE(SoundPlayer()->IsPlaying(GAME_SOUND_VOICE));
    cEntity* cruiser = Only("a_cruiser");
    ASSERT_TRUE(cruiser);
    // Only a loss of life is checked here, not that it comes to exactly 25.
    EXPECT_LT(cruiser->GetLife(), m_friends->GetFriendDesc("a_cruiser")->life);
    EXPECT_EQ(Done(), (std::vector<bool>(5, true)));

    Game()->m_subtitles = false;
    // Joins the records already loaded, which are done, so the new one is at the back. One step
    // later the old text is still within its 3 seconds and stays as it was.
    Script("event_text: 0 \"Not shown.\" 3");
    Run(1);
    EXPECT_EQ(m_events->GetSubtitle(), "Inbound!") << "subtitles are off";
    EXPECT_TRUE(m_events->GetEvents().back().m_done);
}

TEST_F(RunnerTest, BadGunPositionsAndSlotsAreRefused)
{
    // The bad numbers lie on either side of the range, 12 above and -1 below. The good record
    // comes last to show that a refusal does not stop the step.
    Script("event_set_lens_flare: 0 12 1\nevent_add_ammo: 0 -1 50\nevent_set_lens_flare: 0 2 1");
    Run(1);
    EXPECT_NE(Log().find("gun position 12 is not one of 0 to 9"), std::string::npos) << Log();
    EXPECT_NE(Log().find("ammunition slot -1 is not one of 0 to 9"), std::string::npos);
    EXPECT_TRUE(Game()->m_gunPos[2].m_lensFlare);
}

TEST_F(RunnerTest, LoopingScriptSoundsStopWhenTheLevelIsCleared)
{
    Script("event_play_sfx: 0 audio\\f_air_01.wav 1");
    Run(1);
    int looping = 0;
    // Adds up the handles that are playing. With a single sound the sum is its handle, and 0 means
    // that none was found; a second sound would make the sum useless.
    for (int h = GAME_SOUND_FIRST_SFX; h <= GAME_SOUND_LAST_SFX; ++h) looping += SoundPlayer()->IsPlaying(h) ? h : 0;
    ASSERT_NE(looping, 0);
    m_events->DeleteAllEvents();
    EXPECT_FALSE(SoundPlayer()->IsPlaying(looping));
}

TEST_F(RunnerTest, WaitDoneHoldsUntilTheLandingIsDecided)
{
    Script("event_wait_done: 0\nevent_wait_done: 0.5\nevent_wait: 0");
    Run(1);
    EXPECT_EQ(Done(), (std::vector<bool>{true, false, false})) << "no landing craft: done at once";
    EXPECT_TRUE(Game()->m_waitDone);
    // With friendly craft in the battle and none of them decided, the second wait has to hold. 40
    // steps are more than its 30, so it has been checked and put off by then.
    Game()->m_friendTotal[GAME_STAT_LANDING_CRAFT] = 3;
    Run(40);
    EXPECT_EQ(Done(), (std::vector<bool>{true, false, false}));
    Game()->m_lossNoted = true;
    // 31 steps cover one whole delay of half a second, wherever the wait stood when the loss was
    // noted.
    Run(31);
    EXPECT_EQ(Done(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(Game()->m_LevelLost) << "the second wait completes through the loss";
}

// Scripted battles to their ends: the pass stops at the record that cleared
// the list, and the battle's medals and score are the Part's.
struct EndCase : NamedCase {
    // The record that ends the battle, put in the middle of a script that all cases share.
    // lossNoted is set before that record runs; the other fields are what must come out.
    const char*      script;
    bool             lossNoted;
    bool             lost;
    int              losses;
    int              score;
    std::vector<int> medals;
};

TEST_F(RunnerTest, ScriptedBattlesEndWonOrLost)
{
    const EndCase cases[] = {
        {{"game won"}, "event_game_won: 0", false, false, 0, 10000, {4}},
        {{"area won"}, "event_end_area: 0", false, false, 0, 10000, {4}},
        {{"area lost"}, "event_end_area: 0", true, true, 1, 0, {}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetOutcome();
        // With every gun alive a win earns medal 4. The lost case has the same guns and gets
        // nothing, so it is the loss that takes the medal away.
        MountGuns(GAME_GUN_POSITIONS);
        m_player.SetScore(0);
        Game()->m_pPlayer = &m_player;
        // The wait of 0.01 s keeps the end back until the second step, leaving room to set
        // m_lossNoted after the battle has started. The last wait has no delay and would be
        // reached in the same pass as the end.
        Script(std::string("event_start_level: 0 1\nevent_add_entity: 0 enemy j_destroyer ship_anchor_east\n") +
               "event_wait: 0.01\n" + c.script + "\nevent_wait: 0");
        m_events->Update();   // the start and the ship
        Game()->m_lossNoted = c.lossNoted;
        Run(1);
        EXPECT_TRUE(m_events->GetEvents().empty());
        EXPECT_TRUE(Named("j_destroyer").empty()) << "the battle is cleared away";
        EXPECT_EQ(Game()->m_phase, GAME_PHASE_INTERFACE);
        EXPECT_TRUE(Game()->m_paused);
        EXPECT_EQ(Game()->m_LevelLost, c.lost);
        EXPECT_EQ(TestInterface().m_losses, c.losses);
        EXPECT_EQ(m_player.GetScore(), c.score);
        EXPECT_EQ(BattleMedals(), c.medals);
    }
}

// The first five numbers go into the game's counters. lost is what CheckGameLost returns, and the
// rest are fields read after both checks have run.
struct CheckCase : NamedCase {
    int  enemyLcs, friendLcs, ashore, friendLost, enemyLcsSunk;
    bool lost;
    int  reason;
    bool levelLost, lossNoted, halfDone;
};

TEST_F(RunnerTest, TheLossAndWinChecksReadTheLandingCraft)
{
    // Half of a single craft rounds down to 0, so the rows with one craft and none ashore make
    // sure that 0 ashore is not taken as half. Enemy craft ashore lose the battle at once, while
    // sunk friendly craft only note the loss: 2 of 5 are too few, 3 give reason 3 and all 5 give
    // reason 2.
    const CheckCase cases[] = {
        {{"half the enemy craft ashore"}, 4, 0, 2, 0, 0, true, 1, true, false, false},
        {{"one enemy craft, none ashore"}, 1, 0, 0, 0, 0, false, 0, false, false, false},
        {{"one enemy craft ashore"}, 1, 0, 1, 0, 0, true, 1, true, false, false},
        {{"3 of 5 friendly craft sunk"}, 0, 5, 0, 3, 0, false, 3, false, true, false},
        {{"5 of 5 friendly craft sunk"}, 0, 5, 0, 5, 0, false, 2, false, true, false},
        {{"2 of 5 friendly craft sunk"}, 0, 5, 0, 2, 0, false, 0, false, false, false},
        {{"half the friendly craft ashore"}, 0, 4, 2, 0, 0, false, 0, false, false, true},
        {{"one friendly craft, none ashore"}, 0, 1, 0, 0, 0, false, 0, false, false, false},
        {{"3 of 5 enemy craft sunk"}, 5, 0, 0, 0, 3, false, 0, false, false, true},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetOutcome();
        // One living gun is enough to keep the loss for want of guns, tested at the end, out of
        // these rows.
        MountGuns(1);
        cGame* game = Game();
        game->m_enemyTotal[GAME_STAT_LANDING_CRAFT]     = c.enemyLcs;
        game->m_friendTotal[GAME_STAT_LANDING_CRAFT]    = c.friendLcs;
        // One counter serves both sides. Each row has craft on one side only, which settles whose
        // craft are meant.
        game->m_lcsAshore                               = c.ashore;
        game->m_friendLost[GAME_STAT_LANDING_CRAFT]     = c.friendLost;
        game->m_enemyDestroyed[GAME_STAT_LANDING_CRAFT] = c.enemyLcsSunk;
        EXPECT_EQ(game->CheckGameLost(), c.lost);
        EXPECT_FALSE(game->CheckGameWon());
        EXPECT_EQ(game->m_lossReason, c.reason);
        EXPECT_EQ(game->m_LevelLost, c.levelLost);
        EXPECT_EQ(game->m_lossNoted, c.lossNoted);
        EXPECT_EQ(game->m_halfDone, c.halfDone);
    }
    ResetOutcome();
    MountGuns(0);
    // A battle already marked as won is still lost without guns. The craft counters hold the
    // numbers of the last row, which lose nothing, so the result comes from the guns alone.
    Game()->m_LevelWon = true;
    EXPECT_TRUE(Game()->CheckGameLost()) << "every gun position destroyed";
    EXPECT_EQ(Game()->m_lossReason, 4);
}

struct MedalCase : NamedCase {
    // friends and friendsLost include the landing craft, which are also given on their own.
    // shipsBefore and shipsAfter are the running total of ships sunk, before and after this
    // battle.
    int              shipsBefore, sunk, alive, friends, friendsLost, friendLcs, friendLcsLost, location;
    bool             lost;
    std::vector<int> medals;
    int              shipsAfter;
};

TEST_F(RunnerTest, MedalsOfABattle)
{
    // The medal for ships depends on the running total and not only on this battle: 3 sunk give
    // medal 9 from 23 but medal 2 from 18. The last row would earn more for its guns, friends and
    // location, but a loss leaves just the one for ships.
    const MedalCase cases[] = {
        {{"23 to 26 ships"}, 23, 3, 5, 0, 0, 0, 0, 1, false, {9}, 26},
        {{"18 to 21 ships"}, 18, 3, 5, 0, 0, 0, 0, 1, false, {2}, 21},
        {{"21 to 22 ships"}, 21, 1, 5, 0, 0, 0, 0, 1, false, {6}, 22},
        {{"all guns, location 3"}, 0, 0, 10, 0, 0, 0, 0, 3, false, {4, 5}, 0},
        {{"two guns left"}, 0, 0, 2, 0, 0, 0, 0, 1, false, {8}, 0},
        {{"3 of 4 friends lost"}, 0, 0, 5, 4, 3, 0, 0, 1, false, {3}, 0},
        {{"one craft of four lost"}, 0, 0, 5, 4, 1, 4, 1, 1, false, {7}, 0},
        {{"a loss keeps only the ships"}, 4, 1, 10, 4, 3, 4, 1, 3, true, {2}, 5},
    };
    for (const MedalCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetOutcome();
        MountGuns(c.alive);
        cGame* game = Game();
        // ResetOutcome leaves these counters alone, so losses from the row before would otherwise
        // count here.
        for (int k = 0; k < 4; ++k) game->m_friendTotal[k] = game->m_friendLost[k] = 0;
        TestInterface().m_shipsSunk = c.shipsBefore;
        TestInterface().m_selected  = c.location;
        game->m_enemyDestroyed[GAME_STAT_SHIPS] = c.sunk;
        // Takes the craft out of the totals so they are not counted twice: 4 friends of which 4
        // are craft leave 0 ships.
        game->m_friendTotal[GAME_STAT_SHIPS]    = c.friends - c.friendLcs;
        game->m_friendTotal[GAME_STAT_LANDING_CRAFT] = c.friendLcs;
        game->m_friendLost[GAME_STAT_SHIPS]     = c.friendsLost - c.friendLcsLost;
        game->m_friendLost[GAME_STAT_LANDING_CRAFT] = c.friendLcsLost;
        game->m_LevelLost = c.lost;
        game->CalcMedals();
        EXPECT_EQ(BattleMedals(), c.medals);
        // Ships sunk are added to the total even when the battle is lost, as in the last row,
        // where 4 and 1 make 5.
        EXPECT_EQ(TestInterface().m_shipsSunk, c.shipsAfter);
        for (int k : c.medals) EXPECT_EQ(TestInterface().m_medalCount[k], 1);
    }
}

} // namespace
