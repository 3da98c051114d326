// The text-scanning helpers over the input as NUL-terminated text: each
// reader is chained through the whole text as the line readers use them,
// and the search and copy helpers take their pattern and count from it.
#include "txt_scan.h"

#include <string>

namespace {

typedef const char* (*cReader)(const char* text, char* scratch);

const char* ReadIntAt(const char* text, char*)
{
    int value;
    return ReadInt(&value, text);
}
const char* ReadLongAt(const char* text, char*)
{
    int value;
    return ReadLong(&value, text);
}
const char* ReadFloatAt(const char* text, char*)
{
    float value;
    return ReadFloat(&value, text);
}
const char* ReadQuotedAt(const char* text, char* scratch)
{
    return ReadQuotedString(scratch, 16, text);
}
const char* CopyWordAt(const char* text, char* scratch)
{
    return CopyChars(scratch, 16, text, WordLength(text));
}

// Runs the reader over the text, skipping white space between its reads;
// a read that consumes nothing steps one character on.
void ChainThrough(const char* text, cReader read)
{
    char scratch[16];
    while (*text) {
        text = SkipWhiteSpace(text);
        const char* next = read(text, scratch);
        text = next > text ? next : (*text ? text + 1 : text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    const char* t = text.c_str();
    TextToInt(t);
    TextToFloat(t);
    for (cReader read : {ReadIntAt, ReadLongAt, ReadFloatAt, ReadQuotedAt, CopyWordAt}) ChainThrough(t, read);

    // The first line is a pattern to find in the rest; the first byte a count.
    size_t line = text.find('\n');
    if (line != std::string::npos) {
        std::string pattern = text.substr(0, line);
        for (const char* at = t + line + 1; (at = FindString(pattern.c_str(), at)) && *at;) ++at;
    }
    char dest[8];
    CopyChars(dest, (int)sizeof(dest), t, size ? data[0] : 0);
    CopyChars(dest, 0, t, (int)size);
    return 0;
}
