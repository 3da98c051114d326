// A model file: the input is "resource\data\model.dat", loaded by the model
// manager through the file API as the renderer's start-up loads it.
#include "fuzz_files.h"
#include "fuzz_folder.h"
#include "r_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInputFile("resource/data/model.dat", data, size);
    cFuzzFiles    f;
    cModelManager models;
    models.InitSystem();
    models.LoadModels("data\\model.dat");
    models.GetModelDesc("ship");
    models.Shutdown();
    return 0;
}
