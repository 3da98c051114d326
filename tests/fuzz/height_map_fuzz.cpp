// A height map: the input is "resource\data\level.map", read through the file
// API into the game's height grid.
#include "fuzz_folder.h"
#include "level_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInputFile("resource/data/level.map", data, size);
    cFuzzLevel level;
    level.paths.LoadHeightMap("data\\level.map");
    return 0;
}
