// The entity base: which types touch, the sphere and box tests, landing craft
// that meet, and the surface, detail and volume an entity's place gives.
#include "game_state.h"
#include "probe_entity.h"
#include "test_interface.h"

#include <gtest/gtest.h>

namespace {

class EntityTest : public GameStateTest<> {};

// Two probes well within each other's spheres; true when both took a hit.
bool Touch(ProbeEntity& lower, ProbeEntity& higher)
{
    lower.Place(cVector3(0.0f));
    higher.Place(cVector3(5.0f, 0.0f, 0.0f));
    lower.Collide(&higher);
    EXPECT_EQ(lower.hits, higher.hits) << "a contact hits both";
    return lower.hits > 0;
}

// What the pair's own answers say: the lower or the higher one carries the
// manned gun, both are landing craft.
enum { PLAIN = 0, LOWER_GUN = 1, HIGHER_GUN = 2, LANDING_CRAFT = 4 };

struct PairCase {
    uint16_t lower, higher;
    int      answers;
    bool     contact;
};

TEST_F(EntityTest, TypePairsTouchAsTheLowerSlotsTypeAllows)
{
    const PairCase cases[] = {
        {ENT_TYPE_ENEMY_AMMO, ENT_TYPE_FRIEND_PLANE, PLAIN, true},
        {ENT_TYPE_FRIEND_PLANE, ENT_TYPE_ENEMY_AMMO, PLAIN, false},
        {ENT_TYPE_PLAYER_AMMO, ENT_TYPE_ENEMY_PLANE, PLAIN, true},
        {ENT_TYPE_ENEMY_PLANE, ENT_TYPE_PLAYER_AMMO, PLAIN, true},
        {ENT_TYPE_PLAYER_AMMO, ENT_TYPE_PLAYER, PLAIN, false},
        {ENT_TYPE_PLAYER_AMMO, ENT_TYPE_PLAYER_AMMO, PLAIN, false},
        {ENT_TYPE_PLAYER_AMMO, ENT_TYPE_FRIEND_AMMO, PLAIN, false},
        {ENT_TYPE_PLAYER_AMMO, ENT_TYPE_NONE, PLAIN, true},
        {ENT_TYPE_PLAYER_AMMO, ENT_TYPE_IMPACT, PLAIN, true},
        {ENT_TYPE_IMPACT, ENT_TYPE_PLAYER_AMMO, PLAIN, false},
        {ENT_TYPE_PLAYER_AMMO, ENT_TYPE_ENEMY_TORPEDO, PLAIN, true},
        {ENT_TYPE_ENEMY_TORPEDO, ENT_TYPE_PLAYER_AMMO, PLAIN, true},
        {ENT_TYPE_ENEMY_TORPEDO, ENT_TYPE_FRIEND_STRUCTURE, PLAIN, false},
        // The manned gun's carrier is safe from player shells from either side.
        {ENT_TYPE_PLAYER_AMMO, ENT_TYPE_FRIEND_SHIP, PLAIN, true},
        {ENT_TYPE_PLAYER_AMMO, ENT_TYPE_FRIEND_SHIP, HIGHER_GUN, false},
        {ENT_TYPE_FRIEND_SHIP, ENT_TYPE_PLAYER_AMMO, PLAIN, true},
        {ENT_TYPE_FRIEND_SHIP, ENT_TYPE_PLAYER_AMMO, LOWER_GUN, false},
        {ENT_TYPE_FRIEND_STRUCTURE, ENT_TYPE_PLAYER_AMMO, LOWER_GUN, false},
        {ENT_TYPE_FRIEND_STRUCTURE, ENT_TYPE_ENEMY_PLANE, PLAIN, true},
        {ENT_TYPE_FRIEND_STRUCTURE, ENT_TYPE_FRIEND_SHIP, PLAIN, false},
        // Ships of a side touch each other only as landing craft.
        {ENT_TYPE_FRIEND_SHIP, ENT_TYPE_FRIEND_SHIP, PLAIN, false},
        {ENT_TYPE_FRIEND_SHIP, ENT_TYPE_FRIEND_SHIP, LANDING_CRAFT, true},
        {ENT_TYPE_ENEMY_SHIP, ENT_TYPE_ENEMY_SHIP, PLAIN, false},
        {ENT_TYPE_ENEMY_SHIP, ENT_TYPE_ENEMY_SHIP, LANDING_CRAFT, true},
        {ENT_TYPE_ENEMY_SHIP, ENT_TYPE_FRIEND_SHIP, PLAIN, true},
        {ENT_TYPE_FRIEND_SHIP, ENT_TYPE_ENEMY_SHIP, PLAIN, false},
        {ENT_TYPE_ENEMY_STRUCTURE, ENT_TYPE_FRIEND_AMMO, PLAIN, true},
        {ENT_TYPE_ENEMY_STRUCTURE, ENT_TYPE_FRIEND_STRUCTURE, PLAIN, false},
        {ENT_TYPE_FRIEND_AMMO, ENT_TYPE_WORLD, PLAIN, true},
        {ENT_TYPE_WORLD, ENT_TYPE_FRIEND_AMMO, PLAIN, false},
        {ENT_TYPE_FRIEND_AMMO, ENT_TYPE_FRIEND_SHIP, PLAIN, false},
        {ENT_TYPE_ENEMY_AMMO, ENT_TYPE_ENEMY_AMMO, PLAIN, false},
        {ENT_TYPE_ENEMY_PLANE, ENT_TYPE_ENEMY_PLANE, PLAIN, false},
        {ENT_TYPE_ENEMY_PLANE, ENT_TYPE_PARTS, PLAIN, false},
        {ENT_TYPE_ENEMY_PLANE, ENT_TYPE_EMITTER, PLAIN, true},
        {ENT_TYPE_PARTS, ENT_TYPE_FRIEND_SHIP, PLAIN, true},
        {ENT_TYPE_PARTS, ENT_TYPE_PARTS, PLAIN, false},
        {ENT_TYPE_FRIEND, ENT_TYPE_PLAYER_AMMO, PLAIN, false},
        {ENT_TYPE_ENEMY, ENT_TYPE_PLAYER_AMMO, PLAIN, false},
        // A code outside the table touches nothing and is touched by nothing.
        {ENT_TYPE_PLAYER_AMMO, 40, PLAIN, false},
        {40, ENT_TYPE_PLAYER_AMMO, PLAIN, false},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "lower " << c.lower << ", higher " << c.higher);
        ProbeEntity lower(c.lower), higher(c.higher);
        lower.currentGunPos  = c.answers & LOWER_GUN;
        higher.currentGunPos = c.answers & HIGHER_GUN;
        lower.landingCraft = higher.landingCraft = c.answers & LANDING_CRAFT;
        EXPECT_EQ(Touch(lower, higher), c.contact);
    }
}

