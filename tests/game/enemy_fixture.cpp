/*
 * Builds and clears away the world that the enemy tests share. SetUp creates the enemy and move
 * managers before it restarts on the demo content, because the entity manager's start-up reads
 * through them, then lays out sea and land and empties the log last, so a test sees its own
 * messages alone. A test usually takes a description through Desc, hands it to Spawn and then
 * positions the result with Place. The table owns what Spawn and Friend add, and TearDown empties
 * it while both managers still run.
 */
#include "enemy_fixture.h"

#include "g_entity_mngr.h"
#include "g_game.h"

namespace {

// Run at both ends of a test, since the game object's counts, formation slots and path targets
// would otherwise carry over into the next one.
void ClearBattle()
{
    cGame* game = Game();
    for (int k = 0; k < 4; ++k)
        game->m_enemyTotal[k] = game->m_enemyDestroyed[k] = game->m_friendTotal[k] = game->m_friendLost[k] = 0;
    game->m_lcsAshore = 0;
    game->m_friendSupply = 0.0f;
    for (cGunPos& gun : game->m_gunPos) gun.m_alive = false;
    for (int f = 0; f < GAME_FORMATIONS; ++f) {
        game->m_formationTaken[f] = false;
        game->m_formationPoint[f] = 0.0f;
    }
    for (cVector3& target : game->m_pathTargets) target = 0.0f;
}

} // namespace

void EnemyTest::SetUp()
{
    GameStateTest<ArmsTest>::SetUp();
    if (HasFatalFailure()) return;
    m_enemies = std::make_unique<cEnemyManager>();
    m_enemies->Startup();
    m_moves = std::make_unique<cMoveManager>();
    m_moves->Startup();
    RestartOnDemoContent();

    cGame* game = Game();
    for (auto& row : game->m_heightGrid)
        for (int& cell : row) cell = ENEMY_SEA;
    // Heights are set at points 50 apart, 61 along x from 2025 to 5025 and 202 along z from -5025
    // to 5025.
    for (float x = ENEMY_LAND_X + 25.0f; x < 5050.0f; x += 50.0f)
        for (float z = -5025.0f; z < 5050.0f; z += 50.0f) game->SetHeight(cVector3(x, (float)ENEMY_SHORE, z));
    ClearBattle();
    game->m_pPlayer = &m_player;
    ClearLog();
}

void EnemyTest::TearDown()
{
    // The entity manager may be null here, as SetUp returns early when the base set-up fails.
    if (EntityManager()) EntityManager()->DeleteAllEntities();
    Game()->m_pPlayer = nullptr;
    ClearBattle();
    if (m_enemies) m_enemies->Shutdown();
    if (m_moves) m_moves->Shutdown();
    GameStateTest<ArmsTest>::TearDown();
    m_enemies.reset();
    m_moves.reset();
}

cEnemyDesc EnemyTest::Desc(const std::string& name)
{
    const cEnemyDesc* desc = m_enemies->GetEnemyDesc(name);
    EXPECT_TRUE(desc) << "the demo has no enemy " << name;
    return desc ? *desc : cEnemyDesc();
}

// An unknown move name fails the test but still spawns, with a default move description. Null
// comes back when the table refuses the enemy.
cEnemy* EnemyTest::Spawn(const cEnemyDesc& desc, const std::string& move)
{
    cMoveDesc moveDesc;
    if (!move.empty()) {
        const cMoveDesc* found = m_moves->GetMoveDesc(move);
        EXPECT_TRUE(found) << "the demo has no move " << move;
        if (found) moveDesc = *found;
    }
    auto* enemy = new cEnemy;
    enemy->Init(&desc, &moveDesc);
    return EntityManager()->AddEntity(enemy) ? enemy : nullptr;
}

void EnemyTest::Place(cEnemy* enemy, const cVector3& at, const cVector3& velocity)
{
    enemy->GetMove().Place(at, velocity);
    // Must come before the update, which could otherwise fire a weapon and add shells to the
    // table.
    for (int slot = 0; slot < AI_WEAPONS; ++slot) enemy->GetWeapon(slot).GetDesc().pauseLeft = 1000.0f;
    enemy->Update();
}

ProbeEntity* EnemyTest::Friend(uint16_t type, const cVector3& at, int gunPos)
{
    auto* target = new ProbeEntity(type, "friend");
    target->Place(at);
    target->gunPosIndex = gunPos;
    return EntityManager()->AddEntity(target) ? target : nullptr;
}

int EnemyTest::Count(const std::string& name)
{
    return (int)Named(name).size();
}

int EnemyTest::CountType(uint16_t type)
{
    int n = 0;
    for (int i = 0; i < EntityManager()->GetCapacity(); ++i) {
        cEntity* entity = EntityManager()->GetEntityAt(i);
        if (entity && entity->GetType() == type) ++n;
    }
    return n;
}
