// The entity manager's table: filling, refusing, reusing and emptying it, the
// step with the game's requests, the collision pass, the draw order, the
// radar list and the tracer owners.
#include "game_state.h"
#include "logged_folder_test.h"
#include "probe_entity.h"

#include "g_entity_mngr.h"
#include "g_player.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the tests on a manager of its own, with probes that report updates, draws and destruction
// to one shared record. The record is declared before the manager and so outlives it: a probe
// destroyed along with the manager still has somewhere to write.
class EntityManagerTest : public GameStateTest<LoggedFolderTest> {
protected:
    // A probe added to the table; its pointer stays valid until the manager
    // destroys it.
    ProbeEntity* Add(uint16_t type, const std::string& name = "probe")
    {
        // The table destroys an entity it refuses, so the returned pointer is good only while the
        // expectation below holds.
        auto* entity = new ProbeEntity(type, name, &m_record);
        EXPECT_TRUE(m_manager.AddEntity(entity));
        return entity;
    }

    ProbeRecord    m_record;
    cEntityManager m_manager;
};

// Ownership passes to AddEntity even when it fails: the newcomer is destroyed, and a caller must
// not touch or delete it afterwards.
TEST_F(EntityManagerTest, TheFullTableRefusesAndDestroysTheNewcomer)
{
    std::vector<cEntity*> held;
    for (int i = 0; i < ENT_TABLE_SIZE; ++i) held.push_back(Add(ENT_TYPE_ENEMY_SHIP));

    // A shell takes its tracer light before its weapon adds it.
    auto* refused = new ProbeEntity(ENT_TYPE_PLAYER_AMMO, "refused", &m_record);
    // The light is taken while the shell is in no slot, so its release cannot depend on finding
    // the shell in the table.
    m_manager.AddTracerLight(refused);
    EXPECT_FALSE(m_manager.AddEntity(refused));

    EXPECT_EQ(Occurrences("<< No Free Entities!!! >>\n"), 1);
    EXPECT_EQ(m_record.destroyed, 1);
    EXPECT_EQ(m_record.events.back(), "destroy refused");
    EXPECT_EQ(m_manager.GetTracerOwner(0), nullptr) << "no tracer follows a destroyed shell";
    EXPECT_EQ(m_manager.CountEntities(), ENT_TABLE_SIZE);
    // The refusal must not have moved or replaced an entity that was already there.
    for (int i = 0; i < ENT_TABLE_SIZE; ++i) ASSERT_EQ(m_manager.GetEntityAt(i), held[i]);
    // Indices just outside the table, -1 and the table size, give null rather than a read out of
    // bounds.
    EXPECT_EQ(m_manager.GetEntityAt(-1), nullptr);
    EXPECT_EQ(m_manager.GetEntityAt(ENT_TABLE_SIZE), nullptr);
}

// One update empties slots 3 and 7 of the ten in use. The next entity goes to 3 and the one after
// to 7, before slot 10 is used.
TEST_F(EntityManagerTest, TheLowestFreedSlotIsTakenFirst)
{
    for (int i = 0; i < 10; ++i) Add(ENT_TYPE_ENEMY_SHIP, "ship" + std::to_string(i));
    m_manager.GetEntityAt(7)->SetState(ENT_STATE_DEAD);
    m_manager.GetEntityAt(3)->SetState(ENT_STATE_DEAD);
    m_manager.Update();
    EXPECT_EQ(m_record.destroyed, 2);
    EXPECT_EQ(m_manager.GetEntityAt(3), nullptr);

    cEntity* next = Add(ENT_TYPE_ENEMY_SHIP, "next");
    EXPECT_EQ(m_manager.GetEntityAt(3), next);
    cEntity* after = Add(ENT_TYPE_ENEMY_SHIP, "after");
    EXPECT_EQ(m_manager.GetEntityAt(7), after);
}

