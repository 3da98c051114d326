// The movement controller over the game object's tables: headings and axes,
// what each move type does to a thing over many steps (placed, ballistic,
// afloat, turning, sinking, beached, flying a path alone and in formation),
// and the bad input it survives: broken path networks, formation numbers out
// of range, zero velocities, an unknown type.
#include "game_state.h"
#include "logged_folder_test.h"

#include "g_move.h"
#include "g_player.h"

#include <math.h>
#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const float k_pi = 3.1415927f;

cVector3 Row(const cMatrix& m, int r)
{
    return cVector3(m(r, 0), m(r, 1), m(r, 2));
}

bool IsFinite(const cMatrix& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(m(r, c))) return false;
    return true;
}

void ExpectNear(const cVector3& a, const cVector3& b, float tolerance, const std::string& what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// The seed after which the run time's first rand() is even: a sinking wreck
// then rolls rather than pitches.
const unsigned k_rollingSeed = 0;

class MoveTest : public GameStateTest<LoggedFolderTest> {
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        ResetTables();
    }
    void TearDown() override
    {
        ResetTables();
        GameStateTest::TearDown();
    }

    // Empty paths, targets at the origin, free formations, bare gun positions.
    static void ResetTables()
    {
        cGame* game = Game();
        for (auto& path : game->m_paths)
            for (int& entry : path) entry = -3;
        for (cVector3& target : game->m_pathTargets) target = 0.0f;
        for (int f = 0; f < GAME_FORMATIONS; ++f) {
            game->m_formationTaken[f] = false;
            game->m_formationPoint[f] = 0.0f;
            game->m_formationXForm[f].Identity();
            game->m_formationPath[f] = 0;
            game->m_formationStep[f] = 0;
        }
        for (cGunPos& gun : game->m_gunPos) {
            gun.m_pos = gun.m_angles = gun.m_offset = 0.0f;
            gun.m_transform.Identity();
            gun.m_turnLimitLeft = gun.m_turnLimitRight = 0.0f;
        }
    }

    void ClearLog() { m_debug.Init(DEBUG_OUTPUT_FILE); }

    // A description of the type; point and float ones at pos and angles.
    const cMoveDesc* Desc(int type, const cVector3& pos = cVector3(0.0f), const cVector3& angles = cVector3(0.0f))
    {
        m_points[0]        = pos;
        m_points[1]        = angles;
        m_desc.m_type      = type;
        m_desc.m_count     = 2;
        m_desc.m_points    = m_points;
        return &m_desc;
    }

    void SetGround(int height)
    {
        for (auto& row : Game()->m_heightGrid)
            for (int& cell : row) cell = height;
    }

    cMoveDesc m_desc;
    cVector3  m_points[2];
};

} // namespace

TEST(MoveHeadingTest, HeadingsOfHorizontalVectors)
{
    struct Case {
        cVector3 v;
        float    heading;
    } cases[] = {
        {cVector3(0.0f, 0.0f, -1.0f), 0.0f},
        {cVector3(0.0f, 9.0f, -2.0f), 0.0f},   // y plays no part
        {cVector3(-1.0f, 0.0f, 0.0f), k_pi / 2.0f},
        {cVector3(1.0f, 0.0f, 0.0f), k_pi / 2.0f},   // z = 0 gives pi/2 whatever x
        {cVector3(0.0f), k_pi / 2.0f},
        {cVector3(0.0f, 0.0f, 1.0f), k_pi},
        {cVector3(1.0f, 0.0f, -1.0f), -k_pi / 4.0f},
        {cVector3(-1.0f, 0.0f, 1.0f), 3.0f * k_pi / 4.0f},
        {cVector3(1.0f, 0.0f, 1.0f), -3.0f * k_pi / 4.0f},   // brought back into -pi..pi
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MoveHeading(c.v), c.heading, 1e-6f) << c.v.x << " " << c.v.y << " " << c.v.z;

    // A velocity at heading h is (-s sin h, y, -s cos h).
    for (float h = -3.1f; h < 3.1f; h += 0.1f)
        EXPECT_NEAR(MoveHeading(cVector3(-2.0f * sinf(h), 1.0f, -2.0f * cosf(h))), h, 1e-5f) << h;

    EXPECT_NEAR(WrapHeading(4.0f), 4.0f - 2.0f * k_pi, 1e-6f);
    EXPECT_NEAR(WrapHeading(-4.0f), -4.0f + 2.0f * k_pi, 1e-6f);
    EXPECT_FLOAT_EQ(WrapHeading(1.0f), 1.0f);
}

