/*
 * Turns paths into open host files, looking on disk first and then inside archives, which are
 * mounted on demand. OpenFile walks a path's folder parts through Mount, which checks an archive's
 * header and directory before it links a record into the tree under m_root. A record keeps the
 * directory in memory but no open file, so later uses open hostPath again and add start to an
 * entry's offset. Unpack walks the same tree to write the contents out. Records and directories
 * last until the destructor, while Shutdown closes only the files behind handles.
 */
#include "arc_main.h"

#include "arc_pack.h"
#include "dbg_win.h"
#include "mem_win.h"
#include "sys_win.h"

#include <windows.h>
#include <winfile.h>

#include <limits.h>
#include <string.h>

namespace {

const char k_searchPathDefault[] = "resource";
const int  k_copyChunk           = 65536;

// The working folder as the system names it, whatever its length.
std::string WorkingFolder()
{
    // The first call returns the size with the NUL, the second the length without it: for C:\game
    // 8, then 7. A second result of 8 or more means the folder changed to a longer one in between,
    // and the result is then empty.
    DWORD needed = GetCurrentDirectoryA(0, nullptr);
    if (needed == 0) return std::string();
    std::string folder(needed, '\0');
    DWORD length = GetCurrentDirectoryA(needed, &folder[0]);
    folder.resize(length < needed ? length : 0);
    return folder;
}

// Opens a plain file for reading as raw bytes and gives its length; a folder,
// a device or a file too large for the format's offsets does not open.
FILE* OpenHostFile(const char* path, int* size)
{
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return nullptr;
    FILE* file = fopen(path, "rb");
    if (!file) return nullptr;
    long length = fseek(file, 0, SEEK_END) == 0 ? ftell(file) : -1;
    if (length < 0 || length > INT_MAX || fseek(file, 0, SEEK_SET) != 0) {
        fclose(file);
        return nullptr;
    }
    *size = (int)length;
    return file;
}

bool NameMatches(const cArchiveEntry& entry, const char* name)
{
    // With name at most 63 characters, its NUL falls within the 64 bytes compared, so an entry
    // without a NUL never matches and nothing past the field is read.
    size_t length = strlen(name);
    return length < ARCHIVE_NAME_SIZE && _strnicmp(entry.name, name, ARCHIVE_NAME_SIZE) == 0;
}

// Why the header read from an extent of available bytes cannot be used, or null.
const char* CheckHeader(const cArchiveHeader& header, long long available)
{
    if (memcmp(header.magic, ARCHIVE_MAGIC, 4) != 0) return "Bad archive magic";
    if (header.version != ARCHIVE_VERSION || header.reserved != 0) return "Unknown archive version";
    if (header.length < (int)sizeof(cArchiveHeader) || header.length > available)
        return "Archive length out of range";
    // The sum is made in 64 bits: 30,000,000 entries of 84 bytes take 2,520,000,000 bytes, more
    // than an int holds. An archive with no entries passes with length 32 and dirOffset 32.
    long long dirEnd = (long long)header.dirOffset + (long long)header.entryCount * sizeof(cArchiveEntry);
    if (header.entryCount < 0 || header.dirOffset < (int)sizeof(cArchiveHeader) || dirEnd > header.length)
        return "Directory out of range";
    return nullptr;
}

// Why the directory cannot be used, or null. Every entry's bytes lie between
// the header and the directory, so a nested archive is always smaller than
// the one holding it and cannot hold itself.
const char* CheckDirectory(const cArchiveEntry* entries, const cArchiveHeader& header)
{
    for (int i = 0; i < header.entryCount; ++i) {
        const cArchiveEntry& e = entries[i];
        // An empty file may sit right at dirOffset, since offset plus size may equal it. Because
        // these ranges nest, start plus an offset inside a nested archive stays within the host
        // file's length and fits an int.
        if (e.offset < (int)sizeof(cArchiveHeader) || e.size < 0 || (long long)e.offset + e.size > header.dirOffset)
            return "Entry out of range";
    }
    return nullptr;
}

void ReportMount(const char* problem, const std::string& name)
{
    if (Debug()) Debug()->Printf("\n<< cArchiveManager::Mount() - %s <%s> >>\n", problem, name.c_str());
}

} // namespace

std::string ArchiveEntryName(const cArchiveEntry& entry)
{
    return std::string(entry.name, strnlen(entry.name, ARCHIVE_NAME_SIZE));
}

cArchiveManager::~cArchiveManager()
{
    for (int i = 0; i < m_archiveCount; ++i)
        if (m_archives[i].directory) SafeFree((void**)&m_archives[i].directory);
}

bool cArchiveManager::Init()
{
    std::string text;
    if (System()) {
        // A result of 0 counts as no switch. A value of data makes the text data;resource, so the
        // given folder comes before the default one.
        if (int index = System()->FindSwitch("rootpath", 1)) {
            text = System()->GetArg(index + 1);
            text += ';';
        }
    }
    text += k_searchPathDefault;
    SetSearchPath(text.c_str());
    return true;
}

