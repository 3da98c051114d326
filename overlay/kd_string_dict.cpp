/*
 * Loads a text file of translation records into one buffer, cuts it up in place and answers
 * lookups on it by binary search. Initialize_txt has to fill the dictionary before a search can
 * find something, and it drops the previous contents first. Entries only point into the buffer, so
 * they, the pointers handed out by searches and the continuation end with it. The search by pieces
 * is the one that keeps state between calls, so there the order of draws matters.
 */
#include "kd_string_dict.h"

#include "kd_path.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char k_source[] = "KDCStringDict";

// The marker takes in the line end before it, so it counts only at the start of a line and the
// first record needs a CR LF ahead of it. The key and translation marks begin with the LF alone,
// because their search starts at the CR ending the previous line.
const char k_marker[]     = "\r\nkvdzt_res_No.";
const char k_keyLine[]    = "\nkvdzt_ENG:";
const char k_translLine[] = "\nkvdzt_CHI:";
// The order must stay that of KD_LayoutFlag, which indexes the flag bytes. Neighbouring words may
// share one blank, since each word is searched for on its own.
const char* const k_flagWords[KD_DT_COUNT] = {" DT_LEFT ", " DT_RIGHT ", " DT_CENTER ", " DT_VCENTER ",
                                              " DT_AUTONEWLINE "};

// The message box's caption and texts (GBK).
const char k_boxCaption[] = "KDCStringDict \xd6\xd0\xb5\xc4\xb4\xed\xce\xf3";   // KDCStringDict 中的错误
// 信息头标记：
#define KD_HEAD_MARK "\r\n\r\n\xd0\xc5\xcf\xa2\xcd\xb7\xb1\xea\xbc\xc7\xa3\xba"
// 查找英文起始指针 时出错！
const char k_noKey[] = "\xb2\xe9\xd5\xd2\xd3\xa2\xce\xc4\xc6\xf0\xca\xbc\xd6\xb8\xd5\xeb \xca\xb1\xb3\xf6\xb4\xed"
                       "\xa3\xa1" KD_HEAD_MARK;
// 查找中文起始指针 时出错！
const char k_noTransl[] = "\xb2\xe9\xd5\xd2\xd6\xd0\xce\xc4\xc6\xf0\xca\xbc\xd6\xb8\xd5\xeb \xca\xb1\xb3\xf6\xb4\xed"
                          "\xa3\xa1" KD_HEAD_MARK;
#undef KD_HEAD_MARK

// How much of the file the message box shows from the point reached.
constexpr size_t k_boxExcerpt = 100;

// The input without the blanks at its ends (byte 32 only).
std::string Trimmed(const char* input)
{
    const char* start = input;
    while (*start == ' ') ++start;
    const char* end = start + strlen(start);
    while (end > start && end[-1] == ' ') --end;
    return std::string(start, (size_t)(end - start));
}

// The pair A3 A0 needs its own test because its second byte is not above A0. A terminator in
// second place fails both tests, so a step of two bytes never jumps over the end of a string.
bool IsDoubleByte(const unsigned char* text)
{
    return (text[0] > 0xA0 && text[1] > 0xA0) || (text[0] == 0xA3 && text[1] == 0xA0);
}

// Appends what fits of text to the output, which stays terminated.
void AppendBounded(char* output, int outputSize, int& written, const char* text, size_t length)
{
    // written stays at most outputSize - 1, otherwise the room would wrap to a huge size_t. With
    // outputSize 8 and 5 bytes written, 2 more fit and the terminator lands on byte 7.
    const size_t room = (size_t)(outputSize - 1 - written);
    const size_t count = length < room ? length : room;
    memcpy(output + written, text, count);
    written += (int)count;
    output[written] = '\0';
}

// Searches a byte range and not a string, because the buffer fills with terminators as records are
// cut. A match must lie wholly before end.
const char* Find(const char* from, const char* end, const char* what)
{
    if (from >= end) return nullptr;
    return (const char*)memmem(from, (size_t)(end - from), what, strlen(what));
}

} // namespace

// Both pointers must be null before Free runs, because it deletes them; Free then gives the
// remaining state its empty values.
KDCStringDict::KDCStringDict() : m_entries(nullptr), m_buffer(nullptr)
{
    m_path[0] = '\0';
    Free();
}

