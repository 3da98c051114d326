// The campaign map's data over small maps made in memory: the supply spread
// from each side's home, the contested routes, the flags of the locations
// that can be fought over, the other side's supply at a location, and the
// routes to no location that the loaders drop.
#include "map_fixture.h"

#include "logged_folder_test.h"

#include <vector>

namespace {

// RecomputeMap starts the friendly home, location 0, at 200 and offers each friendly neighbour the
// giver's strength x 0.75 x the route's weight. A location keeps its best offer and passes that
// on: 5 gets 200 x 0.75 x 1 = 150, and 7 gets 56.25 x 0.75 = 42.1875.
TEST_F(MapTest, SupplyPassesThreeQuartersAlongTheBestRoute)
{
    // 0 - 5 - 6 - 7 and a second road 0 - 9 - 6 that brings less; 10 - 11
    // is friendly but reached by no friendly route.
    Side(true, {0, 5, 6, 7, 9, 10, 11});
    Link(0, 5, 1.0f);
    Link(5, 6, 0.5f);
    Link(6, 7, 1.0f);
    Link(0, 9, 0.4f);
    // Through 9 location 6 is offered 60 x 0.75 = 45, so the road through 5 has to win although
    // this last link has the greater weight.
    Link(9, 6, 1.0f);
    Link(10, 11);
    // Set by hand so that the last check can see RecomputeMap clear it.
    m_ui->m_mapDirty = 1;
    m_ui->RecomputeMap();

    EXPECT_FLOAT_EQ(At(0).supplyStrength, 200.0f);
    EXPECT_FLOAT_EQ(At(5).supplyStrength, 150.0f);
    EXPECT_FLOAT_EQ(At(9).supplyStrength, 60.0f);
    EXPECT_FLOAT_EQ(At(6).supplyStrength, 56.25f);   // 150 x 0.75 x 0.5 beats 60 x 0.75
    EXPECT_FLOAT_EQ(At(7).supplyStrength, 42.1875f);
    EXPECT_EQ(At(10).supplyStrength, 0.0f);
    EXPECT_EQ(At(11).supplyStrength, 0.0f);
    // supplyLine and routeSide run parallel to a location's routes; Slot finds the place of the
    // second location among the routes of the first.
    EXPECT_TRUE(At(0).supplyLine[Slot(0, 5)]);
    EXPECT_EQ(At(0).routeSide[Slot(0, 5)], LOCATION_SIDE_FRIEND);
    EXPECT_EQ(At(6).routeSide[Slot(6, 7)], LOCATION_SIDE_FRIEND);
    EXPECT_EQ(m_ui->m_mapDirty, 0);
}

// Locations not given to Side belong to the enemy, whose home is location 2. Location 3 gets 200 x
// 0.75 x 0.8 = 120. If supply crossed between sides, 4 would get 120 x 0.75 = 90 instead of 0.
TEST_F(MapTest, TheEnemySpreadsFromLocationTwoOnItsOwnLocations)
{
    Side(true, {0, 4});
    Link(2, 3, 0.8f);
    Link(3, 4);   // a friendly neighbour takes nothing from the enemy
    m_ui->RecomputeMap();

    EXPECT_FLOAT_EQ(At(2).supplyStrength, 200.0f);
    EXPECT_FLOAT_EQ(At(3).supplyStrength, 120.0f);
    EXPECT_EQ(At(4).supplyStrength, 0.0f);
    EXPECT_EQ(At(2).routeSide[Slot(2, 3)], LOCATION_SIDE_ENEMY);
    EXPECT_EQ(At(3).routeSide[Slot(3, 4)], LOCATION_SIDE_CONTESTED);
}

// Location 6 is friendly, but its one road home runs through the enemy's 5, so nothing reaches it.
// The home's own 200 needs no neighbour.
TEST_F(MapTest, AHomeWithNoNeighbourOfItsSideSpreadsNothing)
{
    Side(true, {0, 6});
    Link(0, 5);   // 5 is the enemy's
    Link(5, 6);
    m_ui->RecomputeMap();

    EXPECT_FLOAT_EQ(At(0).supplyStrength, 200.0f);
    EXPECT_EQ(At(6).supplyStrength, 0.0f);
    EXPECT_EQ(At(0).routeSide[Slot(0, 5)], LOCATION_SIDE_CONTESTED);
}

// The friendly home gains 25 at 6, 11, 16, 21 and 26 won locations and is still at 325 with 35.
// The enemy's home ignores the wins; hell mode alone doubles it to 400.
TEST_F(MapTest, TheHomesStrengthRisesWithTheWonLocations)
{
    const struct {
        int   won;
        bool  hell;
        float friendHome, enemyHome;
    } cases[] = {
        {0, false, 200, 200},  {5, false, 200, 200},  {6, false, 225, 200},  {11, false, 250, 200},
        {16, false, 275, 200}, {21, false, 300, 200}, {25, false, 300, 200}, {26, false, 325, 200},
        {35, false, 325, 200}, {0, true, 200, 400},
    };
    Side(true, {0});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.won << " won" << (c.hell ? ", hell mode" : ""));
        // Writes the flag of every location in each case, so no win is left from the case before.
        // The sides stay as they were, which leaves the number of wins as the one thing that
        // changes.
        for (int i = 0; i < LOCATION_COUNT; ++i) At(i).won = i < c.won;
        Game()->m_hellMode = c.hell;
        m_ui->RecomputeMap();
        EXPECT_FLOAT_EQ(At(0).supplyStrength, c.friendHome);
        EXPECT_FLOAT_EQ(At(2).supplyStrength, c.enemyHome);
    }
}

