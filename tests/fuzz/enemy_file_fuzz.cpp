// An enemy file: the input is "resource\data\enemy.dat", loaded by the enemy
// manager as the entity manager's start-up loads it, then looked up by the
// names that select behaviour.
#include "fuzz_files.h"
#include "fuzz_folder.h"
#include "g_enemy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInputFile("resource/data/enemy.dat", data, size);
    cFuzzFiles    f;
    cEnemyManager enemies;
    enemies.Startup();
    enemies.LoadEnemies("data\\enemy.dat");
    for (const char* name : {"zero", "zero2", "j_lcs", "j_bunker_big", "j_sndbg1", ""})
        enemies.GetEnemyDesc(name);
    enemies.Shutdown();
    return 0;
}