KDCStringDict::~KDCStringDict()
{
    Free();
}

// The entries and the continuation point into m_buffer, and the remembered slots are indexes into
// m_entries, so all are reset together. A slot left over would index the next file's entries.
void KDCStringDict::Free()
{
    delete[] m_entries;
    delete[] m_buffer;
    m_entries      = nullptr;
    m_buffer       = nullptr;
    m_count        = 0;
    m_fileSize     = 0;
    m_bufferSize   = 0;
    m_continuation = nullptr;
    m_continuationEntry = -1;
    for (int32_t& slot : m_recent) slot = -1;
}

const KDStringEntry* KDCStringDict::GetEntry(int index) const
{
    return (index >= 0 && index < m_count) ? &m_entries[index] : nullptr;
}

// Goes over the buffer twice: first to count markers and size the entry array, then to cut each
// record into strings and flags. A record with a missing part discards the whole load, while keys
// out of order are reported and kept. The old contents are gone even when the new path is refused.
int KDCStringDict::Initialize_txt(const char* path)
{
    Free();
    if (!path) return 0;
    KD_LogBesideFile(m_try, path);
    try {
        if (strlen(path) >= sizeof(m_path)) {
            m_try.Report("KDCStringDict::Initialize_txt: path too long", k_source, __LINE__);
            return 0;
        }
        snprintf(m_path, sizeof(m_path), "%s", path);
        const uint32_t size = KD_Try::ReadWholeFile(path, nullptr, 0, 0, 0);
        if (size == 0 || size > MAX_FILE_SIZE) {
            const std::string message = std::string("KDCStringDict::Initialize_txt: ") + path +
                                        (size ? " is larger than 100000000 bytes" : " is missing or empty");
            m_try.Report(message.c_str(), k_source, __LINE__);
            return 0;
        }
        // The file, then a line end so the last record ends like the others.
        m_bufferSize = size + 3;
        m_buffer     = new char[m_bufferSize];
        m_fileSize   = KD_Try::ReadWholeFile(path, m_buffer, size, 0, size);
        // Three bytes are copied, CR, LF and the terminator, and end leaves the terminator out: a
        // file of 1000 bytes has a buffer of 1003 and end at 1002.
        memcpy(m_buffer + m_fileSize, "\r\n", 3);
        const char* const end = m_buffer + m_fileSize + 2;

        // Counted before cutting starts, since cutting overwrites line ends that markers begin
        // with. Records with a blank key are skipped later, so this is an upper bound for m_count.
        int markers = 0;
        for (const char* at = Find(m_buffer, end, k_marker); at; at = Find(at + 1, end, k_marker)) ++markers;
        if (markers == 0) {
            m_try.Report("KDCStringDict::Initialize_txt: no record", k_source, __LINE__);
            Free();
            return 0;
        }
        m_entries = new KDStringEntry[markers];

        const char* box = nullptr;
        const char* at  = nullptr;
        bool sorted = true;
        for (const char* marker = Find(m_buffer, end, k_marker); marker && !box;) {
            const char* next   = Find(marker + 1, end, k_marker);
            // Parts are sought only up to this limit, so a record without a key line is reported
            // and does not borrow the next record's key.
            const char* limit  = next ? next + 2 : end;   // the last line's end may begin the next marker
            // Every line ends: the next marker begins with a line end, and so
            // does what follows the file.
            char* number    = const_cast<char*>(marker) + 2;
            char* numberEnd = const_cast<char*>(Find(number, limit, "\r\n"));
            const char* keyLine = Find(numberEnd, limit, k_keyLine);
            at = numberEnd;
            if (!keyLine) { box = k_noKey; break; }
            char* key    = const_cast<char*>(keyLine) + strlen(k_keyLine);
            char* keyEnd = const_cast<char*>(Find(key, limit, "\r\n"));
            const char* translLine = Find(keyEnd, limit, k_translLine);
            at = keyEnd;
            if (!translLine) { box = k_noTransl; break; }
            char* transl    = const_cast<char*>(translLine) + strlen(k_translLine);
            char* translEnd = const_cast<char*>(Find(transl, limit, "\r\n"));

            // The five flag bytes take the place of the number line's start.
            uint8_t flags[KD_DT_COUNT];
            // The flags are collected before they are written, because their bytes go over the
            // very line searched here. That line begins with the 13 characters of the marker's
            // text, so five bytes fit.
            for (int f = 0; f < KD_DT_COUNT; ++f) flags[f] = Find(number, numberEnd, k_flagWords[f]) != nullptr;
            *numberEnd = *keyEnd = *translEnd = '\0';
            memcpy(number, flags, sizeof(flags));
            while (*key == ' ') ++key;
            // Lookups trim their input, so a key stored with blanks at its ends could never
            // compare equal.
            for (char* last = keyEnd - 1; last >= key && *last == ' '; --last) *last = '\0';

            // Moved on before the blank key check, whose continue would otherwise repeat the same
            // record forever.
            marker = next;
            if (*key == '\0') continue;
            // Equal neighbours count as out of order too, since the binary search returns only one
            // of them.
            if (m_count > 0 && Compare(m_entries[m_count - 1].key, key, 0) >= 0) sorted = false;
            m_entries[m_count++] = {key, transl, (const uint8_t*)number};
        }
        if (box) {
            // The file from the point reached, as far as it goes.
            const char*  fileEnd = m_buffer + m_fileSize;
            // at may be the added line end itself, equal to fileEnd; the excerpt is then empty.
            const size_t left    = at < fileEnd ? (size_t)(fileEnd - at) : 0;
            std::string text = std::string(box) + std::string(at, strnlen(at, left < k_boxExcerpt ? left : k_boxExcerpt));
            m_try.Report(text.c_str(), k_source, __LINE__);
            KD_MessageBox(text.c_str(), k_boxCaption);
            Free();
            return 0;
        }
        if (!sorted) {
            const std::string message = std::string("KDCStringDict::Initialize_txt: ") + path +
                                        ": keys out of order, some will not be found";
            m_try.Report(message.c_str(), k_source, __LINE__);
        }
        return m_count;
    } catch (...) {
        m_try.Report("KDCStringDict::Initialize_txt", k_source, __LINE__);
        Free();
        return 0;
    }
}

