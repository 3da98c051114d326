// A battle started from the map, over small maps made in memory: the supply
// factors handed to the game, what happens to the chosen location, the
// enemy's counter-strike elsewhere, and the campaign's own medals. The
// program's rand is replaced here by a script of draws, since only their
// parity and divisibility by 3 matter.
#include "map_fixture.h"

#include <stdlib.h>
#include <string.h>

#include <vector>

namespace {

std::vector<int> g_draws;      // the draws to come, in order
int              g_after = 1;   // every draw once the script is used up
int              g_drawn = 0;

} // namespace

int rand() noexcept
{
    ++g_drawn;
    if (g_drawn <= (int)g_draws.size()) return g_draws[g_drawn - 1];
    return g_after;
}

namespace {

class BattleTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        Draws({}, 1);
    }
    static void Draws(std::vector<int> draws, int after)
    {
        g_draws = std::move(draws);
        g_after = after;
        g_drawn = 0;
    }
    // Flags on the locations, in order; an unused flag may hold a location
    // of an earlier map.
    void Flags(std::initializer_list<int> locations)
    {
        int n = 0;
        for (int i : locations) {
            m_ui->m_clickable[n]       = 1;
            m_ui->m_clickLocation[n++] = i;
        }
    }
};

TEST_F(BattleTest, ADefenceHandsItsOwnSupplyToThePlayerAndLosesNothingElse)
{
    Side(true, {5, 6, 7});
    At(5).supplyStrength = 150.0f;
    At(5).playable       = 1;
    At(8).supplyStrength = 200.0f;
    Link(5, 8, 0.5f);   // the enemy brings (100 + 1 - 1) / 100
    Flags({5, 6, 7});
    Game()->m_LevelWon = Game()->m_LevelLost = Game()->m_halfDone = Game()->m_lossNoted = Game()->m_waitDone = true;
    Draws({}, 3);   // every draw odd and divisible by 3
    m_ui->StartBattle(5);

    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_START_AREA0);
    EXPECT_FLOAT_EQ(Game()->m_friendSupply, 1.5f);
    EXPECT_FLOAT_EQ(Game()->m_enemySupply, 1.0f);
    EXPECT_FALSE(At(5).friendly);
    EXPECT_FALSE(At(5).playable);
    EXPECT_TRUE(At(5).active);
    EXPECT_TRUE(At(6).friendly && At(7).friendly);
    EXPECT_EQ(m_ui->m_lostLocation, -1);
    EXPECT_TRUE(m_ui->m_victory && m_ui->m_scorePending);
    EXPECT_FALSE(Game()->m_LevelWon || Game()->m_LevelLost || Game()->m_halfDone || Game()->m_lossNoted ||
                 Game()->m_waitDone);
}

TEST_F(BattleTest, AnAttackHandsTheEnemyItsOwnSupply)
{
    Side(true, {6});
    At(5).supplyStrength = 120.0f;
    At(6).supplyStrength = 300.0f;
    Link(5, 6, 0.25f);
    m_ui->StartBattle(5);

    EXPECT_FLOAT_EQ(Game()->m_friendSupply, 0.75f);
    EXPECT_FLOAT_EQ(Game()->m_enemySupply, 1.2f);
    EXPECT_FALSE(At(5).friendly);
}

