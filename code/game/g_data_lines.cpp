/*
 * Splits keyed lines at their first blank, turns the rest into text or range-held numbers, and
 * writes whole files by way of a temporary. Next() has to succeed before the other cDataLines
 * calls mean anything, since it sets the line and blank position they share. A caller then picks
 * the key with Match() and converts the value with Text(), Integer() or Real().
 */
#include "g_data_lines.h"

#include "../engine/dbg_win.h"

#include <errno.h>
#include <limits.h>
#include <math.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

#include <float.h>
#include <winfile.h>

bool cDataLines::Next()
{
    m_line.clear();
    int c = getc(m_file);
    // Only an end of file before the first character ends the reading: an empty line still returns
    // true, and so does a last line without a line end.
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = getc(m_file)) m_line += (char)c;
    // A line written with a CR LF end reads as the text mode of the files'
    // own platform reads it.
    if (!m_line.empty() && m_line.back() == '\r') m_line.pop_back();
    m_blank = m_line.find(' ');
    return true;
}

int cDataLines::Match(const char* const* keys, int count) const
{
    if (m_blank == std::string::npos || m_blank == 0) return -1;
    // Only the line's first word is compared, so it may be shorter than the key: "na Tarn" matches
    // "name:". Where several keys share a beginning, their order decides.
    for (int i = 0; i < count; ++i)
        if (strlen(keys[i]) >= m_blank && m_line.compare(0, m_blank, keys[i], m_blank) == 0) return i;
    return -1;
}

const char* cDataLines::Value() const
{
    return m_blank == std::string::npos ? "" : m_line.c_str() + m_blank;
}

std::string cDataLines::Text() const
{
    return m_blank == std::string::npos ? std::string() : m_line.substr(m_blank + 1);
}

int32_t cDataLines::Integer() const { return ReadInteger(Value()); }

float cDataLines::Real() const { return ReadReal(Value()); }

int32_t ReadInteger(const char* text)
{
    const long long value = strtoll(text, nullptr, 10);
    // "3000000000" gives 2147483647 instead of wrapping to a negative number.
    return (int32_t)(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}

uint32_t ReadUnsigned(const char* text)
{
    const long long value = strtoll(text, nullptr, 10);
    return (uint32_t)(value < 0 ? 0 : value > (long long)UINT32_MAX ? UINT32_MAX : value);
}

float ReadReal(const char* text)
{
    const double value = strtod(text, nullptr);
    // The range is tested before the cast: 1e39 is finite as a double but too large for a float,
    // and gives 0.
    return isfinite(value) && fabs(value) <= FLT_MAX ? (float)value : 0.0f;
}

void CopyField(char* field, size_t size, const std::string& text)
{
    // size must be at least 1; a field of 8 bytes takes 7 characters and the zero.
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    memcpy(field, text.data(), n);
    field[n] = '\0';
}

void AppendFormat(std::string& text, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int n = vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (n > 0) {
        const size_t at = text.size();
        text.resize(at + n + 1);
        vsnprintf(&text[at], n + 1, format, again);
        text.resize(at + n);
    }
    va_end(again);
}

bool ReplaceFile(const char* name, const std::string& text)
{
    const std::string temporary = std::string(name) + ".tmp";
    FILE*             file      = fopen(temporary.c_str(), "wb");
    if (!file) {
        if (Debug()) Debug()->Printf("[GameData] cannot write %s: %s.\n", temporary.c_str(), strerror(errno));
        return false;
    }
    bool written = fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first in the test so the file is closed even after a short write, and a failed
    // final flush counts as a failure.
    written      = fclose(file) == 0 && written;
    const std::string from = ResolveFileName(temporary.c_str());
    if (written && rename(from.c_str(), ResolveFileName(name).c_str()) == 0) return true;
    if (Debug()) Debug()->Printf("[GameData] cannot write %s: %s.\n", name, strerror(errno));
    remove(from.c_str());
    return false;
}
