// A weapon file: the input is "resource\data\weapon.dat", loaded by the
// weapon manager as the entity manager's start-up loads it, then looked up by
// the player's gun names.
#include "fuzz_files.h"
#include "g_weapon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzDescFile(data, size, "weapon", &cWeaponManager::LoadWeapons, &cWeaponManager::GetWeaponDesc,
                        {"30ca", "50ca", "20mm", "40mm", "3in", "155mm", "8in", ""});
}
