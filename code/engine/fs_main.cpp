/*
 * Serves file calls on records held by the archive manager, where a handle leads to a stream, a
 * start offset, a size and a position. Positions count from the file's own start, so a file inside
 * an archive reads like a plain one. Without an archive manager the calls fail with 0 or false.
 */
#include "fs_main.h"

#include "arc_main.h"

#include <limits.h>
#include <stdio.h>

#include <string>

namespace {

cOpenFile* OpenRecord(int handle)
{
    if (!ArchiveManager()) return nullptr;
    cOpenFile* file = ArchiveManager()->GetFile(handle);
    // A record without a stream counts as not open.
    return file && file->file ? file : nullptr;
}

// Positions the stream at the file's byte position; the record keeps it only
// when the position lies from 0 to the size and the stream follows.
bool SetPosition(cOpenFile* file, long long position)
{
    // The end itself is allowed: with start 1000 and size 200, position 200 seeks to byte 1200 and
    // 201 is refused. The wide type keeps the callers' sums from overflowing.
    if (!file || position < 0 || position > file->size) return false;
    if (fseek(file->file, file->start + (long)position, SEEK_SET) != 0) return false;
    file->position = (int)position;
    return true;
}

} // namespace

cFileSystem::~cFileSystem() = default;

int cFileSystem::Open(const char* name)
{
    if (!name || !ArchiveManager()) return 0;
    for (const std::string& entry : ArchiveManager()->GetSearchPath()) {
        std::string path = entry.empty() ? std::string(name) : entry + "\\" + name;
        // The first entry that opens wins, so a file in an earlier entry hides one of the same
        // name further on.
        if (int handle = ArchiveManager()->OpenFile(path.c_str())) return handle;
    }
    return 0;
}

bool cFileSystem::Close(int handle)
{
    cOpenFile* file = OpenRecord(handle);
    if (!file) return false;
    // Must come before the record is reset, which drops the stream pointer.
    fclose(file->file);
    *file = cOpenFile();
    return true;
}

bool cFileSystem::Read(void* buffer, int size, int handle)
{
    cOpenFile* file = OpenRecord(handle);
    // A read past the end is refused whole, not shortened: at position 90 of 100, asking for 20
    // bytes fails.
    if (!file || !buffer || size <= 0 || (long long)file->position + size > file->size) return false;
    if (fread(buffer, 1, (size_t)size, file->file) != (size_t)size) {
        // A short read may have moved the stream, so it is put back to the recorded position.
        SetPosition(file, file->position);
        return false;
    }
    file->position += size;
    return true;
}

int cFileSystem::GetSize(int handle)
{
    cOpenFile* file = OpenRecord(handle);
    return file ? file->size : 0;
}

int cFileSystem::Create(const char* path)
{
    if (!path || !ArchiveManager()) return 0;
    // The record is found before the file is opened, because "wb" empties an existing file; with
    // no record free, it stays untouched.
    cOpenFile* file = ArchiveManager()->FindFreeFile();
    if (!file) return 0;
    FILE* stream = fopen(path, "wb");
    if (!stream) return 0;
    *file = cOpenFile();
    file->file = stream;
    return ArchiveManager()->GetHandle(file);
}

bool cFileSystem::Write(const void* buffer, int size, int handle)
{
    cOpenFile* file = OpenRecord(handle);
    // Position and size are ints, so a write may not carry them past INT_MAX.
    if (!file || !buffer || size <= 0 || (long long)file->position + size > INT_MAX) return false;
    if (fwrite(buffer, 1, (size_t)size, file->file) != (size_t)size) {
        SetPosition(file, file->position);
        return false;
    }
    file->position += size;
    // Overwriting inside the file leaves the size alone: 20 bytes at position 40 of 100 end at 60,
    // size still 100.
    if (file->position > file->size) file->size = file->position;
    return true;
}

bool cFileSystem::Seek(int handle, int position)
{
    return SetPosition(OpenRecord(handle), position);
}

bool cFileSystem::SeekCur(int handle, int delta)
{
    cOpenFile* file = OpenRecord(handle);
    return file && SetPosition(file, (long long)file->position + delta);
}

bool cFileSystem::SeekEnd(int handle, int back)
{
    cOpenFile* file = OpenRecord(handle);
    // Counts back from the end: 10 on a 100-byte file gives position 90, and a negative value is
    // refused.
    return file && SetPosition(file, (long long)file->size - back);
}

int cFileSystem::Tell(int handle)
{
    cOpenFile* file = OpenRecord(handle);
    return file ? file->position : 0;
}
