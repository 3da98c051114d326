// Friends over the real managers: set-up by type word and name, damage with
// the score's friendly-fire rules, destruction by type (ships sink, bunkers
// stay as wrecks, the world stays), gun-position carriers with their repair,
// the resupply carrier, landing, the fall into the water and damage smoke.
#include "friend_world.h"

#include "g_entity_mngr.h"
#include "g_game.h"
#include "g_move_desc.h"
#include "g_sink.h"
#include "named_case.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using FriendTest = FriendWorldTest;

// Each row is run against a fresh fixture whose friendly tallies start at 0, so totals holds the
// exact counts after a single spawn, not differences.
struct InitCase : NamedCase {   // the friend's name
    uint16_t    type;
    bool        onRadar;
    int         kind;
    int         totals[4];   // ships, landing craft, planes, structures
    bool        lcs;
};

// The type word picks the type and the total, the name picks the kind. So a_mystery, a ship whose
// name matches no kind, still adds 1 to the ships, while a_lcs has the same type word and adds to
// the landing craft instead. The buoy's word in friend.dat is ENT_TYPE_SOMETHING; the row expects
// plain ENT_TYPE_FRIEND for it, off the radar and in no total.
const InitCase k_initCases[] = {
    {{"a_destroyer"}, ENT_TYPE_FRIEND_SHIP, true, FRIEND_SHIP_DESTROYER, {1, 0, 0, 0}, false},
    {{"a_mystery"}, ENT_TYPE_FRIEND_SHIP, true, FRIEND_KIND_NONE, {1, 0, 0, 0}, false},
    {{"a_lcs"}, ENT_TYPE_FRIEND_SHIP, true, FRIEND_SHIP_LCS, {0, 1, 0, 0}, true},
    {{"a_fighter"}, ENT_TYPE_FRIEND_PLANE, true, FRIEND_KIND_NONE, {0, 0, 1, 0}, false},
    {{"a_bunker_big"}, ENT_TYPE_FRIEND_STRUCTURE, true, FRIEND_STRUCTURE_BUNKER_BIG, {0, 0, 0, 1}, false},
    {{"P_oiltnk"}, ENT_TYPE_FRIEND_STRUCTURE, true, FRIEND_STRUCTURE_OIL_TANK, {0, 0, 0, 1}, false},
    // Kind 6 of a structure is not the landing craft's.
    {{"depot"}, ENT_TYPE_FRIEND_STRUCTURE, true, FRIEND_STRUCTURE_OTHER, {0, 0, 0, 1}, false},
    {{"resupply"}, ENT_TYPE_FRIEND_RESUPPLY, false, FRIEND_KIND_NONE, {0, 0, 0, 0}, false},
    {{"water"}, ENT_TYPE_WORLD, false, FRIEND_KIND_NONE, {0, 0, 0, 0}, false},
    {{"player_env"}, ENT_TYPE_PLAYER, false, FRIEND_KIND_NONE, {0, 0, 0, 0}, false},
    {{"buoy"}, ENT_TYPE_FRIEND, false, FRIEND_KIND_NONE, {0, 0, 0, 0}, false},
};

class FriendInitTest : public FriendWorldTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(FriendInitTest, TheTypeWordAndNameSetTypeKindRadarAndTheFriendlyTotals)
{
    const InitCase& c = GetParam();
    cFriend* f = Spawn(c.name, "ahead");
    EXPECT_EQ(f->GetType(), c.type);
    EXPECT_EQ(f->IsOnRadar(), c.onRadar);
    EXPECT_EQ(f->GetKind(), c.kind);
    EXPECT_EQ(f->IsLCS(), c.lcs);
    EXPECT_EQ(f->GetState(), ENT_STATE_ACTIVE);
    EXPECT_TRUE(f->TestFlags(ENT_FLAG_COLLIDABLE));
    // -1 stands for a friend that carries no gun position, the state before SetGunPosIndex.
    EXPECT_EQ(f->GetGunPosIndex(), -1);
    EXPECT_EQ(f->IsWater(), std::string(c.name) == "water");
    EXPECT_EQ(f->IsResupplyPending(), std::string(c.name) == "resupply");
    // Both sides are bools, so this also demands that emitter 2 is not active on the friends that
    // are no landing craft.
    EXPECT_EQ(f->GetEmitter(2).GetState() == ENT_STATE_ACTIVE, c.lcs) << "the landing craft's wake";
    // All four tallies are compared, so a friend counted under a second heading fails as well as
    // one not counted.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Game()->m_friendTotal[i], c.totals[i]) << "total " << i;
}

