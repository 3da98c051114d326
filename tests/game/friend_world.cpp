/*
 * Builds a small world for friends out of generated data files. The text helpers write move, gun
 * and friend blocks, SetUp puts them into the test's folder and starts the managers that read
 * them, and Spawn joins a friend description with a move and hands the result to the entity table.
 * Names tie the blocks together, so a name changed in one must be changed in those that refer to
 * it. The game object is reached through Game() and shared with the code under test, so SetUp
 * resets the fields the tests count on and TearDown withdraws the fixture's player.
 */
#include "friend_world.h"

#include "effect_texts.h"

#include "g_entity_mngr.h"
#include "g_game.h"

namespace {

// Used for the impact blocks and for their emitters alike, so the two files cannot drift apart.
// The friend blocks refer to the same three names.
const char* const k_impactNames[] = {"impact_entity", "impact_water", "impact_land"};
// Emitters that friends carry in their own slots, as opposed to the free ones that impacts leave.
const char* const k_embeddedEmitters[] = {"ship_smoke", "ship_fire", "water_trail2", "sink_water",
                                          "ship_destroyed_smoke"};

std::string Emitters()
{
    std::string text = ImpactEmitterTexts(k_impactNames);
    for (const char* name : k_embeddedEmitters) text += EmitterText(name, "float rate = 1.0;");
    return text;
}

// The type is a parameter, so despite its name this also writes the "float" moves. The position
// goes in as ready text in brackets.
std::string Point(const std::string& name, const char* type, const char* pos)
{
    return "struct move = {\n    string name = \"" + name + "\";\n    string type = \"" + type +
           "\";\n    vec3 pos = " + pos + ";\n    vec3 ang = (0.0, 0.0, 0.0);\n}\n";
}

std::string Moves()
{
    // Near and far lie on either side of the resupply distance of 30. The x and z of "ashore" must
    // match the land cell raised in SetUp, and "afloat" stays away from it.
    return Point("ahead", "point", "(0.0, 5.0, 0.0)") + Point("near_origin", "point", "(10.0, 5.0, 20.0)") +
           Point("far_origin", "point", "(31.0, 5.0, 0.0)") + Point("in_water", "point", "(0.0, -5.0, 0.0)") +
           Point("ashore", "float", "(500.0, 0.0, 500.0)") + Point("afloat", "float", "(0.0, 0.0, -300.0)");
}

// Guns that fire at every look: one barrel, no pause between shots; a pause
// of 0 opens the burst on the first step, which then lasts 10 seconds.
std::string Gun(const std::string& name, int aiEnable, float percent)
{
    // std::to_string writes a float with six decimals, so 1 becomes 1.000000. The ammunition name
    // must be the one written to ammo.dat.
    return "struct weapon = {\n    string name = \"" + name + "\";\n    string type = \"ENT_TYPE_FRIEND_WEAPON\";\n"
           "    string ammo = \"f_shell\";\n    float fire_rate = 0.0;\n    int ai_enable = " + std::to_string(aiEnable) +
           ";\n    float ai_fire_percent = " + std::to_string(percent) +
           ";\n    float ai_fire_timer = 0.0;\n    float ai_fire_burst_timer = 10.0;\n"
           "    float ai_fire_dist_min = 100.0;\n    float ai_fire_dist_max = 500.0;\n    float ai_fire_ang = 30.0;\n"
           "    struct barrel = { string model = \"none\"; vec3 pos = (0.0, 0.0, 0.0); vec3 ammo_pos = (0.0, 0.0, 0.0); }\n}\n";
}

// One "friend" block: name, type word, life and more members.
std::string FriendBlock(const std::string& name, const std::string& type, float life, const std::string& extra = "")
{
    // The extra text lands just before the closing brace, so it must consist of whole member
    // lines, each with its semicolon and line break.
    return "struct friend = {\n    string name = \"" + name + "\";\n    string type = \"" + type +
           "\";\n    string impact_entity = \"impact_entity\";\n    string impact_water = \"impact_water\";\n"
           "    string impact_land = \"impact_land\";\n    float life = " + std::to_string(life) +
           ";\n    float damage = 20.0;\n    float bsphere = 10.0;\n    int collide = 1;\n"
           "    vec3 minBB1 = (-4.0, -2.0, -20.0);\n    vec3 maxBB1 = (4.0, 4.0, 20.0);\n" + extra + "}\n";
}

std::string Friends()
{
    const std::string gun = "    string weapon_primary = \"f_gun\";\n";
    // The battleship and the mystery ship have identical blocks apart from the name, which lets a
    // test tie a difference to the kind alone. The destroyer and the big bunker carry the gun, so
    // tests can see what becomes of it.
    return FriendBlock("a_destroyer", "ENT_TYPE_FRIEND_SHIP", 400.0f, gun) +
           FriendBlock("a_battleship", "ENT_TYPE_FRIEND_SHIP", 400.0f) +
           FriendBlock("a_mystery", "ENT_TYPE_FRIEND_SHIP", 400.0f) +
           FriendBlock("a_lcs", "ENT_TYPE_FRIEND_SHIP", 100.0f) +
           FriendBlock("gunner", "ENT_TYPE_FRIEND_SHIP", 100.0f,
                                        "    string weapon_secondary = \"f_gun\";\n") +
           FriendBlock("shy", "ENT_TYPE_FRIEND_SHIP", 100.0f,
                                        "    string weapon_primary = \"f_gun_shy\";\n") +
           FriendBlock("silent", "ENT_TYPE_FRIEND_SHIP", 100.0f,
                                        "    string weapon_primary = \"f_gun_off\";\n") +
           FriendBlock("resupply", "ENT_TYPE_FRIEND_RESUPPLY", 100.0f) +
           FriendBlock("a_fighter", "ENT_TYPE_FRIEND_PLANE", 50.0f) +
           FriendBlock("a_bunker_big", "ENT_TYPE_FRIEND_STRUCTURE", 100.0f, gun) +
           FriendBlock("a_bunker_small", "ENT_TYPE_FRIEND_STRUCTURE", 100.0f) +
           FriendBlock("P_oiltnk", "ENT_TYPE_FRIEND_STRUCTURE", 100.0f) +
           FriendBlock("depot", "ENT_TYPE_FRIEND_STRUCTURE", 100.0f) +
           FriendBlock("water", "ENT_TYPE_WORLD", 100.0f) +
           FriendBlock("player_env", "ENT_TYPE_PLAYER", 100.0f) +
           FriendBlock("buoy", "ENT_TYPE_SOMETHING", 100.0f);
}

} // namespace

