// The file API: data files opened by name along the search path, plainly on
// disk or inside an archive, and read by handles 1 to 128 (0 is failure). It
// writes no log lines; callers report failures.
#pragma once

#include "vorlane.h"

class cFileSystem : public cSingleton<cFileSystem> {
public:
    virtual ~cFileSystem();

    // For each search-path entry in order, "entry\name" (the name alone for an
    // empty entry); the first that opens.
    int  Open(const char* name);
    // False for a bad handle or one not open.
    bool Close(int handle);
    // Exactly size bytes at the position, or false with the position kept.
    bool Read(void* buffer, int size, int handle);
    // The file's size in bytes; 0 for a bad handle or one not open.
    int  GetSize(int handle);

    // Creates (or empties) the file at path, relative to the working folder.
    int  Create(const char* path);
    bool Write(const void* buffer, int size, int handle);
    // The new position must lie from 0 to the size.
    bool Seek(int handle, int position);
    bool SeekCur(int handle, int delta);
    bool SeekEnd(int handle, int back);
    // The position; 0 for a bad handle or one not open.
    int  Tell(int handle);
};

inline cFileSystem* FileSystem() { return cFileSystem::m_singleton; }