INSTANTIATE_TEST_SUITE_P(Friends, FriendInitTest, ::testing::ValuesIn(k_initCases), CaseName());

// The lookup hands back null and logs once, and Init has to take that null. The friend is a local
// that never enters the entity table, so its untouched state can be read directly afterwards.
TEST_F(FriendTest, AMissingDescriptionIsLoggedAndLeavesTheFriendUnmade)
{
    EXPECT_EQ(m_friends.GetFriendDesc("a_nothing"), nullptr);
    EXPECT_EQ(Occurrences("Couldn't find friend description a_nothing.\n"), 1);
    cFriend f;
    f.Init(nullptr, m_moves.GetMoveDesc("ahead"));
    EXPECT_EQ(f.GetState(), ENT_STATE_INACTIVE);
    EXPECT_EQ(f.GetType(), ENT_TYPE_NONE);
}

// Damage d + d S / 100 of the enemy supply S; a player shell costs half its
// damage, a kill twice the description's life, and the score stays at 0 or
// above; any other shell costs nothing.
struct ScoreCase : NamedCase {
    // The type given to the Shot; it alone tells a player's shell, which costs score, from a
    // friendly or enemy one.
    uint16_t    shot;
    float       damage;
    float       enemySupply;
    int         scoreBefore;
    float       lifeAfter;
    int         scoreAfter;
};

// The destroyer has 400 life. A player hit of 30 leaves 370 and costs 15, so 1000 becomes 985. A
// kill costs 2 * 400 = 800 in place of the half damage, so 1000 becomes 200, and 300 would become
// -500 but stops at 0. Life has no such floor here: 400 - 500 stays -100. With enemy supply 50 a
// shell of 30 does 30 + 15 = 45, which leaves 355.
const ScoreCase k_scoreCases[] = {
    {{"player_shell_hit"}, ENT_TYPE_PLAYER_AMMO, 30.0f, 0.0f, 1000, 370.0f, 985},
    {{"player_shell_kill"}, ENT_TYPE_PLAYER_AMMO, 400.0f, 0.0f, 1000, 0.0f, 200},
    {{"player_shell_kill_floor"}, ENT_TYPE_PLAYER_AMMO, 500.0f, 0.0f, 300, -100.0f, 0},
    {{"friendly_shell"}, ENT_TYPE_FRIEND_AMMO, 30.0f, 0.0f, 1000, 370.0f, 1000},
    {{"enemy_shell_supplied"}, ENT_TYPE_ENEMY_AMMO, 30.0f, 50.0f, 1000, 355.0f, 1000},
};

class FriendScoreTest : public FriendWorldTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(FriendScoreTest, AHitTakesLifeAndThePlayersShellsCostScore)
{
    const ScoreCase& c = GetParam();
    Game()->m_enemySupply = c.enemySupply;
    m_player.SetScore(c.scoreBefore);
    cFriend* ship = Spawn("a_destroyer", "ahead");
    // The shot lives on the stack and is passed straight to Hit, so no movement or collision
    // search takes part in the result.
    Shot shot(c.shot, c.damage);
    ship->Hit(&shot);
    EXPECT_FLOAT_EQ(ship->GetLife(), c.lifeAfter);
    EXPECT_EQ(m_player.GetScore(), c.scoreAfter);
    EXPECT_EQ(ship->GetCollideState(), ENT_COLLIDE_HIT);
    // The radar flag must drop in the hit itself, since no step runs in between. A life of exactly
    // 0 already counts as destroyed.
    EXPECT_EQ(ship->IsOnRadar(), c.lifeAfter > 0.0f) << "a destroyed friend leaves the radar";
}

