// The fire of enemies: the burst scheduler that enemies and friends share,
// and the target looks of the four weapon classes over the real entity table
// with the demo's planes, ships and guns. A shot shows as a shell of the
// weapon's ammunition in the table.
#include "enemy_fixture.h"

#include "g_ai_burst.h"
#include "g_entity_mngr.h"
#include "test_interface.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

namespace {

cWeaponDesc AiDesc(float percent, float pause, float burst)
{
    cWeaponDesc desc;
    desc.name = "ai_gun";
    desc.aiEnable = 1;
    desc.aiFirePercent = percent;
    desc.aiFireTimer = desc.pauseLeft = pause;
    desc.aiFireBurstTimer = desc.burstLeft = burst;
    return desc;
}

struct BurstCase {
    const char* name;
    bool        primaryActive;
    bool        secondaryActive;
    float       percent;
    bool        primaryLooks;
    bool        secondaryLooks;
};

class BurstTest : public ::testing::TestWithParam<BurstCase> {};

// Half a second of pause, a quarter of a burst, ten seconds of steps.
TEST_P(BurstTest, LooksOnlyWithTheActiveWeaponsThatOpenBursts)
{
    const BurstCase& c = GetParam();
    cWeaponDesc desc = AiDesc(c.percent, 0.5f, 0.25f);
    cWeapon primary, secondary;
    primary.Init(&desc);
    secondary.Init(&desc);
    if (!c.primaryActive) primary.SetState(ENT_STATE_INACTIVE);
    if (!c.secondaryActive) secondary.SetState(ENT_STATE_INACTIVE);
    cWeapon* const weapons[AI_WEAPONS] = {&primary, &secondary};
    int looks[AI_WEAPONS] = {0, 0};
    bool burst = false;
    srand(3);
    for (int step = 0; step < 600; ++step)
        UpdateAiBurst(weapons, burst, [&](cWeapon& weapon, int slot) {
            EXPECT_EQ(&weapon, weapons[slot]);
            ++looks[slot];
        });
    EXPECT_EQ(looks[0] > 0, c.primaryLooks) << looks[0];
    EXPECT_EQ(looks[1] > 0, c.secondaryLooks) << looks[1];
}

INSTANTIATE_TEST_SUITE_P(Weapons, BurstTest,
                         ::testing::Values(BurstCase{"primary_alone", true, false, 1.0f, true, false},
                                           BurstCase{"lone_secondary_fires", false, true, 1.0f, false, true},
                                           BurstCase{"both", true, true, 1.0f, true, true},
                                           BurstCase{"never_opens_at_percent_0", true, true, 0.0f, false, false},
                                           BurstCase{"neither_active", false, false, 1.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Burst, OpensAfterThePauseRunsItsLengthAndDrawsANewPause)
{
    cWeaponDesc desc = AiDesc(1.0f, 0.5f, 0.25f);
    cWeapon gun, idle;
    gun.Init(&desc);
    cWeapon* const weapons[AI_WEAPONS] = {&gun, &idle};
    // The steps of each burst's looks.
    std::vector<std::vector<int>> bursts;
    bool burst = false;
    for (int step = 0; step < 300; ++step)
        UpdateAiBurst(weapons, burst, [&](cWeapon&, int) {
            if (bursts.empty() || bursts.back().back() != step - 1) bursts.emplace_back();
            bursts.back().push_back(step);
        });

    // 30 steps of pause, then 15 steps of burst (a step either way for the
    // sums of 1/60), then a pause of half to one and a half of 0.5 s.
    ASSERT_GE(bursts.size(), 2u);
    EXPECT_NEAR(bursts[0].front(), 31, 1);
    for (size_t i = 0; i + 1 < bursts.size(); ++i) EXPECT_NEAR((int)bursts[i].size(), 15, 1);   // the last may be cut off
    const int pause = bursts[1].front() - bursts[0].back() - 1;
    EXPECT_GE(pause, 15);
    EXPECT_LE(pause, 46);
    EXPECT_FLOAT_EQ(gun.GetDesc().aiFireTimer, 0.5f);
}

// A weapon that opens the burst lets the one visited after it fire in the
// same step: one burst for both.
TEST(Burst, OneBurstServesBothWeapons)
{
    cWeaponDesc early = AiDesc(1.0f, 0.1f, 1.0f);
    cWeaponDesc never = AiDesc(0.0f, 0.1f, 1.0f);
    cWeapon primary, secondary;
    primary.Init(&early);
    secondary.Init(&never);
    cWeapon* const weapons[AI_WEAPONS] = {&primary, &secondary};
    int firstLook[AI_WEAPONS] = {-1, -1};
    bool burst = false;
    for (int step = 0; step < 30; ++step)
        UpdateAiBurst(weapons, burst, [&](cWeapon&, int slot) {
            if (firstLook[slot] < 0) firstLook[slot] = step;
        });
    ASSERT_GT(firstLook[1], 0);
    EXPECT_EQ(firstLook[0], firstLook[1] + 1);   // the primary opened it a step before
}

class EnemyFireTest : public EnemyTest {
protected:
    // A plane of the demo at (0, 300, 0) flying along +z.
    cEnemy* Plane(const std::string& name)
    {
        cEnemy* plane = Spawn(name);
        if (plane) Place(plane, cVector3(0.0f, 300.0f, 0.0f), cVector3(0.0f, 0.0f, 2.5f));
        return plane;
    }
    // One look of the weapon; the shells it left.
    int Look(cEnemy* enemy, int slot, const std::string& ammo)
    {
        const int before = Count(ammo);
        enemy->FireWeapon(enemy->GetWeapon(slot), slot);
        return Count(ammo) - before;
    }
};

TEST_F(EnemyFireTest, AnEnemyWhoseOnlyActiveWeaponIsTheSecondaryFiresIt)
{
    cEnemy* plane = Plane("zero");
    ASSERT_TRUE(plane);
    Friend(ENT_TYPE_FRIEND_SHIP, cVector3(0.0f, 0.0f, 200.0f));
    plane->GetWeapon(ENEMY_WEAPON_PRIMARY).SetState(ENT_STATE_INACTIVE);
    cWeaponDesc& secondary = plane->GetWeapon(ENEMY_WEAPON_SECONDARY).GetDesc();
    secondary.pauseLeft = 0.0f;
    secondary.aiFirePercent = 1.0f;

    plane->Update();   // the burst opens
    plane->Update();   // and the secondary looks
    EXPECT_TRUE(plane->IsBursting());
    EXPECT_EQ(Count("enemy_50ca"), 1);
    EXPECT_EQ(Count("enemy_machine_gun"), 0);
}

struct LookCase {
    const char* name;
    uint16_t    type;
    cVector3    at;
    bool        active;
    bool        fires;
};

class ClassOneLookTest : public EnemyFireTest, public ::testing::WithParamInterface<LookCase> {};

// The fighter's gun: 10 to 500 units, here with a cone of 20 degrees.
TEST_P(ClassOneLookTest, FiresAtFriendsAheadInRangeAndInTheCone)
{
    const LookCase& c = GetParam();
    cEnemy* plane = Plane("zero");
    ASSERT_TRUE(plane);
    ASSERT_EQ(plane->GetWeaponClass(), 1);
    plane->GetWeapon(ENEMY_WEAPON_PRIMARY).GetDesc().aiFireAng = 20.0f;
    ProbeEntity* target = Friend(c.type, c.at);
    if (!c.active) target->SetState(ENT_STATE_INACTIVE);

    EXPECT_EQ(Look(plane, ENEMY_WEAPON_PRIMARY, "enemy_machine_gun"), c.fires ? 1 : 0);
    EXPECT_EQ(plane->GetAIUpdates(), c.fires ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ClassOneLookTest,
    ::testing::Values(LookCase{"ship_ahead", ENT_TYPE_FRIEND_SHIP, {0, 250, 300}, true, true},
                      LookCase{"structure_ahead", ENT_TYPE_FRIEND_STRUCTURE, {0, 250, 300}, true, true},
                      LookCase{"behind", ENT_TYPE_FRIEND_SHIP, {0, 250, -300}, true, false},
                      LookCase{"beyond_range", ENT_TYPE_FRIEND_SHIP, {0, 300, 520}, true, false},
                      LookCase{"inside_least_range", ENT_TYPE_FRIEND_SHIP, {0, 300, 8}, true, false},
                      LookCase{"outside_the_cone", ENT_TYPE_FRIEND_SHIP, {200, 300, 200}, true, false},
                      LookCase{"inactive_friend", ENT_TYPE_FRIEND_SHIP, {0, 250, 300}, false, false},
                      LookCase{"friendly_plane", ENT_TYPE_FRIEND_PLANE, {0, 250, 300}, true, false},
                      LookCase{"enemy_ship", ENT_TYPE_ENEMY_SHIP, {0, 250, 300}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The torpedo plane: its guns at anything in the cone, its torpedo only at
// ships and only over water.
TEST_F(EnemyFireTest, ClassTwoSecondaryLeavesOnlyOverWaterAtShips)
{
    struct Case {
        const char* name;
        float       x;      // the plane's and the target's; land from 2000
        uint16_t    type;
        int         torpedoes;
        int         rounds;
    };
    for (const Case& c : {Case{"ship_over_water", 0.0f, ENT_TYPE_FRIEND_SHIP, 1, 1},
                          Case{"ship_over_land", 3000.0f, ENT_TYPE_FRIEND_SHIP, 0, 1},
                          Case{"structure_over_water", 0.0f, ENT_TYPE_FRIEND_STRUCTURE, 0, 1}}) {
        SCOPED_TRACE(c.name);
        EntityManager()->DeleteAllEntities();
        cEnemy* plane = Spawn("zero2");
        ASSERT_TRUE(plane);
        ASSERT_EQ(plane->GetWeaponClass(), 2);
        Place(plane, cVector3(c.x, 300.0f, 0.0f), cVector3(0.0f, 0.0f, 2.5f));
        Friend(c.type, cVector3(c.x, 250.0f, 400.0f));
        EXPECT_EQ(Look(plane, ENEMY_WEAPON_SECONDARY, "enemy_air_torpedo"), c.torpedoes);
        EXPECT_EQ(Look(plane, ENEMY_WEAPON_PRIMARY, "enemy_machine_gun"), c.rounds);
    }
}

// A bomber 100 above the sea at 2 a step drops when its target lies within
// 75 of the point 100 ahead (50 steps of fall).
TEST_F(EnemyFireTest, ClassThreeReleasesOverTheLeadPoint)
{
    for (float z : {100.0f, 160.0f, 40.0f, 200.0f}) {
        SCOPED_TRACE(z);
        EntityManager()->DeleteAllEntities();
        cEnemy* bomber = Spawn("val");
        ASSERT_TRUE(bomber);
        ASSERT_EQ(bomber->GetWeaponClass(), 3);
        Place(bomber, cVector3(0.0f, 100.0f, 0.0f), cVector3(0.0f, 0.0f, 2.0f));
        Friend(ENT_TYPE_FRIEND_SHIP, cVector3(0.0f, 0.0f, z));
        EXPECT_EQ(Look(bomber, ENEMY_WEAPON_PRIMARY, "enemy_bomb"), z < 175.0f && z > 25.0f ? 1 : 0);
    }
}

// Ship guns: the primary fires ahead only, the secondary all round but only
// at the high level of detail.
TEST_F(EnemyFireTest, ClassFourSecondaryFiresAllRoundOnlyAtHighDetail)
{
    struct Case {
        const char* name;
        int         lod;
        float       z;
        int         primary;
        int         secondary;
    };
    for (const Case& c : {Case{"ahead_high", INTERFACE_LOD_HIGH, 400.0f, 1, 1},
                          Case{"behind_high", INTERFACE_LOD_HIGH, -400.0f, 0, 1},
                          Case{"ahead_medium", INTERFACE_LOD_MEDIUM, 400.0f, 1, 0},
                          Case{"behind_low", INTERFACE_LOD_LOW, -400.0f, 0, 0}}) {
        SCOPED_TRACE(c.name);
        EntityManager()->DeleteAllEntities();
        TestInterface().m_lod = c.lod;
        cEnemy* ship = Spawn("j_destroyer");
        ASSERT_TRUE(ship);
        ASSERT_EQ(ship->GetWeaponClass(), 4);
        Place(ship, cVector3(0.0f, 0.0f, 0.0f), cVector3(0.0f, 0.0f, 0.5f));
        Friend(ENT_TYPE_FRIEND_SHIP, cVector3(0.0f, 0.0f, c.z));
        EXPECT_EQ(Look(ship, ENEMY_WEAPON_PRIMARY, "enemy_40mm"), c.primary);
        EXPECT_EQ(Look(ship, ENEMY_WEAPON_SECONDARY, "enemy_20mm"), c.secondary);
    }
}

// After 750 looks without a shot a formation leader is sent at the carrier
// of a random living gun position, even behind it; other friends are passed
// over in that look. With every gun position dead the look stays plain.
TEST_F(EnemyFireTest, ALeaderLongWithoutAShotIsSentAtALivingGunPosition)
{
    for (bool anyAlive : {true, false}) {
        SCOPED_TRACE(anyAlive);
        EntityManager()->DeleteAllEntities();
        Game()->m_gunPos[3].m_alive = anyAlive;
        cEnemy* plane = Plane("zero");
        ASSERT_TRUE(plane);
        plane->GetMove().SetFnum(1);
        plane->GetMove().SetLeader(true);
        for (int i = 0; i < 751; ++i) plane->FireWeapon(plane->GetWeapon(0), 0);
        ASSERT_EQ(plane->GetAIUpdates(), 751);

        Friend(ENT_TYPE_FRIEND_SHIP, cVector3(0.0f, 250.0f, 300.0f));            // in the cone
        Friend(ENT_TYPE_FRIEND_STRUCTURE, cVector3(0.0f, 0.0f, -3000.0f), 3);    // the carrier, far behind
        EXPECT_EQ(Look(plane, ENEMY_WEAPON_PRIMARY, "enemy_machine_gun"), anyAlive ? 0 : 1);
        EXPECT_TRUE(plane->GetMove().IsDiverted());   // the carrier's attack point, or the ship's
        EXPECT_EQ(plane->GetAIUpdates(), 0);
    }
}

// A badly hit plane that fires at a ship leaves its formation as the leader
// of formation 0 and dives at the ship.
TEST_F(EnemyFireTest, ABadlyHitAttackerDivesAtTheShip)
{
    cEnemy* plane = Plane("zero");
    ASSERT_TRUE(plane);
    plane->GetMove().SetFnum(2);
    plane->GetMove().SetLeader(true);
    Game()->m_formationTaken[2] = true;
    plane->SetLife(0.2f * plane->GetDesc().life);
    Friend(ENT_TYPE_FRIEND_SHIP, cVector3(0.0f, 250.0f, 300.0f));

    EXPECT_EQ(Look(plane, ENEMY_WEAPON_PRIMARY, "enemy_machine_gun"), 1);
    EXPECT_EQ(plane->GetMove().GetFnum(), 0);
    EXPECT_TRUE(plane->GetMove().IsLeader());
    EXPECT_FALSE(Game()->m_formationTaken[2]);
    EXPECT_TRUE(Game()->m_formationTaken[0]);
}

} // namespace
