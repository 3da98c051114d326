// An enemy file: the input is "resource\data\enemy.dat", loaded by the enemy
// manager as the entity manager's start-up loads it, then looked up by the
// names that select behaviour.
#include "fuzz_files.h"
#include "g_enemy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzDescFile(data, size, "enemy", &cEnemyManager::LoadEnemies, &cEnemyManager::GetEnemyDesc,
                        {"zero", "zero2", "j_lcs", "j_bunker_big", "j_sndbg1", ""});
}