INSTANTIATE_TEST_SUITE_P(Shots, FriendScoreTest, ::testing::ValuesIn(k_scoreCases), CaseName());

// Life is set to 0 and CheckLife called directly, so the destruction is reached without a shot.
// Both ships go through the same sinking, but the losses are booked separately, one under ships
// and one under landing craft.
TEST_F(FriendTest, ADestroyedShipSinksAsAWreckAndCountsAsLost)
{
    cFriend* ship = Spawn("a_destroyer", "afloat");
    cFriend* lcs  = Spawn("a_lcs", "afloat");
    for (cFriend* f : {ship, lcs}) {
        f->SetLife(0.0f);
        f->CheckLife();
        // Inactive is not the same as dead: a wreck in this state stays in the table and goes on
        // moving, while ENT_STATE_DEAD marks a friend that has ended.
        EXPECT_EQ(f->GetState(), ENT_STATE_INACTIVE) << f->GetName();
        EXPECT_FALSE(f->TestFlags(ENT_FLAG_COLLIDABLE));
        EXPECT_EQ(f->GetMoveType(), MOVE_TYPE_SINK);
        EXPECT_EQ(f->GetEmitter(0).GetDesc().name, "ship_destroyed_smoke");
        EXPECT_NE(f->GetEmitter(1).GetState(), ENT_STATE_ACTIVE);
        // Slot 2 is also the one that holds the landing craft's wake, so for a_lcs the sinking
        // spray has to take the wake's place.
        EXPECT_EQ(f->GetEmitter(2).GetDesc().name, "sink_water");
    }
    EXPECT_EQ(Game()->m_friendLost[GAME_STAT_SHIPS], 1);
    EXPECT_EQ(Game()->m_friendLost[GAME_STAT_LANDING_CRAFT], 1);
    // One explosion for each of the two ships, counted by the free emitter an impact leaves
    // behind.
    EXPECT_EQ(Named("e_impact_entity").size(), 2u);
    Steps(5);
    EXPECT_EQ(Named("a_destroyer").size(), 1u) << "the wreck stays in the table while it sinks";
}

TEST_F(FriendTest, AWreckSinksItsSmokeDiesDownAndItIsRemovedBelow200)
{
    // The ground goes down to -1000, far below the -200 the wreck has to pass, in place of the
    // fixture's -10.
    for (auto& row : Game()->m_heightGrid)
        for (int& cell : row) cell = -1000;
    cFriend* ship = Spawn("a_destroyer", "afloat");
    ship->SetLife(0.0f);
    ship->CheckLife();
    bool quietWhenSunk = true;
    int  steps = 0, sunkSteps = 0;
    // The wreck is looked up by name in each round, because the ship pointer dangles once the
    // table has deleted it. The bound of 20000 steps turns a wreck that never goes away into a
    // failed check instead of an endless loop.
    for (; steps < 20000 && !Named("a_destroyer").empty(); ++steps) {
        Steps(1);
        // The table deletes the wreck in the step that ends it.
        if (Named("a_destroyer").empty() || ship->GetPosition().y >= -150.0f) continue;
        ++sunkSteps;
        // The &= keeps a single failure: once one of the three emitters is seen active below -150,
        // the flag stays false to the end.
        for (int i = 0; i < 3; ++i) quietWhenSunk &= ship->GetEmitter(i).GetState() != ENT_STATE_ACTIVE;
    }
    // Without this check the quiet flag would pass untested if the wreck vanished before it was
    // ever seen below -150.
    EXPECT_GT(sunkSteps, 0);
    EXPECT_TRUE(Named("a_destroyer").empty()) << "still in the table after " << steps << " steps";
    EXPECT_TRUE(quietWhenSunk) << "no smoke or spray once sunk";
    EXPECT_EQ(Occurrences("TYPE unknown"), 0);
}