TEST_F(EntityTest, ContactNeedsAnActiveLowerEntityAndBothCollidable)
{
    ProbeEntity shell(ENT_TYPE_PLAYER_AMMO), wreck(ENT_TYPE_ENEMY_SHIP);
    wreck.SetState(ENT_STATE_INACTIVE);
    EXPECT_TRUE(Touch(shell, wreck)) << "an inactive entity in the higher slot is still hit";

    ProbeEntity inactive(ENT_TYPE_PLAYER_AMMO), ship(ENT_TYPE_ENEMY_SHIP);
    inactive.SetState(ENT_STATE_INACTIVE);
    EXPECT_FALSE(Touch(inactive, ship));

    ProbeEntity ghost(ENT_TYPE_PLAYER_AMMO), target(ENT_TYPE_ENEMY_SHIP);
    target.SetFlags(0);
    EXPECT_FALSE(Touch(ghost, target));
}

TEST_F(EntityTest, AContactTakesEachPartnersDamageOffTheOther)
{
    ProbeEntity shell(ENT_TYPE_PLAYER_AMMO), ship(ENT_TYPE_ENEMY_SHIP);
    ship.SetLife(100.0f);
    shell.SetLife(1.0f);
    // The base hit: life minus the partner's damage, nothing else.
    shell.Place(cVector3(0.0f));
    ship.Place(cVector3(1.0f, 0.0f, 0.0f));
    shell.Collide(&ship);
    EXPECT_FLOAT_EQ(ship.GetLife(), 99.0f);
    EXPECT_FLOAT_EQ(shell.GetLife(), 0.0f);
    EXPECT_EQ(ship.lifeChecks, 0);
    EXPECT_EQ(ship.GetCollideState(), 0);
}

