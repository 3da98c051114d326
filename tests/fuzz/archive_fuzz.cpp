// An archive as the file API meets it: the input is "resource.arc" in the
// working folder. Every file of it and of its nested archives is opened by
// its path through the search path and read with seeks; then the whole
// archive is unpacked into the working folder.
#include "fuzz_files.h"
#include "fuzz_folder.h"

#include <string>
#include <vector>

namespace {

// Reads the whole file in pieces, seeking back and forth on the way.
void ReadThrough(cFileSystem& files, int handle)
{
    int size = files.GetSize(handle);
    char piece[4096];
    files.SeekEnd(handle, 1);
    files.SeekCur(handle, -size);
    files.Seek(handle, 0);
    for (int left = size; left > 0;) {
        int n = left < (int)sizeof(piece) ? left : (int)sizeof(piece);
        if (!files.Read(piece, n, handle)) break;
        left -= n;
    }
    files.Read(piece, 1, handle);   // past the end
}

// Opens every file of the mounted archive under its path (folders below
// "resource" joined with '\'), descending into its nested archives.
void Walk(cFuzzFiles& f, cArchive* archive, const std::string& folders)
{
    for (int i = 0; i < archive->header.entryCount; ++i) {
        const cArchiveEntry& entry = archive->directory[i];
        std::string name = ArchiveEntryName(entry);
        if (entry.flags & ARCHIVE_ENTRY_FOLDER) {
            if (cArchive* nested = f.archives.Mount(archive, name.c_str())) Walk(f, nested, folders + name + "\\");
            continue;
        }
        if (int handle = f.files.Open((folders + name).c_str())) {
            ReadThrough(f.files, handle);
            f.files.Close(handle);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInputFile("resource.arc", data, size);
    {
        cFuzzFiles f;
        if (cArchive* top = f.archives.Mount(nullptr, "resource")) Walk(f, top, "");
        f.archives.Unpack("resource");
    }
    RemoveFromFuzzFolder("resource");
    return 0;
}
