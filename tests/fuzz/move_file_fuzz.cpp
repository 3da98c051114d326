// The move file and a move-path file: the input is both "resource\data\move.dat",
// read as the move manager loads it (its path records may name the second),
// and "resource\data\input.path", read into a path record of its own.
#include "fuzz_files.h"
#include "fuzz_folder.h"
#include "g_move_desc.h"
#include "mem_win.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInputFile("resource/data/move.dat", data, size);
    WriteInputFile("resource/data/input.path", data, size);
    cFuzzFiles   f;
    cMoveManager moves;
    moves.Startup();
    moves.LoadMoves("data\\move.dat");
    cMoveDesc* desc = moves.GetMoveDesc("input");
    cMoveDesc  own;
    moves.LoadMovePath("data\\input.path", desc ? desc : &own);
    moves.Shutdown();
    // A record of its own holds what the manager does not free.
    for (void* block : {(void*)own.m_pathPoints, (void*)own.m_turnAngles, (void*)own.m_pathValues})
        if (block) SafeFree(&block);
    return 0;
}
