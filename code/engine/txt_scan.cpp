/*
 * Reads numbers, words and strings by moving a pointer through the text and handing it back.
 * Number readers first copy one word into a small buffer and convert that copy. Copies go through
 * cBoundedText, so a full destination drops characters while the position still moves on.
 */
#include "txt_scan.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

namespace {

// A number word holds at most 15 characters; the rest of a longer word is skipped.
const int k_numberWordSize = 16;

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool EndsNumberWord(char c)
{
    // With a TAB between 12 and 7, both belong to one word: the result is 12 and the 7 is passed
    // over.
    return c == ' ' || c == '\n' || c == '\0';
}

// Text that starts with a space gives an empty word and no movement, so white space has to be
// skipped beforehand.
const char* ReadNumberWord(char (&word)[k_numberWordSize], const char* text)
{
    cBoundedText out(word, k_numberWordSize);
    for (; !EndsNumberWord(*text); ++text) out.Put(*text);
    return text;
}

} // namespace

int TextToInt(const char* text)
{
    long value = strtol(text, nullptr, 10);
    // On Windows long is as wide as int and strtol itself stops at the limits; these tests clamp
    // where long is wider.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return (int)value;
}

float TextToFloat(const char* text)
{
    return strtof(text, nullptr);
}

const char* FindString(const char* pattern, const char* text)
{
    const char* found = strstr(text, pattern);
    return found ? found + strlen(pattern) : nullptr;
}

const char* SkipWhiteSpace(const char* text)
{
    while (IsWhiteSpace(*text)) ++text;
    return text;
}

int WordLength(const char* text)
{
    int n = 0;
    while (text[n] != '\0' && !IsWhiteSpace(text[n])) ++n;
    return n;
}

const char* CopyChars(char* dest, int destSize, const char* text, int n)
{
    cBoundedText out(dest, destSize);
    for (int i = 0; i < n && *text != '\0'; ++i) out.Put(*text++);
    return text;
}

const char* ReadInt(int* out, const char* text)
{
    char word[k_numberWordSize];
    text = ReadNumberWord(word, text);
    *out = TextToInt(word);
    return text;
}

const char* ReadLong(int* out, const char* text)
{
    return ReadInt(out, text);
}

const char* ReadFloat(float* out, const char* text)
{
    char word[k_numberWordSize];
    text = ReadNumberWord(word, text);
    *out = TextToFloat(word);
    return text;
}

const char* ReadQuotedString(char* dest, int destSize, const char* text)
{
    cBoundedText out(dest, destSize);
    bool opened = false;
    // For name "Bob" x, dest receives name Bob without the quotes, and the position returned is
    // the space before x.
    for (; *text != '\n' && *text != '\r' && *text != '\0'; ++text) {
        if (*text != '"') {
            out.Put(*text);
        } else if (!opened) {
            opened = true;
        } else {
            return text + 1;
        }
    }
    return text;
}