TEST_F(FriendTest, ABunkerExplodesOnceAndStaysAsAWreck)
{
    // The big bunker has 100 life and a primary weapon in the fixture, so one shot of 500 destroys
    // it and the unarmed wreck can be told from a bunker that never had a gun.
    cFriend* bunker = Spawn("a_bunker_big", "ahead");
    Shot shot(ENT_TYPE_ENEMY_AMMO, 500.0f);
    bunker->Hit(&shot);
    EXPECT_EQ(Named("e_impact_entity").size(), 1u) << "one explosion";
    // The type changes from structure to plain friend, so code that picks structures by type no
    // longer finds the wreck.
    EXPECT_EQ(bunker->GetType(), ENT_TYPE_FRIEND);
    EXPECT_EQ(bunker->GetState(), ENT_STATE_INACTIVE);
    EXPECT_FALSE(bunker->TestFlags(ENT_FLAG_COLLIDABLE));
    EXPECT_NE(bunker->GetWeapon(0).GetState(), ENT_STATE_ACTIVE) << "the wreck is unarmed";
    EXPECT_EQ(Game()->m_friendLost[GAME_STAT_STRUCTURES], 1);

    // A wreck can still be struck. Kill must leave it alone, and three steps give a late explosion
    // or removal the chance to show up.
    bunker->Kill(ENT_KILL_CONTACT);
    Steps(3);
    EXPECT_EQ(Named("e_impact_entity").size(), 1u) << "a wreck does not explode again";
    EXPECT_EQ(Named("a_bunker_big").size(), 1u);

    // Any other structure ends at once, in the impact of its end.
    cFriend* depot = Spawn("depot", "ahead");
    depot->Hit(&shot);
    // The depot is read before another step runs, while the dead friend is still held by the
    // table.
    EXPECT_EQ(depot->GetState(), ENT_STATE_DEAD);
    EXPECT_EQ(Named("e_impact_entity").size(), 2u);
}

TEST_F(FriendTest, TheWorldAndThePlayersSurroundingsAreNeverDestroyed)
{
    // Both ways to destruction are tried on each: a hit of 1000 against a life of 100, then a
    // negative life handed straight to CheckLife. Neither may change the state, remove the friend,
    // set off an explosion or book a loss.
    for (const char* name : {"water", "player_env"}) {
        cFriend* f = Spawn(name, "ahead");
        Shot shot(ENT_TYPE_ENEMY_AMMO, 1000.0f);
        f->Hit(&shot);
        EXPECT_EQ(f->GetState(), ENT_STATE_ACTIVE) << name;
        f->SetLife(-50.0f);
        f->CheckLife();
        Steps(2);
        EXPECT_EQ(Named(name).size(), 1u) << name;
        EXPECT_EQ(f->GetState(), ENT_STATE_ACTIVE) << name;
    }
    EXPECT_TRUE(Named("e_impact_entity").empty());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Game()->m_friendLost[i], 0);
}