bool cArchiveManager::Shutdown()
{
    for (cOpenFile& file : m_files) {
        if (file.file) fclose(file.file);
        file = cOpenFile();
    }
    return true;
}

void cArchiveManager::SetSearchPath(const char* text)
{
    m_searchPath.clear();
    if (!text || !*text) return;
    const char* p = text;
    // The text a;;b gives a, an empty entry and b, while a;b; gives just a and b.
    for (;;) {
        const char* end = strchr(p, ';');
        if (!end) {
            m_searchPath.emplace_back(p);
            break;
        }
        m_searchPath.emplace_back(p, end - p);
        p = end + 1;
        if (!*p) break;   // a closing ";" adds no entry
    }
}

cOpenFile* cArchiveManager::GetFile(int handle)
{
    if (handle < 1 || handle > MAX_OPEN_FILES) return nullptr;
    return &m_files[handle - 1];
}

int cArchiveManager::GetHandle(const cOpenFile* file) const
{
    if (!file || file < m_files || file >= m_files + MAX_OPEN_FILES) return 0;
    // Handles are the index plus one, which keeps 0 for failure.
    return (int)(file - m_files) + 1;
}

cOpenFile* cArchiveManager::FindFreeFile()
{
    for (cOpenFile& file : m_files)
        if (!file.file) return &file;
    return nullptr;
}

int cArchiveManager::OpenFile(const char* path)
{
    cOpenFile* record = FindFreeFile();
    if (!record || !path) return 0;

    int size = 0;
    if (FILE* file = OpenHostFile(path, &size)) {
        *record = cOpenFile();
        record->file = file;
        record->size = size;
        return GetHandle(record);
    }

    // Every part before the last names a folder, packed in the archive of the
    // part before it; the first is a top-level archive.
    cArchive* archive = nullptr;
    const char* part = path;
    const char* end;
    // The path data\maps\a.txt mounts data.arc, then its folder entry maps, and leaves a.txt in
    // part for the directory lookup. A path without a backslash skips the loop and fails below.
    while ((end = strchr(part, '\\')) != nullptr) {
        archive = Mount(archive, std::string(part, end - part).c_str());
        if (!archive) return 0;
        part = end + 1;
    }
    if (!archive) return 0;
    const cArchiveEntry* entry = FindEntry(archive, part);
    if (!entry) return 0;

    // Each handle gets a FILE of its own, so reading one does not move another's place in the same
    // archive.
    FILE* file = fopen(archive->hostPath, "rb");
    if (!file) return 0;
    int start = archive->start + entry->offset;
    if (fseek(file, start, SEEK_SET) != 0) {
        fclose(file);
        return 0;
    }
    *record = cOpenFile();
    record->file  = file;
    record->start = start;
    record->size  = entry->size;
    return GetHandle(record);
}

cArchive* cArchiveManager::FindMounted(cArchive* parent, const char* name)
{
    cArchive* child = (parent ? parent : &m_root)->child;
    for (; child; child = child->sibling)
        if (_stricmp(child->name.c_str(), name) == 0) return child;
    return nullptr;
}

const cArchiveEntry* cArchiveManager::FindEntry(const cArchive* archive, const char* name) const
{
    if (!archive || !name) return nullptr;
    for (int i = 0; i < archive->header.entryCount; ++i)
        if (NameMatches(archive->directory[i], name)) return &archive->directory[i];
    return nullptr;
}

