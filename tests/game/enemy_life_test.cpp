// The life of enemies over the real game world on the demo content: set-up
// and the battle statistics, a plane's start, damage and the score, the
// break-up of a plane, a ship's sinking, a landing craft's landing, the
// wrecks of shore positions and the engine sound of each enemy.
#include "enemy_fixture.h"

#include "g_entity_mngr.h"
#include "g_sink.h"
#include "test_interface.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <string>

namespace {

class EnemyLifeTest : public EnemyTest {
protected:
    // Kills the enemy with one partner's blow.
    void Strike(cEnemy* enemy, uint16_t type, float damage)
    {
        Striker shell(type, damage);
        enemy->Hit(&shell);
    }
};

TEST_F(EnemyLifeTest, EveryDemoEnemyIsSetUpFromWhatTheDemoHolds)
{
    for (const char* name : {"zero", "zero2", "val", "j_lcs", "j_destroyer", "j_cruiser", "j_bunker_big",
                             "j_bunker_small", "j_sndbg1", "j_sndbg2"}) {
        SCOPED_TRACE(name);
        cEnemy* enemy = Spawn(name);
        ASSERT_TRUE(enemy);
        EXPECT_EQ(enemy->GetState(), ENT_STATE_ACTIVE);
        EXPECT_TRUE(enemy->TestFlags(ENT_FLAG_COLLIDABLE));
        EXPECT_TRUE(enemy->IsOnRadar());
        EXPECT_EQ(enemy->GetWeapon(ENEMY_WEAPON_PRIMARY).GetState(), ENT_STATE_ACTIVE);
        enemy->Kill(ENT_KILL_CONTACT);
    }
    // The break-up sets, the wrecks and every emitter an enemy turns on.
    for (const char* set : {"break_zero_", "break_zero2_"})
        for (const char* part : {"a1", "a2", "a3", "a4", "b1", "b3", "c2", "d1", "d4"})
            EXPECT_TRUE(ModelManager()->GetModelDesc(std::string(set) + part)) << set << part;
    EXPECT_TRUE(ModelManager()->GetModelDesc("break_zero2_c1"));
    for (const char* model : {"P_bnkrBg_k", "P_bnkrSm_k"}) EXPECT_TRUE(ModelManager()->GetModelDesc(model));
    for (const char* emitter : {"plane_fire", "plane_smoke", "plane_smoke2", "ship_fire", "ship_destroyed_smoke",
                                "sink_water", "water_trail2"})
        EXPECT_TRUE(EmitterManager()->GetEmitterDesc(emitter)) << emitter;
    EXPECT_EQ(Log().find("Can't Find"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("Couldn't find"), std::string::npos) << Log();
}

TEST_F(EnemyLifeTest, SetUpCountsEnemiesByKindALandingCraftNotAsAShip)
{
    for (const char* name : {"zero", "zero2", "j_destroyer", "j_lcs", "j_lcs", "j_bunker_big"}) Spawn(name);
    const cGame* game = Game();
    EXPECT_EQ(game->m_enemyTotal[GAME_STAT_SHIPS], 1);
    EXPECT_EQ(game->m_enemyTotal[GAME_STAT_LANDING_CRAFT], 2);
    EXPECT_EQ(game->m_enemyTotal[GAME_STAT_PLANES], 2);
    EXPECT_EQ(game->m_enemyTotal[GAME_STAT_STRUCTURES], 1);
    EXPECT_TRUE(Named("j_lcs")[0]->IsLCS());
    EXPECT_FALSE(Named("j_destroyer")[0]->IsLCS());
}

struct StartCase {
    const char* name;
    cVector3    target;
    cVector3    position;
    cVector3    velocity;
};

class PlaneStartTest : public EnemyLifeTest, public ::testing::WithParamInterface<StartCase> {};

// At least 5000 out along the path target's direction, at most 1000 high and
// at least 100 over the ground (the sea counts as 0); both horizontal speeds
// come from the start's x.
TEST_P(PlaneStartTest, StartsFarOutAlongItsPathTarget)
{
    const StartCase& c = GetParam();
    Game()->m_pathTargets[7] = c.target;
    cEnemy* plane = new cEnemy;
    plane->SetPathTarget(7);
    cMoveDesc move;
    plane->Init(m_enemies->GetEnemyDesc("zero"), &move);
    ASSERT_TRUE(EntityManager()->AddEntity(plane));

    for (const cVector3& at : {plane->GetPosition(), plane->GetMove().GetPosition()}) {
        EXPECT_NEAR(at.x, c.position.x, 0.01f);
        EXPECT_NEAR(at.y, c.position.y, 0.01f);
        EXPECT_NEAR(at.z, c.position.z, 0.01f);
    }
    const cVector3 v = plane->GetVelocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
    EXPECT_NEAR(v.z, c.velocity.z, 1e-4f);
    EXPECT_EQ(plane->GetType(), ENT_TYPE_ENEMY_PLANE);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PlaneStartTest,
    ::testing::Values(StartCase{"near_over_sea", {-3000, 0, 0}, {-5000, 100, 0}, {1.25f, 0.03f, 1.25f}},
                      StartCase{"near_over_land", {3000, 0, 0}, {5000, 120, 0}, {-1.25f, 0.03f, -1.25f}},
                      StartCase{"at_the_origin", {0, 0, 0}, {0, 100, 0}, {0, 0.03f, 0}},
                      StartCase{"x_within_one", {0.3f, 0, 3000}, {0.5f, 100, 5000}, {-0.625f, 0.03f, -0.625f}},
                      StartCase{"far_and_high", {0, 3000, -6000}, {0, 1000, -6000}, {0, 0.03f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyLifeTest, APathTargetOutsideTheLevelsIsLoggedAndTheFirstTaken)
{
    Game()->m_pathTargets[0] = cVector3(0.0f, 0.0f, 6000.0f);
    for (int index : {GAME_PATH_TARGETS, -1}) {
        cEnemy* plane = new cEnemy;
        plane->SetPathTarget(index);
        cMoveDesc move;
        plane->Init(m_enemies->GetEnemyDesc("zero"), &move);
        ASSERT_TRUE(EntityManager()->AddEntity(plane));
        EXPECT_EQ(plane->GetPathTarget(), 0);
        EXPECT_NEAR(plane->GetPosition().z, 6000.0f, 0.01f);
    }
    EXPECT_EQ(Occurrences("path target 300 is not one of 0 to 299"), 1) << Log();
    EXPECT_EQ(Occurrences("path target -1 is not one of 0 to 299"), 1) << Log();
}

// The player's side supply adds its percentage to every blow; a player
// shell counts a hit, and the one that destroys scores ten times the life.
TEST_F(EnemyLifeTest, HitsTakeLifeWithTheSupplyAndPlayerShellsScore)
{
    struct Case {
        const char* name;
        uint16_t    shell;
        float       damage;
        float       life;        // left, or the wreck's
        int         hits;
        int         score;
        int         destroyed;
    };
    Game()->m_friendSupply = 50.0f;
    for (const Case& c : {Case{"player_shell_hit", ENT_TYPE_PLAYER_AMMO, 10.0f, 25.0f, 1, 0, 0},
                          Case{"player_shell_kill", ENT_TYPE_PLAYER_AMMO, 100.0f, 100.0f, 1, 400, 1},
                          Case{"friend_shell_kill", ENT_TYPE_FRIEND_AMMO, 100.0f, 100.0f, 0, 0, 1},
                          Case{"collision", ENT_TYPE_FRIEND_PLANE, 10.0f, 25.0f, 0, 0, 0}}) {
        SCOPED_TRACE(c.name);
        m_player.SetScore(0);
        const int hits = m_player.GetHits();
        Game()->m_enemyDestroyed[GAME_STAT_PLANES] = 0;
        TestInterface().m_lod = INTERFACE_LOD_MEDIUM;   // a wreck, without parts
        cEnemy* plane = Spawn("zero");
        ASSERT_TRUE(plane);
        ASSERT_FLOAT_EQ(plane->GetLife(), 40.0f);
        Strike(plane, c.shell, c.damage);
        EXPECT_FLOAT_EQ(plane->GetLife(), c.life);
        EXPECT_EQ(m_player.GetHits() - hits, c.hits);
        EXPECT_EQ(m_player.GetScore(), c.score);
        EXPECT_EQ(Game()->m_enemyDestroyed[GAME_STAT_PLANES], c.destroyed);
        EXPECT_EQ(plane->IsOnRadar(), c.destroyed == 0);
        EXPECT_EQ(plane->GetCollideState(), ENT_COLLIDE_HIT);
    }
}

// Kept as the game scores it: the burning wreck keeps its description's
// life, so the shell that finishes it scores that again.
TEST_F(EnemyLifeTest, FinishingOffAWreckScoresAgainAndEndsIt)
{
    TestInterface().m_lod = INTERFACE_LOD_LOW;
    cEnemy* plane = Spawn("zero");
    ASSERT_TRUE(plane);
    Strike(plane, ENT_TYPE_PLAYER_AMMO, 1000.0f);
    ASSERT_EQ(plane->GetDesc().type, "ENT_TYPE_PARTS");
    EXPECT_EQ(m_player.GetScore(), 400);
    Strike(plane, ENT_TYPE_PLAYER_AMMO, 1000.0f);
    EXPECT_EQ(m_player.GetScore(), 800);
    EXPECT_EQ(plane->GetState(), ENT_STATE_DEAD);
    EXPECT_EQ(Game()->m_enemyDestroyed[GAME_STAT_PLANES], 1);
}

TEST_F(EnemyLifeTest, DamageLightsSmokeThenFire)
{
    cEnemy* plane = Spawn("zero");
    cEnemy* bunker = Spawn("j_bunker_big");
    ASSERT_TRUE(plane && bunker);
    struct Case {
        float fraction;
        bool  smoke;
        bool  fire;   // a structure's second emitter
    };
    for (const Case& c : {Case{0.6f, false, false}, Case{0.4f, true, false}, Case{0.2f, true, true}}) {
        SCOPED_TRACE(c.fraction);
        for (cEnemy* enemy : {plane, bunker}) {
            enemy->SetLife(c.fraction * enemy->GetDesc().life);
            enemy->CheckLife();
            EXPECT_EQ(enemy->GetEmitter(0).GetState() == ENT_STATE_ACTIVE, c.smoke);
        }
        EXPECT_EQ(bunker->GetEmitter(1).GetState() == ENT_STATE_ACTIVE, c.fire);
        EXPECT_EQ(bunker->GetEmitter(0).GetDesc().name, c.fire ? "plane_smoke2" : c.smoke ? "plane_smoke" : "");
    }
}

// A plane with a break-up set near the camera at the high level of detail
// throws off 0, 1 or 3 parts; with parts it burns with 50 life, without
// them with 100. Far off, at lower detail or without a set it never breaks.
TEST_F(EnemyLifeTest, APlaneBreaksUpOnlyNearAtHighDetailWithItsOwnSet)
{
    struct Case {
        const char* name;
        const char* plane;
        int         lod;
        float       distance;
        bool        mayBreak;
    };
    for (const Case& c : {Case{"zero_near", "zero", INTERFACE_LOD_HIGH, 300.0f, true},
                          Case{"zero2_near", "zero2", INTERFACE_LOD_HIGH, 300.0f, true},
                          Case{"zero_far", "zero", INTERFACE_LOD_HIGH, 1200.0f, false},
                          Case{"zero_medium", "zero", INTERFACE_LOD_MEDIUM, 300.0f, false},
                          Case{"no_set", "val", INTERFACE_LOD_HIGH, 300.0f, false}}) {
        SCOPED_TRACE(c.name);
        TestInterface().m_lod = c.lod;
        srand(11);
        int seen[4] = {0, 0, 0, 0};
        for (int trial = 0; trial < 80; ++trial) {
            EntityManager()->DeleteAllEntities();
            cEnemy* plane = Spawn(c.plane);
            ASSERT_TRUE(plane);
            Place(plane, cVector3(0.0f, 300.0f, c.distance), cVector3(0.0f, 1.0f, 2.0f));
            Strike(plane, ENT_TYPE_FRIEND_AMMO, 1000.0f);

            const int parts = CountType(ENT_TYPE_PARTS);
            ASSERT_TRUE(parts == 0 || parts == 1 || parts == 3) << parts;
            ++seen[parts];
            EXPECT_EQ(plane->GetType(), ENT_TYPE_ENEMY_PLANE);
            EXPECT_EQ(plane->GetDesc().type, "ENT_TYPE_PARTS");
            EXPECT_FLOAT_EQ(plane->GetLife(), parts ? 50.0f : 100.0f);
            EXPECT_EQ(plane->GetMove().GetType(), MOVE_TYPE_PHYSICS);
            EXPECT_FLOAT_EQ(plane->GetVelocity().y, 0.5f);
            EXPECT_EQ(plane->GetEmitter(0).GetDesc().name, "ship_fire");
            EXPECT_EQ(plane->GetEmitter(0).GetState(), ENT_STATE_ACTIVE);
            const std::string set = c.plane == std::string("zero2") ? "break_zero2_" : "break_zero_";
            if (parts) {
                EXPECT_EQ(plane->GetDesc().model.rfind(set, 0), 0u) << plane->GetDesc().model;
            }
            for (cEntity* part : Named(c.plane)) {
                if (part->GetType() != ENT_TYPE_PARTS) continue;
                auto* p = static_cast<cEnemy*>(part);
                EXPECT_FLOAT_EQ(p->GetLife(), 10.0f);
                EXPECT_EQ(p->GetDesc().model.rfind(set, 0), 0u) << p->GetDesc().model;
                EXPECT_EQ(p->GetMove().GetType(), MOVE_TYPE_PHYSICS);
                EXPECT_EQ(p->GetEmitter(0).GetDesc().name, "plane_fire");
                EXPECT_FALSE(p->IsOnRadar());
                EXPECT_FALSE(p->IsEngineSoundHeld());
            }
        }
        EXPECT_EQ(seen[1] > 0 && seen[3] > 0, c.mayBreak) << seen[0] << " " << seen[1] << " " << seen[3];
        if (!c.mayBreak) {
            EXPECT_EQ(seen[0], 80);
        }
    }
    EXPECT_EQ(Log().find("Can't Find"), std::string::npos) << Log();
}

// Parts and wrecks fall under physics and end in the water.
TEST_F(EnemyLifeTest, PartsFallAndEndInTheWater)
{
    srand(2);
    cEnemy* plane = nullptr;
    for (int trial = 0; trial < 50 && CountType(ENT_TYPE_PARTS) == 0; ++trial) {
        EntityManager()->DeleteAllEntities();
        plane = Spawn("zero");
        Place(plane, cVector3(0.0f, 60.0f, 200.0f), cVector3(0.0f, 0.0f, 2.0f));
        Strike(plane, ENT_TYPE_FRIEND_AMMO, 1000.0f);
    }
    ASSERT_GT(CountType(ENT_TYPE_PARTS), 0);
    Steps(600);
    EXPECT_EQ(CountType(ENT_TYPE_PARTS), 0);
    EXPECT_EQ(Count("zero"), 0);
}

// A ship at zero life is a wreck that sinks: inactive, not collidable and off
// the radar, kept in the table until it is below -200.
TEST_F(EnemyLifeTest, AShipSinksAndIsRemovedOnceDeep)
{
    for (float x = -475.0f; x < 500.0f; x += 50.0f)
        for (float z = -475.0f; z < 500.0f; z += 50.0f) Game()->SetHeight(cVector3(x, -1000.0f, z));
    cEnemy* ship = Spawn("j_destroyer");
    ASSERT_TRUE(ship);
    Place(ship, cVector3(0.0f, 0.0f, 0.0f), cVector3(0.0f, 0.0f, 0.5f));
    Strike(ship, ENT_TYPE_PLAYER_AMMO, 10000.0f);
    EXPECT_EQ(ship->GetState(), ENT_STATE_INACTIVE);
    EXPECT_FALSE(ship->TestFlags(ENT_FLAG_COLLIDABLE));
    EXPECT_FALSE(ship->IsOnRadar());
    EXPECT_EQ(ship->GetMove().GetType(), MOVE_TYPE_SINK);
    EXPECT_EQ(ship->GetEmitter(2).GetDesc().name, "sink_water");
    EXPECT_EQ(Game()->m_enemyDestroyed[GAME_STAT_SHIPS], 1);
    EXPECT_EQ(m_player.GetScore(), 4000);

    // Explosions break from the wreck now and then, only above -50: each
    // leaves the free emitters of the ship's impact.
    srand(4);
    int steps = 0, blasts = 0;
    float deepestBlast = 0.0f;
    for (int emitters = CountType(ENT_TYPE_EMITTER); steps < 20000; ++steps) {
        const float y = ship->GetMove().GetPosition().y;
        Steps(1);
        if (Count("j_destroyer") == 0) break;
        const int now = CountType(ENT_TYPE_EMITTER);
        if (now > emitters) {
            ++blasts;
            deepestBlast = std::min(deepestBlast, y);
        }
        emitters = now;
        if (ship->GetMove().GetPosition().y < -100.0f) {
            EXPECT_NE(ship->GetEmitter(0).GetState(), ENT_STATE_ACTIVE);
        }
    }
    EXPECT_EQ(Count("j_destroyer"), 0) << "still afloat after " << steps << " steps";
    EXPECT_GT(blasts, 0);
    EXPECT_GT(deepestBlast, -50.0f);
}

// A box under a unit wide gives the spray one unit to wander; a wreck that
// settles on the bottom above -200 stays with its emitters off.
TEST_F(EnemyLifeTest, ANarrowWreckSettlesWithItsSprayOnItsBox)
{
    cEnemyDesc desc = Desc("j_destroyer");
    desc.minBB[0] = cVector3(-0.25f, 0.0f, 2.0f);
    desc.maxBB[0] = cVector3(0.25f, 1.0f, 2.5f);
    cEnemy* ship = Spawn(desc);
    ASSERT_TRUE(ship);
    Place(ship, cVector3(0.0f, 0.0f, 0.0f), cVector3(0.0f, 0.0f, 0.5f));
    Strike(ship, ENT_TYPE_FRIEND_AMMO, 10000.0f);
    for (int i = 0; i < 3000; ++i) Steps(1);
    EXPECT_EQ(Count("j_destroyer"), 1);
    EXPECT_EQ(ship->GetState(), ENT_STATE_INACTIVE);
    for (int i = 0; i < ENEMY_EMITTERS; ++i) EXPECT_NE(ship->GetEmitter(i).GetState(), ENT_STATE_ACTIVE);
    for (int i = 0; i < 200; ++i) {
        const cVector3 spray = SinkSprayOffset(desc.minBB[0], desc.maxBB[0]);
        EXPECT_FLOAT_EQ(spray.x, -0.25f);
        EXPECT_FLOAT_EQ(spray.z, 2.0f);
    }
}

// A landing craft that runs aground afloat is counted ashore once, goes
// silent and unarmed and is not killed by the ground; only its own engine
// duplicate stops.
TEST_F(EnemyLifeTest, ALandingCraftAgroundIsCountedOnceAndGoesSilent)
{
    Game()->SetHeight(cVector3(100.0f, 20.0f, 900.0f));   // under "lcs_run"
    cEnemy* beached = Spawn("j_lcs", "lcs_run");
    cEnemy* afloat = Spawn("j_lcs", "ship_anchor_west");
    ASSERT_TRUE(beached && afloat);
    ASSERT_TRUE(beached->IsEngineSoundHeld() && afloat->IsEngineSoundHeld());
    const int handle = beached->GetDesc().soundHandle;
    ASSERT_EQ(afloat->GetDesc().soundHandle, handle);
    ASSERT_NE(afloat->GetDesc().soundBuffer, beached->GetDesc().soundBuffer);
    EXPECT_TRUE(IsDuplicatePlaying(handle, beached->GetDesc().soundBuffer));

    Steps(1);
    EXPECT_EQ(Game()->m_lcsAshore, 1);
    EXPECT_EQ(beached->GetType(), ENT_TYPE_ENEMY);
    EXPECT_EQ(beached->GetMove().GetType(), MOVE_TYPE_BEACHED);
    EXPECT_FALSE(beached->IsEngineSoundHeld());
    EXPECT_FALSE(IsDuplicatePlaying(handle, beached->GetDesc().soundBuffer));
    EXPECT_TRUE(IsDuplicatePlaying(handle, afloat->GetDesc().soundBuffer));
    for (int slot = 0; slot < AI_WEAPONS; ++slot)
        EXPECT_NE(beached->GetWeapon(slot).GetState(), ENT_STATE_ACTIVE);
    for (int i = 0; i < ENEMY_EMITTERS; ++i) EXPECT_NE(beached->GetEmitter(i).GetState(), ENT_STATE_ACTIVE);

    Steps(120);
    EXPECT_EQ(Game()->m_lcsAshore, 1);
    EXPECT_EQ(beached->GetState(), ENT_STATE_ACTIVE);
    EXPECT_EQ(afloat->GetType(), ENT_TYPE_ENEMY_SHIP);
    EXPECT_TRUE(IsDuplicatePlaying(handle, afloat->GetDesc().soundBuffer));
}

// A landing craft destroyed counts as a landing craft, not as a ship, and
// throws no explosions as it sinks.
TEST_F(EnemyLifeTest, ALandingCraftDestroyedCountsAsALandingCraft)
{
    cEnemy* craft = Spawn("j_lcs");
    ASSERT_TRUE(craft);
    Place(craft, cVector3(0.0f, 0.0f, 0.0f), cVector3(0.0f, 0.0f, 0.5f));
    Strike(craft, ENT_TYPE_FRIEND_AMMO, 10000.0f);
    EXPECT_EQ(Game()->m_enemyDestroyed[GAME_STAT_LANDING_CRAFT], 1);
    EXPECT_EQ(Game()->m_enemyDestroyed[GAME_STAT_SHIPS], 0);
    EXPECT_FALSE(craft->IsEngineSoundHeld());
    EXPECT_TRUE(craft->HasSinkBlasts());
    const int emitters = CountType(ENT_TYPE_EMITTER);
    Steps(60);
    EXPECT_LE(CountType(ENT_TYPE_EMITTER), emitters);
}

// A structure on the ground is never killed by it; destroyed, a bunker is a
// wreck that stays, no longer counted or targeted.
TEST_F(EnemyLifeTest, ABunkerOnTheGroundStaysAndLeavesAWreck)
{
    for (const char* name : {"j_bunker_big", "j_sndbg2"}) {
        SCOPED_TRACE(name);
        cEnemy* bunker = Spawn(name);
        ASSERT_TRUE(bunker);
        Place(bunker, cVector3(2500.0f, 20.0f, 0.0f), cVector3(0.0f, 0.0f, 0.0f));
        Steps(10);
        EXPECT_EQ(bunker->GetState(), ENT_STATE_ACTIVE);
        Strike(bunker, ENT_TYPE_PLAYER_AMMO, 10000.0f);
        EXPECT_EQ(bunker->GetState(), ENT_STATE_INACTIVE);
        EXPECT_EQ(bunker->GetType(), ENT_TYPE_ENEMY);
        EXPECT_FALSE(bunker->TestFlags(ENT_FLAG_COLLIDABLE));
        for (int slot = 0; slot < AI_WEAPONS; ++slot)
            EXPECT_NE(bunker->GetWeapon(slot).GetState(), ENT_STATE_ACTIVE);
        Steps(10);
        EXPECT_EQ(Count(name), 1);
    }
    EXPECT_EQ(Game()->m_enemyDestroyed[GAME_STAT_STRUCTURES], 2);
}

// Planes end in the water or on land, a formation leader freeing its
// formation's slot; a ship is not killed by the water.
TEST_F(EnemyLifeTest, PlanesEndOnTheSurfaceShipsFloat)
{
    struct Case {
        const char* name;
        cVector3    at;
        bool        ends;
    };
    for (const Case& c : {Case{"zero", {0, -5, 0}, true}, Case{"zero", {2500, 10, 0}, true},
                          Case{"zero", {0, 50, 0}, false}, Case{"j_destroyer", {0, -5, 0}, false}}) {
        SCOPED_TRACE(c.name);
        EntityManager()->DeleteAllEntities();
        cEnemy* enemy = Spawn(c.name);
        ASSERT_TRUE(enemy);
        enemy->GetMove().SetFnum(4);
        enemy->GetMove().SetLeader(true);
        Game()->m_formationTaken[4] = true;
        Place(enemy, c.at, cVector3(0.0f, 0.0f, 1.0f));
        EXPECT_EQ(enemy->GetState() == ENT_STATE_DEAD, c.ends);
        EXPECT_EQ(Game()->m_formationTaken[4], !c.ends);
    }
}

// Drawn where it is, its broken model once it has broken up; the parts
// thrown off draw beside it.
TEST_F(EnemyLifeTest, APlaneDrawsItsWholeThenItsBrokenModel)
{
    const DWORD sky = 0xFF3060C0;
    srand(5);
    cEnemy* plane = nullptr;
    int whole = 0;
    for (int trial = 0; trial < 50 && CountType(ENT_TYPE_PARTS) != 3; ++trial) {
        EntityManager()->DeleteAllEntities();
        plane = Spawn("zero");
        ASSERT_TRUE(plane);
        Place(plane, cVector3(0.0f, 100.0f, 40.0f), cVector3(0.0f, 0.0f, 0.01f));
        LookFrom(cVector3(0.0f, 100.0f, 0.0f), plane->GetPosition());
        const EffectFrame frame = Draw(sky, [&] { plane->Render(Renderer()); });
        const cVector3 p = Project(plane->GetPosition());
        ASSERT_FALSE(frame.IsClear((int)p.x, (int)p.y));
        whole = frame.covered;
        Strike(plane, ENT_TYPE_FRIEND_AMMO, 1000.0f);
    }
    ASSERT_EQ(CountType(ENT_TYPE_PARTS), 3) << "no plane broke into its three parts";
    ASSERT_EQ(plane->GetDesc().model, "break_zero_a1");
    const int fuselage = Draw(sky, [&] { plane->Render(Renderer()); }).covered;
    EXPECT_GT(fuselage, 0);
    EXPECT_LT(fuselage, whole) << "the wings are gone";
    const int all = Draw(sky, [&] { EntityManager()->Render(Renderer()); }).covered;
    EXPECT_GT(all, fuselage);
    EXPECT_EQ(Log().find("Error setting world transform"), std::string::npos) << Log();
}

} // namespace