TEST_F(FriendTest, ACarriersLifeIsItsGunPositionsHealthAndItsDeathRemovesIt)
{
    const int slot = MountGun(400.0f);
    cFriend*  ship = Spawn("a_destroyer", "afloat");
    // From here on the ship's damage is kept in the gun position's health. The gun is mounted with
    // 400, the same as the destroyer's own life.
    ship->SetGunPosIndex(slot);
    cGunPos& gun = Game()->m_gunPos[slot];

    Shot shot(ENT_TYPE_ENEMY_AMMO, 150.0f);
    ship->Hit(&shot);
    EXPECT_FLOAT_EQ(gun.m_health, 250.0f);
    EXPECT_TRUE(gun.m_alive);
    EXPECT_TRUE(m_player.HasWeapon(slot));

    // The health goes 400, 250, 100 and then -50, which is stored as 0. The third hit therefore
    // kills the position, takes the weapon from the player and sends the carrier down in one go.
    ship->Hit(&shot);
    ship->Hit(&shot);
    EXPECT_FALSE(gun.m_alive);
    EXPECT_FLOAT_EQ(gun.m_health, 0.0f);
    EXPECT_FALSE(m_player.HasWeapon(slot));
    EXPECT_EQ(ship->GetMoveType(), MOVE_TYPE_SINK);
    EXPECT_TRUE(Game()->m_explosionLight);
}

TEST_F(FriendTest, AnIndexOutsideTheGunPositionsIsRefused)
{
    cFriend* ship = Spawn("a_destroyer", "afloat");
    // These are the two nearest values outside the valid range 0 to GAME_GUN_POSITIONS - 1. Each
    // is logged, and the index stays at -1.
    for (int index : {-1, GAME_GUN_POSITIONS}) ship->SetGunPosIndex(index);
    EXPECT_EQ(ship->GetGunPosIndex(), -1);
    EXPECT_EQ(Occurrences("cFriend::SetGunPosIndex()"), 2);
}

TEST_F(FriendTest, TheManningOfTheCarriedPositionDecidesWhoTheShellsMiss)
{
    const int slot = MountGun(400.0f);
    cFriend*  ship = Spawn("a_destroyer", "afloat");
    ship->SetGunPosIndex(slot);
    // Selecting the carrier's own slot makes it the current gun position. The player's shells
    // start from there, so they must not collide with the ship that carries the gun.
    ASSERT_TRUE(m_player.SetCurSlot(slot));
    EXPECT_TRUE(ship->IsCurrentGunPos());
    Shot shell(ENT_TYPE_PLAYER_AMMO, 1.0f);
    EXPECT_FALSE(shell.CanCollide(ship)) << "the player's shells pass the manned carrier";

    // No gun is mounted in the next slot, yet the switch is expected to succeed. The carrier stops
    // being the current position as soon as the slot differs.
    ASSERT_TRUE(m_player.SetCurSlot(slot + 1));
    EXPECT_FALSE(ship->IsCurrentGunPos());
}