TEST(MoveHeadingTest, AxesFromAVelocity)
{
    cMatrix m;
    AxesFromVelocity(cVector3(0.0f, 0.0f, 3.0f), &m);
    ExpectNear(Row(m, 0), cVector3(1.0f, 0.0f, 0.0f), 1e-6f, "side");
    ExpectNear(Row(m, 1), cVector3(0.0f, 1.0f, 0.0f), 1e-6f, "up");
    ExpectNear(Row(m, 2), cVector3(0.0f, 0.0f, 1.0f), 1e-6f, "forward");

    const cVector3 v(3.0f, 4.0f, -2.0f);
    m.SetTranslation(cVector3(7.0f, 8.0f, 9.0f));
    AxesFromVelocity(v, &m);
    ExpectNear(Row(m, 2), VectorNormalize(v), 1e-6f, "forward along the velocity");
    EXPECT_FLOAT_EQ(m(0, 1), 0.0f);   // the side stays level
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(VectorLength(Row(m, a)), 1.0f, 1e-5f) << a;
        EXPECT_NEAR(VectorDot(Row(m, a), Row(m, (a + 1) % 3)), 0.0f, 1e-5f) << a;
        EXPECT_FLOAT_EQ(m(a, 3), 0.0f);
    }
    EXPECT_EQ(m.GetTranslation(), cVector3(7.0f, 8.0f, 9.0f));

    // No horizontal part, no axes: the orientation stays and nothing is NaN.
    for (const cVector3& still : {cVector3(0.0f), cVector3(0.0f, -2.0f, 0.0f)}) {
        cMatrix turned;
        turned.RotateY(30.0f);
        cMatrix kept = turned;
        AxesFromVelocity(still, &kept);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(kept(r, c), turned(r, c)) << still.y;
    }
}

TEST_F(MoveTest, AnUnknownTypeIsLoggedAndMovesNothing)
{
    cMove move;
    move.SetDesc(Desc(9));
    move.SetPosition(cVector3(1.0f, 2.0f, 3.0f));
    const cMatrix m = move.Update(-1, false);
    EXPECT_EQ(m.GetTranslation(), cVector3(0.0f));
    EXPECT_EQ(move.GetPosition(), cVector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Log(), "Can't Update Move... TYPE unknown\n");

    // No description: a static thing.
    move.SetDesc(nullptr);
    EXPECT_EQ(move.GetType(), MOVE_TYPE_NONE);
    EXPECT_EQ(move.Update(-1, false).GetTranslation(), cVector3(1.0f, 2.0f, 3.0f));
}