// A dead entity still gets its update and is destroyed straight after it, before the next slot
// runs, so "destroy c" stands between "update c" and "update d". Of the three planes a and d are
// counted, which gives 2.
TEST_F(EntityManagerTest, UpdateRunsEverySlotReadiesItAndCountsEnemyPlanes)
{
    Add(ENT_TYPE_ENEMY_PLANE, "a");
    Add(ENT_TYPE_ENEMY_SHIP, "b");
    Add(ENT_TYPE_ENEMY_PLANE, "c")->SetState(ENT_STATE_DEAD);
    Add(ENT_TYPE_ENEMY_PLANE, "d")->SetState(ENT_STATE_INACTIVE);
    m_manager.Update();

    EXPECT_EQ(m_record.events, (std::vector<std::string>{"update a", "update b", "update c", "destroy c",
                                                          "update d"}));
    EXPECT_EQ(m_manager.GetEnemyPlaneCount(), 2) << "dead planes are not counted, inactive ones are";
    EXPECT_EQ(m_manager.GetEntityAt(0)->GetCollideState(), ENT_COLLIDE_READY);
    EXPECT_EQ(m_manager.GetEntityAt(3)->GetCollideState(), ENT_COLLIDE_READY);
}

// A request needs two flags, its own and the pending one. The first update has only the kill flag
// and must leave both the table and that flag as they were; the second has both and clears both.
TEST_F(EntityManagerTest, TheKillRequestDestroysActiveEnemyUnitsOnly)
{
    const uint16_t killed[] = {ENT_TYPE_ENEMY_PLANE, ENT_TYPE_ENEMY_SHIP, ENT_TYPE_ENEMY_STRUCTURE};
    const uint16_t spared[] = {ENT_TYPE_ENEMY, ENT_TYPE_PARTS, ENT_TYPE_FRIEND_SHIP, ENT_TYPE_ENEMY_AMMO};
    for (uint16_t type : killed) Add(type, "killed");
    for (uint16_t type : spared) Add(type, "spared");
    // A unit of a type that is killed, spared only because it is inactive.
    Add(ENT_TYPE_ENEMY_SHIP, "wreck")->SetState(ENT_STATE_INACTIVE);

    Game()->m_killRequest = true;
    m_manager.Update();
    // Three to be killed, four spared by type and the wreck make 8.
    EXPECT_EQ(m_manager.CountEntities(), 8) << "nothing happens without the pending flag";
    EXPECT_TRUE(Game()->m_killRequest);

    Game()->m_pendingRequest = true;
    m_manager.Update();
    EXPECT_FALSE(Game()->m_pendingRequest);
    EXPECT_FALSE(Game()->m_killRequest);
    EXPECT_EQ(Occurrences("Cheat KILLED 'em.\n"), 1);
    // The request is handled before the slots are run, so the units it marks are gone when this
    // one update returns.
    EXPECT_EQ(m_record.destroyed, 3) << "the same update's pass removes them";
    for (int i = 0; i < m_manager.GetCapacity(); ++i) {
        if (cEntity* entity = m_manager.GetEntityAt(i)) {
            EXPECT_NE(entity->GetName(), "killed");
        }
    }
    EXPECT_NE(m_manager.FindEntity("wreck"), nullptr);
}

