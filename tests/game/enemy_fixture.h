// Enemies over the real game world on the demo content: its enemy, weapon,
// ammunition, impact, emitter, move and model files, the renderer headless
// and the sound player on OpenAL's wave driver, as the arms tests run them,
// with the enemy and move managers the entity manager's start-up reads
// through and a player that keeps the score. The sea lies at -10; land rises
// to 20 from x = 2000 on. The battle statistics start at 0.
#pragma once

#include "arms_fixture.h"
#include "game_state.h"
#include "probe_entity.h"

#include "g_enemy.h"
#include "g_move_desc.h"
#include "g_player.h"

#include <memory>
#include <string>

#define ENEMY_SEA    -10
#define ENEMY_SHORE  20
#define ENEMY_LAND_X 2000.0f

// A shell or any other partner with the damage it deals.
class Striker : public ProbeEntity {
public:
    Striker(uint16_t type, float damage) : ProbeEntity(type, "striker") { m_damage = damage; }
};

class EnemyTest : public GameStateTest<ArmsTest> {
protected:
    void SetUp() override;
    void TearDown() override;

    // The demo's description of that name, as a copy a test may change.
    cEnemyDesc Desc(const std::string& name);
    // An enemy from the description, its movement from the named move
    // description (none: it stays where it is put), added to the table.
    cEnemy* Spawn(const cEnemyDesc& desc, const std::string& move = "");
    cEnemy* Spawn(const std::string& name, const std::string& move = "") { return Spawn(Desc(name), move); }
    // Puts an enemy without movement at a point flying along velocity and
    // takes its world transform from there (one step of its own, with its
    // fire held back).
    void Place(cEnemy* enemy, const cVector3& at, const cVector3& velocity);
    // A friendly ship or structure in the table at a point.
    ProbeEntity* Friend(uint16_t type, const cVector3& at, int gunPos = -1);
    // How many entities of the table have that name, or that type.
    int Count(const std::string& name);
    int CountType(uint16_t type);

    std::unique_ptr<cEnemyManager> m_enemies;
    std::unique_ptr<cMoveManager>  m_moves;
    cPlayer                        m_player;
};
