// A friend's own fire over the real managers: the bursts of the shared
// scheduler and the look over the table for enemy planes, ships and
// structures ahead, within range and cone, at the high level of detail only;
// the carrier of the manned gun position holds its fire.
#include "friend_world.h"

#include "g_entity_mngr.h"
#include "g_game.h"
#include "named_case.h"
#include "probe_entity.h"
#include "test_interface.h"

#include <gtest/gtest.h>

#include <math.h>

namespace {

// The friend at (0, 5, 0) looks along +z; its gun reaches 500 within a cone
// of 30 degrees.
const cVector3 k_friendAt(0.0f, 5.0f, 0.0f);

class FriendFireTest : public FriendWorldTest {
protected:
    ProbeEntity* Target(uint16_t type, const cVector3& at, uint16_t state = ENT_STATE_ACTIVE)
    {
        auto* target = new ProbeEntity(type, "target");
        target->Place(at);
        target->SetState(state);
        EXPECT_TRUE(m_entities.AddEntity(target));
        return target;
    }
    size_t Shells() const { return OfType(ENT_TYPE_FRIEND_AMMO).size(); }
};

struct TargetCase : NamedCase {
    uint16_t type;
    cVector3 at;
    uint16_t state;
    int      lod;
    bool     fired;
};

const TargetCase k_targetCases[] = {
    {{"plane_ahead"}, ENT_TYPE_ENEMY_PLANE, cVector3(0.0f, 5.0f, 400.0f), ENT_STATE_ACTIVE, INTERFACE_LOD_HIGH, true},
    {{"ship_ahead"}, ENT_TYPE_ENEMY_SHIP, cVector3(50.0f, 5.0f, 300.0f), ENT_STATE_ACTIVE, INTERFACE_LOD_HIGH, true},
    {{"structure_ahead"}, ENT_TYPE_ENEMY_STRUCTURE, cVector3(0.0f, 5.0f, 450.0f), ENT_STATE_ACTIVE, INTERFACE_LOD_HIGH,
     true},
    {{"medium_detail"}, ENT_TYPE_ENEMY_PLANE, cVector3(0.0f, 5.0f, 400.0f), ENT_STATE_ACTIVE, INTERFACE_LOD_MEDIUM,
     false},
    {{"low_detail"}, ENT_TYPE_ENEMY_PLANE, cVector3(0.0f, 5.0f, 400.0f), ENT_STATE_ACTIVE, INTERFACE_LOD_LOW, false},
    // Squared distance 3000 or less: about 54.8 units.
    {{"too_near"}, ENT_TYPE_ENEMY_PLANE, cVector3(0.0f, 5.0f, 54.0f), ENT_STATE_ACTIVE, INTERFACE_LOD_HIGH, false},
    {{"just_far_enough"}, ENT_TYPE_ENEMY_PLANE, cVector3(0.0f, 5.0f, 55.0f), ENT_STATE_ACTIVE, INTERFACE_LOD_HIGH, true},
    {{"out_of_range"}, ENT_TYPE_ENEMY_PLANE, cVector3(0.0f, 5.0f, 501.0f), ENT_STATE_ACTIVE, INTERFACE_LOD_HIGH, false},
    {{"behind"}, ENT_TYPE_ENEMY_PLANE, cVector3(0.0f, 5.0f, -400.0f), ENT_STATE_ACTIVE, INTERFACE_LOD_HIGH, false},
    {{"outside_the_cone"}, ENT_TYPE_ENEMY_PLANE, cVector3(300.0f, 5.0f, 300.0f), ENT_STATE_ACTIVE, INTERFACE_LOD_HIGH,
     false},
    {{"inactive_enemy"}, ENT_TYPE_ENEMY_PLANE, cVector3(0.0f, 5.0f, 400.0f), ENT_STATE_INACTIVE, INTERFACE_LOD_HIGH,
     false},
    {{"another_friend"}, ENT_TYPE_FRIEND_SHIP, cVector3(0.0f, 5.0f, 400.0f), ENT_STATE_ACTIVE, INTERFACE_LOD_HIGH,
     false},
    {{"enemy_shell"}, ENT_TYPE_ENEMY_AMMO, cVector3(0.0f, 5.0f, 400.0f), ENT_STATE_ACTIVE, INTERFACE_LOD_HIGH, false},
};

class FriendTargetTest : public FriendFireTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(FriendTargetTest, AFriendFiresAtActiveEnemiesAheadWithinRangeAndCone)
{
    const TargetCase& c = GetParam();
    TestInterface().m_lod = c.lod;
    Spawn("a_destroyer", "ahead");
    Target(c.type, c.at, c.state);
    // The first step opens the burst, the second fires.
    Steps(2);
    EXPECT_EQ(Shells(), c.fired ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Targets, FriendTargetTest, ::testing::ValuesIn(k_targetCases), CaseName());

TEST_F(FriendFireTest, TheAimRisesWithTheSquaredDistance)
{
    Spawn("a_destroyer", "ahead");
    Target(ENT_TYPE_ENEMY_PLANE, cVector3(0.0f, 5.0f, 400.0f));
    Steps(2);
    const std::vector<cEntity*> shells = OfType(ENT_TYPE_FRIEND_AMMO);
    ASSERT_EQ(shells.size(), 1u);
    // 400 x 400 / 50000 = 3.2 above the target; the shell (speed 1) has
    // flown one step of its gravity, 0.01.
    const cVector3 expected = VectorNormalize(cVector3(0.0f, 3.2f, 400.0f)) - cVector3(0.0f, 0.01f, 0.0f);
    EXPECT_NEAR(VectorDistance(shells[0]->GetVelocity(), expected), 0.0f, 1e-5f);
}

TEST_F(FriendFireTest, EveryTargetInSightGetsItsOwnShot)
{
    Spawn("a_destroyer", "ahead");
    for (float z : {200.0f, 300.0f, 400.0f}) Target(ENT_TYPE_ENEMY_PLANE, cVector3(0.0f, 5.0f, z));
    Steps(2);
    EXPECT_EQ(Shells(), 3u);
}

TEST_F(FriendFireTest, BurstsOpenAfterTheirPauseAndLastTheirTime)
{
    cFriend* ship = Spawn("a_destroyer", "ahead");
    Target(ENT_TYPE_ENEMY_PLANE, cVector3(0.0f, 5.0f, 400.0f));
    // The pause of 0 runs out on the first step and opens the burst; its 10
    // seconds then give a shot every step.
    const size_t expected[] = {0, 1, 2, 3, 4, 5};
    for (size_t n : expected) {
        Steps(1);
        EXPECT_EQ(Shells(), n);
    }
    EXPECT_TRUE(ship->IsBursting());
}

TEST_F(FriendFireTest, ALoneActiveSecondaryFires)
{
    cFriend* gunner = Spawn("gunner", "ahead");
    ASSERT_NE(gunner->GetWeapon(0).GetState(), ENT_STATE_ACTIVE);
    ASSERT_EQ(gunner->GetWeapon(1).GetState(), ENT_STATE_ACTIVE);
    Target(ENT_TYPE_ENEMY_PLANE, cVector3(0.0f, 5.0f, 400.0f));
    Steps(2);
    EXPECT_EQ(Shells(), 1u);
}

TEST_F(FriendFireTest, NoBurstOpensWithoutAChanceOrWithoutTheComputersHand)
{
    cFriend* shy    = Spawn("shy", "ahead");
    cFriend* silent = Spawn("silent", "ahead");
    Target(ENT_TYPE_ENEMY_PLANE, cVector3(0.0f, 5.0f, 400.0f));
    Steps(30);
    EXPECT_EQ(Shells(), 0u);
    EXPECT_FALSE(shy->IsBursting());
    EXPECT_FALSE(silent->IsBursting());
}

TEST_F(FriendFireTest, TheCarrierOfTheMannedGunHoldsItsFireUntilThePlayerMovesOn)
{
    const int slot   = MountGun(400.0f);
    cFriend*  bunker = Spawn("a_bunker_big", "ahead");
    bunker->SetGunPosIndex(slot);
    ASSERT_TRUE(m_player.SetCurSlot(slot));
    Target(ENT_TYPE_ENEMY_PLANE, cVector3(0.0f, 5.0f, 400.0f));
    Steps(10);
    EXPECT_EQ(Shells(), 0u);
    EXPECT_FALSE(bunker->IsBursting());

    ASSERT_TRUE(m_player.SetCurSlot(slot + 1));
    Steps(2);
    EXPECT_EQ(Shells(), 1u);
}

} // namespace
