// The front end's small text files: keyed lines ("name: Tarn", "[loc] 3")
// read one whole line at a time, and files written whole in place of the old.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <string>

class cDataLines {
public:
    // Reads an open file; the caller closes it.
    explicit cDataLines(FILE* file) : m_file(file) {}

    // The next line, however long, without its line end; false at the end of
    // the file.
    bool Next();
    const std::string& Line() const { return m_line; }

    // The first of count keys whose leading part is the line's first word
    // (the text before its first blank); -1 when none is, or when the line
    // has no blank or starts with one.
    int Match(const char* const* keys, int count) const;

    // The values after the first blank: the text up to the line end, a
    // number as atol or atof would read it, a word anywhere in the line.
    std::string Text() const;
    int32_t     Integer() const;
    float       Real() const;
    bool        Contains(const char* word) const { return m_line.find(word) != std::string::npos; }

private:
    const char* Value() const;

    FILE*       m_file;
    std::string m_line;
    size_t      m_blank = std::string::npos;
};

// atol held to the range of int32: leading blanks skipped, digits up to the
// first other character, 0 when there are none.
int32_t  ReadInteger(const char* text);
// The same held to 0 .. UINT32_MAX.
uint32_t ReadUnsigned(const char* text);
// atof; 0 for a value that is not a finite float.
float    ReadReal(const char* text);

// Copies text into a field of size bytes, cut to fit, with its zero.
void CopyField(char* field, size_t size, const std::string& text);
template <size_t N>
void CopyField(char (&field)[N], const std::string& text)
{
    CopyField(field, N, text);
}
// A field's text up to its zero, or the whole field when it has none.
template <size_t N>
std::string FieldText(const char (&field)[N])
{
    size_t n = 0;
    while (n < N && field[n]) ++n;
    return std::string(field, n);
}

// printf into the end of text.
void AppendFormat(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Writes text as the whole file name (a Windows name, as fopen takes it):
// first into name + ".tmp", then renamed over name, so the old file stays
// whole until the new one is. False, and the old file untouched, when it
// cannot be written.
bool ReplaceFile(const char* name, const std::string& text);