// Bytes compare unsigned, so GBK bytes above 127 sort after ASCII. The loop needs no test for the
// end of b, whose terminator is below any byte of a and gives 1. "Lev" against "Level" gives -1 in
// mode 0 and 0 in mode 1.
int KDCStringDict::Compare(const char* a, const char* b, int mode)
{
    const unsigned char* x = (const unsigned char*)(a ? a : "");
    const unsigned char* y = (const unsigned char*)(b ? b : "");
    for (; *x; ++x, ++y) {
        if (*y < *x) return 1;
        if (*y > *x) return -1;
    }
    if (mode == 1) return 0;
    return *y ? -1 : 0;
}

// Relies on keys sorted as Compare orders them. Among equal keys it returns the one the halving
// meets first, and an empty dictionary starts with high at -1 and skips the loop.
int KDCStringDict::FindExact(const char* key) const
{
    int low = 0, high = m_count - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const int order  = Compare(key, m_entries[middle].key, 0);
        if (order == 0) return middle;
        if (order < 0) high = middle - 1;
        else           low  = middle + 1;
    }
    return -1;
}

// Hands out pointers into the buffer, good until the next Initialize_txt or the destructor. Each
// output pointer may be null, and a miss writes none of them.
int KDCStringDict::Search_half_and_half(const char* input, const char** translation, int* length,
                                        const uint8_t** flags)
{
    if (!input) return 0;
    try {
        const std::string key = Trimmed(input);
        const int entry = key.empty() ? -1 : FindExact(key.c_str());
        if (entry < 0) return 0;
        if (translation) *translation = m_entries[entry].translation;
        if (length) *length = (int)strlen(m_entries[entry].translation);
        if (flags) *flags = m_entries[entry].flags;
        return 1;
    } catch (...) {
        m_try.Report("Search_half_and_half", k_source, __LINE__);
        return 0;
    }
}