TEST_F(BattleTest, AnAttackMayCostAFriendlyFlaggedLocation)
{
    const struct {
        const char*      name;
        std::vector<int> draws;
        int              after;
        int              lost;
    } cases[] = {
        {"an even first draw", {4}, 3, -1},
        {"the first friendly flag", {1, 3}, 1, 6},
        {"the second friendly flag", {1, 4, 9}, 1, 8},
        {"after a whole round of the flags", {1, 1, 1, 1, 6}, 1, 6},
        {"no draw divisible by 3", {}, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap();
        Side(true, {6, 8, 9});
        for (int i : {6, 8, 9}) At(i).playable = 1;
        Flags({5, 6, 7, 8, 9});   // the enemy's 5 and 7 are passed over
        Draws(c.draws, c.after);
        m_ui->StartBattle(5);

        EXPECT_EQ(m_ui->m_lostLocation, c.lost);
        for (int i : {6, 8, 9}) {
            SCOPED_TRACE(testing::Message() << "location " << i);
            EXPECT_EQ(At(i).friendly != 0, i != c.lost);
            EXPECT_EQ(At(i).playable != 0, i != c.lost);
            EXPECT_EQ(At(i).active != 0, i == c.lost);
        }
    }
}

TEST_F(BattleTest, OnlyTheUsedFlagsCanBeStruck)
{
    Side(true, {6, 8});
    m_ui->m_clickLocation[0] = 6;   // a flag of an earlier map, unused now
    m_ui->m_clickable[1]     = 1;
    m_ui->m_clickLocation[1] = 8;
    Draws({1, 3}, 3);
    m_ui->StartBattle(5);

    EXPECT_EQ(m_ui->m_lostLocation, 8);
    EXPECT_TRUE(At(6).friendly);
}

TEST_F(BattleTest, AnAttackWithNoFriendlyFlagDrawsNothing)
{
    Side(true, {6});
    Flags({7});
    Draws({}, 3);
    m_ui->StartBattle(5);

    EXPECT_EQ(m_ui->m_lostLocation, -1);
    EXPECT_EQ(g_drawn, 0);
}

TEST_F(BattleTest, TheFirstBattleAlwaysEndsFriendlyAndWon)
{
    for (bool friendly : {false, true}) {
        SCOPED_TRACE(friendly ? "a defence" : "an attack");
        NewMap();
        At(3).friendly = friendly;
        m_ui->StartBattle(3);
        EXPECT_TRUE(At(3).friendly && At(3).playable && At(3).won && At(3).active);
    }
}

TEST_F(BattleTest, TheCampaignAwardsItsTwoMedals)
{
    const std::vector<int> islands = {4, 5, 6, 9, 10, 11, 12, 13, 16};
    const std::vector<int> twenty  = {0, 1, 3, 7, 8, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30};
    const struct {
        const char*      name;
        std::vector<int> won;
        int              losses, heldIslands;
        bool             islandsMedal, campaignMedal;
    } cases[] = {
        {"the islands", islands, 0, 0, true, false},
        {"the islands, already held", islands, 0, 1, false, false},
        {"one island short", {4, 5, 6, 9, 10, 11, 12, 13}, 0, 0, false, false},
        {"twenty with the last", twenty, 0, 0, false, true},
        {"twenty with a lost battle", twenty, 1, 0, false, false},
        {"twenty without the last", {0, 1, 2, 3, 7, 8, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}, 0, 0,
         false, false},
        {"nineteen with the last", {0, 1, 3, 7, 8, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 30}, 0, 0,
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap();
        for (int i : c.won) At(i).won = 1;
        m_ui->m_losses        = c.losses;
        m_ui->m_medalCount[1] = c.heldIslands;
        m_ui->AwardCampaignMedals();
        EXPECT_EQ(m_ui->m_battleMedal[1] != 0, c.islandsMedal);
        EXPECT_EQ(m_ui->m_medalCount[1], c.islandsMedal ? 1 : c.heldIslands);
        EXPECT_EQ(m_ui->m_battleMedal[0] != 0, c.campaignMedal);
        EXPECT_EQ(m_ui->m_medalCount[0], c.campaignMedal ? 1 : 0);
    }
}

TEST(LocationPicture, NamesThePictureOfALocationWithACode)
{
    char name[64] = "kept";
    EXPECT_TRUE(cInterface::LocationPicture('g', 3, name, sizeof name));
    EXPECT_STREQ(name, "resource\\ui\\bmpu\\g_tarn_pop_up.bmp");
    EXPECT_TRUE(cInterface::LocationPicture('y', 34, name, sizeof name));
    EXPECT_STREQ(name, "resource\\ui\\bmpu\\y_npac_pop_up.bmp");
    for (int none : {-1, 0, 1, 2, 18, 31, 32, 33, 35}) {
        strcpy(name, "kept");
        EXPECT_FALSE(cInterface::LocationPicture('b', none, name, sizeof name)) << none;
        EXPECT_STREQ(name, "kept") << none;
    }
    char small[8];
    EXPECT_FALSE(cInterface::LocationPicture('b', 3, small, sizeof small));
}

} // namespace
