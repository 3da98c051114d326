// An emitter file: the input is "resource\data\emitter.dat", read through the
// file API into emitter descriptions as the emitter manager loads them.
#include "fuzz_files.h"
#include "fuzz_folder.h"
#include "g_emitter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInputFile("resource/data/emitter.dat", data, size);
    cFuzzFiles      f;
    cEmitterManager emitters;
    emitters.Startup();
    emitters.LoadEmitters("data\\emitter.dat");
    emitters.GetEmitterDesc("smoke");
    return 0;
}
