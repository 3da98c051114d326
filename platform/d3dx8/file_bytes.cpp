/*
 * Reads a whole file into a byte vector, finding its size by seeking to the end. Each failure is
 * logged with the caller's name and leaves the vector empty.
 */
#include "file_bytes.h"

#include "d3dx8_log.h"

#include <stdio.h>

namespace {
// Far above any texture or model the game ships; keeps a hostile size from
// exhausting memory.
const long kMaxFileSize = 256L * 1024 * 1024;
}

bool ReadFileBytes(const char* caller, const char* name, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    if (!name || !*name) {
        D3DXLog("%s: no file name", caller);
        return false;
    }
    FILE* file = fopen(name, "rb");
    if (!file) {
        D3DXLog("%s: cannot open \"%s\"", caller, name);
        return false;
    }
    bool ok = fseek(file, 0, SEEK_END) == 0;
    long size = ok ? ftell(file) : -1;
    ok = ok && size >= 0 && size <= kMaxFileSize && fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize((size_t)size);
        // An empty file succeeds with an empty vector; otherwise a short read counts as failure.
        ok = size == 0 || fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    fclose(file);
    if (!ok) {
        D3DXLog("%s: cannot read \"%s\"", caller, name);
        bytes.clear();
    }
    return ok;
}
