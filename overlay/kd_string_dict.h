// A translation dictionary read from a ".res" file: keys as the game draws
// them, each with its GBK translation and five layout flags. The plain
// dictionary also maps the pieces of a long string, drawn by the game 50
// glyphs at a time, to consecutive parts of one translation.
#pragma once

#include "kd_try.h"

#include <cstdint>

constexpr char KD_DICT_PLAIN[]   = "KDCStringDict.res";
constexpr char KD_DICT_SPLIT[]   = "KDCStringDict_bfh_ss.res";
constexpr char KD_DICT_PERCENT[] = "KDCStringDict_bfh.res";

// The layout flags, in the order a record's five flag bytes hold them.
enum KD_LayoutFlag { KD_DT_LEFT, KD_DT_RIGHT, KD_DT_CENTER, KD_DT_VCENTER, KD_DT_AUTONEWLINE, KD_DT_COUNT };

// The most glyphs the game draws in one call: only a piece of this length
// starts a piece match, and only the search right after one continues it.
constexpr int KD_PIECE_GLYPHS = 50;
// The split dictionary does not look at inputs of this length or more.
constexpr int KD_SPLIT_MAX_INPUT = 2048;

struct KDStringEntry {
    const char*    key;           // trimmed; all three inside the file buffer
    const char*    translation;
    const uint8_t* flags;         // KD_DT_COUNT bytes, each 0 or 1
};

class KDCStringDict {
public:
    static constexpr int RECENT_SLOTS = 32;
    static constexpr uint32_t MAX_FILE_SIZE = 100000000;

    KDCStringDict();
    ~KDCStringDict();
    KDCStringDict(const KDCStringDict&)            = delete;
    KDCStringDict& operator=(const KDCStringDict&) = delete;

    // Returns the entries read, 0 for a missing, empty or oversized file or a
    // record with a missing part (which also shows a message box); the
    // dictionary is then empty. Records must be sorted by key (unsigned bytes).
    int Initialize_txt(const char* path);

    // Mode 0: -1, 0 or 1 as unsigned byte strings compare. Mode 1: 0 when a is
    // a prefix of b, else the sign of the first difference.
    static int Compare(const char* a, const char* b, int mode);

    // Searches leave the input as it is; blanks at both ends are not looked at
    // and an input of blanks only is not found. Each returns 1 when found.

    // The exact key: its translation, the translation's length and the flags.
    int Search_half_and_half(const char* input, const char** translation, int* length,
                             const uint8_t** flags);
    // The exact key, else a piece of a key (see KD_PIECE_GLYPHS), mapped to
    // the matching piece of its translation.
    int Search_subsection_immediately(const char* input, char* output, int outputSize, const uint8_t** flags);
    // Two keys one after the other: both translations, joined; the flags of
    // the first.
    int Search_bfh_ss(const char* input, char* output, int outputSize, const uint8_t** flags);
    // A key ending in "%" whose beginning the input matches: the translation
    // up to its "%" followed by the rest of the input.
    int Search_percent(const char* input, char* output, int outputSize, const uint8_t** flags);

    // The translation's bytes that line up with the key's bytes from position
    // on, length bytes long, rounded to whole characters. Returns the bytes
    // written (always terminated).
    int ExtractSubrange(int entry, int position, int length, char* output, int outputSize);

    int                  GetCount() const { return m_count; }
    const KDStringEntry* GetEntry(int index) const;
    KD_Try&              GetLogger() { return m_try; }

private:
    void Free();
    int  FindExact(const char* key) const;   // -1 for none
    void RememberRecent(int entry);

    int            m_count;
    KDStringEntry* m_entries;
    char           m_path[KD_MAX_PATH];
    KD_Try         m_try;
    char*          m_buffer;                   // the file and a line end, cut into keys, translations and flags
    uint32_t       m_fileSize;
    uint32_t       m_bufferSize;
    int32_t        m_recent[RECENT_SLOTS];     // entries matched by piece, -1 when empty
    const char*    m_continuation;             // in the key of m_continuationEntry, after its last piece
    int32_t        m_continuationEntry;
};
