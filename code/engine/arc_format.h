// The "VEA " archive format: a 32-byte header, the data (every file's bytes,
// then every sub-folder as a nested archive of its own) and the directory of
// 84-byte entries. Numbers are little-endian; offsets count from the start of
// the archive, which for a nested archive is its entry's offset in the parent.
#pragma once

#include <stdint.h>

#define ARCHIVE_MAGIC       "VEA "
#define ARCHIVE_VERSION     1
#define ARCHIVE_NAME_SIZE   64      // a name holds at most 63 bytes and its NUL
#define ARCHIVE_ENTRY_FOLDER 0x01   // the entry's bytes are a nested archive

#pragma pack(push, 1)

struct cArchiveHeader {
    char    magic[4];
    uint8_t version;
    uint8_t reserved;       // 0
    int32_t length;         // header, data and directory
    int32_t dirOffset;
    int32_t entryCount;
    uint8_t zero[14];
};

struct cArchiveEntry {
    char    name[ARCHIVE_NAME_SIZE];   // no path; a forged one may lack its NUL
    int32_t offset;
    int32_t size;                      // for a folder, its nested archive's
    uint8_t flags;
    uint8_t zero[11];
};

#pragma pack(pop)

static_assert(sizeof(cArchiveHeader) == 32, "archive header layout");
static_assert(sizeof(cArchiveEntry) == 84, "archive entry layout");
