// A weapon file: the input is "resource\data\weapon.dat", loaded by the
// weapon manager as the entity manager's start-up loads it, then looked up by
// the player's gun names.
#include "fuzz_files.h"
#include "fuzz_folder.h"
#include "g_weapon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInputFile("resource/data/weapon.dat", data, size);
    cFuzzFiles     f;
    cWeaponManager weapons;
    weapons.Startup();
    weapons.LoadWeapons("data\\weapon.dat");
    for (const char* name : {"30ca", "50ca", "20mm", "40mm", "3in", "155mm", "8in", ""})
        weapons.GetWeaponDesc(name);
    weapons.Shutdown();
    return 0;
}
