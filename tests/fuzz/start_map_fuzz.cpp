// The campaign's start: the input is "resource\data\map.dat".
#include "interface_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInputFile("resource/data/map.dat", data, size);
    cFuzzInterface f;
    f.ui->LoadStartConditions();
    return 0;
}
