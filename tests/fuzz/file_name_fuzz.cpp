// The file-name resolver and the containment check over the input as a name,
// in a working folder with a few files of mixed case. Both must judge the same
// name: a name the check passes resolves to a path that stays in the folder,
// and resolving the resolved path gives it back.
#include "fuzz_folder.h"

#include <winfile.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace {

void Fail(const char* what, const std::string& name, const std::string& path)
{
    fprintf(stderr, "file name fuzz: %s: name \"%s\" resolved to \"%s\"\n", what, name.c_str(), path.c_str());
    abort();
}

bool LeavesTheFolder(const std::string& path)
{
    if (!path.empty() && path[0] == '/') return true;
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

std::string HostFolder()
{
    char folder[4096];
    return getcwd(folder, sizeof(folder)) ? std::string(folder) : std::string();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const uint8_t none = 0;
    WriteInputFile("resource/Data/Model.dat", &none, 0);
    WriteInputFile("resource/Audio/g_Reload.WAV", &none, 0);
    WriteInputFile("Odd\\Name/x", &none, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string name(reinterpret_cast<const char*>(data), size);
    name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));

    std::string path = ResolveFileName(name.c_str());
    if (IsContainedFileName(name.c_str()) && LeavesTheFolder(path)) Fail("contained name leaves the folder", name, path);
    if (ResolveFileName(path.c_str()) != path) Fail("resolving again changes the path", name, path);

    // The same name behind the working folder as the game builds it.
    std::string host = HostFolder();
    std::string hosted = ResolveFileName((host + "\\" + name).c_str());
    if (hosted.compare(0, host.size() + 1, host + "/") != 0) Fail("host part changed", host + "\\" + name, hosted);
    return 0;
}
