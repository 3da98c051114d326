// An impact file: the input is "resource\data\impact.dat", read through the
// file API into impact descriptions with their emitter blocks as the impact
// manager loads them.
#include "fuzz_files.h"
#include "g_impact.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzDescFile(data, size, "impact", &cImpactManager::LoadImpacts, &cImpactManager::GetImpactDesc, {"impact_water"});
}
