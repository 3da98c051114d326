// An ammunition file: the input is "resource\data\ammo.dat", loaded by the
// ammunition manager as the entity manager's start-up loads it, then looked
// up by the names the code asks for.
#include "fuzz_files.h"
#include "fuzz_folder.h"
#include "g_ammo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInputFile("resource/data/ammo.dat", data, size);
    cFuzzFiles   f;
    cAmmoManager ammo;
    ammo.Startup();
    ammo.LoadAmmo("data\\ammo.dat");
    for (const char* name : {"8inch", "enemy_bomb", "enemy_air_torpedo", "enemy_water_torpedo", ""})
        ammo.GetAmmoDesc(name);
    ammo.Shutdown();
    return 0;
}
