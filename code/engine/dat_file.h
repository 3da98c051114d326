// The typed data-file reader: loads a description file through the file API
// and parses it one top-level statement at a time into typed entries
// (type word, name, "=", value), converting values on request.
#pragma once

#include <string>
#include <vector>

// Type codes, by type word.
const int DATA_TYPE_NONE         = 0;    // any other word
const int DATA_TYPE_STRUCT       = 1;    // "struct"   { members }  value: the member count
const int DATA_TYPE_STRING       = 2;    // "string"   "text";
const int DATA_TYPE_STRING_ARRAY = 3;    // "string[]" read as a string, never converted
const int DATA_TYPE_FLOAT        = 4;    // "float"    1.5;
const int DATA_TYPE_FLOAT_ARRAY  = 5;    // "float[]"  [1, 2, 3];
const int DATA_TYPE_INT          = 6;    // "int"      7;
const int DATA_TYPE_INT_ARRAY    = 7;    // "int[]"    [1, 2, 3];
const int DATA_TYPE_VEC3         = 8;    // "vec3"     (x, y, z);
const int DATA_TYPE_VEC3_ARRAY   = 9;    // "vec3[]"   [(x, y, z), (x, y, z)];
const int DATA_TYPE_UV           = 10;   // "uv"       (u, v);
const int DATA_TYPE_UV_ARRAY     = 11;   // "uv[]"     [(u, v), (u, v)];

// Results of cDataFile::ParseNext. Loaders stop at DATA_PARSE_END or DATA_PARSE_NO_TEXT.
const int DATA_PARSE_END       = 0;   // the next word is not a type word (also at the end of the text)
const int DATA_PARSE_COMMENT   = 1;   // a "**" comment line was skipped
const int DATA_PARSE_STATEMENT = 2;   // the entries hold the statement read
const int DATA_PARSE_NO_TEXT   = 4;   // the file did not load

// Longest word and longest value text; longer ones keep their first 63
// characters and the rest is skipped.
const int DATA_TEXT_SIZE = 64;

struct cDataEntry {
    int  m_type;
    char m_name[DATA_TEXT_SIZE];
    char m_value[DATA_TEXT_SIZE];   // numbers separated by single blanks for lists and vectors
};

class cDataFile {
public:
    // Loads the file; when it cannot be loaded the reader holds no text and
    // ParseNext returns DATA_PARSE_NO_TEXT.
    explicit cDataFile(const std::string& fileName);
    ~cDataFile();
    cDataFile(const cDataFile&) = delete;
    cDataFile& operator=(const cDataFile&) = delete;

    // Clears the entries and reads the next top-level statement: entry 0 is
    // the statement, followed for a struct by its members in file order, each
    // struct member followed by its own members. Entries stay valid until the
    // next call.
    int ParseNext();

    // The name of entry i, "void" when i is not a valid index.
    const char* GetEntryName(int i) const;
    // The type code of entry i, DATA_TYPE_NONE when i is not a valid index.
    int GetEntryType(int i) const;

    // Converts entry i's value by its own type into out, which holds outSize
    // bytes and is never written beyond: int (struct and int), float, a
    // NUL-terminated text (string, cut to fit), int or float elements (the
    // lists: as many as fit, their number in count when count is not null),
    // three floats (vec3) or two floats (uv). False for an invalid index,
    // string[], an unknown type and a destination too small for one value.
    bool GetValue(int i, void* out, int outSize, int* count) const;
    // As GetValue, converting the value text as the expected type; a value
    // written with another type word is converted all the same and logged.
    bool GetValueAs(int i, int expectedType, void* out, int outSize, int* count) const;

private:
    struct cOpenStruct {
        int index;     // of the struct's entry
        int members;   // direct members read so far
    };

    void LoadFile(const std::string& fileName);

    bool AtEnd() const { return m_cursor >= m_end; }
    void SkipBlanks();
    void SkipPast(char c);
    void SkipLine();
    void ReadWord(char (&word)[DATA_TEXT_SIZE]);

    void ReadStatement(int type);
    void ReadMember(int type, std::vector<cOpenStruct>& open);
    void ReadStringValue(cDataEntry& entry);
    void ReadNumberValue(cDataEntry& entry);
    void ReadListValue(cDataEntry& entry, char opening, char closing, bool dropParentheses);
    void CloseStruct(std::vector<cOpenStruct>& open);
    void ReportCut(const char* what, const char* kept) const;

    const char*             m_cursor = nullptr;
    const char*             m_end    = nullptr;   // the NUL after the file's bytes
    char*                   m_text   = nullptr;   // SafeMalloc block, null when the file did not load
    std::vector<cDataEntry> m_entries;
    std::string             m_fileName;           // for log lines
};
