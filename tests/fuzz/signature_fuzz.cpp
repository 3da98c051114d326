// A texture signature: the input is "page.ti", loaded into a list as a
// replacement entry and matched against a level made of the input itself, so
// the samples can both match and miss.
#include "fuzz_folder.h"
#include "kd_texture_identify.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnterFuzzFolder();
    WriteInputFile("page.ti", data, size);
    WriteInputFile("swap.raw", data, size);
    KDCDXTextureIdentify list;
    if (list.Initialize_texture_identify("page.ti", "swap.raw") == 1) {
        const KDTextureSignature* record = list.GetRecord(0);
        std::vector<uint8_t> level(data, data + size);
        const int texture = 0;
        list.Match(level.data(), (uint32_t)level.size(), record->format, record->width, record->height, &texture);
        list.TextureReplace(level.data(), (uint32_t)level.size(), record->format, record->width, record->height,
                            &texture);
        list.FindByTexture(&texture);
    }
    RemoveFromFuzzFolder("KD_Try_Error.log");
    return 0;
}
