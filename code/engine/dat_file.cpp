#include "dat_file.h"

#include "dbg_win.h"
#include "fs_main.h"
#include "mem_win.h"
#include "txt_scan.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {

// Description files are a few kilobytes; a larger size is a broken file.
const int k_maxFileSize = 64 * 1024 * 1024;

// A number piece of a value text holds at most 31 characters.
const int k_pieceSize = 32;

struct cTypeWord {
    const char* word;
    int         type;
};

const cTypeWord k_typeWords[] = {
    {"struct",   DATA_TYPE_STRUCT},
    {"string",   DATA_TYPE_STRING},
    {"string[]", DATA_TYPE_STRING_ARRAY},
    {"float",    DATA_TYPE_FLOAT},
    {"float[]",  DATA_TYPE_FLOAT_ARRAY},
    {"int",      DATA_TYPE_INT},
    {"int[]",    DATA_TYPE_INT_ARRAY},
    {"vec3",     DATA_TYPE_VEC3},
    {"vec3[]",   DATA_TYPE_VEC3_ARRAY},
    {"uv",       DATA_TYPE_UV},
    {"uv[]",     DATA_TYPE_UV_ARRAY},
};

int TypeCode(const char* word)
{
    for (const cTypeWord& t : k_typeWords)
        if (strcmp(word, t.word) == 0) return t.type;
    return DATA_TYPE_NONE;
}

const char* TypeWord(int type)
{
    for (const cTypeWord& t : k_typeWords)
        if (t.type == type) return t.word;
    return "unknown";
}

bool IsBlank(char c)
{
    return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

bool IsComment(const char* word)
{
    return strcmp(word, "**") == 0;
}

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Log(const char* format, ...)
{
    if (!Debug()) return;
    char line[512];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    Debug()->Printf("%s", line);
}

// How a type's value text is converted: into elements of one kind, in groups
// of a fixed number of elements (three for a vector), one group or a list.
enum eElement { ELEMENT_NONE, ELEMENT_INT, ELEMENT_FLOAT, ELEMENT_TEXT };

struct cConversion {
    eElement element;
    int      group;
    bool     list;
};

cConversion ConversionOf(int type)
{
    switch (type) {
    case DATA_TYPE_STRUCT:
    case DATA_TYPE_INT:         return {ELEMENT_INT, 1, false};
    case DATA_TYPE_FLOAT:       return {ELEMENT_FLOAT, 1, false};
    case DATA_TYPE_STRING:      return {ELEMENT_TEXT, 1, false};
    case DATA_TYPE_INT_ARRAY:   return {ELEMENT_INT, 1, true};
    case DATA_TYPE_FLOAT_ARRAY: return {ELEMENT_FLOAT, 1, true};
    case DATA_TYPE_VEC3:        return {ELEMENT_FLOAT, 3, false};
    case DATA_TYPE_VEC3_ARRAY:  return {ELEMENT_FLOAT, 3, true};
    case DATA_TYPE_UV:          return {ELEMENT_FLOAT, 2, false};
    case DATA_TYPE_UV_ARRAY:    return {ELEMENT_FLOAT, 2, true};
    default:                    return {ELEMENT_NONE, 1, false};
    }
}

void FromText(const char* piece, int* out)   { *out = TextToInt(piece); }
void FromText(const char* piece, float* out) { *out = TextToFloat(piece); }

// The value text split at each blank gives its pieces; the pieces fill the
// elements in turn, except that the last piece always completes the last
// group ("1 2" as a vector is x 1, y 0, z 2). Elements no piece reaches are 0.
int GroupCount(const char* text, int group)
{
    int pieces = 1;
    for (const char* p = text; *p; ++p)
        if (*p == ' ') ++pieces;
    return (pieces - 1) / group + 1;
}

// Stores the first groupsKept groups of text into out (unaligned storage).
template <class T>
void StoreGroups(const char* text, int group, int groupsKept, void* out)
{
    const int groups = GroupCount(text, group);
    const int kept   = groupsKept * group;
    T zero = 0;
    for (int slot = 0; slot < kept; ++slot) memcpy((char*)out + slot * sizeof(T), &zero, sizeof(T));

    for (int piece = 0;; ++piece) {
        char word[k_pieceSize];
        cBoundedText collected(word, k_pieceSize);
        for (; *text && *text != ' '; ++text) collected.Put(*text);
        const bool last = *text == '\0';
        const int  slot = last ? groups * group - 1 : piece;
        if (slot < kept) {
            T value;
            FromText(word, &value);
            memcpy((char*)out + slot * sizeof(T), &value, sizeof(T));
        }
        if (last) return;
        ++text;
    }
}

} // namespace

cDataFile::cDataFile(const std::string& fileName) : m_fileName(fileName)
{
    LoadFile(fileName);
}