TEST_F(MoveTest, APointMovePlacesAtItsPositionAndAnglesAndCarriesItsGun)
{
    cPlayer player;
    player.SetCurSlot(0);
    Game()->m_pPlayer = &player;
    cGunPos& manned = Game()->m_gunPos[0];
    manned.m_angles.y      = 30.0f;
    manned.m_turnLimitLeft = -40.0f;
    manned.m_turnLimitRight = 40.0f;
    manned.m_offset        = cVector3(0.0f, 1.0f, 2.0f);
    cGunPos& other = Game()->m_gunPos[4];
    other.m_angles.y = 10.0f;

    cMove gun;
    gun.SetDesc(Desc(MOVE_TYPE_POINT, cVector3(10.0f, 2.0f, -5.0f), cVector3(0.0f, 90.0f, 0.0f)));
    for (int step = 0; step < 3; ++step) {
        const cMatrix m = gun.Update(0, false);
        EXPECT_EQ(m.GetTranslation(), cVector3(10.0f, 2.0f, -5.0f));
        ExpectNear(Row(m, 2), cVector3(1.0f, 0.0f, 0.0f), 1e-6f, "turned a quarter to +x");
        ExpectNear(manned.m_pos, cVector3(12.0f, 3.0f, -5.0f), 1e-5f, "the manned gun at its offset");
        EXPECT_EQ(manned.m_transform.GetTranslation(), m.GetTranslation());
    }
    EXPECT_EQ(gun.GetPosition(), cVector3(0.0f));   // the controller's own transform stays
    // Only the first step turns the gun position with its carrier.
    EXPECT_FLOAT_EQ(manned.m_angles.y, -60.0f);
    EXPECT_FLOAT_EQ(manned.m_turnLimitLeft, -100.0f);
    EXPECT_FLOAT_EQ(manned.m_turnLimitRight, -20.0f);
    EXPECT_FLOAT_EQ(player.GetAimYaw(), -60.0f);

    // A position nobody mans turns too, but does not move or aim.
    cMove second;
    second.SetDesc(Desc(MOVE_TYPE_POINT, cVector3(1.0f), cVector3(0.0f, 45.0f, 0.0f)));
    second.Update(4, false);
    EXPECT_FLOAT_EQ(other.m_angles.y, -35.0f);
    EXPECT_EQ(other.m_pos, cVector3(0.0f));
    EXPECT_FLOAT_EQ(player.GetAimYaw(), -60.0f);
    // Out of range gun positions are left alone.
    second.SetRestart(true);
    second.Update(GAME_GUN_POSITIONS, false);
    EXPECT_EQ(Log(), "");
}

TEST_F(MoveTest, PhysicsFliesBallisticallyUnderGravity)
{
    const cVector3 start(0.0f, 10.0f, 0.0f), velocity(1.0f, 2.0f, 0.0f);
    const float    gravity = 0.05f;
    cMove          shell;
    shell.Launch(start, velocity, gravity, false, false, true);
    EXPECT_EQ(shell.GetType(), MOVE_TYPE_PHYSICS);
    EXPECT_EQ(shell.GetPosition(), start);
    for (int n = 1; n <= 40; ++n) {
        const cMatrix m = shell.Update(-1, false);
        const cVector3 expected(start.x + n * velocity.x, start.y + n * velocity.y - gravity * n * (n - 1) / 2.0f,
                                0.0f);
        ExpectNear(m.GetTranslation(), expected, 1e-3f, "step " + std::to_string(n));
        // Nose along the velocity it flew this step.
        ExpectNear(Row(m, 2), VectorNormalize(cVector3(1.0f, 2.0f - gravity * (n - 1), 0.0f)), 1e-5f,
                   "nose at step " + std::to_string(n));
    }
    // A shell in flight ignores a second launch unless forced.
    const cVector3 there = shell.GetPosition();
    shell.Launch(cVector3(0.0f), velocity, gravity, false, false, true);
    EXPECT_EQ(shell.GetPosition(), there);
    shell.Launch(cVector3(5.0f), cVector3(0.0f, 0.0f, 1.0f), 0.0f, false, true, true);
    shell.Update(-1, false);
    ExpectNear(shell.GetPosition(), cVector3(5.0f, 5.0f, 6.0f), 1e-6f, "forced launch");
}

