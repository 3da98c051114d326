// An impact file: the input is "resource\data\impact.dat", read through the
// file API into impact descriptions with their emitter blocks as the impact
// manager loads them.
#include "fuzz_files.h"
#include "fuzz_folder.h"
#include "g_impact.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInputFile("resource/data/impact.dat", data, size);
    cFuzzFiles     f;
    cImpactManager impacts;
    impacts.Startup();
    impacts.LoadImpacts("data\\impact.dat");
    impacts.GetImpactDesc("impact_water");
    return 0;
}
