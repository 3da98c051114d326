// An ammunition file: the input is "resource\data\ammo.dat", loaded by the
// ammunition manager as the entity manager's start-up loads it, then looked
// up by the names the code asks for.
#include "fuzz_files.h"
#include "g_ammo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzDescFile(data, size, "ammo", &cAmmoManager::LoadAmmo, &cAmmoManager::GetAmmoDesc,
                        {"8inch", "enemy_bomb", "enemy_air_torpedo", "enemy_water_torpedo", ""});
}