// Empty slots fill from the front; once all are taken, the last slot's entry drops out and the new
// one goes first. An entry is not stored twice, because the caller gets here only when no
// remembered key contains the piece.
void KDCStringDict::RememberRecent(int entry)
{
    for (int32_t& slot : m_recent) {
        if (slot == -1) {
            slot = entry;
            return;
        }
    }
    memmove(m_recent + 1, m_recent, sizeof(m_recent) - sizeof(m_recent[0]));
    m_recent[0] = entry;
}

// Tries the exact key, then the key text after the previous piece, and for a full piece the
// remembered entries and finally a prefix search over the keys. A key of 120 bytes comes as 50, 50
// and 20: the first matches as a prefix, the second from byte 50 on, and the third from byte 100
// on, which it can do only through the continuation the second left.
int KDCStringDict::Search_subsection_immediately(const char* input, char* output, int outputSize,
                                                 const uint8_t** flags)
{
    if (!input || !output || outputSize <= 0) return 0;
    // A continuation serves only the draw right after a full piece.
    const char* continuation      = m_continuation;
    const int   continuationEntry = m_continuationEntry;
    // Cleared before the search, so a miss or an exact match ends the chain as well.
    m_continuation      = nullptr;
    m_continuationEntry = -1;
    try {
        output[0] = '\0';
        // Measured before trimming, so a piece of 50 bytes with a blank at an end still counts as
        // full although its key is shorter.
        const bool        fullPiece = strlen(input) == (size_t)KD_PIECE_GLYPHS;
        const std::string key       = Trimmed(input);
        if (key.empty()) return 0;
        const int length = (int)key.size();

        int entry = FindExact(key.c_str());
        if (entry >= 0) {
            int written = 0;
            AppendBounded(output, outputSize, written, m_entries[entry].translation,
                          strlen(m_entries[entry].translation));
            if (flags) *flags = m_entries[entry].flags;
            return 1;
        }

        const char* found = nullptr;
        if (continuation && (found = strstr(continuation, key.c_str()))) {
            entry = continuationEntry;
        } else if (fullPiece) {
            // The piece may stand anywhere in a remembered key, so later pieces are found even
            // when another string was drawn in between.
            for (int slot = 0; slot < RECENT_SLOTS && !found; ++slot) {
                if (m_recent[slot] < 0) continue;
                found = strstr(m_entries[m_recent[slot]].key, key.c_str());
                if (found) entry = m_recent[slot];
            }
            if (!found) {
                int low = 0, high = m_count - 1;
                while (low <= high && !found) {
                    const int middle = low + (high - low) / 2;
                    // Mode 1 gives 0 when the piece begins the key. Keys with the same beginning
                    // are neighbours in sorted order, and the halving settles on one of them.
                    const int order  = Compare(key.c_str(), m_entries[middle].key, 1);
                    if (order == 0) {
                        entry = middle;
                        found = m_entries[middle].key;
                        RememberRecent(middle);
                    } else if (order < 0) {
                        high = middle - 1;
                    } else {
                        low = middle + 1;
                    }
                }
            }
        }
        if (!found) return 0;
        if (fullPiece) {
            m_continuation      = found + length;
            m_continuationEntry = entry;
        }
        // The place in the key serves as the place in the translation. If the translation has run
        // out by then, the output is empty and the result still 1.
        ExtractSubrange(entry, (int)(found - m_entries[entry].key), length, output, outputSize);
        if (flags) *flags = m_entries[entry].flags;
        return 1;
    } catch (...) {
        m_try.Report((std::string("Search_subsection_immediately ") + input).c_str(), k_source, __LINE__);
        return 0;
    }
}