// A repair adds a quarter of the full life and stops at the full life: 10 of 100 becomes 35, 90 of
// 100 becomes 100 and not 115, 40 of 200 becomes 90. It needs a gun position index within the
// range and a health above 0 at that position; the other carriers keep their life.
TEST_F(EntityManagerTest, TheRepairRequestRestoresAQuarterOfLivingGunCarriers)
{
    struct {
        int   gunPos;
        float health, life, maxLife, repaired;
    } cases[] = {
        {0, 50.0f, 10.0f, 100.0f, 35.0f},   {1, 50.0f, 90.0f, 100.0f, 100.0f}, {2, 1.0f, 40.0f, 200.0f, 90.0f},
        {3, 0.0f, 10.0f, 100.0f, 10.0f},    {4, -5.0f, 10.0f, 100.0f, 10.0f},  {-1, 50.0f, 10.0f, 100.0f, 10.0f},
        {GAME_GUN_POSITIONS, 50.0f, 10.0f, 100.0f, 10.0f},
    };
    std::vector<ProbeEntity*> carriers;
    for (const auto& c : cases) {
        ProbeEntity* carrier = Add(ENT_TYPE_FRIEND_SHIP);
        carrier->gunPosIndex = c.gunPos;
        carrier->maxLife     = c.maxLife;
        carrier->SetLife(c.life);
        // Two cases carry an index outside the array, -1 and one past the end, and their health
        // must not be written.
        if (c.gunPos >= 0 && c.gunPos < GAME_GUN_POSITIONS) Game()->m_gunPos[c.gunPos].m_health = c.health;
        carriers.push_back(carrier);
    }
    Game()->m_repairRequest = Game()->m_pendingRequest = true;
    m_manager.Update();

    EXPECT_FALSE(Game()->m_repairRequest);
    for (size_t i = 0; i < carriers.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "gun position " << cases[i].gunPos);
        // Each repaired case ends with a life other than its first, so comparing the two tells
        // which carriers should have had one repair and one life check.
        const bool repaired = cases[i].repaired != cases[i].life;
        EXPECT_FLOAT_EQ(carriers[i]->GetLife(), cases[i].repaired);
        EXPECT_EQ(carriers[i]->repairs, repaired ? 1 : 0);
        EXPECT_EQ(carriers[i]->lifeChecks, repaired ? 1 : 0);
    }
}

// The first update leaves the request waiting at 4 because the pending flag is not set. The second
// carries it out and puts the request back to -1, the value for none, so that later updates do not
// man the position again.
TEST_F(EntityManagerTest, TheGunRequestMansThePositionOnce)
{
    cPlayer player;
    Game()->m_pPlayer       = &player;
    Game()->m_gunPosRequest = 4;
    m_manager.Update();
    EXPECT_EQ(player.GetCurSlot(), 0) << "not without the pending flag";

    Game()->m_pendingRequest = true;
    m_manager.Update();
    EXPECT_EQ(player.GetCurSlot(), 4);
    EXPECT_EQ(Game()->m_gunPosRequest, -1);
}

// Both twins match by name, in slots 1 and 2, and the lower one is returned although it is dead.
// For a name that is not there both lookups return null, but FindEntity stays silent, which suits
// callers that expect a miss.
TEST_F(EntityManagerTest, LookupsTakeTheLowestSlotAndOnlyGetEntityLogsAMiss)
{
    Add(ENT_TYPE_ENEMY_SHIP, "other");
    cEntity* first = Add(ENT_TYPE_ENEMY_SHIP, "twin");
    Add(ENT_TYPE_ENEMY_PLANE, "twin");
    first->SetState(ENT_STATE_DEAD);
    EXPECT_EQ(m_manager.GetEntity("twin"), first) << "whatever its state";

    EXPECT_EQ(m_manager.FindEntity("player_ship"), nullptr);
    EXPECT_EQ(Log().find("player_ship"), std::string::npos);
    EXPECT_EQ(m_manager.GetEntity("player_ship"), nullptr);
    EXPECT_EQ(Occurrences("<< cEntityManager::GetEntity. Too many entities (300) to add player_ship. >>\n"), 1);
}

