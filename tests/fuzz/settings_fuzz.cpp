// The settings script: the input is "KDKernel_dx8.sp" in the working folder,
// parsed and loaded with everything it names (names that miss are reported).
#include "fuzz_folder.h"
#include "kd_settings.h"

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnterFuzzFolder();
    WriteInputFile(KD_SETTINGS_SCRIPT, data, size);
    char folder[KD_MAX_PATH];
    if (!getcwd(folder, sizeof(folder))) return 0;
    KD_ParseSettingsScript(reinterpret_cast<const char*>(data), (uint32_t)size);
    static KDCDXTextureIdentify replacements;
    static KDCDXVertexIdentify  tables[KD_MAX_GLYPH_TABLES];
    int         tableCount = 0;
    std::string failedPath;
    KD_Try      logger;
    KD_LoadSettings(folder, replacements, tables, tableCount, failedPath, logger);
    RemoveFromFuzzFolder("KD_Try_Error.log");
    return 0;
}