cDataFile::~cDataFile()
{
    if (!m_text) return;
    void* block = m_text;
    SafeFree(&block);
}

void cDataFile::LoadFile(const std::string& fileName)
{
    const char* name = fileName.c_str();
    cFileSystem* files = FileSystem();
    const int handle = files ? files->Open(name) : 0;
    if (!handle) {
        Log("\n<< cEventManager::LoadEvents() - Error opening file <%s> >>\n", name);
        return;
    }

    const int size = files->GetSize(handle);
    char* text = nullptr;
    if (size < 0 || size > k_maxFileSize) {
        Log("\n<< cDataFile::LoadFile() - File <%s> has a bad size of %d bytes >>\n", name, size);
    } else if (!(text = (char*)SafeMalloc(size + 1))) {
        Log("\n<< cDataFile::LoadFile() - Out of memory for file <%s> >>\n", name);
    } else if (size > 0 && !files->Read(text, size, handle)) {
        Log("\n<< cDataFile::LoadFile() - Error reading file <%s> >>\n", name);
        void* block = text;
        SafeFree(&block);
        text = nullptr;
    }
    files->Close(handle);

    if (!text) return;
    text[size] = '\0';
    m_text   = text;
    m_cursor = text;
    m_end    = text + size;
}

int cDataFile::ParseNext()
{
    m_entries.clear();
    if (!m_text) return DATA_PARSE_NO_TEXT;

    char word[DATA_TEXT_SIZE];
    SkipBlanks();
    ReadWord(word);
    if (IsComment(word)) {
        SkipLine();
        return DATA_PARSE_COMMENT;
    }
    const int type = TypeCode(word);
    if (type == DATA_TYPE_NONE) return DATA_PARSE_END;
    ReadStatement(type);
    return DATA_PARSE_STATEMENT;
}

const char* cDataFile::GetEntryName(int i) const
{
    if (i < 0 || i >= (int)m_entries.size()) return "void";
    return m_entries[i].m_name;
}

int cDataFile::GetEntryType(int i) const
{
    if (i < 0 || i >= (int)m_entries.size()) return DATA_TYPE_NONE;
    return m_entries[i].m_type;
}

bool cDataFile::GetValue(int i, void* out, int outSize, int* count) const
{
    return GetValueAs(i, GetEntryType(i), out, outSize, count);
}

bool cDataFile::GetValueAs(int i, int expectedType, void* out, int outSize, int* count) const
{
    if (i < 0 || i >= (int)m_entries.size() || !out) return false;
    const cDataEntry& entry = m_entries[i];
    if (entry.m_type != expectedType)
        Log("\n<< cDataFile::GetValue() - Entry <%s> of <%s> is written as %s and read as %s >>\n",
            entry.m_name, m_fileName.c_str(), TypeWord(entry.m_type), TypeWord(expectedType));

    const cConversion conversion = ConversionOf(expectedType);
    if (conversion.element == ELEMENT_NONE) return false;
    if (conversion.element == ELEMENT_TEXT) {
        if (outSize < 1) return false;
        cBoundedText text((char*)out, outSize);
        for (const char* p = entry.m_value; *p; ++p) text.Put(*p);
        return true;
    }

    const int elementSize = conversion.element == ELEMENT_INT ? (int)sizeof(int) : (int)sizeof(float);
    const int groupsFit   = outSize / (elementSize * conversion.group);
    if (groupsFit < 1) return false;
    const int groups      = GroupCount(entry.m_value, conversion.group);
    const int groupsKept  = conversion.list ? (groups < groupsFit ? groups : groupsFit) : 1;

    if (conversion.element == ELEMENT_INT)
        StoreGroups<int>(entry.m_value, conversion.group, groupsKept, out);
    else
        StoreGroups<float>(entry.m_value, conversion.group, groupsKept, out);

    if (conversion.list) {
        if (count) *count = groupsKept;
        if (groupsKept < groups)
            Log("\n<< cDataFile::GetValue() - Entry <%s> of <%s> holds %d elements, only %d fit >>\n",
                entry.m_name, m_fileName.c_str(), groups, groupsKept);
    }
    return true;
}

void cDataFile::SkipBlanks()
{
    while (!AtEnd() && IsBlank(*m_cursor)) ++m_cursor;
}

void cDataFile::SkipPast(char c)
{
    while (!AtEnd() && *m_cursor++ != c) {}
}

// Up to the LF, which stays.
void cDataFile::SkipLine()
{
    while (!AtEnd() && *m_cursor != '\n') ++m_cursor;
}