// Both ends round up to whole characters. In a translation of two-byte characters, position 3 and
// length 3 start at byte 4 and copy two characters, bytes 4 to 7.
int KDCStringDict::ExtractSubrange(int entry, int position, int length, char* output, int outputSize)
{
    if (!output || outputSize <= 0) return 0;
    output[0] = '\0';
    if (entry < 0 || entry >= m_count || length <= 0 || position < 0 ||
        (size_t)position >= strlen(m_entries[entry].key))
        return 0;
    const unsigned char* text = (const unsigned char*)m_entries[entry].translation;
    int at = 0;
    while (at < position && text[at]) at += IsDoubleByte(text + at) ? 2 : 1;
    int written = 0;
    for (int consumed = 0; consumed < length && text[at];) {
        if (IsDoubleByte(text + at)) {
            // Stops before half a character is written or the terminator's place is taken: with
            // outputSize 4 one two-byte character fits, a second does not.
            if (written + 2 >= outputSize) break;
            output[written++] = (char)text[at];
            output[written++] = (char)text[at + 1];
            at += 2;
            consumed += 2;
            continue;
        }
        if (text[at] >= 32 && text[at] <= 127) {
            if (written + 1 >= outputSize) break;
            output[written++] = (char)text[at];
        }
        // Bytes left out of the output still count as consumed, which keeps the text lined up with
        // the key.
        ++at;
        ++consumed;
    }
    output[written] = '\0';
    return written;
}

// Tries the longest first part first, down to two bytes. With the keys "Iron" and "Sword", the
// input "Iron Sword" fails at "Iron ", since stored keys have no blank at the end, and succeeds at
// "Iron", the rest being trimmed before its lookup.
int KDCStringDict::Search_bfh_ss(const char* input, char* output, int outputSize, const uint8_t** flags)
{
    if (!input || !output || outputSize <= 0) return 0;
    try {
        output[0] = '\0';
        const std::string key = Trimmed(input);
        if (key.empty() || key.size() >= (size_t)KD_SPLIT_MAX_INPUT) return 0;
        for (size_t split = key.size() - 1; split >= 2; --split) {
            const int first = FindExact(key.substr(0, split).c_str());
            if (first < 0) continue;
            const size_t firstLength = strlen(m_entries[first].translation);
            // The first translation must fit whole, or this cut is passed over; the second is
            // shortened to the room left.
            if (firstLength >= (size_t)outputSize) continue;
            const std::string rest = Trimmed(key.c_str() + split);
            const int second = rest.empty() ? -1 : FindExact(rest.c_str());
            if (second < 0) continue;
            int written = 0;
            AppendBounded(output, outputSize, written, m_entries[first].translation, firstLength);
            AppendBounded(output, outputSize, written, m_entries[second].translation,
                          strlen(m_entries[second].translation));
            if (flags) *flags = m_entries[first].flags;
            return 1;
        }
        return 0;
    } catch (...) {
        m_try.Report((std::string("Search_bfh_ss ") + input).c_str(), k_source, __LINE__);
        return 0;
    }
}

// Compares the input with a probed key only up to the key's percent sign. With the key "Level %"
// and translation "LV %", the input "Level 12" agrees for 6 bytes, and the output is "LV "
// followed by "12".
int KDCStringDict::Search_percent(const char* input, char* output, int outputSize, const uint8_t** flags)
{
    if (!input || !output || outputSize <= 0) return 0;
    try {
        output[0] = '\0';
        const std::string key = Trimmed(input);
        if (key.empty()) return 0;
        const unsigned char* text = (const unsigned char*)key.c_str();
        int low = 0, high = m_count - 1;
        while (low <= high) {
            const int middle = low + (high - low) / 2;
            const KDStringEntry& probe = m_entries[middle];
            const unsigned char* other = (const unsigned char*)probe.key;
            size_t i = 0;
            while (text[i] == other[i] && text[i] && other[i] != '%') ++i;
            // An input that ends where the percent sign stands is no match either, so the rest
            // copied below is never empty.
            if (text[i] == '\0') return 0;   // a key without "%" never matches
            if (other[i] == '%') {
                const char* percent = strchr(probe.translation, '%');
                if (!percent) return 0;
                int written = 0;
                AppendBounded(output, outputSize, written, probe.translation, (size_t)(percent - probe.translation));
                AppendBounded(output, outputSize, written, key.c_str() + i, key.size() - i);
                if (flags) *flags = probe.flags;
                return 1;
            }
            if (text[i] < other[i]) {
                if (middle == 0) return 0;
                high = middle - 1;
            } else {
                if (middle == m_count - 1) return 0;
                low = middle + 1;
            }
        }
        return 0;
    } catch (...) {
        m_try.Report((std::string("Search_percent ") + input).c_str(), k_source, __LINE__);
        return 0;
    }
}
