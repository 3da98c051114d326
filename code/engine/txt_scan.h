// Scanning helpers for the line-oriented text readers: each takes a position
// in NUL-terminated text and returns the position after what it consumed, so
// calls chain. Separators are the space, LF, CR and TAB; nothing is reported.
#pragma once

// Collects characters into a destination of size bytes, keeping the first
// size - 1 and leaving it NUL-terminated; whether any were dropped.
class cBoundedText {
public:
    cBoundedText(char* dest, int size) : m_dest(dest), m_size(size)
    {
        if (m_size > 0) m_dest[0] = '\0';
    }
    void Put(char c)
    {
        if (m_length + 1 >= m_size) {
            m_cut = true;
            return;
        }
        m_dest[m_length++] = c;
        m_dest[m_length] = '\0';
    }
    bool WasCut() const { return m_cut; }

private:
    char* m_dest;
    int   m_size;
    int   m_length = 0;
    bool  m_cut    = false;
};

// The leading number of text in the "C" locale, 0 when there is none; an
// integer beyond the range of int is clamped to it. Shared with the typed
// data-file reader.
int TextToInt(const char* text);
float TextToFloat(const char* text);

// The position just after the first occurrence of pattern at or after text;
// null when there is none. An empty pattern is found at text.
const char* FindString(const char* pattern, const char* text);

// Skips spaces, TABs, LFs and CRs.
const char* SkipWhiteSpace(const char* text);

// The number of characters before the first space, LF, CR, TAB or NUL.
int WordLength(const char* text);

// Copies n characters (fewer when the text ends first) and a NUL into dest,
// which holds destSize bytes: what does not fit is skipped, not copied.
// Returns the position after the n characters, never past the text's NUL.
const char* CopyChars(char* dest, int destSize, const char* text, int n);

// The number readers take the word up to the next space, LF or NUL (a CR or
// TAB belongs to the word), convert its first 15 characters in the "C" locale
// (0 when it holds no number) and return the position of the ending
// character, which they leave unconsumed.
const char* ReadInt(int* out, const char* text);
const char* ReadLong(int* out, const char* text);
const char* ReadFloat(float* out, const char* text);

// Copies the characters that are not double quotes into dest (destSize bytes,
// the rest skipped) up to a line end (CR or LF) or NUL, which stays, or up to
// the second double quote, which is consumed. Characters before the first
// quote are copied too.
const char* ReadQuotedString(char* dest, int destSize, const char* text);