TEST_F(MoveTest, ASpinningOrStillLaunchStaysFinite)
{
    srand(7);
    cMove part;
    part.Launch(cVector3(0.0f), cVector3(0.0f, 1.0f, 2.0f), 0.03f, true, false, true);
    EXPECT_GE(part.GetRollRate(), 0.0f);
    EXPECT_LE(part.GetRollRate(), 2.0f * k_pi);
    EXPECT_GT(part.GetRollRate(), 0.0f);
    cMatrix m;
    for (int n = 0; n < 100; ++n) m = part.Update(-1, false);
    EXPECT_TRUE(IsFinite(m));
    EXPECT_NE(m(0, 1), 0.0f);   // rolled about its nose

    // Dropped from rest, it falls straight down without losing its axes.
    cMove dropped;
    dropped.Launch(cVector3(3.0f, 50.0f, 3.0f), cVector3(0.0f), 0.1f, false, false, true);
    for (int n = 0; n < 11; ++n) m = dropped.Update(-1, false);
    EXPECT_TRUE(IsFinite(m));
    ExpectNear(m.GetTranslation(), cVector3(3.0f, 50.0f - 0.1f * 55.0f, 3.0f), 1e-3f, "dropped");
    ExpectNear(Row(m, 1), cVector3(0.0f, 1.0f, 0.0f), 1e-6f, "still upright");

    // Placed at rest, then flown as a path flyer, it stays finite too.
    cMove plane;
    plane.SetDesc(Desc(MOVE_TYPE_PATH));
    plane.Place(cVector3(0.0f, 200.0f, 0.0f), cVector3(0.0f));
    for (int n = 0; n < 10; ++n) m = plane.Update(-1, false);
    EXPECT_TRUE(IsFinite(m));
}

TEST_F(MoveTest, AFloatingShipRocksInPlace)
{
    srand(1);
    cMove ship;
    ship.SetDesc(Desc(MOVE_TYPE_FLOAT, cVector3(100.0f, 7.0f, 200.0f), cVector3(0.0f, 90.0f, 0.0f)));
    float rock = 0.0f;
    for (int n = 0; n < 700; ++n) {
        const cMatrix m = ship.Update(-1, false);
        EXPECT_EQ(m.GetTranslation(), cVector3(100.0f, 0.0f, 200.0f)) << n;   // on the water, not moving
        rock = fmaxf(rock, fabsf(m(0, 1)));
    }
    EXPECT_GT(rock, 0.001f);   // it does rock
    EXPECT_LT(rock, 0.1f);     // gently: a few degrees
    EXPECT_EQ(ship.GetVelocity(), cVector3(0.0f));
}

TEST_F(MoveTest, ALandingCraftRunsAheadAndTurnsItsBowToANewCourse)
{
    cMove craft;
    craft.SetDesc(Desc(MOVE_TYPE_FLOAT, cVector3(100.0f, 0.0f, 200.0f)));
    for (int n = 0; n < 100; ++n) craft.Update(-1, true);
    const cVector3 run = craft.GetPosition();
    EXPECT_NEAR(run.x, 100.0f, 0.5f);
    EXPECT_NEAR(run.z, 250.0f, 0.5f);   // half a unit a step along its bow (+z)
    EXPECT_NEAR(run.y, 0.0f, 2.0f);   // its pitching lifts or dips it a little

    // Toward its own course: no turn.
    craft.TurnTo(cVector3(0.0f, 0.0f, 5.0f));
    craft.Update(-1, true);
    EXPECT_NEAR(craft.GetPosition().x, 100.0f, 0.5f);

    // A quarter turn to +x: the bow comes round, and the craft then runs along it.
    const float course = MoveHeading(cVector3(1.0f, 0.0f, 0.01f));
    craft.TurnTo(cVector3(1.0f, 0.0f, 0.01f));
    for (int n = 0; n < 100; ++n) craft.Update(-1, true);
    const cMatrix turned = craft.GetTransform();
    EXPECT_NEAR(WrapHeading(MoveHeading(Row(turned, 2)) - course), 0.0f, 0.02f);
    const cVector3 before = craft.GetPosition();
    for (int n = 0; n < 50; ++n) craft.Update(-1, true);
    const cVector3 moved = craft.GetPosition() - before;
    EXPECT_NEAR(moved.x, 25.0f, 0.5f);
    EXPECT_NEAR(moved.z, 0.0f, 0.6f);
}