// Each delete operation destroys what it names, frees the slot and lets go
// of the tracer light a destroyed shell held.
TEST_F(EntityManagerTest, DeletesDestroyAndReleaseTracers)
{
    // Each case starts with a shell in slot 0, a ship in slot 1 and a second shell in slot 2; the
    // number is how many of the three the operation destroys.
    struct {
        const char*                                  what;
        std::function<void(cEntityManager&)>         remove;
        int                                          destroyed;
    } cases[] = {
        {"by name", [](cEntityManager& m) { EXPECT_TRUE(m.DeleteEntity("shell")); }, 1},
        {"by type", [](cEntityManager& m) { m.DeleteEntitiesOfType(ENT_TYPE_PLAYER_AMMO); }, 2},
        {"all", [](cEntityManager& m) { m.DeleteAllEntities(); }, 3},
        {"dead in an update",
         [](cEntityManager& m) {
             // Slots 0 and 2 hold the two shells, as the table is emptied after each case.
             m.GetEntityAt(0)->SetState(ENT_STATE_DEAD);
             m.GetEntityAt(2)->SetState(ENT_STATE_DEAD);
             m.Update();
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigning a fresh record resets the counts in place, so the address given to the probes
        // stays valid.
        m_record = ProbeRecord();
        cEntity* shell  = Add(ENT_TYPE_PLAYER_AMMO, "shell");
        Add(ENT_TYPE_ENEMY_SHIP, "ship");
        cEntity* second = Add(ENT_TYPE_PLAYER_AMMO, "second");
        m_manager.AddTracerLight(shell);
        // Two lights are handed out per case, which brings the alternation back to its start: the
        // first shell gets light 0 and the second light 1 every time.
        m_manager.AddTracerLight(second);
        c.remove(m_manager);

        EXPECT_EQ(m_record.destroyed, c.destroyed);
        EXPECT_EQ(m_manager.CountEntities(), 3 - c.destroyed);
        EXPECT_EQ(m_manager.GetTracerOwner(0), nullptr);
        // Only the delete by name leaves the second shell alive, and it must keep its light when
        // the first one's is released.
        EXPECT_EQ(m_manager.GetTracerOwner(1), c.destroyed == 1 ? second : nullptr);
        m_manager.DeleteAllEntities();
    }
    EXPECT_FALSE(m_manager.DeleteEntity("nobody"));
}

// With two lights and three shells, a takes light 0, b takes light 1 and c takes light 0 over from
// a. The next index goes 1, 0, 1, so the oldest holder loses its light without being destroyed.
TEST_F(EntityManagerTest, TracerLightsAlternateBetweenShells)
{
    cEntity* a = Add(ENT_TYPE_PLAYER_AMMO, "a");
    cEntity* b = Add(ENT_TYPE_PLAYER_AMMO, "b");
    cEntity* c = Add(ENT_TYPE_PLAYER_AMMO, "c");
    m_manager.AddTracerLight(a);
    EXPECT_EQ(m_manager.GetTracerOwner(0), a);
    EXPECT_TRUE(Game()->m_tracerLight[0]);
    EXPECT_FALSE(Game()->m_tracerLight[1]);
    EXPECT_EQ(Game()->m_nextTracer, 1);
    m_manager.AddTracerLight(b);
    m_manager.AddTracerLight(c);
    EXPECT_EQ(m_manager.GetTracerOwner(0), c);
    EXPECT_EQ(m_manager.GetTracerOwner(1), b);
    EXPECT_TRUE(Game()->m_tracerLight[1]);
    EXPECT_EQ(Game()->m_nextTracer, 1);
}

// The shells are only marked dead and stay in their slots, which is why they can still be read
// here; it takes an update to remove them. The first three types are the ones that die, so the
// order of the array matters to the check below.
TEST_F(EntityManagerTest, KillAIAmmoLeavesPlayerShellsFlying)
{
    const uint16_t types[] = {ENT_TYPE_FRIEND_AMMO, ENT_TYPE_ENEMY_AMMO, ENT_TYPE_ENEMY_TORPEDO,
                              ENT_TYPE_PLAYER_AMMO, ENT_TYPE_AMMO, ENT_TYPE_ENEMY_SHIP};
    for (uint16_t type : types) Add(type);
    m_manager.KillAIAmmo();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(types[i]);
        EXPECT_EQ(m_manager.GetEntityAt(i)->GetState(), i < 3 ? ENT_STATE_DEAD : ENT_STATE_ACTIVE);
    }
}

// Slots follow the order of adding. The enemy shell in slot 0 meets the plane in slot 1, one hit
// for each, and its pass ends. The player shell in slot 2 meets the first ship in slot 3, and its
// pass ends before the second ship in slot 4 is asked.
TEST_F(EntityManagerTest, CollisionPairsAskTheLowerSlotAndAHitEndsAnEntitysPass)
{
    // Everything overlaps at the origin. The friend plane above the enemy
    // shell is hit only because the shell asks; the player shell takes its one
    // contact with the first ship.
    ProbeEntity* enemyShell = Add(ENT_TYPE_ENEMY_AMMO);
    ProbeEntity* plane      = Add(ENT_TYPE_FRIEND_PLANE);
    ProbeEntity* shell      = Add(ENT_TYPE_PLAYER_AMMO);
    ProbeEntity* ship1      = Add(ENT_TYPE_ENEMY_SHIP);
    ProbeEntity* ship2      = Add(ENT_TYPE_ENEMY_SHIP);
    ProbeEntity* fresh      = Add(ENT_TYPE_ENEMY_SHIP);
    shell->hitSetsCollideState = true;
    m_manager.Update();
    // Has to follow the update, which marks entities ready to collide and would undo it.
    fresh->SetCollideState(0);   // as if added after the update
    m_manager.CollideAll();

    EXPECT_EQ(enemyShell->hits, 1);
    EXPECT_EQ(plane->hits, 1);
    EXPECT_EQ(shell->hits, 1);
    EXPECT_EQ(ship1->hits, 1);
    EXPECT_EQ(ship2->hits, 0);
    EXPECT_EQ(fresh->hits, 0);
}

// Deleting a frees slot 0 and d takes it, so d is drawn first although it was added last. No
// update runs, so the dead b is still in its slot and is drawn too.
TEST_F(EntityManagerTest, RenderDrawsEverySlotInOrderWhateverItsState)
{
    Add(ENT_TYPE_ENEMY_SHIP, "a");
    Add(ENT_TYPE_ENEMY_SHIP, "b")->SetState(ENT_STATE_DEAD);
    Add(ENT_TYPE_ENEMY_SHIP, "c");
    m_manager.DeleteEntity("a");
    Add(ENT_TYPE_ENEMY_SHIP, "d");
    // Drops the record of a's destruction, leaving just the draws to compare.
    m_record.events.clear();
    m_manager.Render(nullptr);
    EXPECT_EQ(m_record.events, (std::vector<std::string>{"render d", "render b", "render c"}));
}

// Places probes relative to a camera away from the origin, so that a distance or an edge position
// worked out from the origin instead would show up as wrong.
class RadarTest : public EntityManagerTest {
protected:
    ProbeEntity* AddAt(uint16_t type, const cVector3& position, bool onRadar = true)
    {
        ProbeEntity* entity = Add(type);
        entity->Place(position);
        entity->onRadar = onRadar;
        return entity;
    }
    // The call gets a bare pointer without a length, so the buffer must hold the full number of
    // records. Each image starts as 7 to show whether the call writes to it.
    std::vector<cRadarEntry> List()
    {
        std::vector<cRadarEntry> entries(RADAR_ENTRIES);
        for (cRadarEntry& e : entries) e.m_image = 7;
        m_manager.GetRadarList(entries.data());
        return entries;
    }
    const cVector3 m_camera = cVector3(100.0f, 30.0f, -200.0f);

    void SetUp() override
    {
        // The base set-up goes first, so that nothing it does to the game state can replace the
        // camera position.
        EntityManagerTest::SetUp();
        Game()->m_cameraPos = m_camera;
    }
};

// An entity closer than 2600 is near and keeps its true position; one at exactly 2600 is already
// far. Near ones are listed first, each group in slot order. A far one is moved along its
// direction to 2700 from the camera: the offset (3000, 0, 4000) is 5000 long, its direction is
// (0.6, 0, 0.8), and it is shown at (1620, 0, 2160) from the camera. A far friendly ship is not
// listed.
TEST_F(RadarTest, NearEntitiesComeFirstAndFarOnesSitOnTheEdge)
{
    AddAt(ENT_TYPE_ENEMY_SHIP, m_camera + cVector3(3000.0f, 0.0f, 4000.0f));      // far, listed
    AddAt(ENT_TYPE_FRIEND_SHIP, m_camera + cVector3(0.0f, 0.0f, 9000.0f));        // far, left out
    AddAt(ENT_TYPE_ENEMY_PLANE, m_camera + cVector3(0.0f, 2599.0f, 0.0f));        // near
    AddAt(ENT_TYPE_ENEMY_SHIP, m_camera + cVector3(10.0f, 0.0f, 0.0f), false);    // not on the radar
    AddAt(ENT_TYPE_FRIEND, m_camera + cVector3(0.0f, 0.0f, -2600.0f));            // far, listed
    AddAt(ENT_TYPE_FRIEND_SHIP, m_camera + cVector3(-5.0f, 0.0f, 5.0f));          // near

    const std::vector<cRadarEntry> list = List();
    // The closing 0 checks that the record after the last listed entity has no type.
    const int types[] = {ENT_TYPE_ENEMY_PLANE, ENT_TYPE_FRIEND_SHIP, ENT_TYPE_ENEMY_SHIP, ENT_TYPE_FRIEND, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list[i].m_type, types[i]) << "record " << i;
    EXPECT_EQ(list[0].m_position, m_camera + cVector3(0.0f, 2599.0f, 0.0f));
    EXPECT_NEAR(list[2].m_position.x, m_camera.x + 2700.0f * 0.6f, 1e-2f);
    EXPECT_NEAR(list[2].m_position.z, m_camera.z + 2700.0f * 0.8f, 1e-2f);
    EXPECT_NEAR(VectorDistance(list[2].m_position, m_camera), 2700.0f, 1e-2f);
    EXPECT_NEAR(list[3].m_position.z, m_camera.z - 2700.0f, 1e-2f);
    for (const cRadarEntry& e : list) EXPECT_EQ(e.m_image, 7) << "the console's images are left alone";
}

TEST_F(RadarTest, ThirtyTwoRecordsAtMostNearOnesFirst)
{
    // The far planes take the lowest slots, so a list made in plain slot order would put them
    // first and fail.
    for (int i = 0; i < 3; ++i) AddAt(ENT_TYPE_ENEMY_PLANE, m_camera + cVector3(0.0f, 0.0f, 5000.0f + i));
    // One near ship fewer than there are records leaves room for exactly one of the three far
    // planes.
    for (int i = 0; i < RADAR_ENTRIES - 1; ++i) AddAt(ENT_TYPE_ENEMY_SHIP, m_camera + cVector3((float)i, 0.0f, 0.0f));
    std::vector<cRadarEntry> list = List();
    for (int i = 0; i < RADAR_ENTRIES - 1; ++i) EXPECT_EQ(list[i].m_type, ENT_TYPE_ENEMY_SHIP);
    EXPECT_EQ(list[RADAR_ENTRIES - 1].m_type, ENT_TYPE_ENEMY_PLANE) << "one far entry fills the last record";

    AddAt(ENT_TYPE_ENEMY_STRUCTURE, m_camera);
    // There are now 33 near entities for 32 records: the 31 ships and the first structure fill the
    // list, and the second structure and the far planes drop out. Both structures stand exactly at
    // the camera, which counts as near.
    AddAt(ENT_TYPE_ENEMY_STRUCTURE, m_camera);
    list = List();
    EXPECT_EQ(list[RADAR_ENTRIES - 1].m_type, ENT_TYPE_ENEMY_STRUCTURE) << "near entries first, up to 32";
}

} // namespace