// A route is recorded at one of its two ends, and the other end's supplyLine stays off. Both 8 and
// 9 are the enemy's, but no supply reaches them, so even the route between them counts as
// contested.
TEST_F(MapTest, ARouteNeitherSideSuppliesIsContestedOnceFromItsFirstEnd)
{
    Side(true, {0, 7});
    Link(0, 7);
    Link(7, 8);   // 8 is the enemy's, cut off from the enemy's home
    Link(8, 9);
    m_ui->RecomputeMap();

    EXPECT_EQ(At(7).routeSide[Slot(7, 8)], LOCATION_SIDE_CONTESTED);
    EXPECT_FALSE(At(8).supplyLine[Slot(8, 7)]);
    EXPECT_EQ(At(8).routeSide[Slot(8, 9)], LOCATION_SIDE_CONTESTED);
    EXPECT_FALSE(At(9).supplyLine[Slot(9, 8)]);
    EXPECT_EQ(At(0).routeSide[Slot(0, 7)], LOCATION_SIDE_FRIEND);
    EXPECT_FALSE(At(7).supplyLine[Slot(7, 0)]);
}

TEST_F(MapTest, RecomputingStartsAfresh)
{
    Side(true, {0, 5});
    Link(0, 5);
    // Location 9 has no routes here, so nothing but the reset at the start of RecomputeMap can
    // remove these two values. The second call shows that 5 is worked out anew and not added to.
    At(9).supplyStrength = 77.0f;
    At(9).supplyLine[0]  = 1;
    m_ui->RecomputeMap();
    m_ui->RecomputeMap();

    EXPECT_EQ(At(9).supplyStrength, 0.0f);
    EXPECT_FALSE(At(9).supplyLine[0]);
    EXPECT_FLOAT_EQ(At(5).supplyStrength, 150.0f);
}

// The flags fill the slots from 0 in the order of the locations, not of the links: 8 is linked
// first but comes last. Slots without a flag are checked for being off, and their location is not
// read.
TEST_F(MapTest, FlagsStandOnPlayableUnwonLocationsNextToAWonOne)
{
    Side(true, {0, 3});
    Won({3});
    for (int i : {3, 4, 5, 6, 7, 8}) At(i).playable = 1;   // 3 is won: no flag
    Link(3, 8);
    Link(3, 5);
    Link(4, 7);   // 4 and 7 reach no won location
    Link(9, 3);   // 9 is not playable
    Link(6, 0);
    Link(6, 3);   // the second route leads to the won location
    m_ui->RecomputeMap();

    const int expected[] = {5, 6, 8};
    for (int n = 0; n < INTERFACE_FLAGS; ++n) {
        SCOPED_TRACE(testing::Message() << "flag " << n);
        EXPECT_EQ(m_ui->m_clickable[n] != 0, n < 3);
        if (n < 3) {
            EXPECT_EQ(m_ui->m_clickLocation[n], expected[n]);
        }
    }
}

