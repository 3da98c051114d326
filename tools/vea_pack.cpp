// vea: packs a folder into a "VEA " archive, and lists an archive.
//   vea pack <folder> [<archive>]   (the archive defaults to "<folder name>.arc")
//   vea list <archive>
// Problems are the engine's own log lines, shown on the standard error.
#include "arc_main.h"
#include "arc_pack.h"
#include "dbg_win.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// The engine's log, on the standard error.
class cStderrDebug : public cDebug {
public:
    bool Init(int) override { return true; }
    void Shutdown() override {}
    void PrintfFlags(int, const char* format, ...) override __attribute__((format(printf, 3, 4)))
    {
        va_list args;
        va_start(args, format);
        vfprintf(stderr, format, args);
        va_end(args);
    }
    void Printf(const char* format, ...) override __attribute__((format(printf, 2, 3)))
    {
        va_list args;
        va_start(args, format);
        vfprintf(stderr, format, args);
        va_end(args);
    }
    int CheckResult(const char*, int, int, int result) override { return result; }
};

int Usage()
{
    fprintf(stderr, "usage: vea pack <folder> [<archive>]\n       vea list <archive>\n");
    return 2;
}

int Pack(const char* folder, const char* archive)
{
    std::string defaultArchive;
    if (!archive) {
        defaultArchive = folder;
        while (defaultArchive.size() > 1 && defaultArchive.back() == '/') defaultArchive.pop_back();
        defaultArchive = defaultArchive.substr(defaultArchive.find_last_of('/') + 1) + ".arc";
        archive = defaultArchive.c_str();
    }
    if (!WriteArchive(folder, archive)) {
        fprintf(stderr, "vea: could not pack %s into %s\n", folder, archive);
        return 1;
    }
    return 0;
}

// One line an entry: its size, then its path inside the archive; a folder's
// path ends with a backslash and its entries follow it.
bool ListArchive(cArchiveManager& manager, cArchive* archive, const std::string& prefix)
{
    for (int i = 0; i < archive->header.entryCount; ++i) {
        const cArchiveEntry& entry = archive->directory[i];
        std::string path = prefix + ArchiveEntryName(entry);
        bool folder = entry.flags & ARCHIVE_ENTRY_FOLDER;
        printf("%10d  %s%s\n", entry.size, path.c_str(), folder ? "\\" : "");
        if (!folder) continue;
        cArchive* nested = manager.Mount(archive, ArchiveEntryName(entry).c_str());
        if (!nested || !ListArchive(manager, nested, path + "\\")) return false;
    }
    return true;
}

// The archive is mounted as the engine mounts one: by its file name in the
// working folder.
int List(const char* archivePath)
{
    std::filesystem::path path(archivePath);
    std::string name = path.filename().string();
    if (path.has_parent_path() && chdir(path.parent_path().c_str()) != 0) {
        fprintf(stderr, "vea: no folder %s\n", path.parent_path().c_str());
        return 1;
    }
    cArchiveManager manager;
    cArchive* archive = manager.Mount(nullptr, name.c_str());
    if (!archive || !ListArchive(manager, archive, "")) {
        fprintf(stderr, "vea: could not read %s\n", archivePath);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<cStderrDebug> debug(new cStderrDebug);
    if (argc >= 3 && argc <= 4 && strcmp(argv[1], "pack") == 0) return Pack(argv[2], argc == 4 ? argv[3] : nullptr);
    if (argc == 3 && strcmp(argv[1], "list") == 0) return List(argv[2]);
    return Usage();
}
