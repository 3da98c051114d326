// The text-scanning helpers: substring search, white space, words, bounded
// copies, number words and quoted strings.
#include "txt_scan.h"

#include <gtest/gtest.h>

#include <limits.h>
#include <math.h>
#include <string.h>

#include <string>

namespace {

// The offset of a returned position in text, -1 for null.
long OffsetIn(const char* text, const char* position)
{
    return position ? position - text : -1;
}

} // namespace

TEST(TextScanTest, FindStringReturnsThePositionAfterTheFirstMatch)
{
    struct Case {
        const char* pattern;
        const char* text;
        long        after;   // -1: not found
    };
    const Case cases[] = {
        {"ab", "aab", 3},       // a match starting inside a failed partial match
        {"ab", "xab", 3},
        {"ab", "ab", 2},
        {"aab", "aaab", 4},
        {"abc", "ababc", 5},
        {"ab", "abab", 2},      // the first of two
        {"ab", "a", -1},
        {"ab", "ba", -1},
        {"b", "", -1},
        {"", "abc", 0},
        {"#area", "x\n#area 3\n", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OffsetIn(c.text, FindString(c.pattern, c.text)), c.after) << c.pattern << " in " << c.text;
}

TEST(TextScanTest, WhiteSpaceAndWordsStopAtTheSameSeparators)
{
    struct Case {
        const char* text;
        long        skipped;   // SkipWhiteSpace's offset
        int         length;    // WordLength of the text after that
    };
    const Case cases[] = {
        {"word rest", 0, 4},
        {" \t\r\n word", 5, 4},
        {"\tword\tx", 1, 4},     // TAB is white space for both
        {"ab\r\n", 0, 2},
        {"ab\ncd", 0, 2},
        {"abc", 0, 3},
        {"   ", 3, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        const char* word = SkipWhiteSpace(c.text);
        EXPECT_EQ(OffsetIn(c.text, word), c.skipped) << c.text;
        EXPECT_EQ(WordLength(word), c.length) << c.text;
    }
}

TEST(TextScanTest, CopyCharsIsBoundedByTheDestinationAndTheText)
{
    struct Case {
        const char* text;
        int         n;
        int         destSize;
        const char* copied;
        long        after;
    };
    const Case cases[] = {
        {"hello world", 5, 16, "hello", 5},
        {"hello world", 5, 4, "hel", 5},       // the rest is skipped, not copied
        {"hello world", 5, 1, "", 5},
        {"abc", 10, 16, "abc", 3},             // never past the text's NUL
        {"abc", 0, 16, "", 0},
        {"abc", -2, 16, "", 0},
    };
    for (const Case& c : cases) {
        char buffer[20];
        memset(buffer, '#', sizeof(buffer));
        const char* after = CopyChars(buffer, c.destSize, c.text, c.n);
        EXPECT_STREQ(buffer, c.copied) << c.text << " " << c.n;
        EXPECT_EQ(OffsetIn(c.text, after), c.after) << c.text << " " << c.n;
        for (int i = c.destSize; i < (int)sizeof(buffer); ++i) EXPECT_EQ(buffer[i], '#') << "byte " << i;
    }
}

TEST(TextScanTest, IntegerReadersTakeTheWordUpToSpaceLineEndOrNul)
{
    struct Case {
        const char* text;
        int         value;
        long        end;   // the ending character's offset, not consumed
    };
    const Case cases[] = {
        {"12\r\n", 12, 3},                     // the CR is in the word; the conversion stops there
        {"42 rest", 42, 2},
        {"-7", -7, 2},
        {"3\tx y", 3, 3},                      // a TAB belongs to the word
        {"abc\n", 0, 3},
        {"", 0, 0},
        {" 5", 0, 0},                          // an empty word
        {"000000000000012345 x", 12, 18},      // the first 15 characters count, the rest is skipped
        {"99999999999", INT_MAX, 11},
        {"-99999999999", INT_MIN, 12},
    };
    for (auto reader : {ReadInt, ReadLong}) {
        for (const Case& c : cases) {
            int value = -1;
            EXPECT_EQ(OffsetIn(c.text, reader(&value, c.text)), c.end) << c.text;
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(TextScanTest, ReadFloatConvertsInTheCLocale)
{
    struct Case {
        const char* text;
        float       value;
        long        end;
    };
    const Case cases[] = {
        {"1.5\r\n", 1.5f, 4},
        {"-2e3 next", -2000.0f, 4},
        {"0.25", 0.25f, 4},
        {"x", 0.0f, 1},
        {"1.0000000000000000000000009 x", 1.0f, 27},
        {"1e999", HUGE_VALF, 5},
    };
    for (const Case& c : cases) {
        float value = -1.0f;
        EXPECT_EQ(OffsetIn(c.text, ReadFloat(&value, c.text)), c.end) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(TextScanTest, ReadQuotedStringCopiesToTheClosingQuoteOrTheLineEnd)
{
    struct Case {
        const char* text;
        int         destSize;
        const char* copied;
        long        after;
    };
    const Case cases[] = {
        {"\"abc\" tail", 32, "abc", 5},
        {"  \"a b\"x", 32, "  a b", 7},           // leading blanks and inner blanks are copied
        {"ab\"cd\"ef", 32, "abcd", 6},
        {"\"open\r\nnext", 32, "open", 5},        // one quote: to the end of the line, CR stays
        {"\"open\nnext", 32, "open", 5},
        {"none", 32, "none", 4},
        {"\"\"", 32, "", 2},
        {"\"abcdef\" x", 4, "abc", 8},            // cut to fit, still consumed to the closing quote
    };
    for (const Case& c : cases) {
        char buffer[40];
        memset(buffer, '#', sizeof(buffer));
        const char* after = ReadQuotedString(buffer, c.destSize, c.text);
        EXPECT_STREQ(buffer, c.copied) << c.text;
        EXPECT_EQ(OffsetIn(c.text, after), c.after) << c.text;
        for (int i = c.destSize; i < (int)sizeof(buffer); ++i) EXPECT_EQ(buffer[i], '#') << "byte " << i;
    }
}

TEST(TextScanTest, CallsChainOverALine)
{
    const char* line = "#enemy \"gun boat\" 12 0.5\r\n#next";
    const char* p = FindString("#enemy", line);
    ASSERT_NE(p, nullptr);
    char name[32];
    p = ReadQuotedString(name, sizeof(name), SkipWhiteSpace(p));
    int count = 0;
    p = ReadInt(&count, SkipWhiteSpace(p));
    float rate = 0.0f;
    p = ReadFloat(&rate, SkipWhiteSpace(p));
    EXPECT_STREQ(name, "gun boat");
    EXPECT_EQ(count, 12);
    EXPECT_EQ(rate, 0.5f);
    EXPECT_EQ(std::string(p), "\n#next");
}
