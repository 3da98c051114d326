// The high-score table: the input is "highscores.dat", loaded, a score
// inserted with a medal of every kind, and saved back.
#include "interface_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInputFile("highscores.dat", data, size);
    cFuzzInterface f;
    f.ui->LoadHiscores();
    for (int kind = 0; kind < INTERFACE_MEDALS; ++kind) f.ui->m_medalCount[kind] = kind * 3;
    f.ui->InsertHiscore(size * 1000u);
    f.ui->SaveHiscores();
    return 0;
}