cArchive* cArchiveManager::Mount(cArchive* parent, const char* name)
{
    if (!name) return nullptr;
    std::string recordName;
    FILE* file      = nullptr;
    int   start     = 0;
    int   available = 0;   // bytes the archive may span from its start

    if (parent) {
        if (cArchive* mounted = FindMounted(parent, name)) return mounted;
        const cArchiveEntry* entry = FindEntry(parent, name);
        if (!entry || !(entry->flags & ARCHIVE_ENTRY_FOLDER)) return nullptr;
        file = fopen(parent->hostPath, "rb");
        if (!file) return nullptr;
        start     = parent->start + entry->offset;
        // The entry's size limits what the nested header may claim, so a nested archive cannot
        // reach into its neighbours' bytes.
        available = entry->size;
        if (fseek(file, start, SEEK_SET) != 0) {
            fclose(file);
            return nullptr;
        }
        recordName = name;
    } else {
        std::string fileName = name;
        if (!strchr(name, '.')) fileName += ".arc";
        // The working folder is part of the key, so the same file name mounts a separate archive
        // after the working folder changes. The full path also lets later opens through hostPath
        // find the file from elsewhere.
        recordName = WorkingFolder() + "\\" + fileName;
        if (cArchive* mounted = FindMounted(nullptr, recordName.c_str())) return mounted;
        file = OpenHostFile(fileName.c_str(), &available);
        if (!file) return nullptr;
    }

    if (m_archiveCount == MAX_ARCHIVES) {
        fclose(file);
        ReportMount("All archive records in use", recordName);
        return nullptr;
    }

    cArchiveHeader header;
    const char* problem = nullptr;
    if (fread(&header, sizeof(header), 1, file) != 1) problem = "Truncated archive header";
    else problem = CheckHeader(header, available);

    cArchiveEntry* directory = nullptr;
    if (!problem && header.entryCount > 0) {
        // CheckHeader has bounded the directory by the archive's length, so this product fits an
        // int.
        directory = (cArchiveEntry*)SafeMalloc(header.entryCount * (int)sizeof(cArchiveEntry));
        if (!directory) problem = "No memory for the directory";
        else if (fseek(file, start + header.dirOffset, SEEK_SET) != 0
                 || fread(directory, sizeof(cArchiveEntry), (size_t)header.entryCount, file) != (size_t)header.entryCount)
            problem = "Truncated directory";
        else problem = CheckDirectory(directory, header);
    }
    fclose(file);
    // No record has been taken yet, so a refused archive costs none and is read afresh at the next
    // attempt.
    if (problem) {
        if (directory) SafeFree((void**)&directory);
        ReportMount(problem, recordName);
        return nullptr;
    }

    // Records sit in a fixed array and are not moved, which the child, sibling and hostPath
    // pointers rely on.
    cArchive& archive = m_archives[m_archiveCount++];
    cArchive& owner   = parent ? *parent : m_root;
    archive.name      = recordName;
    archive.start     = start;
    archive.header    = header;
    archive.directory = directory;
    archive.sibling   = owner.child;
    // A nested archive shares the pointer into its top-level record's name, so that name must not
    // change once it is set.
    archive.hostPath  = parent ? parent->hostPath : archive.name.c_str();
    owner.child       = &archive;
    return &archive;
}

bool cArchiveManager::Pack(const char* folder)
{
    if (!folder || strpbrk(folder, "\\:")) {
        if (Debug()) Debug()->Printf("\n<< cArchiveManager::Pack() - Bad folder name <%s> >>\n", folder ? folder : "");
        return false;
    }
    std::string archive = std::string(folder) + ".arc";
    return WriteArchive(folder, archive.c_str());
}

bool cArchiveManager::Unpack(const char* folder)
{
    if (!folder) return false;
    std::string fileName = std::string(folder) + ".arc";
    cArchive* archive = Mount(nullptr, fileName.c_str());
    return archive && UnpackArchive(archive, folder);
}

bool cArchiveManager::UnpackArchive(cArchive* archive, const std::string& folder)
{
    CreateDirectoryA(folder.c_str(), nullptr);   // it may exist already
    for (int i = 0; i < archive->header.entryCount; ++i) {
        const cArchiveEntry& entry = archive->directory[i];
        std::string name = ArchiveEntryName(entry);
        if (!IsContainedFileName(name.c_str())) {
            if (Debug()) Debug()->Printf("\n<< cArchiveManager::Unpack() - Bad entry name <%s> >>\n", name.c_str());
            return false;
        }
        std::string path = folder + "\\" + name;
        if (entry.flags & ARCHIVE_ENTRY_FOLDER) {
            // A sub-folder mounted here takes one of the 256 records and keeps it. The recursion
            // ends because CheckDirectory accepts only nested archives smaller than their parent.
            cArchive* nested = Mount(archive, name.c_str());
            if (!nested || !UnpackArchive(nested, path)) return false;
        } else if (!UnpackFile(archive, entry, path)) {
            if (Debug()) Debug()->Printf("\n<< cArchiveManager::Unpack() - Error writing file <%s> >>\n", path.c_str());
            return false;
        }
    }
    return true;
}

bool cArchiveManager::UnpackFile(const cArchive* archive, const cArchiveEntry& entry, const std::string& path)
{
    FILE* in = fopen(archive->hostPath, "rb");
    if (!in) return false;
    FILE* out = fopen(path.c_str(), "wb");
    bool ok = out && fseek(in, archive->start + entry.offset, SEEK_SET) == 0;
    std::vector<char> chunk(k_copyChunk);
    // An entry of 150,000 bytes goes in steps of 65,536, 65,536 and 18,928. An empty entry skips
    // the loop and leaves an empty file, and a short read or write ends it with ok false.
    for (int left = entry.size; ok && left > 0;) {
        size_t n = left < k_copyChunk ? (size_t)left : (size_t)k_copyChunk;
        ok = fread(chunk.data(), 1, n, in) == n && fwrite(chunk.data(), 1, n, out) == n;
        left -= (int)n;
    }
    fclose(in);
    // Closing writes out what is still buffered, so an error here means the file is incomplete.
    if (out && fclose(out) != 0) ok = false;
    return ok;
}
