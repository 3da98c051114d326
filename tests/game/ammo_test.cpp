// Shells, bombs and torpedoes in flight over the real world: how each kind
// launches and flies, where it ends and which impact it leaves, the sounds
// bombs and torpedoes stop, and the tracer slots of the player's shells.
#include "arms_fixture.h"
#include "probe_entity.h"
#include "test_interface.h"

#include <gtest/gtest.h>

namespace {

const DWORD k_sky = 0xFF3060C0;

class AmmoTest : public ArmsTest {
protected:
    // An impact's free emitter stands in the table where the impact was set up.
    void ExpectImpactAt(const std::string& impact, const cVector3& at)
    {
        const std::vector<cEntity*> found = Named("e_" + impact);
        ASSERT_EQ(found.size(), 1u) << "impact " << impact << "\n" << Log();
        EXPECT_NEAR(found[0]->GetPosition().x, at.x, 1e-3f);
        EXPECT_NEAR(found[0]->GetPosition().y, at.y, 1e-3f);
        EXPECT_NEAR(found[0]->GetPosition().z, at.z, 1e-3f);
    }
    int ImpactsLeft()
    {
        int n = 0;
        for (const char* name : {"e_hit_entity", "e_hit_water", "e_hit_land", "e_hit_air", "e_bomb_hit"})
            n += (int)Named(name).size();
        return n;
    }
    // A target for contacts, lower in the table than what hits it: a bunker
    // for the friends' and the player's shells, a ship for the enemy's.
    ProbeEntity* AddTarget(const cVector3& at, float damage = 1.0f, uint16_t type = ENT_TYPE_ENEMY_STRUCTURE)
    {
        ProbeEntity* target = new Target(type, damage);
        target->Place(at);
        EXPECT_TRUE(EntityManager()->AddEntity(target));
        return target;
    }
    struct Target : ProbeEntity {
        Target(uint16_t type, float damage) : ProbeEntity(type, "target") { m_damage = damage; }
    };
};

struct FlightCase {
    const char* name;
    cVector3    direction;
    cVector3    velocity;    // at launch
    float       gravity;     // taken off the vertical speed each step
};

TEST_F(AmmoTest, EachKindLaunchesWithItsOwnVelocityAndGravity)
{
    const FlightCase cases[] = {
        {"shell", cVector3(0.6f, 0.8f, 0.0f), cVector3(1.2f, 1.6f, 0.0f), 0.01f},
        {"enemy_bomb", cVector3(0.0f, -0.6f, 0.8f), cVector3(0.0f, -0.3f, 0.4f), 0.04f},
        // Level and doubled, not normalised: the drop steers only by heading.
        {"enemy_air_torpedo", cVector3(0.3f, -0.9f, 0.4f), cVector3(0.6f, 0.0f, 0.8f), -1.0f},
        // Level and normalised; dropped straight down it has no heading to run.
        {"enemy_water_torpedo", cVector3(0.3f, -0.9f, 0.4f), cVector3(0.3f, 0.0f, 0.4f), -1.0f},
        {"enemy_water_torpedo", cVector3(0.0f, -1.0f, 0.0f), cVector3(0.0f, 0.0f, 0.0f), -1.0f},
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        const cVector3 start(0.0f, 200.0f, 0.0f);
        cAmmo* shell = Launch(c.name, start, c.direction);
        EXPECT_NEAR(shell->GetVelocity().x, c.velocity.x, 1e-5f);
        EXPECT_NEAR(shell->GetVelocity().y, c.velocity.y, 1e-5f);
        EXPECT_NEAR(shell->GetVelocity().z, c.velocity.z, 1e-5f);
        EXPECT_EQ(shell->GetPosition().y, start.y);
        if (c.gravity < 0.0f) continue;
        // Ballistic: after n steps y = y0 + n vy - g n (n - 1) / 2.
        Steps(10);
        EXPECT_NEAR(shell->GetPosition().x, 10.0f * c.velocity.x, 1e-3f);
        EXPECT_NEAR(shell->GetPosition().y, start.y + 10.0f * c.velocity.y - c.gravity * 45.0f, 1e-3f);
        EXPECT_NEAR(shell->GetPosition().z, 10.0f * c.velocity.z, 1e-3f);
        EntityManager()->DeleteAllEntities();
    }
}

struct EndCase {
    const char* what;
    const char* name;
    cVector3    start, direction;
    const char* impact;   // null: vanishes without one
    int         steps;    // updates until it ends
};

TEST_F(AmmoTest, AShellEndsWhereItMeetsWaterLandOrItsTimeAndLeavesThatImpact)
{
    const EndCase cases[] = {
        // Level from just above the sea: under the surface from step 13, but
        // nothing is tested in the first quarter second, so it ends on step 16.
        {"water", "shell", cVector3(0.0f, 0.5f, 0.0f), cVector3(1.0f, 0.0f, 0.0f), "hit_water", 16},
        {"land", "shell", Land(LAND_HEIGHT + 5.0f), cVector3(0.0f, -1.0f, 0.0f), "hit_land", 16},
        {"time out, bursting", "burst_shell", cVector3(0.0f, 100.0f, 0.0f), cVector3(1.0f, 0.0f, 0.0f), "hit_air", 1},
        {"time out, quiet", "quiet_shell", cVector3(0.0f, 100.0f, 0.0f), cVector3(1.0f, 0.0f, 0.0f), nullptr, 1},
        {"above the ceiling", "shell", cVector3(0.0f, 999.0f, 0.0f), cVector3(0.0f, 1.0f, 0.0f), "hit_air", 1},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        cAmmo* shell = Launch(c.name, c.start, c.direction);
        Steps(c.steps - 1);
        ASSERT_EQ(shell->GetState(), ENT_STATE_ACTIVE);
        EXPECT_EQ(ImpactsLeft(), 0);
        const cVector3 before = shell->GetPosition() + shell->GetVelocity();
        Steps(1);
        // The dead shell is gone from the table at once.
        EXPECT_TRUE(Named(c.name).empty());
        if (c.impact) ExpectImpactAt(c.impact, before);
        else EXPECT_EQ(ImpactsLeft(), 0);
        EntityManager()->DeleteAllEntities();
    }
}

struct ContactCase {
    const char* name;
    float       damage;       // of the target
    bool        survives;
};

TEST_F(AmmoTest, AShellEndsOnContactWhenItsLifeRatioIsNoLongerAboveZero)
{
    const ContactCase cases[] = {
        {"shell", 1.0f, false},
        {"shell", 0.5f, true},
        // A description life of 0: the first contact ends it, whatever it takes.
        {"8inch", 0.0f, false},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " hit for " << c.damage);
        const cVector3 at(0.0f, 100.0f, 0.0f);
        AddTarget(at, c.damage);
        cAmmo* shell = Launch(c.name, at, cVector3(1.0f, 0.0f, 0.0f));
        Steps(1);
        EntityManager()->CollideAll();
        EXPECT_EQ(shell->GetState(), c.survives ? ENT_STATE_ACTIVE : ENT_STATE_DEAD);
        if (c.survives) EXPECT_EQ(ImpactsLeft(), 0);
        else ExpectImpactAt("hit_entity", shell->GetPosition());
        EntityManager()->DeleteAllEntities();
    }
}

