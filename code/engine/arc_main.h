// The archive manager: mounts archives when a path is not a plain file, keeps
// the open files behind the file API's handles and holds the search path.
#pragma once

#include "arc_format.h"
#include "vorlane.h"

#include <stdio.h>

#include <string>
#include <vector>

#define MAX_ARCHIVES   256
#define MAX_OPEN_FILES 128

// A mounted archive. Records stay mounted until the manager goes.
struct cArchive {
    std::string    name;                  // top level: working folder\file name; nested: folder name
    int            start     = 0;         // offset in the host file
    cArchiveHeader header    = {};
    cArchiveEntry* directory = nullptr;   // header.entryCount entries (SafeMalloc); null when none
    cArchive*      child     = nullptr;   // first mounted archive nested in this one
    cArchive*      sibling   = nullptr;   // next mounted archive of the same parent
    const char*    hostPath  = nullptr;   // the file on disk that holds the archive
};

// The record behind one file API handle; free while file is null.
struct cOpenFile {
    FILE* file     = nullptr;
    int   start    = 0;                   // offset of the file's first byte in the host file
    int   size     = 0;
    int   position = 0;                   // from the file's first byte
};

class cArchiveManager : public cSingleton<cArchiveManager> {
public:
    virtual ~cArchiveManager();

    // Search path: the "rootpath" switch's value when given, then "resource".
    bool Init();
    // Closes every file still open.
    bool Shutdown();

    // Handle 1 to 128 of path (a search-path entry, a backslash and a name),
    // plainly on disk or inside the archives its folders name; 0 on failure.
    int        OpenFile(const char* path);
    // Null for a handle outside 1 to 128.
    cOpenFile* GetFile(int handle);
    // 0 for a record that is not one of the manager's.
    int        GetHandle(const cOpenFile* file) const;
    cOpenFile* FindFreeFile();

    // The entries in order; an empty entry is the working folder.
    const std::vector<std::string>& GetSearchPath() const { return m_searchPath; }
    // Entries separated by ";".
    void       SetSearchPath(const char* text);

    // The archive of the folder name: at top level (parent null) the file name
    // (".arc" added when it has no dot) in the working folder, else the folder
    // entry of the parent. Mounted once and reused. A truncated or forged
    // archive is refused with a log line.
    cArchive*  Mount(cArchive* parent, const char* name);
    // A mounted child of parent (of the root when null), names in any case.
    cArchive*  FindMounted(cArchive* parent, const char* name);
    // The first entry, file or folder, whose name matches in any case.
    const cArchiveEntry* FindEntry(const cArchive* archive, const char* name) const;

    // Writes the folder (no backslash or colon in its name) into "folder.arc"
    // in the working folder.
    bool       Pack(const char* folder);
    // Writes the contents of "folder.arc" into the folder, sub-folders for its
    // nested archives.
    bool       Unpack(const char* folder);

private:
    bool       UnpackArchive(cArchive* archive, const std::string& folder);
    bool       UnpackFile(const cArchive* archive, const cArchiveEntry& entry, const std::string& path);

    cArchive                 m_root;                      // only its child link is used
    cArchive                 m_archives[MAX_ARCHIVES];
    int                      m_archiveCount = 0;          // records used; never goes down
    cOpenFile                m_files[MAX_OPEN_FILES];
    std::vector<std::string> m_searchPath;
};

inline cArchiveManager* ArchiveManager() { return cArchiveManager::m_singleton; }

// The entry's name, read within its 64 bytes.
std::string ArchiveEntryName(const cArchiveEntry& entry);