TEST_F(MapTest, RecomputingClearsTheFlagsOfTheLastMap)
{
    At(5).playable = 1;
    Won({4});
    Link(4, 5);
    m_ui->RecomputeMap();
    // Makes sure that there is a flag to clear; otherwise the final loop would pass on a map that
    // never had one.
    ASSERT_TRUE(m_ui->m_clickable[0]);
    At(5).won = 1;
    m_ui->RecomputeMap();
    for (int n = 0; n < INTERFACE_FLAGS; ++n) EXPECT_FALSE(m_ui->m_clickable[n]) << "flag " << n;
}

// The result is the best strength x weight over the routes to the other side, divided by 100, plus
// 0.01 for each such route after the first. Two routes of 100 x 1 and 300 x 0.5 give 1.5 + 0.01 =
// 1.51, and no route gives 0 - 0.01. The friendly neighbour's 900 counts for neither part.
TEST_F(MapTest, TheOtherSidesSupplyIsItsBestRouteAndItsRouteCount)
{
    struct Neighbour {
        bool  friendly;
        float strength, weight;
    };
    const struct {
        const char*            name;
        std::vector<Neighbour> neighbours;
        float                  expected;
    } cases[] = {
        {"no route to the other side", {{true, 150, 1}}, -0.01f},
        {"one route", {{false, 200, 0.5f}}, 1.0f},
        {"an unsupplied route", {{false, 0, 1}}, 0.0f},
        {"the best of two routes", {{false, 100, 1}, {false, 300, 0.5f}, {true, 900, 1}}, 1.51f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap();
        Side(true, {10});
        int next = 11;
        for (const Neighbour& n : c.neighbours) {
            At(next).friendly       = n.friendly;
            // Stored directly, without RecomputeMap, which would replace the strengths with its
            // own.
            At(next).supplyStrength = n.strength;
            Link(10, next++, n.weight);
        }
        EXPECT_NEAR(m_ui->CalcRouteStrength(10), c.expected, 1e-5);
    }
}

class MapLoadTest : public LoggedFolderTest {};

TEST_F(MapLoadTest, RoutesToNoLocationAreDroppedAndTheRestMovedUp)
{
    std::unique_ptr<cInterface> ui(new cInterface());
    cLocation&  at        = ui->location[7];
    // Two kept routes stand between a gap, indices past the map and negative ones, so the second
    // has to move from slot 3 to slot 1 and bring its weight, 0.4, along.
    const int   routes[]  = {3, 40, -1, 8, 35, -5};
    const float weights[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    for (int j = 0; j < LOCATION_ROUTES; ++j) at.route[j] = routes[j], at.routeWeight[j] = weights[j];
    ui->DropBadRoutes(7);

    const int expected[] = {3, 8, -1, -1, -1, -1};
    for (int j = 0; j < LOCATION_ROUTES; ++j) EXPECT_EQ(at.route[j], expected[j]) << "slot " << j;
    EXPECT_FLOAT_EQ(at.routeWeight[0], 0.1f);
    EXPECT_FLOAT_EQ(at.routeWeight[1], 0.4f);
    const std::string log = Log();
    for (const char* dropped : {"route to 40", "route to 35", "route to -5"})
        EXPECT_NE(log.find(dropped), std::string::npos) << log;
    // -1 is the mark of an empty slot, so it is skipped without a log line, unlike -5, which is
    // reported as a bad route.
    EXPECT_EQ(log.find("route to -1"), std::string::npos) << log;
}

} // namespace