TEST_F(MoveTest, ASinkingWreckSettlesOnTheBottomAndStops)
{
    struct Case {
        int      ground;
        unsigned seed;   // chooses pitching or rolling
    } cases[] = {{-40, 0}, {-40, 1}, {-40, 2}, {10, 0}, {10, 1}};
    for (const Case& c : cases) {
        SetGround(c.ground);
        srand(c.seed);
        cMove wreck;
        wreck.SetDesc(Desc(MOVE_TYPE_FLOAT));
        wreck.Place(cVector3(0.0f), cVector3(0.0f, 0.0f, -0.5f));
        wreck.SetRollRate(1.0f);
        wreck.Sink();
        EXPECT_EQ(wreck.GetType(), MOVE_TYPE_SINK);
        int     steps = 0;
        cMatrix m;
        for (; steps < 20000 && wreck.GetType() == MOVE_TYPE_SINK; ++steps) {
            m = wreck.Update(-1, false);
            ASSERT_TRUE(IsFinite(m)) << c.ground << " seed " << c.seed << " step " << steps;
            ASSERT_LE(m.GetTranslation().y, 0.0f);   // never above the water
        }
        EXPECT_EQ(wreck.GetType(), MOVE_TYPE_NONE) << c.ground << " seed " << c.seed;
        EXPECT_LT(m.GetTranslation().y, fminf((float)c.ground, 0.0f) + 0.001f) << "on the bottom";
        EXPECT_GT(m.GetTranslation().y, fminf((float)c.ground, 0.0f) - 5.0f);
        const cVector3 rest = wreck.GetPosition();
        wreck.Update(-1, false);
        EXPECT_EQ(wreck.GetPosition(), rest);
    }
}

// The roll turns back once for each wreck, whatever other wrecks start.
TEST_F(MoveTest, EachWreckFlipsItsRollOnce)
{
    SetGround(-1000);
    cMove first, second;
    first.Place(cVector3(0.0f), cVector3(-1.0f, 0.0f, 0.0f));   // on its side from the start
    first.SetRollRate(2.0f);
    srand(k_rollingSeed);
    first.Sink();
    first.Update(-1, false);
    EXPECT_LT(first.GetRollRate(), 0.0f);

    second.Place(cVector3(100.0f, 0.0f, 0.0f), cVector3(0.0f, 0.0f, 1.0f));   // level
    second.SetRollRate(2.0f);
    srand(k_rollingSeed);
    second.Sink();
    int flips = 0;
    for (int n = 0; n < 60; ++n) {
        second.Update(-1, false);
        const float before = first.GetRollRate();
        first.Update(-1, false);
        if ((before < 0.0f) != (first.GetRollRate() < 0.0f)) ++flips;
    }
    EXPECT_EQ(flips, 0);
    EXPECT_GT(second.GetRollRate(), 0.0f);
}

TEST_F(MoveTest, ABeachedCraftCoastsToAStopWithItsBowRising)
{
    cMove craft;
    craft.Place(cVector3(10.0f, 0.0f, 0.0f), cVector3(1.0f, 0.0f, 0.0f));
    craft.SetBeached();
    for (int n = 0; n < 20; ++n) craft.Update(-1, false);
    EXPECT_NEAR(craft.GetTransform()(2, 1), 0.02f, 1e-5f);
    for (int n = 0; n < 300; ++n) craft.Update(-1, false);
    ExpectNear(craft.GetPosition(), cVector3(19.0f, 0.0f, 0.0f), 1e-3f, "coasted 0.9 + 0.81 + ... = 9");
    EXPECT_GE(craft.GetTransform()(2, 1), 0.05f);
    EXPECT_LT(craft.GetTransform()(2, 1), 0.051f);
    EXPECT_NEAR(craft.GetVelocity().x, 0.0f, 1e-6f);
}

