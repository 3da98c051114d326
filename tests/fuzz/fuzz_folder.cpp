/*
 * Keeps one temporary folder as the process's current directory, so relative paths land there;
 * g_folder, empty until that succeeds, marks it as made.
 */
#include "fuzz_folder.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

std::string g_folder;

void RemoveFolder()
{
    std::error_code error;
    // The error_code overload reports failure without throwing, which would terminate the process
    // inside an exit handler.
    if (!g_folder.empty()) std::filesystem::remove_all(g_folder, error);
}

} // namespace

void EnterFuzzFolder()
{
    if (!g_folder.empty()) return;
    // mkdtemp replaces the six X's in place, so pattern then holds the real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlane-fuzz-XXXXXX").string();
    if (!mkdtemp(&pattern[0]) || chdir(pattern.c_str()) != 0) {
        perror("fuzz: temporary working folder");
        abort();
    }
    g_folder = pattern;
    atexit(RemoveFolder);
}

void WriteInputFile(const std::string& path, const uint8_t* data, size_t size)
{
    EnterFuzzFolder();
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    // Truncating keeps a longer earlier input from leaving its tail behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), (std::streamsize)size);
    if (!out) {
        perror("fuzz: writing the input");
        abort();
    }
}

void RemoveFromFuzzFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove_all(path, error);
}