TEST_F(FriendTest, ARepairRestoresAQuarterToLivingCarriersOnly)
{
    // Three separate slots, because each carrier shows another case: a hurt one, one whose
    // position is dead and one that is nearly whole. The fourth friend gets no slot at all.
    const int liveSlot = MountGun(400.0f);
    const int deadSlot = MountGun(400.0f);
    const int fullSlot = MountGun(400.0f);
    cFriend* hurt   = Spawn("a_destroyer", "afloat");
    cFriend* lost   = Spawn("a_battleship", "afloat");
    cFriend* nearly = Spawn("a_mystery", "afloat");
    cFriend* plain  = Spawn("a_lcs", "afloat");
    hurt->SetGunPosIndex(liveSlot);
    lost->SetGunPosIndex(deadSlot);
    nearly->SetGunPosIndex(fullSlot);

    hurt->SetLife(10.0f);
    hurt->CheckLife();
    // The fire must really burn first, or the later check that the repair put it out would prove
    // nothing. 10 of 400 is far below a quarter.
    ASSERT_EQ(hurt->GetEmitter(1).GetState(), ENT_STATE_ACTIVE) << "fire below a quarter";
    lost->SetLife(0.0f);
    lost->CheckLife();
    nearly->SetLife(390.0f);
    plain->SetLife(10.0f);

    // The call names only the hurt ship's slot, but the repair reaches the other living carrier
    // too: nearly, on its own slot, also gains. The step is needed before the new lives are read.
    Game()->AddAmmo(liveSlot, 10, true);
    Steps(1);

    // A quarter of 400 is 100, so 10 becomes 110, and the gun position's health has to follow the
    // ship's life.
    EXPECT_FLOAT_EQ(hurt->GetLife(), 110.0f);
    EXPECT_FLOAT_EQ(Game()->m_gunPos[liveSlot].m_health, 110.0f);
    // 110 / 400 is 0.275, above the 0.25 where fire stops and below the 0.66 where smoke stops, so
    // exactly one of the two effects remains.
    EXPECT_EQ(hurt->GetEmitter(0).GetState(), ENT_STATE_ACTIVE) << "110 of 400 still smokes";
    EXPECT_EQ(hurt->GetEmitter(0).GetDesc().name, "ship_smoke");
    EXPECT_NE(hurt->GetEmitter(1).GetState(), ENT_STATE_ACTIVE) << "the fire is out";
    EXPECT_FLOAT_EQ(lost->GetLife(), 0.0f) << "a carrier of a dead gun position is not repaired";
    // 390 + 100 would be 490; the cap brings it back to 400, and at full life no smoke is left.
    EXPECT_FLOAT_EQ(nearly->GetLife(), 400.0f) << "capped at the maximum";
    EXPECT_NE(nearly->GetEmitter(0).GetState(), ENT_STATE_ACTIVE);
    EXPECT_FLOAT_EQ(plain->GetLife(), 10.0f) << "a friend without a gun position is not repaired";
}

TEST_F(FriendTest, TheResupplyCarrierDeliversOnceWithin30OfTheOrigin)
{
    // The near move lies at (10, 5, 20), about 23 from the origin, and the far one at (31, 5, 0),
    // just past the limit of 30.
    cFriend* near = Spawn("resupply", "near_origin");
    cFriend* far  = Spawn("resupply", "far_origin");
    Steps(3);
    EXPECT_FALSE(near->IsResupplyPending());
    EXPECT_TRUE(far->IsResupplyPending());
}

TEST_F(FriendTest, TheFriendlyLandingCraftLandsOnceForFiveHundredPoints)
{
    // Both friends float at (500, 0, 500), over the one cell that the fixture raises to 20, so the
    // first step runs them ashore. Both are beached and become plain friends, but only the landing
    // craft counts and scores.
    cFriend* lcs  = Spawn("a_lcs", "ashore");
    cFriend* ship = Spawn("a_destroyer", "ashore");
    Steps(1);
    for (cFriend* f : {lcs, ship}) {
        EXPECT_EQ(f->GetMoveType(), MOVE_TYPE_BEACHED) << f->GetName();
        EXPECT_EQ(f->GetType(), ENT_TYPE_FRIEND) << f->GetName();
    }
    EXPECT_EQ(Game()->m_lcsAshore, 1) << "only the landing craft with its wake";
    EXPECT_EQ(m_player.GetScore(), 500);
    EXPECT_NE(lcs->GetEmitter(2).GetState(), ENT_STATE_ACTIVE);
    EXPECT_NE(ship->GetWeapon(0).GetState(), ENT_STATE_INACTIVE) << "a ship without a wake keeps its guns";
    // The beached craft still lies over the same land, so further steps show that neither the
    // count nor the 500 points are given again.
    Steps(5);
    EXPECT_EQ(Game()->m_lcsAshore, 1);
    EXPECT_EQ(m_player.GetScore(), 500);
}

