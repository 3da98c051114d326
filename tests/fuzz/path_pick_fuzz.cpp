// A path-pick file: the input is "resource\data\level.pth", read through the
// file API into the game's path targets and paths over a height map of a
// hill and the sea.
#include "fuzz_folder.h"
#include "level_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInputFile("resource/data/level.pth", data, size);
    cFuzzLevel level;
    for (int i = 0; i < GAME_HEIGHT_GRID; ++i) Game()->m_heightGrid[i][i] = 500 - 5 * i;
    level.paths.LoadPathPick("data\\level.pth");
    return 0;
}
