// Key names, codes and shifted characters of the key map.
#include <gtest/gtest.h>

#include "in_mapdx.h"

#include <string>

namespace {

struct NameCase {
    int         code;
    const char* name;   // null: none
};

} // namespace

TEST(KeyNames, CodesHaveTheirNamesOrTheirCharacter)
{
    cDXInputMap map;
    // Letters are named in upper case, and many characters name themselves, even the unprintable
    // 127. Some have a word instead, such as SEMICOLON for 59. Codes in a gap or out of range,
    // such as -1 and 300, give null.
    const NameCase cases[] = {
        {97, "A"},        {'1', "1"},       {'[', "["},        {127, "\x7f"},
        {8, "BACKSPACE"}, {32, "SPACE"},    {59, "SEMICOLON"}, {96, "TILDE"},
        {138, "F1"},      {149, "F12"},     {163, "NUM1"},     {176, "PAUSE"},
        {258, "MOUSE3"},  {0, nullptr},     {300, nullptr},    {-1, nullptr},
        {10, nullptr},    {200, nullptr},   {255, nullptr},
    };
    for (const NameCase& c : cases) {
        const char* name = map.GetKeyName(c.code);
        if (c.name) EXPECT_STREQ(name, c.name) << c.code;
        else EXPECT_EQ(name, nullptr) << c.code;
    }
}

TEST(KeyNames, NamesGiveTheFirstCodeInAnyCase)
{
    cDXInputMap map;
    // Names are matched without regard to case, although GetKeyName gives them in capitals.
    EXPECT_EQ(map.GetKeyCode("num1"), 163);
    EXPECT_EQ(map.GetKeyCode("Mouse2"), 257);
    EXPECT_EQ(map.GetKeyCode("pause"), 176);
    EXPECT_EQ(map.GetKeyCode("a"), 'A');    // 65 names itself before 97 does
    EXPECT_EQ(map.GetKeyCode("]"), ']');
    // Every code without a name is passed over on the way to none.
    EXPECT_EQ(map.GetKeyCode("NO SUCH KEY"), 0);
    // 0 can stand for "no such key" because code 0 has no name itself.
    EXPECT_EQ(map.GetKeyCode(""), 0);
    EXPECT_EQ(map.GetKeyCode(nullptr), 0);
}

TEST(KeyNames, ShiftGivesTheUsLayoutsCharacters)
{
    cDXInputMap map;
    // The two strings are paired by position and must stay equally long: '2' at index 4 belongs to
    // '@' at index 4.
    const std::string plain   = "az0123456789-=[]\\;',./`";
    const std::string shifted = "AZ)!@#$%^&*(_+{}|:\"<>?~";
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(map.GetShiftedChar(plain[i]), shifted[i]) << plain[i];
    // A code with no shifted form comes back unchanged, even one such as 300 that lies beyond the
    // characters.
    EXPECT_EQ(map.GetShiftedChar('A'), 'A');
    EXPECT_EQ(map.GetShiftedChar(13), 13);
    EXPECT_EQ(map.GetShiftedChar(300), 300);
}