// A leader flies its formation's path round a square, jumping to another
// path and back, held up over the ground on the way.
TEST_F(MoveTest, APathFlyerFollowsItsPathOfTargets)
{
    cGame* game = Game();
    const cVector3 corners[4] = {cVector3(0.0f, 200.0f, 3000.0f), cVector3(3000.0f, 200.0f, 3000.0f),
                                 cVector3(3000.0f, 200.0f, 0.0f), cVector3(0.0f, 200.0f, 0.0f)};
    for (int i = 0; i < 4; ++i) game->m_pathTargets[10 + i] = corners[i];
    const int path0[] = {13, 10, 11, -2, 4};
    const int path4[] = {12, -3};
    for (int i = 0; i < 5; ++i) game->m_paths[0][i] = path0[i];
    for (int i = 0; i < 2; ++i) game->m_paths[4][i] = path4[i];
    game->m_formationPath[3] = 0;

    cMove leader;
    leader.SetDesc(Desc(MOVE_TYPE_PATH));
    leader.SetFnum(3);
    leader.Place(cVector3(0.0f, 200.0f, -300.0f), cVector3(0.0f, 0.0f, 2.5f));
    std::vector<cVector3> visited;
    float                 lowest = 1e9f, highest = -1e9f;
    for (int n = 0; n < 20000 && visited.size() < 5; ++n) {
        leader.Update(-1, false);
        if (visited.empty() || visited.back() != game->m_formationPoint[3])
            visited.push_back(game->m_formationPoint[3]);
        lowest  = fminf(lowest, leader.GetPosition().y);
        highest = fmaxf(highest, leader.GetPosition().y);
    }
    EXPECT_TRUE(leader.IsLeader());   // the formation was free
    EXPECT_TRUE(game->m_formationTaken[3]);
    ASSERT_EQ(visited.size(), 5u);
    const cVector3 expected[5] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(visited[i], expected[i]) << i;
    // Gravity pulls it below its targets far from them; the ground check holds it up.
    EXPECT_GT(lowest, 30.0f);
    EXPECT_LT(highest, 250.0f);
    EXPECT_EQ(Log(), "");
}

// A wingman set off behind its place closes up and holds it.
TEST_F(MoveTest, AWingmanKeepsItsPlaceInItsLeadersFrame)
{
    cGame* game = Game();
    game->m_pathTargets[1] = cVector3(0.0f, 200.0f, -30000.0f);
    game->m_paths[0][0]    = 0;
    game->m_paths[0][1]    = 1;
    cMove leader, wingman;
    for (cMove* m : {&leader, &wingman}) {
        m->SetDesc(Desc(MOVE_TYPE_PATH));
        m->SetFnum(5);
    }
    const cVector3 offset(50.0f, 20.0f, 0.0f);
    wingman.SetLeader(false);
    wingman.SetOffset(offset);
    leader.Place(cVector3(0.0f, 200.0f, 0.0f), cVector3(0.0f, 0.0f, -2.5f));
    wingman.Place(cVector3(-50.0f, 220.0f, 300.0f), cVector3(0.0f, 0.0f, -2.5f));

    int   closedAt = -1;
    float worstGap = 0.0f;
    for (int n = 0; n < 4000; ++n) {
        leader.Update(-1, false);
        wingman.Update(-1, false);
        cVector3 slot = offset * game->m_formationXForm[5];
        slot.y        = game->m_formationXForm[5].GetTranslation().y + offset.y;
        const float gap = VectorDistance(wingman.GetPosition(), slot);
        if (closedAt < 0 && gap < 75.0f) closedAt = n;
        if (closedAt >= 0) worstGap = fmaxf(worstGap, gap);
    }
    EXPECT_TRUE(leader.IsLeader());
    EXPECT_FALSE(wingman.IsLeader());
    ASSERT_GE(closedAt, 0) << "the wingman never reached its place";
    EXPECT_LT(worstGap, 100.0f);
    EXPECT_LT(wingman.GetPosition().x, leader.GetPosition().x);   // +x in a frame flying -z is -x
}

