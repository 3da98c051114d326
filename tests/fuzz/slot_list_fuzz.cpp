// The save-slot list: the input is "resource\data\games.dat", read, each slot
// it names loaded, and the first slot with a file saved back.
#include "interface_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInputFile("resource/data/games.dat", data, size);
    cFuzzInterface f;
    f.ui->LoadGameList();
    for (int slot = 0; slot < INTERFACE_SLOTS; ++slot) f.ui->LoadGame(slot);
    for (int slot = 0; slot < INTERFACE_SLOTS; ++slot)
        if (f.ui->m_slotFile[slot][0]) {
            f.ui->SaveGame(slot);
            break;
        }
    return 0;
}
