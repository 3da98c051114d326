/*
 * Writes a folder tree into one archive file. WriteArchive creates the file and hands it to
 * cArchiveWriter, whose WriteFolder calls itself for each sub-folder. At each level ListFolder
 * fixes the order and refuses bad names, the contents go out behind a blank header, and the
 * directory follows; the header is filled in last, when the sizes are known. A failure returns -1
 * up through the levels, and WriteArchive then removes the file.
 */
#include "arc_pack.h"

#include "arc_format.h"
#include "dbg_win.h"

#include <windows.h>
#include <winfile.h>

#include <limits.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct cPackItem {
    std::string name;
    bool        folder;
};

void ReportPack(const char* problem, const std::string& name)
{
    if (Debug()) Debug()->Printf("\n<< cArchiveManager::Pack() - %s <%s> >>\n", problem, name.c_str());
}

// The folder's files, then its sub-folders, each group in the order of their
// names without regard to case. Folders are entered only as themselves, never
// through a link, so a link cannot make the archive endless.
bool ListFolder(const std::string& folder, std::vector<cPackItem>& items)
{
    std::error_code error;
    fs::directory_iterator it(folder, error), end;
    if (error) {
        ReportPack("Couldn't list folder", folder);
        return false;
    }
    for (; it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.size() >= ARCHIVE_NAME_SIZE) {
            ReportPack("Name longer than 63 bytes", folder + "/" + name);
            return false;
        }
        if (name.find('\\') != std::string::npos) {
            ReportPack("Name holds a backslash", folder + "/" + name);
            return false;
        }
        // Items whose status cannot be read, and links to folders, match neither test and are left
        // out; a link to a file is packed with the target's bytes.
        std::error_code statusError;
        if (it->is_directory(statusError) && !it->is_symlink(statusError)) items.push_back({name, true});
        else if (it->is_regular_file(statusError)) items.push_back({name, false});
    }
    if (error) {
        ReportPack("Couldn't list folder", folder);
        return false;
    }
    std::sort(items.begin(), items.end(), [](const cPackItem& a, const cPackItem& b) {
        int order = _stricmp(a.name.c_str(), b.name.c_str());
        return order != 0 ? order < 0 : a.name < b.name;
    });
    // Sorting has put equal names side by side, so comparing neighbours is enough. This has to
    // come before the partition, which would separate a file Maps from a folder maps.
    for (size_t i = 1; i < items.size(); ++i) {
        if (_stricmp(items[i - 1].name.c_str(), items[i].name.c_str()) == 0) {
            ReportPack("Names differ only in case", folder + "/" + items[i - 1].name + ", " + items[i].name);
            return false;
        }
    }
    std::stable_partition(items.begin(), items.end(), [](const cPackItem& item) { return !item.folder; });
    return true;
}

// The whole file, or an empty one when it cannot be read.
std::vector<char> ReadWhole(const std::string& path)
{
    std::vector<char> bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return bytes;
    char chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof(chunk), file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    if (ferror(file)) bytes.clear();
    fclose(file);
    return bytes;
}

class cArchiveWriter {
public:
    cArchiveWriter(FILE* out, const char* archivePath) : m_out(out), m_archivePath(archivePath) {}

    // Writes the archive of folder at the current position; its length, or -1.
    long long WriteFolder(const std::string& folder);

private:
    long long Position() { return ftell(m_out); }
    bool      Put(const void* bytes, size_t size);

    FILE*       m_out;
    std::string m_archivePath;
};

bool cArchiveWriter::Put(const void* bytes, size_t size)
{
    // The test comes before the write, so positions fit the format's 32-bit offsets and the casts
    // in WriteFolder lose nothing.
    if (Position() + (long long)size > INT_MAX) {
        ReportPack("Archive larger than 2 GB", m_archivePath);
        return false;
    }
    if (size != 0 && fwrite(bytes, 1, size, m_out) != size) {
        ReportPack("Error writing archive", m_archivePath);
        return false;
    }
    return true;
}

// For a folder with one 10-byte file, the file lies at offset 32, the directory at 42, and the
// length is 126. As the only item of a parent, that archive is an entry of offset 32 and size 126,
// giving the parent a directory at 158 and a length of 242.
long long cArchiveWriter::WriteFolder(const std::string& folder)
{
    std::vector<cPackItem> items;
    if (!ListFolder(folder, items)) return -1;

    long long start = Position();
    cArchiveHeader header = {};
    memcpy(header.magic, ARCHIVE_MAGIC, 4);
    header.version = ARCHIVE_VERSION;
    if (!Put(&header, sizeof(header))) return -1;

    std::vector<cArchiveEntry> entries(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        cArchiveEntry& entry = entries[i];
        // The copy includes the NUL and fits because ListFolder refused names over 63 bytes; the
        // rest of the entry is already zero.
        memcpy(entry.name, items[i].name.c_str(), items[i].name.size() + 1);
        entry.offset = (int32_t)(Position() - start);
        std::string path = folder + "/" + items[i].name;
        if (items[i].folder) {
            long long length = WriteFolder(path);
            if (length < 0) return -1;
            entry.size  = (int32_t)length;
            entry.flags = ARCHIVE_ENTRY_FOLDER;
        } else {
            std::vector<char> bytes = ReadWhole(path);
            if (!Put(bytes.data(), bytes.size())) return -1;
            entry.size = (int32_t)bytes.size();
        }
    }

    header.dirOffset  = (int32_t)(Position() - start);
    header.entryCount = (int32_t)entries.size();
    if (!Put(entries.data(), entries.size() * sizeof(cArchiveEntry))) return -1;
    long long end = Position();
    header.length = (int32_t)(end - start);
    // The rewrite covers the 32 bytes reserved at the start. The seek back to the end matters for
    // a nested archive, since the parent takes its next offset from the current position.
    if (fseek(m_out, (long)start, SEEK_SET) != 0 || fwrite(&header, sizeof(header), 1, m_out) != 1
        || fseek(m_out, (long)end, SEEK_SET) != 0)
        return -1;
    return header.length;
}

} // namespace

bool WriteArchive(const char* folder, const char* archivePath)
{
    FILE* out = fopen(archivePath, "wb");
    if (!out) {
        ReportPack("Couldn't create archive", archivePath);
        return false;
    }
    bool ok = cArchiveWriter(out, archivePath).WriteFolder(ResolveFileName(folder)) >= 0;
    // Closing comes before the verdict because writing out buffered data can still fail, and
    // before the removal because Windows does not delete a file that is open this way.
    if (fclose(out) != 0) ok = false;
    if (!ok) remove(ResolveFileName(archivePath).c_str());
    return ok;
}