// Every target of these paths lies where the flyer is, so each step arrives
// and the walk moves on one entry a step.
TEST_F(MoveTest, PathWalksAndBrokenPaths)
{
    struct Walk {
        const char*      name;
        int              formationPath;
        std::vector<int> rows[3];   // paths 0, 1 and 9
        int              steps;
        int              path, step;   // the formation's place afterwards; path -1: either 3 or 4
        const char*      line;         // a part of the only log line, "" for none
    } walks[] = {
        {"ten targets, then the next path", 0, {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0}, {}}, 9, 1, 0, ""},
        {"jump", 0, {{0, 0, -2, 1}, {0, 0, 0}, {}}, 2, 1, 1, ""},
        {"end wraps past path 9", 9, {{0, 0}, {}, {0, 0, -3}}, 1, 0, 0, ""},
        {"end before an empty path", 0, {{0, 0, -3}, {}, {}}, 2, 0, 1, ""},
        {"branch", 0, {{0, 0, -1, 3, 4}, {}, {}}, 1, -1, 0, ""},
        {"a jump out of the table", 0, {{0, 0, -2, 300}, {}, {}}, 5, 300, 0, "path 300, which does not exist"},
        {"a formation path out of the table", 400, {{}, {}, {}}, 5, 400, 1, "path 400, which does not exist"},
        {"a target out of the table", 0, {{0, 300}, {}, {}}, 5, 0, 1, "Path 0 entry 1 names no target (300)"},
        {"an unknown marker", 0, {{0, 0, -5}, {}, {}}, 5, 0, 2, "Path 0 entry 2 names no target (-5)"},
        {"a negative formation path", -7, {{}, {}, {}}, 5, -7, 1, "path -7, which does not exist"},
    };
    cGame* game = Game();
    for (const Walk& w : walks) {
        ResetTables();
        ClearLog();
        const int rows[3] = {0, 1, 9};
        for (int r = 0; r < 3; ++r)
            for (size_t i = 0; i < w.rows[r].size(); ++i) game->m_paths[rows[r]][i] = w.rows[r][i];
        for (int p : {3, 4}) game->m_paths[p][0] = 0;
        game->m_pathTargets[0] = cVector3(0.0f, 200.0f, 0.0f);
        game->m_formationPath[2] = w.formationPath;

        cMove flyer;
        flyer.SetDesc(Desc(MOVE_TYPE_PATH));
        flyer.SetFnum(2);
        flyer.Place(cVector3(0.0f, 200.0f, 0.0f), cVector3(0.0f, 0.0f, -2.5f));
        for (int n = 0; n < w.steps; ++n) ASSERT_TRUE(IsFinite(flyer.Update(-1, false))) << w.name;
        if (w.path == -1) EXPECT_TRUE(game->m_formationPath[2] == 3 || game->m_formationPath[2] == 4) << w.name;
        else EXPECT_EQ(game->m_formationPath[2], w.path) << w.name;
        EXPECT_EQ(game->m_formationStep[2], w.step) << w.name;
        const std::string log = Log();
        if (*w.line) {
            EXPECT_NE(log.find(w.line), std::string::npos) << w.name << ": " << log;
            EXPECT_EQ(log.find(">>", log.find(">>") + 2), std::string::npos) << w.name << ": logged once: " << log;
        } else {
            EXPECT_EQ(log, "") << w.name;
        }
    }
}

TEST_F(MoveTest, FormationNumbersOutsideTheTablesAreRefused)
{
    cMove flyer;
    flyer.SetFnum(5);
    for (int fnum : {-1, GAME_FORMATIONS, 1000}) {
        ClearLog();
        flyer.SetFnum(fnum);
        EXPECT_EQ(flyer.GetFnum(), 5) << fnum;
        EXPECT_EQ(Log(), "\n<< cMove::SetFnum() - Formation " + std::to_string(fnum) +
                             " is not one of 0 to 17, keeps 5 >>\n");
    }
    flyer.SetFnum(GAME_FORMATIONS - 1);
    EXPECT_EQ(flyer.GetFnum(), GAME_FORMATIONS - 1);
}