TEST_F(FriendTest, BelowTheWaterLevelEveryFriendButAShipIsKilled)
{
    // The plane's pointer is not kept, because the step removes the plane and only a search by
    // name is valid afterwards. The move puts it at -5, under the water but above the sea bed at
    // -10, so the water impact is the one expected.
    Spawn("a_fighter", "in_water");
    cFriend* ship  = Spawn("a_destroyer", "in_water");
    cFriend* tank  = Spawn("P_oiltnk", "in_water");
    Steps(1);
    EXPECT_EQ(Named("e_impact_water").size(), 1u);
    EXPECT_TRUE(Named("a_fighter").empty());
    EXPECT_EQ(ship->GetState(), ENT_STATE_ACTIVE);
    EXPECT_EQ(tank->GetState(), ENT_STATE_ACTIVE) << "structures are not tested";
}

// Smoke and fire below a quarter of the life, smoke alone below 0.66, at the
// offsets of the kind.
struct SmokeCase : NamedCase {
    const char* friendName;
    bool        carrier;
    cVector3    smoke;
    cVector3    fire;
};

// Offsets are measured from the friend's own position. A carrier bunker keeps the height of its
// kind but moves the smoke to z -3 and the fire to z -6; without a gun position both sit in the
// same spot.
const SmokeCase k_smokeCases[] = {
    {{"big_bunker"}, "a_bunker_big", false, cVector3(0.0f, 10.0f, 0.0f), cVector3(0.0f, 10.0f, 0.0f)},
    {{"big_bunker_carrier"}, "a_bunker_big", true, cVector3(0.0f, 10.0f, -3.0f), cVector3(0.0f, 10.0f, -6.0f)},
    {{"small_bunker_carrier"}, "a_bunker_small", true, cVector3(0.0f, 5.0f, -3.0f), cVector3(0.0f, 5.0f, -6.0f)},
    {{"oil_tank"}, "P_oiltnk", false, cVector3(0.0f, 40.0f, 0.0f), cVector3(0.0f, 40.0f, 0.0f)},
    {{"other_structure"}, "depot", false, cVector3(0.0f, 10.0f, 0.0f), cVector3(0.0f, 10.0f, 0.0f)},
    {{"ship"}, "a_destroyer", false, cVector3(0.0f), cVector3(0.0f)},
};

class FriendSmokeTest : public FriendWorldTest, public ::testing::WithParamInterface<SmokeCase> {};

