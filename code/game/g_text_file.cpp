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
