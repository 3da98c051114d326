// The kernel's start in the library's folder: every data file read, the hook
// core taken, the handlers registered.
#include "KDDX8Hook.h"
#include "KDKernel.h"
#include "kd_settings.h"
#include "kd_texts.h"

#include <string>

namespace {

const char k_source[]   = "KDKernel_dx8";
const char k_fontName[] = "黑体 标准 20x20(16).tga";   // UTF-8 on disk

bool LoadSettings(const std::string& folder)
{
    std::string failedPath;
    switch (KD_LoadSettings(folder.c_str(), g_KDCDXTextureIdentify, g_KDCDXVertexIdentify, g_vertexTableCount,
                            failedPath, g_KDKernel_Try)) {
    case KD_SETTINGS_OK:
        return true;
    case KD_SETTINGS_BAD_SCRIPT:
        g_KDKernel_Try.Report(KD_TEXT_BAD_SCRIPT, k_source, __LINE__);
        return false;
    case KD_SETTINGS_BAD_TABLE:
        g_KDKernel_Try.Report((std::string(KD_TEXT_BAD_GLYPH_TABLE) + failedPath).c_str(), k_source, __LINE__);
        KD_MessageBox((std::string(KD_TEXT_BAD_GLYPH_TABLE) + failedPath).c_str(), k_source);
        return false;
    }
    // Reached for a status the switch does not name, which counts as a failure.
    return false;
}

// The results are ignored on purpose: the start goes on without translations, while bad settings
// or a bad font end it.
void LoadDictionaries(const std::string& folder)
{
    // A dictionary that cannot be read stays empty.
    g_KDCStringDict.Initialize_txt((folder + "/" + KD_DICT_PLAIN).c_str());
    g_KDCStringDict_bfh.Initialize_txt((folder + "/" + KD_DICT_PERCENT).c_str());
    g_KDCStringDict_bfh_ss.Initialize_txt((folder + "/" + KD_DICT_SPLIT).c_str());
}

} // namespace

KD_StartResult KDKernel_Start(const char* folder)
{
    // The folder must not be null, since a std::string is built from it.
    const std::string base = folder;
    // Comes first, because the logger drops reports until it has a path.
    g_KDKernel_Try.SetLogPath(folder);
    if (!LoadSettings(base)) return KD_START_FAILED;
    LoadDictionaries(base);
    if (!g_KDCDX8StringShow_HeiTi_b20.Initialize((base + "/" + k_fontName).c_str(), 256)) {
        g_KDKernel_Try.Report(KD_TEXT_BAD_FONT, k_source, __LINE__);
        KD_MessageBox(KD_TEXT_BAD_FONT, k_source);
        return KD_START_FAILED;
    }
    // Gives the collector an empty string and a starting rectangle before any draw handler can
    // run.
    Kernel_ResetText();
    // The hooks come last, so that the tables, dictionaries and font are loaded before the game's
    // calls reach the handlers.
    if (!KDDX8Hook_Initialize(folder, KDDX8HOOK_DIRECT3D)) return KD_START_HOOK_CORE_FAILED;
    // One handler that cannot be installed makes the start fail, though those already installed
    // are not taken out here.
    return Kernel_RegisterHandlers() ? KD_START_OK : KD_START_FAILED;
}
