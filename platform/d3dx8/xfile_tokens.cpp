/*
 * Turns the bytes of an X file into XTokens, one for each call of Next. Open must succeed first:
 * it reads the header and chooses the encoding and float width that later calls use. Text is
 * scanned character by character, while binary input is read as records whose number lists are
 * handed out one value at a time through m_listLeft. Both paths advance m_pos and check the
 * remaining bytes before reading. An error is kept in m_error and returned by every later Next,
 * until Open is called again.
 */
#include "xfile_tokens.h"

#include <string.h>

#include <charconv>

namespace {

// Tokens of the binary encoding that carry a record.
enum : uint16_t {
    kTokenName        = 1,
    kTokenString      = 2,
    kTokenInteger     = 3,
    kTokenGuid        = 5,
    kTokenIntegerList = 6,
    kTokenFloatList   = 7,
    kTokenOpenBrace   = 10,
    kTokenCloseBrace  = 11,
    kTokenComma       = 19,
    kTokenSemicolon   = 20,
    kTokenTemplate    = 31,
};

const size_t kHeaderSize = 16;
// Limits how much text an unclosed or stray "<" can take in before a later ">" ends it.
const size_t kMaxGuidText = 64;

bool IsNameStart(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Digits, "-" and "." may continue a name but not begin one, so "Arm-L.01" is a single token.
bool IsNameChar(unsigned char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Deliberately loose: the scan takes the longest run of these and from_chars judges it. "1-2" is
// taken whole, parsed up to the "-" and refused as malformed.
bool IsNumberChar(unsigned char c)
{
    return IsDigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
}

XToken Simple(XTokenKind kind)
{
    XToken token;
    token.kind = kind;
    return token;
}

} // namespace

// Keeps the pointer without copying, so the data must outlive the calls to Next. The size test
// comes first because the header fields are read at fixed offsets 8 and 12; the version at offset
// 4 is not examined.
bool XTokenizer::Open(const unsigned char* data, size_t size)
{
    m_data = data;
    m_size = size;
    m_pos = kHeaderSize;
    m_line = 1;
    m_listLeft = 0;
    m_error.clear();
    if (size < kHeaderSize || memcmp(data, "xof ", 4) != 0) {
        m_error = "not an X file (no \"xof \" header)";
        return false;
    }
    const char* format = (const char*)data + 8;
    const char* floatSize = (const char*)data + 12;
    if (memcmp(format, "txt ", 4) == 0) {
        m_binary = false;
    } else if (memcmp(format, "bin ", 4) == 0) {
        m_binary = true;
    } else if (memcmp(format, "tzip", 4) == 0 || memcmp(format, "bzip", 4) == 0) {
        m_error = "compressed X files are not supported";
        return false;
    } else {
        m_error = "unknown X file format \"" + std::string(format, 4) + "\"";
        return false;
    }
    if (memcmp(floatSize, "0032", 4) == 0) {
        m_doubles = false;
    } else if (memcmp(floatSize, "0064", 4) == 0) {
        m_doubles = true;
    } else {
        m_error = "unknown X file float size \"" + std::string(floatSize, 4) + "\"";
        return false;
    }
    return true;
}

XToken XTokenizer::Next()
{
    if (!m_error.empty()) return Simple(XTokenKind::Error);
    return m_binary ? NextBinary() : NextText();
}

// Needs a successful Open, after which m_pos stays at or below m_size and the subtraction cannot
// wrap. With 40 bytes left it gives 11 for binary and 41 for text, where a value takes at least
// one byte.
size_t XTokenizer::RemainingBound() const
{
    // Binary values take four bytes or more (list lengths were checked against
    // the bytes when read); one more for a reader's lookahead.
    return (m_binary ? (m_size - m_pos) / 4 : m_size - m_pos) + 1;
}

size_t XTokenizer::Position() const
{
    return m_binary ? m_pos : m_line;
}

// The reason must not be empty, since Next recognises the failed state by m_error having text.
XToken XTokenizer::Fail(const char* reason)
{
    m_error = reason;
    return Simple(XTokenKind::Error);
}

XToken XTokenizer::NextText()
{
    for (;;) {
        if (m_pos >= m_size) return Simple(XTokenKind::End);
        unsigned char c = m_data[m_pos];
        if (c == '\n') {
            ++m_line;
            ++m_pos;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == ',' || c == ';') {
            // The comment scan below stops at the newline without consuming it, so the next pass
            // counts the line.
            ++m_pos;
        } else if (c == '#' || (c == '/' && m_pos + 1 < m_size && m_data[m_pos + 1] == '/')) {
            while (m_pos < m_size && m_data[m_pos] != '\n') ++m_pos;
        } else {
            break;
        }
    }

    const unsigned char c = m_data[m_pos];
    // Past the end these are 0, which is no digit, so the number tests below need no bounds checks
    // of their own.
    const unsigned char next = m_pos + 1 < m_size ? m_data[m_pos + 1] : 0;
    const unsigned char afterNext = m_pos + 2 < m_size ? m_data[m_pos + 2] : 0;
    XToken token;

    if (c == '{' || c == '}') {
        ++m_pos;
        return Simple(c == '{' ? XTokenKind::OpenBrace : XTokenKind::CloseBrace);
    }
    if (c == '<' || c == '"') {
        const unsigned char close = c == '<' ? '>' : '"';
        size_t start = ++m_pos;
        // There are no escapes: a backslash is kept as an ordinary character, and a string may run
        // over several lines, which are still counted for messages.
        while (m_pos < m_size && m_data[m_pos] != close) {
            if (m_data[m_pos] == '\n') ++m_line;
            ++m_pos;
        }
        if (m_pos >= m_size) return Fail(c == '<' ? "unterminated GUID" : "unterminated string");
        if (c == '<' && m_pos - start > kMaxGuidText) return Fail("malformed GUID");
        token.kind = c == '<' ? XTokenKind::Guid : XTokenKind::String;
        token.text.assign((const char*)m_data + start, m_pos - start);
        ++m_pos;
        return token;
    }
    // A sign starts a number just when a digit follows, directly or after a point: "-5" and "-.5"
    // do, while a lone "-" becomes Other.
    bool signedNumber = (c == '-' || c == '+') && (IsDigit(next) || (next == '.' && IsDigit(afterNext)));
    if (IsDigit(c) || signedNumber || (c == '.' && IsDigit(next))) {
        size_t start = m_pos;
        while (m_pos < m_size && IsNumberChar(m_data[m_pos])) ++m_pos;
        const char* first = (const char*)m_data + start;
        const char* last = (const char*)m_data + m_pos;
        // from_chars accepts a leading minus but no plus. It also ignores the locale, so the
        // decimal point is a point on every system. A value too large for a double, such as 1e999,
        // fails as malformed.
        if (*first == '+') ++first;
        auto result = std::from_chars(first, last, token.number);
        if (result.ec != std::errc() || result.ptr != last) return Fail("malformed number");
        token.kind = XTokenKind::Number;
        return token;
    }
    if (IsNameStart(c)) {
        size_t start = m_pos;
        while (m_pos < m_size && IsNameChar(m_data[m_pos])) ++m_pos;
        token.kind = XTokenKind::Name;
        token.text.assign((const char*)m_data + start, m_pos - start);
        return token;
    }
    // Consumes the byte so that the next call makes progress.
    ++m_pos;
    return Simple(XTokenKind::Other);
}

bool XTokenizer::ReadDword(uint32_t& value)
{
    if (m_size - m_pos < 4) return false;
    const unsigned char* p = m_data + m_pos;
    // Little-endian whatever the host: bytes 10 02 00 00 (hex) give 0x210, or 528. The casts come
    // before the shifts so that a top byte of 0x80 or more does not overflow a signed int.
    value = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
    m_pos += 4;
    return true;
}

XToken XTokenizer::NextBinary()
{
    XToken token;
    // A list begun by an earlier call comes first, because its values are raw data with no token
    // types between them. Integers are taken as unsigned, and a double holds each 32-bit value
    // exactly.
    if (m_listLeft > 0) {
        --m_listLeft;
        token.kind = XTokenKind::Number;
        if (!m_listFloats) {
            uint32_t value;
            if (!ReadDword(value)) return Fail("truncated integer list");
            token.number = value;
        } else if (m_doubles) {
            double value;
            if (m_size - m_pos < sizeof(value)) return Fail("truncated float list");
            // Copied because list values can lie at any alignment in the file.
            memcpy(&value, m_data + m_pos, sizeof(value));
            m_pos += sizeof(value);
            token.number = value;
        } else {
            float value;
            if (m_size - m_pos < sizeof(value)) return Fail("truncated float list");
            memcpy(&value, m_data + m_pos, sizeof(value));
            m_pos += sizeof(value);
            token.number = value;
        }
        return token;
    }

    for (;;) {
        if (m_pos >= m_size) return Simple(XTokenKind::End);
        if (m_size - m_pos < 2) return Fail("truncated token");
        uint16_t type = (uint16_t)(m_data[m_pos] | m_data[m_pos + 1] << 8);
        m_pos += 2;
        uint32_t count;
        switch (type) {
        case kTokenName:
        case kTokenString:
            // Compared with the bytes left instead of adding count to m_pos, which could wrap
            // where size_t has 32 bits.
            if (!ReadDword(count) || count > m_size - m_pos) return Fail("truncated name or string");
            token.kind = type == kTokenName ? XTokenKind::Name : XTokenKind::String;
            token.text.assign((const char*)m_data + m_pos, count);
            m_pos += count;
            if (type == kTokenString) {
                // The terminator (comma or semicolon) is written as a WORD or a DWORD.
                if (m_size - m_pos >= 2) {
                    uint16_t end = (uint16_t)(m_data[m_pos] | m_data[m_pos + 1] << 8);
                    if (end == kTokenComma || end == kTokenSemicolon) {
                        m_pos += 2;
                        // A comma written as a DWORD is 13 00 00 00 in hex: the first two bytes
                        // match above and the two zeros are dropped here. Type 0 is not a valid
                        // token, so the zeros cannot be the start of the next record.
                        if (m_size - m_pos >= 2 && m_data[m_pos] == 0 && m_data[m_pos + 1] == 0) m_pos += 2;
                    }
                }
            }
            return token;
        case kTokenInteger:
            if (!ReadDword(count)) return Fail("truncated integer");
            token.kind = XTokenKind::Number;
            token.number = count;
            return token;
        case kTokenGuid:
            if (m_size - m_pos < 16) return Fail("truncated GUID");
            m_pos += 16;
            // The text stays empty here, unlike in the text encoding; the parser just steps over
            // GUIDs.
            return Simple(XTokenKind::Guid);
        case kTokenIntegerList:
        case kTokenFloatList:
            m_listFloats = type == kTokenFloatList;
            // Dividing the bytes left avoids the wrap that count * 8 could have in 32 bits.
            if (!ReadDword(count) || count > (m_size - m_pos) / (m_listFloats && m_doubles ? 8 : 4))
                return Fail("truncated list");
            m_listLeft = count;
            // Recurses a single level, since m_listLeft is now above 0 and the call returns a list
            // value. An empty list yields no token and the loop goes on.
            if (count > 0) return NextBinary();
            break;
        case kTokenOpenBrace:
            return Simple(XTokenKind::OpenBrace);
        case kTokenCloseBrace:
            return Simple(XTokenKind::CloseBrace);
        case kTokenComma:
        case kTokenSemicolon:
            break;
        case kTokenTemplate:
            token.kind = XTokenKind::Name;
            token.text = "template";
            return token;
        default:
            // These tokens have no data after the type, so the two bytes already read are all
            // there is to consume.
            if ((type >= 12 && type <= 18) || (type >= 40 && type <= 52)) return Simple(XTokenKind::Other);
            return Fail("unknown binary token");
        }
    }
}
