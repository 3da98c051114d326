// The token stream of an X file's body, the same for the text and the binary
// encodings. Commas and semicolons are dropped: every reader takes its values
// in order, which also accepts the loose separators many exporters write.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

enum class XTokenKind {
    End,         // end of the file
    Error,       // malformed input; the tokenizer's Error() says why
    Name,        // identifier or keyword ("template" included)
    String,      // quoted string, quotes removed
    Number,      // integer or float
    Guid,        // <...>, brackets removed
    OpenBrace,
    CloseBrace,
    Other        // any other punctuation (template declarations)
};

struct XToken {
    XTokenKind  kind = XTokenKind::End;
    std::string text;      // Name, String, Guid
    double      number = 0.0;
};

class XTokenizer {
public:
    // Checks the 16-byte header ("xof ", version, "txt " or "bin ", float
    // size); false with Error() set for other encodings or a bad header.
    bool Open(const unsigned char* data, size_t size);

    XToken Next();

    // At least as many bytes remain as values can still follow: a count read
    // from the file that exceeds this is a lie, and nothing is reserved for it.
    size_t RemainingBound() const;

    // A position for messages: the line in text files, the byte offset in binary ones.
    size_t Position() const;
    bool   IsBinary() const { return m_binary; }
    const std::string& Error() const { return m_error; }

private:
    XToken NextText();
    XToken NextBinary();
    XToken Fail(const char* reason);
    bool   ReadDword(uint32_t& value);

    const unsigned char* m_data = nullptr;
    size_t      m_size = 0;
    size_t      m_pos = 0;
    size_t      m_line = 1;
    bool        m_binary = false;
    bool        m_doubles = false;     // binary float lists hold 64-bit values
    uint32_t    m_listLeft = 0;        // values still to come from a binary list
    bool        m_listFloats = false;
    std::string m_error;
};
