// An emitter file: the input is "resource\data\emitter.dat", read through the
// file API into emitter descriptions as the emitter manager loads them.
#include "fuzz_files.h"
#include "g_emitter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzDescFile(data, size, "emitter", &cEmitterManager::LoadEmitters, &cEmitterManager::GetEmitterDesc,
                        {"smoke"});
}
