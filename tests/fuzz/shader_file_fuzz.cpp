// A shader file: the input is "resource\data\shader.dat", read through the
// file API into shader descriptions as the shader manager loads them.
#include "fuzz_files.h"
#include "fuzz_folder.h"
#include "r_shader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInputFile("resource/data/shader.dat", data, size);
    cFuzzFiles f;
    std::deque<cShaderDesc> descs;
    ReadShaderFile("data\\shader.dat", descs);
    return 0;
}
