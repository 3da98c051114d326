// The options: the input is "config.dat", loaded and saved back.
#include "interface_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInputFile("config.dat", data, size);
    cFuzzInterface f;
    f.ui->LoadConfig();
    f.ui->SaveConfig();
    return 0;
}