TEST_P(FriendSmokeTest, DamageLightsSmokeAndFireAtTheKindsOffsets)
{
    const SmokeCase& c = GetParam();
    cFriend* f = Spawn(c.friendName, "ahead");
    // A carrier's life is its gun's health, so the gun gets 100, the same life that friend.dat
    // gives the two bunkers.
    if (c.carrier) f->SetGunPosIndex(MountGun(100.0f));
    // The position of the "ahead" move. Subtracting it from an emitter's position leaves the
    // offset alone.
    const cVector3 at = cVector3(0.0f, 5.0f, 0.0f);

    f->SetLife(f->GetMaxLife() * 0.5f);
    f->CheckLife();
    EXPECT_EQ(f->GetEmitter(0).GetState(), ENT_STATE_ACTIVE);
    EXPECT_NE(f->GetEmitter(1).GetState(), ENT_STATE_ACTIVE) << "half the life: smoke alone";

    // 0.2 is below the quarter, so fire joins the smoke. The earlier 0.5 lies between 0.25 and
    // 0.66 and lights only the smoke.
    f->SetLife(f->GetMaxLife() * 0.2f);
    f->CheckLife();
    Steps(1);
    ASSERT_EQ(f->GetEmitter(1).GetState(), ENT_STATE_ACTIVE);
    EXPECT_EQ(f->GetEmitter(1).GetDesc().name, "ship_fire");
    const cVector3 smoke = f->GetEmitter(0).GetPosition() - at;
    const cVector3 fire  = f->GetEmitter(1).GetPosition() - at;
    EXPECT_NEAR(VectorDistance(smoke, c.smoke), 0.0f, 1e-4f) << smoke.x << " " << smoke.y << " " << smoke.z;
    EXPECT_NEAR(VectorDistance(fire, c.fire), 0.0f, 1e-4f) << fire.x << " " << fire.y << " " << fire.z;
    // The oil tank bursts into flame on every such check.
    EXPECT_EQ(Named("e_impact_entity").size(), std::string(c.friendName) == "P_oiltnk" ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FriendSmokeTest, ::testing::ValuesIn(k_smokeCases), CaseName());

// A ship's damage voice plays now and then while its life is below a
// quarter and then keeps quiet for 60 seconds; a ship without a kind has none.
TEST_F(FriendTest, DamageVoicesFollowTheShipKindAndKeepQuietAfterwards)
{
    // The two have the same type word and life in friend.dat and differ only in name, so the voice
    // can depend on nothing but the kind. 50 of 400 is below the quarter for both.
    cFriend* battleship = Spawn("a_battleship", "afloat");
    cFriend* mystery    = Spawn("a_mystery", "afloat");
    for (cFriend* f : {battleship, mystery}) f->SetLife(50.0f);
    // The voice comes by chance, so CheckLife is repeated until the battleship's timer starts, at
    // most 500 times. The mystery ship gets the same number of checks and must stay at 0.
    for (int i = 0; i < 500 && battleship->GetVoiceTimer() <= 0.0f; ++i) {
        battleship->CheckLife();
        mystery->CheckLife();
    }
    EXPECT_FLOAT_EQ(battleship->GetVoiceTimer(), 60.0f);
    EXPECT_FLOAT_EQ(mystery->GetVoiceTimer(), 0.0f);
    // Sixty steps take one second off the timer, from 60 to 59.
    Steps(60);
    EXPECT_NEAR(battleship->GetVoiceTimer(), 59.0f, 1e-3f);
}

TEST(SinkTest, TheSprayStaysOverItsBoxAndABoxUnderAUnitWideCountsAsOne)
{
    std::set<float> xs;
    for (int i = 0; i < 200; ++i) {
        // The spray keeps to whole units from the box's lower corner, so x runs from -4 to 3 and
        // never reaches 4. Its height is 0, not a height of the box, which starts at -2.
        const cVector3 wide = SinkSprayOffset(cVector3(-4.0f, -2.0f, -20.0f), cVector3(4.0f, 4.0f, 20.0f));
        EXPECT_TRUE(wide.x >= -4.0f && wide.x < 4.0f && wide.z >= -20.0f && wide.z < 20.0f && wide.y == 0.0f);
        // This box is half a unit wide in x and has no depth in z. Both count as one unit, which
        // leaves offset 0 as the single choice and so the lower corner itself.
        const cVector3 thin = SinkSprayOffset(cVector3(2.0f, 0.0f, 3.0f), cVector3(2.5f, 0.0f, 3.0f));
        EXPECT_EQ(thin.x, 2.0f);
        EXPECT_EQ(thin.z, 3.0f);
        xs.insert(wide.x);
    }
    // With an even draw, 200 tries miss one of the eight values about twice in 100 billion runs.
    EXPECT_EQ(xs.size(), 8u) << "the eight whole units of the box's width";
}

TEST(SinkTest, ExplosionsBreakOutOnlyBetweenMinus50And25)
{
    int atZero = 0;
    for (int i = 0; i < 5000; ++i) {
        // Both ends are shut out: exactly 25 and exactly -50 give no blast, however often they are
        // asked.
        EXPECT_FALSE(SinkBlastDue(25.0f));
        EXPECT_FALSE(SinkBlastDue(1.0e9f));
        EXPECT_FALSE(SinkBlastDue(-50.0f));
        atZero += SinkBlastDue(0.0f) ? 1 : 0;
    }
    // At one in 100, 5000 tries give about 50 blasts. The bounds of 10 and 100 lie several
    // standard deviations away, so chance alone hardly ever breaks them.
    EXPECT_GT(atZero, 10) << "one in 100 at the waterline";
    EXPECT_LT(atZero, 100);
}

} // namespace
