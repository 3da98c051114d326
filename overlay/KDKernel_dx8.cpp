// The overlay's start-up, run when the library is loaded, after its global
// objects are built and before the game's main: it reads every data file
// beside the library, takes the hook core and registers the kernel's
// handlers. A failure shows a message and ends the process with exit code 1.
#include "KDDX8Hook.h"
#include "KDKernel.h"
#include "kd_settings.h"
#include "kd_texts.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

namespace {

const char k_source[]   = "KDKernel_dx8";
const char k_fontName[] = "黑体 标准 20x20(16).tga";   // UTF-8 on disk
const int  k_failureExitCode = 1;

[[noreturn]] void Fail(const char* text, const char* caption)
{
    KD_MessageBox(text, caption);
    _exit(k_failureExitCode);
}

[[noreturn]] void FailWithReport()
{
    Fail(KD_TEXT_FATAL KD_SUPPORT_ADDRESS, KD_TEXT_ERROR_CAPTION);
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Children of the game must not start a second copy: the library's entry
// leaves LD_PRELOAD, whatever else it holds stays.
void RemoveFromPreload(const std::string& library)
{
    const char* preload = getenv("LD_PRELOAD");
    if (!preload) return;
    const std::string name = library.substr(library.rfind('/') + 1);
    std::string       kept, entry;
    const std::string all = std::string(preload) + " ";
    for (char c : all) {
        if (c != ' ' && c != ':') {
            entry += c;
            continue;
        }
        const bool ours = !entry.empty() && entry.substr(entry.rfind('/') + 1) == name;
        if (!entry.empty() && !ours) kept += (kept.empty() ? "" : " ") + entry;
        entry.clear();
    }
    if (kept.empty()) unsetenv("LD_PRELOAD");
    else setenv("LD_PRELOAD", kept.c_str(), 1);
}

std::string LibraryPath()
{
    Dl_info info;
    if (!dladdr((void*)&RemoveFromPreload, &info) || !info.dli_fname) return std::string();
    char resolved[PATH_MAX];
    return realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string(info.dli_fname);
}

void LoadSettings(const std::string& folder)
{
    std::string failedPath;
    switch (KD_LoadSettings(folder.c_str(), g_KDCDXTextureIdentify, g_KDCDXVertexIdentify, g_vertexTableCount,
                            failedPath, g_KDKernel_Try)) {
    case KD_SETTINGS_OK:
        return;
    case KD_SETTINGS_BAD_SCRIPT:
        g_KDKernel_Try.Report(KD_TEXT_BAD_SCRIPT, k_source, __LINE__);
        FailWithReport();
    case KD_SETTINGS_BAD_TABLE:
        g_KDKernel_Try.Report((std::string(KD_TEXT_BAD_GLYPH_TABLE) + failedPath).c_str(), k_source, __LINE__);
        KD_MessageBox((std::string(KD_TEXT_BAD_GLYPH_TABLE) + failedPath).c_str(), k_source);
        FailWithReport();
    }
}

void LoadDictionaries(const std::string& folder)
{
    // A dictionary that cannot be read stays empty.
    g_KDCStringDict.Initialize_txt((folder + "/" + KD_DICT_PLAIN).c_str());
    g_KDCStringDict_bfh.Initialize_txt((folder + "/" + KD_DICT_PERCENT).c_str());
    g_KDCStringDict_bfh_ss.Initialize_txt((folder + "/" + KD_DICT_SPLIT).c_str());
}

__attribute__((constructor(1003))) void KDKernel_Startup()
{
    try {
        char program[PATH_MAX];
        const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
        if (length <= 0 || !memchr(program, '/', (size_t)length)) Fail(KD_TEXT_NO_PROGRAM_FOLDER, KD_TEXT_ERROR_CAPTION);

        const std::string library = LibraryPath();
        const std::string folder  = FolderOf(library);
        if (folder.empty()) Fail(KD_TEXT_NO_LIBRARY_FOLDER, KD_TEXT_ERROR_CAPTION);
        RemoveFromPreload(library);
        g_KDKernel_Try.SetLogPath(folder.c_str());

        LoadSettings(folder);
        LoadDictionaries(folder);
        if (!g_KDCDX8StringShow_HeiTi_b20.Initialize((folder + "/" + k_fontName).c_str(), 256)) {
            g_KDKernel_Try.Report(KD_TEXT_BAD_FONT, k_source, __LINE__);
            KD_MessageBox(KD_TEXT_BAD_FONT, k_source);
            FailWithReport();
        }
        Kernel_ResetText();
        if (!KDDX8Hook_Initialize(folder.c_str(), KDDX8HOOK_DIRECT3D)) Fail(KD_TEXT_HOOK_CORE_FAILED, k_source);
        if (!Kernel_RegisterHandlers()) FailWithReport();
    } catch (...) {
        g_KDKernel_Try.Report("DllMain \xc8\xeb\xbf\xda", k_source, __LINE__);   // DllMain 入口
        FailWithReport();
    }
}

} // namespace
