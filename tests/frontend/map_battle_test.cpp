// A battle started from the map, over small maps made in memory: the supply
// factors handed to the game, what happens to the chosen location, the
// enemy's counter-strike elsewhere, and the campaign's own medals. The
// counter-strike's draws come from the program's rand, seeded with seeds
// whose draws have the parities and divisibility by 3 a case needs.
#include "map_fixture.h"

#include <stdlib.h>
#include <string.h>

#include <functional>
#include <vector>

namespace {

// The first seed whose first draws satisfy the pattern; the generator is left
// seeded with it.
unsigned SeedFor(size_t draws, const std::function<bool(const std::vector<int>&)>& pattern)
{
    // The search has no upper bound, so a pattern that no seed can meet never returns. The pattern
    // may index only the first `draws` entries of d. Seeding again before returning rewinds the
    // generator, so the code under test gets d[0] as its own first draw.
    for (unsigned seed = 1;; ++seed) {
        srand(seed);
        std::vector<int> d;
        for (size_t i = 0; i < draws; ++i) d.push_back(rand());
        if (pattern(d)) {
            srand(seed);
            return seed;
        }
    }
}

// rand() is never negative, so the remainder is 0 or 1 and comparing with 1 is enough.
bool Odd(int d) { return d % 2 == 1; }
bool Third(int d) { return d % 3 == 0; }

// A first draw that lets the enemy strike, then one that takes the first
// friendly flag.
void SeedStrike()
{
    // The seed itself is not needed: the generator is left seeded, so nothing may call rand()
    // between this and StartBattle.
    SeedFor(2, [](const std::vector<int>& d) { return Odd(d[0]) && Third(d[1]); });
}

class BattleTest : public MapTest {
protected:
    // Flags on the locations, in order.
    void Flags(std::initializer_list<int> locations)
    {
        // Slots fill from 0 upwards and the ones past the list keep what they had, so a map should
        // be fresh when a shorter list follows a longer one.
        int n = 0;
        for (int i : locations) {
            m_ui->m_clickable[n]       = 1;
            m_ui->m_clickLocation[n++] = i;
        }
    }
};

// Location 5 is friendly, so its own strength becomes the player's factor: 150 / 100 = 1.5. The
// enemy's comes over the route to 8: 200 x 0.5 = 100, which gives 1.0.
TEST_F(BattleTest, ADefenceHandsItsOwnSupplyToThePlayerAndLosesNothingElse)
{
    Side(true, {5, 6, 7});
    At(5).supplyStrength = 150.0f;
    At(5).playable       = 1;
    At(8).supplyStrength = 200.0f;
    Link(5, 8, 0.5f);   // the enemy brings (100 + 1 - 1) / 100
    Flags({5, 6, 7});
    // All five flags start true so that the final check proves StartBattle cleared them.
    Game()->m_LevelWon = Game()->m_LevelLost = Game()->m_halfDone = Game()->m_lossNoted = Game()->m_waitDone = true;
    SeedStrike();   // draws that would cost an attack location 6
    m_ui->StartBattle(5);

    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_START_AREA0);
    EXPECT_FLOAT_EQ(Game()->m_friendSupply, 1.5f);
    EXPECT_FLOAT_EQ(Game()->m_enemySupply, 1.0f);
    // A defended location leaves the player's hands as soon as the battle starts, while 6 and 7
    // stay friendly because a defence provokes no counter-strike.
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
    using Draws = std::vector<int>;
    // d[0] decides by its parity whether the enemy strikes at all. After that one draw is spent on
    // each friendly flag in slot order, and a multiple of 3 takes that flag. In the last case
    // d[1], d[2] and d[3] spare 6, 8 and 9, and d[4] comes round to 6 again.
    const struct {
        const char*                         name;
        size_t                              draws;
        std::function<bool(const Draws& d)> pattern;
        int                                 lost;
    } cases[] = {
        {"an even first draw", 1, [](const Draws& d) { return !Odd(d[0]); }, -1},
        {"the first friendly flag", 2, [](const Draws& d) { return Odd(d[0]) && Third(d[1]); }, 6},
        {"the second friendly flag", 3, [](const Draws& d) { return Odd(d[0]) && !Third(d[1]) && Third(d[2]); }, 8},
        {"after a whole round of the flags", 5,
         [](const Draws& d) { return Odd(d[0]) && !Third(d[1]) && !Third(d[2]) && !Third(d[3]) && Third(d[4]); }, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // StartBattle changes the owners, so each case needs a map of its own.
        NewMap();
        Side(true, {6, 8, 9});
        for (int i : {6, 8, 9}) At(i).playable = 1;
        Flags({5, 6, 7, 8, 9});   // the enemy's 5 and 7 are passed over
        SeedFor(c.draws, c.pattern);
        m_ui->StartBattle(5);

        EXPECT_EQ(m_ui->m_lostLocation, c.lost);
        for (int i : {6, 8, 9}) {
            SCOPED_TRACE(testing::Message() << "location " << i);
            // With lost at -1 no location matches, so the same three checks then prove that
            // nothing was taken.
            EXPECT_EQ(At(i).friendly != 0, i != c.lost);
            EXPECT_EQ(At(i).playable != 0, i != c.lost);
            EXPECT_EQ(At(i).active != 0, i == c.lost);
        }
    }
}

TEST_F(BattleTest, TheCounterStrikeGivesUpAfterFiftyRounds)
{
    // A seed whose first draw is odd, whose next 50 are not multiples of 3
    // and whose 51st is (found by a search over every seed).
    const unsigned seed = 230762330;
    // The seed holds only for the rand() it was searched with, so its draws are checked first.
    // With a single friendly flag one round is one draw, which makes the 51st the first draw past
    // the limit.
    srand(seed);
    ASSERT_TRUE(Odd(rand()));
    for (int i = 0; i < 50; ++i) ASSERT_FALSE(Third(rand())) << "draw " << i + 1;
    ASSERT_TRUE(Third(rand())) << "draw 51: a longer walk takes the location";
    srand(seed);
    Side(true, {6});
    Flags({6});
    m_ui->StartBattle(5);
    EXPECT_EQ(m_ui->m_lostLocation, -1);
    EXPECT_TRUE(At(6).friendly);
}

// Slot 0 still names friendly location 6, but its m_clickable is 0. The draw that takes the first
// friendly flag must therefore fall on 8.
TEST_F(BattleTest, OnlyTheUsedFlagsCanBeStruck)
{
    Side(true, {6, 8});
    m_ui->m_clickLocation[0] = 6;   // a flag of an earlier map, unused now
    m_ui->m_clickable[1]     = 1;
    m_ui->m_clickLocation[1] = 8;
    SeedStrike();
    m_ui->StartBattle(5);

    EXPECT_EQ(m_ui->m_lostLocation, 8);
    EXPECT_TRUE(At(6).friendly);
}

TEST_F(BattleTest, AnAttackWithNoFriendlyFlagDrawsNothing)
{
    Side(true, {6});
    Flags({7});
    srand(7);
    // The first value after the seed is noted and the generator rewound. Getting it again after
    // StartBattle shows that not even the parity draw was made.
    const int first = rand();
    srand(7);
    m_ui->StartBattle(5);

    EXPECT_EQ(m_ui->m_lostLocation, -1);
    EXPECT_EQ(rand(), first);
}

// Location 3 is the first battle. It ends up friendly, playable, won and active whichever side
// held it before.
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
    // The two lists share no location, and nine islands are fewer than twenty wins, so neither
    // list can earn the other's medal by accident. The last location is 30: the case without it
    // puts 2 in its place to keep the count at twenty.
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
        // Islands already held keep their count of 1 and set no battle medal, so the award is not
        // repeated.
        EXPECT_EQ(m_ui->m_medalCount[1], c.islandsMedal ? 1 : c.heldIslands);
        EXPECT_EQ(m_ui->m_battleMedal[0] != 0, c.campaignMedal);
        EXPECT_EQ(m_ui->m_medalCount[0], c.campaignMedal ? 1 : 0);
    }
}

TEST(LocationPicture, NamesThePictureOfALocationWithACode)
{
    // The "kept" text shows whether a refused call left the buffer alone.
    char name[64] = "kept";
    EXPECT_TRUE(cInterface::LocationPicture('g', 3, name, sizeof name));
    EXPECT_STREQ(name, "resource\\ui\\bmpu\\g_tarn_pop_up.bmp");
    EXPECT_TRUE(cInterface::LocationPicture('y', 34, name, sizeof name));
    EXPECT_STREQ(name, "resource\\ui\\bmpu\\y_npac_pop_up.bmp");
    // -1 and 35 lie just outside the 35 locations; the others are locations that have no picture
    // code.
    for (int none : {-1, 0, 1, 2, 18, 31, 32, 33, 35}) {
        strcpy(name, "kept");
        EXPECT_FALSE(cInterface::LocationPicture('b', none, name, sizeof name)) << none;
        EXPECT_STREQ(name, "kept") << none;
    }
    // The path is far longer than 8 characters, so the call must refuse and leave the buffer as it
    // was, not cut the name short.
    char small[8] = "kept";
    EXPECT_FALSE(cInterface::LocationPicture('b', 3, small, sizeof small));
    EXPECT_STREQ(small, "kept");
}

} // namespace
