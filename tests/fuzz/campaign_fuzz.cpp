// A slot's campaign: the input is "resource\data\save0.dat" under a shipped
// slot list, loaded as slot 0, saved back and loaded again.
#include "interface_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteShippedSlotList();
    WriteInputFile("resource/data/save0.dat", data, size);
    cFuzzInterface f;
    f.ui->LoadGameList();
    f.ui->LoadGame(0);
    f.ui->SaveGame(0);
    f.ui->LoadGame(0);
    return 0;
}
