/*
 * Reads a whole file through the engine's file system into a block the caller owns and must hand
 * back to FreeTextFile, and tests names for parts that would lead out of the search roots.
 */
#include "g_text_file.h"

#include "../engine/dbg_win.h"
#include "../engine/fs_main.h"
#include "../engine/mem_win.h"

void FreeTextFile(char* text)
{
    void* block = text;
    SafeFree(&block);
}

char* LoadTextFile(const std::string& fileName, const char* loader, int maxSize)
{
    const char*  name   = fileName.c_str();
    cFileSystem* files  = FileSystem();
    const int    handle = files ? files->Open(name) : 0;
    if (!handle) {
        if (Debug()) Debug()->Printf("\n<< %s - Error opening file <%s> >>\n", loader, name);
        return nullptr;
    }
    const int size = files->GetSize(handle);
    char*     text = size >= 0 && size <= maxSize ? (char*)SafeMalloc(size + 1) : nullptr;
    // An empty file skips the read and comes back as an empty string, not as a failure.
    if (text && size > 0 && !files->Read(text, size, handle)) {
        FreeTextFile(text);
        text = nullptr;
    }
    files->Close(handle);
    if (!text) {
        if (Debug()) Debug()->Printf("\n<< %s - Error reading file <%s> of %d bytes >>\n", loader, name, size);
        return nullptr;
    }
    text[size] = '\0';
    return text;
}

bool IsRelativeName(const std::string& name)
{
    if (name.empty() || name[0] == '\\' || name[0] == '/' || name.find(':') != std::string::npos) return false;
    // Only a whole part equal to ".." is refused: "a/../b" fails at its second part, while "a..b"
    // passes.
    for (size_t start = 0; start <= name.size();) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}