void FriendWorldTest::SetUp()
{
    EffectsWorldTest::SetUp();
    // All files must be written before the start-ups below, which read them.
    WriteData("impact.dat", ImpactTexts(k_impactNames));
    WriteData("emitter.dat", Emitters());
    WriteData("move.dat", Moves());
    WriteData("ammo.dat", "struct ammo = {\n    string name = \"f_shell\";\n    string type = \"ENT_TYPE_FRIEND_AMMO\";\n"
                          "    float speed = 1.0;\n    float damage = 5.0;\n    float life = 1.0;\n"
                          "    float lifeTimer = 10.0;\n}\n");
    // The three guns differ in the AI switch and the fire percentage alone: one that fires, one
    // with a percentage of 0 and one with the AI off.
    WriteData("weapon.dat", Gun("f_gun", 1, 1.0f) + Gun("f_gun_shy", 1, 0.0f) + Gun("f_gun_off", 0, 1.0f));
    WriteData("friend.dat", Friends());

    m_moves.Startup();
    m_ammo.Startup();
    m_weapons.Startup();
    m_friends.Startup();
    // Last of the start-ups, because it reads the descriptions into the managers started above.
    m_entities.Startup();

    cGame* game = Game();
    for (auto& row : game->m_heightGrid)
        for (int& cell : row) cell = FRIEND_SEA_HEIGHT;
    // Raises the single cell under the "ashore" move; the rest stays sea.
    game->SetHeight(cVector3(500.0f, FRIEND_LAND_HEIGHT, 500.0f));
    // The tallies belong to the game object, not to the fixture, so they would otherwise carry
    // over from an earlier test.
    for (int* stats : {game->m_friendTotal, game->m_friendLost})
        for (int i = 0; i < 4; ++i) stats[i] = 0;
    game->m_lcsAshore    = 0;
    game->m_enemySupply  = 0.0f;
    game->m_bloodMode    = false;
    // A position that is not alive is free, so the first MountGun of a test finds an empty set.
    for (cGunPos& gun : game->m_gunPos) gun.m_alive = false;
    game->m_pPlayer = &m_player;
}

void FriendWorldTest::TearDown()
{
    // The entities go first, while the player they may refer to is still set. The pointer must
    // then be cleared, since the player is a member that dies with the fixture.
    m_entities.Shutdown();
    Game()->m_pPlayer = nullptr;
    for (cGunPos& gun : Game()->m_gunPos) gun.m_alive = false;
    EffectsWorldTest::TearDown();
}

// The table takes the friend over, so the returned pointer is for looking only and is invalid once
// the friend is removed. An EXPECT is used because gtest's ASSERT macros cannot stand in a
// function that returns a value.
cFriend* FriendWorldTest::Spawn(const std::string& name, const std::string& move)
{
    auto* spawned = new cFriend;
    spawned->Init(m_friends.GetFriendDesc(name), m_moves.GetMoveDesc(move));
    EXPECT_TRUE(m_entities.AddEntity(spawned));
    return spawned;
}

int FriendWorldTest::MountGun(float health)
{
    const int slot = m_player.AddWeapon(0, cVector3(0.0f), cVector3(0.0f), health, false, 0);
    // A negative slot means the gun was not mounted; the log is added to the failure to tell why.
    EXPECT_GE(slot, 0) << Log();
    return slot;
}

void FriendWorldTest::Steps(int n)
{
    // Only the entity table advances, not the whole game.
    for (int i = 0; i < n; ++i) m_entities.Update();
}

std::vector<cEntity*> FriendWorldTest::Named(const std::string& name) const
{
    std::vector<cEntity*> found;
    // Walks the table's full capacity, since removed entities leave empty places between living
    // ones.
    for (int i = 0; i < m_entities.GetCapacity(); ++i)
        if (cEntity* e = m_entities.GetEntityAt(i); e && e->GetName() == name) found.push_back(e);
    return found;
}

std::vector<cEntity*> FriendWorldTest::OfType(uint16_t type) const
{
    std::vector<cEntity*> found;
    for (int i = 0; i < m_entities.GetCapacity(); ++i)
        if (cEntity* e = m_entities.GetEntityAt(i); e && e->GetType() == type) found.push_back(e);
    return found;
}
