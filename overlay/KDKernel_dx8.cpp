// The overlay's start-up, run when the library is loaded, after its global
// objects are built and before the game's main: it finds the library's folder
// and starts the kernel there. A failure shows a message and ends the process
// with exit code 1.
#include "KDDX8Hook.h"
#include "KDKernel.h"
#include "kd_texts.h"
#include "preload_list.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

namespace {

const char k_source[]         = "KDKernel_dx8";
const int  k_failureExitCode  = 1;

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

// Children of the game must not start a second copy.
void RemoveFromPreload(const std::string& library)
{
    const char* preload = getenv("LD_PRELOAD");
    if (!preload) return;
    const std::string kept = PreloadWithout(preload, library);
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
        switch (KDKernel_Start(folder.c_str())) {
        case KD_START_OK:
            return;
        case KD_START_HOOK_CORE_FAILED:
            Fail(KD_TEXT_HOOK_CORE_FAILED, k_source);
        case KD_START_FAILED:
            FailWithReport();
        }
    } catch (...) {
        g_KDKernel_Try.Report("DllMain \xc8\xeb\xbf\xda", k_source, __LINE__);   // DllMain 入口
        FailWithReport();
    }
}

} // namespace