TEST_F(EntityTest, SpheresTouchOnlyCloserThanTheirRadii)
{
    struct {
        float distance;
        bool  contact;
    } cases[] = {{19.99f, true}, {20.0f, false}, {20.01f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        ProbeEntity a(ENT_TYPE_PLAYER_AMMO), b(ENT_TYPE_ENEMY_SHIP);
        a.Place(cVector3(0.0f));
        b.Place(cVector3(0.0f, 0.0f, c.distance));
        a.Collide(&b);
        EXPECT_EQ(a.hits > 0, c.contact);
    }
}

// A ship at the origin with box 1 the cube of half-size 10 and box 2 a mast
// above it; a shell at a point with a radius. The sphere test always passes.
bool ShellHitsBox(const cVector3& point, float radius, int shipMode = 2, int shellMode = 0)
{
    ProbeEntity ship(ENT_TYPE_ENEMY_SHIP), shell(ENT_TYPE_PLAYER_AMMO);
    ship.SetRadius(100.0f);
    ship.SetMode(shipMode);
    ship.SetBox(0, cVector3(-10.0f), cVector3(10.0f));
    ship.SetBox(1, cVector3(-1.0f, 10.0f, -1.0f), cVector3(1.0f, 40.0f, 1.0f));
    ship.Place(cVector3(0.0f));
    shell.SetRadius(radius);
    shell.SetMode(shellMode);
    shell.Place(point);
    ship.Collide(&shell);
    return ship.hits > 0;
}

TEST_F(EntityTest, APointIsInABoxUpToItsFacesAfterMovingInByItsRadius)
{
    struct {
        const char* what;
        cVector3    point;
        float       radius;
        bool        contact;
    } cases[] = {
        {"on a face", cVector3(10.0f, 0.0f, 0.0f), 1.0f, true},
        {"on a corner", cVector3(10.0f, -10.0f, 10.0f), 1.0f, true},
        {"past a face", cVector3(10.01f, 0.0f, 0.0f), 1.0f, false},
        {"radius 5.0 moves nothing", cVector3(0.0f, 0.0f, 15.0f), 5.0f, false},
        {"radius 5.01 moves in", cVector3(0.0f, 0.0f, 15.0f), 5.01f, true},
        {"in the second box", cVector3(0.0f, 35.0f, 0.0f), 1.0f, true},
        {"beside the second box", cVector3(3.0f, 35.0f, 0.0f), 1.0f, false},
        {"at the centre", cVector3(0.0f), 20.0f, true},
        {"within its radius of the centre", cVector3(3.0f, 0.0f, 0.0f), 20.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShellHitsBox(c.point, c.radius), c.contact);
    }
}

TEST_F(EntityTest, BoxesTurnWithTheMovementControllersFrame)
{
    // A box ahead of the ship only, the ship under way along +x (heading its
    // frame's z there), away from the origin.
    const cVector3 at(300.0f, 0.0f, -100.0f);
    struct {
        cVector3 offset;
        bool     contact;
    } cases[] = {{cVector3(15.0f, 0.0f, 0.0f), true}, {cVector3(-15.0f, 0.0f, 0.0f), false},
                 {cVector3(0.0f, 0.0f, 15.0f), false}, {cVector3(15.0f, 0.0f, 3.0f), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.z);
        ProbeEntity ship(ENT_TYPE_ENEMY_SHIP), shell(ENT_TYPE_PLAYER_AMMO);
        ship.SetRadius(100.0f);
        ship.SetMode(2);
        ship.SetBox(0, cVector3(-2.0f, -2.0f, 0.0f), cVector3(2.0f, 2.0f, 20.0f));
        ship.SetBox(1, cVector3(-2.0f, -2.0f, 0.0f), cVector3(2.0f, 2.0f, 20.0f));
        ship.Move().Place(at, cVector3(1.0f, 0.0f, 0.0f));
        ship.SetPosition(at);
        shell.SetRadius(1.0f);
        shell.Place(at + c.offset);
        ship.Collide(&shell);
        EXPECT_EQ(ship.hits > 0, c.contact);
    }
}

TEST_F(EntityTest, TheModeChoosesWhoseBoxesAndWhoseCentre)
{
    const cVector3 nearFace(0.0f, 0.0f, 12.0f);   // outside the cube, within both spheres
    // Mode 2 below: the shell's centre in the ship's boxes.
    EXPECT_TRUE(ShellHitsBox(cVector3(0.0f, 0.0f, 9.0f), 1.0f, 2, 0));
    EXPECT_FALSE(ShellHitsBox(nearFace, 1.0f, 2, 0));
    // Both spheres alone: contact wherever the spheres meet.
    EXPECT_TRUE(ShellHitsBox(nearFace, 1.0f, 0, 0));
    // Any other mode pairing puts the lower one's centre into the higher
    // one's boxes: the shell has no box, so only its exact centre counts.
    EXPECT_FALSE(ShellHitsBox(nearFace, 1.0f, 3, 0));
    EXPECT_FALSE(ShellHitsBox(nearFace, 1.0f, 0, 2));
    EXPECT_TRUE(ShellHitsBox(cVector3(0.0f), 1.0f, 0, 2));
}

// Afloat and under way along its velocity, as a landing craft runs.
void LaunchCraft(ProbeEntity& craft, const cVector3& position, const cVector3& velocity)
{
    cMoveDesc afloat;
    afloat.m_type = MOVE_TYPE_FLOAT;
    craft.SetMove(&afloat);
    craft.Move().Place(position, velocity);
    craft.SetPosition(position);
    craft.landingCraft = true;
    craft.SetMode(2);
}

cVector3 CourseAfter(ProbeEntity& craft, int steps)
{
    for (int i = 0; i < steps; ++i) craft.Move().Update(-1, true);
    return VectorNormalize(craft.GetVelocity());
}

TEST_F(EntityTest, LandingCraftThatMeetTakeEachOthersCourseUnharmed)
{
    // Courses off the x axis: a heading there is pi/2 whatever the sign of x.
    const cVector3 north(0.0f, 0.0f, 1.0f), east = VectorNormalize(cVector3(1.0f, 0.0f, -0.2f));
    ProbeEntity a(ENT_TYPE_FRIEND_SHIP), b(ENT_TYPE_FRIEND_SHIP);
    LaunchCraft(a, cVector3(0.0f), north * 0.5f);
    LaunchCraft(b, cVector3(5.0f, 0.0f, 0.0f), east * 0.5f);
    a.Collide(&b);

    EXPECT_EQ(a.hits + b.hits, 0);
    EXPECT_FLOAT_EQ(a.GetLife(), 100.0f);
    EXPECT_GT(VectorDot(CourseAfter(a, 60), east), 0.99f);
    EXPECT_GT(VectorDot(CourseAfter(b, 60), north), 0.99f);

    ProbeEntity alone(ENT_TYPE_FRIEND_SHIP);
    LaunchCraft(alone, cVector3(0.0f), north * 0.5f);
    EXPECT_GT(VectorDot(CourseAfter(alone, 60), north), 0.99f) << "no turn without a meeting";
}

TEST_F(EntityTest, IsNameSetRefusesEmptyAndLowerCaseNone)
{
    EXPECT_FALSE(cEntity::IsNameSet(""));
    EXPECT_FALSE(cEntity::IsNameSet("none"));
    EXPECT_TRUE(cEntity::IsNameSet("None"));
    EXPECT_TRUE(cEntity::IsNameSet("8inch"));
}

TEST_F(EntityTest, SurfaceIsLandAtOrBelowTheGroundWaterBelowZeroElseAir)
{
    // The ground cell under x, z in -50..50 is 40; the one at x = 200 is -30.
    Game()->m_heightGrid[99][99]  = 40;
    Game()->m_heightGrid[103][99] = -30;
    struct {
        cVector3 position;
        int      surface;
    } cases[] = {
        {cVector3(0.0f, 40.0f, 0.0f), ENT_SURFACE_LAND},   {cVector3(0.0f, 40.5f, 0.0f), ENT_SURFACE_AIR},
        {cVector3(0.0f, -5.0f, 0.0f), ENT_SURFACE_LAND},   {cVector3(200.0f, -5.0f, 0.0f), ENT_SURFACE_WATER},
        {cVector3(200.0f, 0.0f, 0.0f), ENT_SURFACE_AIR},   {cVector3(200.0f, -30.0f, 0.0f), ENT_SURFACE_LAND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << ", " << c.position.y);
        ProbeEntity entity(ENT_TYPE_FRIEND_SHIP);
        entity.Place(c.position);
        EXPECT_EQ(entity.GetSurface(), c.surface);
    }
}

TEST_F(EntityTest, DetailFallsWithCameraDistanceAndTheGamesLevel)
{
    struct {
        uint16_t type;
        float    distance;
        int      gameLod;
        bool     zoomed;
        int      lod;
    } cases[] = {
        {ENT_TYPE_ENEMY_PLANE, 1499.0f, 2, false, 2}, {ENT_TYPE_ENEMY_PLANE, 1500.0f, 2, false, 1},
        {ENT_TYPE_ENEMY_PLANE, 3000.0f, 2, false, 0}, {ENT_TYPE_ENEMY_PLANE, 100.0f, 0, false, 2},
        {ENT_TYPE_ENEMY_SHIP, 1749.0f, 2, false, 2},  {ENT_TYPE_ENEMY_SHIP, 1750.0f, 2, false, 1},
        {ENT_TYPE_ENEMY_SHIP, 3999.0f, 2, false, 1},  {ENT_TYPE_ENEMY_SHIP, 4000.0f, 2, false, 0},
        {ENT_TYPE_ENEMY_SHIP, 100.0f, 1, false, 1},   {ENT_TYPE_ENEMY_SHIP, 3000.0f, 0, false, 0},
        // Zoomed in, distance no longer counts.
        {ENT_TYPE_ENEMY_SHIP, 9000.0f, 1, true, 1},   {ENT_TYPE_ENEMY_PLANE, 9000.0f, 0, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.distance << ", game " << c.gameLod);
        TestInterface().m_lod = c.gameLod;
        Game()->m_zoomed         = c.zoomed;
        Game()->m_cameraPos      = cVector3(100.0f, 20.0f, 0.0f);
        ProbeEntity entity(c.type);
        entity.Place(Game()->m_cameraPos + cVector3(0.0f, 0.0f, c.distance));
        EXPECT_EQ(entity.GetLOD(), c.lod);
    }
}

TEST_F(EntityTest, VolumeFallsFromOneAtTheCameraToZeroAt4000)
{
    Game()->m_cameraPos = cVector3(0.0f, 10.0f, 0.0f);
    ProbeEntity entity(ENT_TYPE_ENEMY_SHIP);
    EXPECT_FLOAT_EQ(entity.GetDistanceVolume(cVector3(0.0f, 10.0f, 0.0f)), 1.0f);
    EXPECT_FLOAT_EQ(entity.GetDistanceVolume(cVector3(2000.0f, 10.0f, 0.0f)), 0.5f);
    EXPECT_NEAR(entity.GetDistanceVolume(cVector3(0.0f, 10.0f, 3999.0f)), 0.00025f, 1e-6f);
    EXPECT_EQ(entity.GetDistanceVolume(cVector3(0.0f, 4010.0f, 0.0f)), 0.0f);
    EXPECT_EQ(entity.GetDistanceVolume(cVector3(0.0f, 10.0f, -5000.0f)), 0.0f);
}

} // namespace