// Reads a word and consumes the one blank that ends it.
void cDataFile::ReadWord(char (&word)[DATA_TEXT_SIZE])
{
    cBoundedText collected(word, DATA_TEXT_SIZE);
    while (!AtEnd() && !IsBlank(*m_cursor)) collected.Put(*m_cursor++);
    if (!AtEnd()) ++m_cursor;
    if (collected.WasCut()) ReportCut("word", word);
}

// The statement and, for a struct, its members: open structs are kept on a
// stack, so nesting depth costs no call depth. A struct left open when the
// text ends is closed with the members read.
void cDataFile::ReadStatement(int type)
{
    std::vector<cOpenStruct> open;
    ReadMember(type, open);
    while (!open.empty()) {
        SkipBlanks();
        if (AtEnd()) {
            Log("\n<< cDataFile::ParseNext() - Struct <%s> of <%s> is not closed at the end of the file >>\n",
                m_entries[0].m_name, m_fileName.c_str());
            while (!open.empty()) CloseStruct(open);
            return;
        }
        char word[DATA_TEXT_SIZE];
        ReadWord(word);
        if (IsComment(word)) {
            SkipLine();
        } else if (word[0] == '}') {
            CloseStruct(open);
        } else if (const int memberType = TypeCode(word)) {
            ++open.back().members;
            ReadMember(memberType, open);
        }
    }
}

// Name, everything up to and including "=", blanks, then the value by type.
void cDataFile::ReadMember(int type, std::vector<cOpenStruct>& open)
{
    cDataEntry entry;
    entry.m_type = type;
    entry.m_value[0] = '\0';
    SkipBlanks();
    ReadWord(entry.m_name);
    SkipPast('=');
    SkipBlanks();

    switch (type) {
    case DATA_TYPE_STRUCT:
        SkipPast('{');
        open.push_back({(int)m_entries.size(), 0});
        break;
    case DATA_TYPE_STRING:
    case DATA_TYPE_STRING_ARRAY:
        ReadStringValue(entry);
        break;
    case DATA_TYPE_FLOAT:
    case DATA_TYPE_INT:
        ReadNumberValue(entry);
        break;
    case DATA_TYPE_FLOAT_ARRAY:
    case DATA_TYPE_INT_ARRAY:
        ReadListValue(entry, '[', ']', false);
        break;
    case DATA_TYPE_VEC3:
    case DATA_TYPE_UV:
        ReadListValue(entry, '(', ')', false);
        break;
    case DATA_TYPE_VEC3_ARRAY:
    case DATA_TYPE_UV_ARRAY:
        SkipPast('[');
        ReadListValue(entry, '(', ']', true);
        break;
    }
    m_entries.push_back(entry);
}

// Between two double quotes; before the first one a non-blank character is
// skipped, and a blank anywhere ends the value. Then past the next ";".
void cDataFile::ReadStringValue(cDataEntry& entry)
{
    cBoundedText value(entry.m_value, DATA_TEXT_SIZE);
    bool opened = false;
    while (!AtEnd() && !IsBlank(*m_cursor)) {
        const char c = *m_cursor++;
        if (c == '"') {
            if (opened) break;
            opened = true;
        } else if (opened) {
            value.Put(c);
        }
    }
    SkipPast(';');
    if (value.WasCut()) ReportCut("value", entry.m_value);
}

// One word, a ";" at its end dropped; a ";" after a blank stays in the text.
void cDataFile::ReadNumberValue(cDataEntry& entry)
{
    ReadWord(entry.m_value);
    const size_t length = strlen(entry.m_value);
    if (length > 0 && entry.m_value[length - 1] == ';') entry.m_value[length - 1] = '\0';
}

// Skips past opening, then takes characters up to closing: blanks dropped,
// "," becomes one blank, parentheses dropped when asked. Then past the next ";".
void cDataFile::ReadListValue(cDataEntry& entry, char opening, char closing, bool dropParentheses)
{
    SkipPast(opening);
    cBoundedText value(entry.m_value, DATA_TEXT_SIZE);
    while (!AtEnd()) {
        const char c = *m_cursor++;
        if (c == closing) break;
        if (IsBlank(c) || (dropParentheses && (c == '(' || c == ')'))) continue;
        value.Put(c == ',' ? ' ' : c);
    }
    SkipPast(';');
    if (value.WasCut()) ReportCut("value", entry.m_value);
}

// The struct's value text is its number of direct members.
void cDataFile::CloseStruct(std::vector<cOpenStruct>& open)
{
    snprintf(m_entries[open.back().index].m_value, DATA_TEXT_SIZE, "%d", open.back().members);
    open.pop_back();
}

void cDataFile::ReportCut(const char* what, const char* kept) const
{
    Log("\n<< cDataFile::ParseNext() - A %s of <%s> longer than 63 characters was cut to <%s> >>\n",
        what, m_fileName.c_str(), kept);
}