TEST_F(AmmoTest, ABombBurstsAtTheWaterOrTheGroundUnderWhatItHits)
{
    struct {
        const char* what;
        cVector3    target;
        float       burstY;
    } cases[] = {
        {"a ship below the water line", cVector3(0.0f, -5.0f, 0.0f), 0.0f},
        {"a bunker on high ground", Land(LAND_HEIGHT - 5.0f), (float)LAND_HEIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AddTarget(c.target, 1.0f, ENT_TYPE_FRIEND_SHIP);
        cAmmo* bomb = Launch("enemy_bomb", c.target, cVector3(0.0f, -1.0f, 0.0f));
        EXPECT_EQ(bomb->GetKind(), AMMO_KIND_BOMB);
        Steps(1);
        EntityManager()->CollideAll();
        ASSERT_EQ(bomb->GetState(), ENT_STATE_DEAD);
        const cVector3 p = bomb->GetPosition();
        ExpectImpactAt("bomb_hit", cVector3(p.x, c.burstY, p.z));
        EXPECT_TRUE(Game()->m_explosionLight);
        EntityManager()->DeleteAllEntities();
    }
}

TEST_F(AmmoTest, AnAirTorpedoFallsIntoTheSeaAndRunsOnAsAWaterTorpedo)
{
    cAmmo* torpedo = Launch("enemy_air_torpedo", cVector3(0.0f, 30.0f, 0.0f), cVector3(0.0f, -0.6f, 0.8f));
    EXPECT_EQ(torpedo->GetType(), ENT_TYPE_ENEMY_TORPEDO);
    EXPECT_FALSE(torpedo->IsOnRadar());
    // It falls no slower each step until the water takes it.
    float lastY = torpedo->GetPosition().y, lastDrop = 0.0f;
    int   steps = 0;
    while (torpedo->GetKind() == AMMO_KIND_AIR_TORPEDO && steps < 300) {
        Steps(1);
        ++steps;
        if (torpedo->GetKind() != AMMO_KIND_AIR_TORPEDO) break;
        const float drop = lastY - torpedo->GetPosition().y;
        EXPECT_GE(drop, lastDrop);
        lastY    = torpedo->GetPosition().y;
        lastDrop = drop;
    }
    EXPECT_GT(lastDrop, 1.0f);
    ASSERT_EQ(torpedo->GetKind(), AMMO_KIND_WATER_TORPEDO);
    EXPECT_EQ(torpedo->GetState(), ENT_STATE_ACTIVE);
    EXPECT_EQ(torpedo->GetName(), "enemy_water_torpedo");
    EXPECT_TRUE(torpedo->IsOnRadar());
    EXPECT_EQ(Named("e_hit_water").size(), 1u);
    // Relaunched 20 below the surface, level, at the water torpedo's speed.
    EXPECT_FLOAT_EQ(torpedo->GetPosition().y, -20.0f);
    EXPECT_NEAR(torpedo->GetVelocity().y, 0.0f, 1e-6f);
    EXPECT_NEAR(torpedo->GetVelocity().z, 0.5f, 1e-5f);

    // It rises to run about 2 units above the water, heading on.
    const float z = torpedo->GetPosition().z;
    Steps(60);
    EXPECT_NEAR(torpedo->GetPosition().y, 2.0f, 0.5f);
    EXPECT_NEAR(torpedo->GetPosition().z - z, 60 * 0.5f, 1.0f);
    EXPECT_EQ(torpedo->GetState(), ENT_STATE_ACTIVE);
}

TEST_F(AmmoTest, AnAirTorpedoThatHitsLandStillBecomesAWaterTorpedo)
{
    cAmmo* torpedo = Launch("enemy_air_torpedo", Land(LAND_HEIGHT - 1.0f), cVector3(0.0f, 0.0f, 1.0f));
    Steps(16);
    EXPECT_EQ(torpedo->GetKind(), AMMO_KIND_WATER_TORPEDO);
    EXPECT_FLOAT_EQ(torpedo->GetPosition().y, -20.0f);
}

TEST_F(AmmoTest, AWaterTorpedoEndsOnTheShore)
{
    // Heading for the land cell from the sea next to it.
    cAmmo* torpedo = Launch("enemy_water_torpedo", Land(0.0f) - cVector3(0.0f, 0.0f, 40.0f), cVector3(0.0f, 0.0f, 1.0f));
    int steps = 0;
    while (torpedo->GetState() == ENT_STATE_ACTIVE && steps++ < 200) torpedo->Update();
    EXPECT_EQ(torpedo->GetState(), ENT_STATE_DEAD);
    EXPECT_EQ(Named("e_hit_land").size(), 1u);
}

TEST_F(AmmoTest, AnAirTorpedoWithNoWaterTorpedoToBecomeStaysDead)
{
    AmmoManager()->DeleteAllAmmo();
    WriteFile("resource/data/air_only.dat", "struct ammo = { string name = \"enemy_air_torpedo\"; "
                                                 "string impact_water = \"hit_water\"; float speed = 1.0; "
                                                 "float life = 1.0; float lifeTimer = 20.0; }\n");
    AmmoManager()->LoadAmmo("data\\air_only.dat");
    cAmmo* torpedo = Launch("enemy_air_torpedo", cVector3(0.0f, 1.0f, 0.0f), cVector3(0.0f, 0.0f, 1.0f));
    Steps(15);
    torpedo->Update();
    EXPECT_EQ(torpedo->GetState(), ENT_STATE_DEAD);
    EXPECT_EQ(torpedo->GetKind(), AMMO_KIND_AIR_TORPEDO);
    EXPECT_NE(Log().find("Couldn't find ammo description enemy_water_torpedo."), std::string::npos) << Log();
    Steps(1);
    EXPECT_TRUE(Named("enemy_air_torpedo").empty());
}

// Two torpedoes of one sound play on two duplicates of one handle.
struct TorpedoPair {
    cAmmo* ending;
    cAmmo* other;
    int    handle;
};

class TorpedoSoundTest : public AmmoTest {
protected:
    TorpedoPair LaunchPair(const cVector3& at)
    {
        TorpedoPair pair;
        pair.ending = Launch("enemy_water_torpedo", at, cVector3(0.0f, 0.0f, 1.0f));
        pair.other  = Launch("enemy_water_torpedo", cVector3(-300.0f, 0.0f, 0.0f), cVector3(0.0f, 0.0f, 1.0f));
        pair.handle = pair.ending->GetDesc().soundHandle;
        EXPECT_NE(pair.handle, 0) << Log();
        EXPECT_EQ(pair.other->GetDesc().soundHandle, pair.handle);
        EXPECT_NE(pair.ending->GetDesc().soundBuffer, pair.other->GetDesc().soundBuffer);
        EXPECT_TRUE(IsDuplicatePlaying(pair.handle, pair.ending->GetDesc().soundBuffer));
        EXPECT_TRUE(IsDuplicatePlaying(pair.handle, pair.other->GetDesc().soundBuffer));
        return pair;
    }
    void ExpectOnlyItsOwnStopped(const TorpedoPair& pair, int endingBuffer)
    {
        EXPECT_FALSE(IsDuplicatePlaying(pair.handle, endingBuffer));
        EXPECT_TRUE(IsDuplicatePlaying(pair.handle, pair.other->GetDesc().soundBuffer));
    }
};

TEST_F(TorpedoSoundTest, ATorpedoStopsOnlyItsOwnSoundOnContact)
{
    const cVector3 at(0.0f, 100.0f, 0.0f);
    AddTarget(at, 10.0f, ENT_TYPE_FRIEND_SHIP);
    TorpedoPair pair = LaunchPair(at);
    const int   buffer = pair.ending->GetDesc().soundBuffer;
    Steps(1);
    EntityManager()->CollideAll();
    ASSERT_EQ(pair.ending->GetState(), ENT_STATE_DEAD);
    ExpectOnlyItsOwnStopped(pair, buffer);
}

TEST_F(TorpedoSoundTest, ATorpedoStopsOnlyItsOwnSoundWhenItsTimeRunsOut)
{
    TorpedoPair pair = LaunchPair(cVector3(300.0f, 0.0f, 0.0f));
    // Its lifeTimer is 5 s; the other's ends then as well, so it is kept going.
    const int buffer = pair.ending->GetDesc().soundBuffer;
    for (int i = 0; i < 301 && pair.ending->GetState() == ENT_STATE_ACTIVE; ++i) pair.ending->Update();
    ASSERT_EQ(pair.ending->GetState(), ENT_STATE_DEAD);
    ExpectOnlyItsOwnStopped(pair, buffer);
}

TEST_F(TorpedoSoundTest, ATorpedoStopsOnlyItsOwnSoundWhenDestroyedRunning)
{
    TorpedoPair pair = LaunchPair(cVector3(300.0f, 0.0f, 0.0f));
    const int   buffer = pair.ending->GetDesc().soundBuffer;
    EXPECT_TRUE(EntityManager()->DeleteEntity(pair.ending->GetName()));
    // DeleteEntity takes the first of the name: the one launched first.
    ExpectOnlyItsOwnStopped(pair, buffer);
}

TEST_F(AmmoTest, ABombStopsAndRewindsOnlyItsOwnWhistle)
{
    // The whistle is one of two at random: drop bombs until two share one.
    std::vector<cAmmo*> bombs;
    cAmmo *ending = nullptr, *other = nullptr;
    for (int i = 0; i < 20 && !ending; ++i) {
        cAmmo* bomb = Launch("enemy_bomb", cVector3(50.0f * i, 500.0f, 0.0f), cVector3(0.0f, -1.0f, 0.0f));
        for (cAmmo* earlier : bombs)
            if (earlier->GetDesc().soundHandle == bomb->GetDesc().soundHandle) ending = earlier, other = bomb;
        bombs.push_back(bomb);
    }
    ASSERT_TRUE(ending) << Log();
    const int handle = ending->GetDesc().soundHandle, buffer = ending->GetDesc().soundBuffer;
    ASSERT_TRUE(IsDuplicatePlaying(handle, buffer));
    ending->Kill(ENT_KILL_AIR);
    EXPECT_FALSE(IsDuplicatePlaying(handle, buffer));
    EXPECT_TRUE(IsDuplicatePlaying(handle, other->GetDesc().soundBuffer));
    EXPECT_EQ(DuplicatePosition(handle, buffer), 0u) << "rewound for the next bomb that takes it";
}

TEST_F(AmmoTest, APlayerShellHoldsATracerSlotUntilItEnds)
{
    cAmmo* first  = Launch("player_shell", cVector3(0.0f, 100.0f, 0.0f), cVector3(1.0f, 0.0f, 0.0f));
    cAmmo* second = Launch("player_shell", cVector3(0.0f, 100.0f, 10.0f), cVector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(EntityManager()->GetTracerOwner(0), first);
    EXPECT_EQ(EntityManager()->GetTracerOwner(1), second);
    // The third takes the first's slot; a friend's shell takes none.
    cAmmo* third = Launch("player_shell", cVector3(0.0f, 100.0f, 20.0f), cVector3(1.0f, 0.0f, 0.0f));
    Launch("shell", cVector3(0.0f, 100.0f, 30.0f), cVector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(EntityManager()->GetTracerOwner(0), third);
    EXPECT_EQ(EntityManager()->GetTracerOwner(1), second);
    // Their 0.1 s run out together.
    Steps(7);
    EXPECT_EQ(EntityManager()->GetTracerOwner(0), nullptr);
    EXPECT_EQ(EntityManager()->GetTracerOwner(1), nullptr);
}

TEST_F(AmmoTest, MuzzleBlastsOfTheBigGunsAndOfEnemyCannonAtHighDetailOnly)
{
    struct {
        const char* name;
        int         lod;
        const char* blast;
        size_t      count;
    } cases[] = {
        {"8inch", INTERFACE_LOD_LOW, "e_8inch", 1},
        {"enemy_40mm", INTERFACE_LOD_HIGH, "e_enemy_gun", 1},
        {"enemy_40mm", INTERFACE_LOD_MEDIUM, "e_enemy_gun", 0},
        {"shell", INTERFACE_LOD_HIGH, "e_enemy_gun", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at detail " << c.lod);
        TestInterface().m_lod = c.lod;
        for (int i = 0; i < 10; ++i) Launch(c.name, cVector3(0.0f, 100.0f, 0.0f), cVector3(1.0f, 0.0f, 0.0f));
        EXPECT_EQ(Named(c.blast).size(), 10 * c.count);
        EntityManager()->DeleteAllEntities();
    }
}

TEST_F(AmmoTest, AShellDrawsItsModelWhereItFlies)
{
    LookFrom(cVector3(0.0f, 100.0f, -30.0f), cVector3(0.0f, 100.0f, 0.0f));
    cAmmo* shell = Launch("shell", cVector3(0.0f, 100.0f, 0.0f), cVector3(0.0f, 0.0f, 1.0f));
    Steps(1);
    const EffectFrame frame = Draw(k_sky, [&] { EntityManager()->Render(Renderer()); });
    const cVector3 p = Project(shell->GetPosition());
    EXPECT_FALSE(frame.IsClear((int)p.x, (int)p.y)) << "the shell at " << p.x << ", " << p.y;
    EXPECT_TRUE(frame.IsClear(100, 100));
}

} // namespace
