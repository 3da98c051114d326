/*
 * Checks the dictionary that turns the game's English strings into GBK translations. Each test
 * writes a record file, loads it with Initialize_txt and then asks one of the searches: for the
 * exact key, for two keys in a row, for a key with a percent sign, or for a byte range of one
 * translation. Records have to be in byte order of their keys, as the searches depend on it. The
 * plain search also remembers the piece it served last, so in the tests of long strings the order
 * of the calls is part of what is tested.
 */
#include "kd_string_dict.h"

#include "named_case.h"
#include "overlay_files.h"

#include <cstring>
#include <unistd.h>

namespace {

// Keeps one dictionary for the plain search. Tests of the other searches make their own and load
// it through the same helper.
class StringDictTest : public TempFolderTest {
protected:
    // Loads the records (sorted by the caller) from a file in the folder.
    int Load(KDCStringDict& dict, const std::vector<ResRecord>& records)
    {
        // The same file name serves every load, so a later load in a test overwrites the records
        // of an earlier one. The number returned is the count of records kept.
        WriteFile("dict.res", ResFile(records));
        return dict.Initialize_txt((Folder() + "/dict.res").c_str());
    }

    // The plain search's text, or "<none>".
    std::string Plain(const char* input)
    {
        char output[2048];
        const uint8_t* flags = nullptr;
        // The buffer is read only after a hit, as it is not initialised and a miss need not write
        // to it.
        return m_plain.Search_subsection_immediately(input, output, sizeof(output), &flags) ? output : "<none>";
    }

    // Carries state from one Plain call to the next: a full 50-byte piece makes the next call a
    // possible continuation.
    KDCStringDict m_plain;
};

// The long key is 60 bytes, drawn by the game as 50 + 10 glyphs; its
// translation lines up byte for byte.
const std::string k_longKey = "Enemy aircraft inbound from the north east! Man the AA guns.";
// 30 characters of two GBK bytes each make 60 bytes, the length of the key.
const std::string k_long    = "敌机从东北方向来袭！全体人员就位防空炮，准备迎击来犯敌机群！";
// The cut takes no heed of words: the first piece ends in "th" of the last "the", and the second
// is "e AA guns.".
const std::string k_piece1  = k_longKey.substr(0, 50);
const std::string k_piece2  = k_longKey.substr(50);

// Listed in byte order of the keys, as the loading expects. Keep new records in order, or the
// dictionary reports them and misses some keys.
std::vector<ResRecord> PlainRecords()
{
    return {{"Campaign", Gbk("战役"), " DT_CENTER "},
            {k_longKey, Gbk(k_long), ""},
            {"Fire at will", Gbk("自由开火"), " DT_LEFT  DT_AUTONEWLINE "},
            {"New Game", Gbk("新游戏"), " DT_RIGHT  DT_VCENTER "},
            {"Quit", Gbk("退出"), ""}};
}

TEST_F(StringDictTest, PlainFindsExactKeysWithTheirFlags)
{
    // Flags are one byte per DT_ name, in a fixed order and not in that of the record. DT_CENTER
    // is the third, so "Campaign" gives {0, 0, 1, 0, 0}; "New Game" sets the second and the
    // fourth. Blanks around the input are ignored.
    ASSERT_EQ(Load(m_plain, PlainRecords()), 5);
    struct Case { const char* input; std::string text; std::vector<uint8_t> flags; };
    const Case cases[] = {
        {"Campaign", Gbk("战役"), {0, 0, 1, 0, 0}},
        {"  New Game  ", Gbk("新游戏"), {0, 1, 0, 1, 0}},
        {"Fire at will", Gbk("自由开火"), {1, 0, 0, 0, 1}},
        {"Quit", Gbk("退出"), {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        char output[64];
        const uint8_t* flags = nullptr;
        ASSERT_EQ(m_plain.Search_subsection_immediately(c.input, output, sizeof(output), &flags), 1) << c.input;
        EXPECT_EQ(std::string(output), c.text) << c.input;
        EXPECT_EQ(std::vector<uint8_t>(flags, flags + KD_DT_COUNT), c.flags) << c.input;
    }
    // Near misses on every side: one character too many or too few, blanks alone, nothing at all,
    // and strings that sort before the first key ("A") or after the last ("Zzz").
    for (const char* missing : {"Quit!", "Old Game", "   ", "", "Campaig", "Zzz", "A"})
        EXPECT_EQ(Plain(missing), "<none>") << missing;
}

TEST_F(StringDictTest, SearchesLeaveTheInputAsItWas)
{
    ASSERT_EQ(Load(m_plain, PlainRecords()), 5);
    // An array and not a literal, so that a search which trimmed its input in place would show in
    // the comparison.
    char collected[] = "  Quit   ";
    EXPECT_EQ(Plain(collected), Gbk("退出"));
    EXPECT_STREQ(collected, "  Quit   ");
}

TEST_F(StringDictTest, OutputIsCutToTheBuffer)
{
    ASSERT_EQ(Load(m_plain, PlainRecords()), 5);
    // Room for four bytes and the final zero: two of the three characters. The call still counts
    // as found, and a null flags pointer is accepted.
    char output[5];
    EXPECT_EQ(m_plain.Search_subsection_immediately("New Game", output, sizeof(output), nullptr), 1);
    EXPECT_EQ(std::string(output), Gbk("新游戏").substr(0, 4));
}

TEST_F(StringDictTest, PiecesOfALongStringMapToTheirPartsOfTheTranslation)
{
    ASSERT_EQ(Load(m_plain, PlainRecords()), 5);
    const std::string translation = Gbk(k_long);
    // Bytes 0 to 49 are 25 whole characters and bytes 50 to 59 the last five, so neither cut
    // splits a character.
    const std::string first = translation.substr(0, 50), rest = translation.substr(50, 10);

    EXPECT_EQ(Plain(k_piece1.c_str()), first);
    EXPECT_EQ(Plain(k_piece2.c_str()), rest);
    // The continuation served only the draw right after the full piece.
    EXPECT_EQ(Plain(k_piece2.c_str()), "<none>");
    // The next frame: the first piece again, now from the recent list.
    EXPECT_EQ(Plain(k_piece1.c_str()), first);
    // Another string drawn after the full piece ends the sequence, so the second piece that
    // follows is unknown again.
    EXPECT_EQ(Plain("Quit"), Gbk("退出"));
    EXPECT_EQ(Plain(k_piece2.c_str()), "<none>");
    // A short string is never taken for a piece of a longer key.
    EXPECT_EQ(Plain("Enemy aircraft"), "<none>");
    // Also the start of a key, "Fire at will", but far from the 50 bytes of a full piece.
    EXPECT_EQ(Plain("Fire"), "<none>");
}

TEST_F(StringDictTest, AStringOfThreePiecesContinuesThroughTheMiddleOne)
{
    // 103 bytes of key against 51 characters, 102 bytes, of translation. The middle piece is a
    // continuation and a full piece at once, so it must leave the way open for "ccc". That last
    // piece asks for 3 bytes from 100 on and gets the 2 that are left.
    const std::string key = std::string(50, 'a') + std::string(50, 'b') + "ccc";
    std::string gbk;
    for (int i = 0; i < 51; ++i) gbk += Gbk("甲");
    ASSERT_EQ(Load(m_plain, {{key, gbk, ""}}), 1);
    EXPECT_EQ(Plain(key.substr(0, 50).c_str()), gbk.substr(0, 50));
    EXPECT_EQ(Plain(key.substr(50, 50).c_str()), gbk.substr(50, 50));
    EXPECT_EQ(Plain("ccc"), gbk.substr(100, 2));
}

TEST_F(StringDictTest, ExtractSubrangeRoundsToWholeCharacters)
{
    // "Fire at will" (12 bytes) has an 8-byte translation; the mixed entry's
    // translation holds a control byte and a full-width blank.
    ASSERT_EQ(Load(m_plain, {{"Fire at will", Gbk("自由开火"), ""}, {"Mixed text", "OK\x01" + Gbk("炮") + "\xa3\xa0Z", ""}}), 2);
    // A start or an end inside a character moves up to the next boundary. In entry 0, position 1
    // with length 2 covers bytes 1 to 3 and becomes 2 to 4, the second character. In entry 1 the
    // control byte is at 2, the two-byte character at 3 and the full-width blank at 5: the control
    // byte is left out, the blank is kept. A negative position, a start at or past the end, and an
    // entry that does not exist give an empty text.
    struct Case { int entry, position, length; std::string text; };
    const Case cases[] = {
        {0, 0, 4, Gbk("自由")},  {0, 1, 2, Gbk("由")},  {0, 0, 3, Gbk("自由")},   {0, 6, 6, Gbk("火")},
        {0, 8, 4, ""},           {0, 12, 1, ""},        {0, 0, 0, ""},            {0, -1, 2, ""},
        {1, 0, 3, "OK"},         {1, 2, 3, Gbk("炮")},  {1, 5, 3, "\xa3\xa0Z"},   {2, 0, 2, ""},
    };
    for (const Case& c : cases) {
        char output[32];
        const int written = m_plain.ExtractSubrange(c.entry, c.position, c.length, output, sizeof(output));
        EXPECT_EQ(std::string(output), c.text) << c.entry << " " << c.position << " " << c.length;
        // The count returned leaves out the final zero.
        EXPECT_EQ(written, (int)c.text.size());
    }
}

TEST_F(StringDictTest, SplitFindsTwoKeysOneAfterTheOther)
{
    // Both halves must be keys, with or without blanks between them, and the translations are
    // joined without a blank. A single key is no match here, even though the plain search would
    // find it.
    KDCStringDict split;
    ASSERT_EQ(Load(split, {{"Area", Gbk("区域"), " DT_CENTER "}, {"Complete", Gbk("完成"), ""},
                           {"Wave", Gbk("波次"), ""}}), 3);
    struct Case { const char* input; std::string text; };
    const Case cases[] = {
        {"Wave Complete", Gbk("波次完成")}, {"AreaComplete", Gbk("区域完成")}, {" Area Wave ", Gbk("区域波次")},
        {"Wave", "<none>"}, {"Wave Lost", "<none>"}, {"W", "<none>"}, {"", "<none>"},
    };
    for (const Case& c : cases) {
        char output[64];
        const uint8_t* flags = nullptr;
        const int found = split.Search_bfh_ss(c.input, output, sizeof(output), &flags);
        EXPECT_EQ(found ? std::string(output) : "<none>", c.text) << c.input;
        // In "AreaComplete" the first key carries DT_CENTER and the second no flag, so the first
        // key's flag has to reach the result. " Area Wave " begins with a blank and is not checked
        // here.
        if (found && c.input[0] == 'A') {
            EXPECT_EQ(flags[KD_DT_CENTER], 1);
        }
    }
    // 4 + 2044 + 8 = 2056 bytes. The two keys are there with nothing but blanks between them, so
    // it is the length that has it refused.
    const std::string huge = "Wave" + std::string(2044, ' ') + "Complete";
    char output[64];
    EXPECT_EQ(split.Search_bfh_ss(huge.c_str(), output, sizeof(output), nullptr), 0);
}

TEST_F(StringDictTest, PercentCarriesTheRestOfTheInputOver)
{
    // The key matches up to its percent sign, and what the input has after that point goes where
    // the translation has its own. "Wave 3" leaves "3", and the result is the translation up to
    // its sign followed by "3"; the character after the sign is not carried over. "Wave " leaves
    // nothing to insert and is no match, and "Yards" has no sign, so it is not found by this
    // search at all.
    KDCStringDict percent;
    ASSERT_EQ(Load(percent, {{"Lives %", Gbk("生命 %"), ""}, {"Score: %", Gbk("得分：%"), " DT_RIGHT "},
                             {"Wave %", Gbk("第%波"), ""}, {"Yards", Gbk("码"), ""}}), 4);
    struct Case { const char* input; std::string text; };
    const Case cases[] = {
        {"Wave 3", Gbk("第") + "3"},          {"Score: 1200", Gbk("得分：") + "1200"},
        {"  Lives 2 ", Gbk("生命 ") + "2"},   {"Wave", "<none>"},
        {"Wave ", "<none>"},                  {"Yards", "<none>"},
        {"Yards 3", "<none>"},                {"Armour 3", "<none>"},
        {"Zulu 3", "<none>"},                 {"", "<none>"},
    };
    for (const Case& c : cases) {
        char output[64];
        const int found = percent.Search_percent(c.input, output, sizeof(output), nullptr);
        EXPECT_EQ(found ? std::string(output) : "<none>", c.text) << c.input;
    }
}

TEST_F(StringDictTest, PercentNeedsAPercentInTheTranslation)
{
    // The key matches, but the translation has no place for the "3", so the search reports a miss.
    KDCStringDict percent;
    ASSERT_EQ(Load(percent, {{"Wave %", Gbk("波次"), ""}}), 1);
    char output[64];
    EXPECT_EQ(percent.Search_percent("Wave 3", output, sizeof(output), nullptr), 0);
}

TEST_F(StringDictTest, EmptyDictionariesFindNothing)
{
    // One dictionary was never loaded, the other read a file without a record. Every search must
    // return 0 for both, with no entry to look at.
    KDCStringDict never, headerOnly;
    WriteFile("dict.res", "dictionary\r\nno records here\r\n");
    EXPECT_EQ(headerOnly.Initialize_txt((Folder() + "/dict.res").c_str()), 0);
    EXPECT_NE(OverlayLog().find("no record"), std::string::npos);
    for (KDCStringDict* dict : {&never, &headerOnly}) {
        char output[64];
        const char* translation = nullptr;
        int length = 0;
        EXPECT_EQ(dict->Search_half_and_half("Quit", &translation, &length, nullptr), 0);
        EXPECT_EQ(dict->Search_subsection_immediately(k_piece1.c_str(), output, sizeof(output), nullptr), 0);
        EXPECT_EQ(dict->Search_bfh_ss("Wave Complete", output, sizeof(output), nullptr), 0);
        EXPECT_EQ(dict->Search_percent("Wave 3", output, sizeof(output), nullptr), 0);
        EXPECT_EQ(dict->ExtractSubrange(0, 0, 1, output, sizeof(output)), 0);
    }
}

TEST_F(StringDictTest, RecordsKeepTrimmedKeysAndDropEmptyOnes)
{
    // Trimming applies to the key alone: the blank after the translation stays. A key of blanks is
    // empty once trimmed, and its record is not counted.
    ASSERT_EQ(Load(m_plain, {{"   ", "x", ""}, {"  Quit  ", Gbk("退出") + " ", ""}}), 1);
    EXPECT_STREQ(m_plain.GetEntry(0)->key, "Quit");
    EXPECT_EQ(std::string(m_plain.GetEntry(0)->translation), Gbk("退出") + " ");
}

TEST_F(StringDictTest, UnsortedRecordsAreReportedAndOnlySomeFound)
{
    // Loading keeps all three records and reports the order. How many are found depends on the
    // path the search takes, so the test asks just for fewer than three.
    ASSERT_EQ(Load(m_plain, {{"Quit", "q", ""}, {"Campaign", "c", ""}, {"New Game", "n", ""}}), 3);
    EXPECT_NE(OverlayLog().find("out of order"), std::string::npos);
    int found = 0;
    for (const char* key : {"Quit", "Campaign", "New Game"}) found += Plain(key) != "<none>";
    EXPECT_LT(found, 3);
}

// A broken record file, and the GBK text that its report must contain: one for a key not found,
// another for a translation not found.
struct BadResCase : NamedCase {
    const char* text;
    const char* boxStart;   // GBK
};

// The parameter interface is added to the folder fixture because TestWithParam would bring in a
// second ::testing::Test base.
class BadResTest : public TempFolderTest, public ::testing::WithParamInterface<BadResCase> {};

// A record with a missing part empties the dictionary and is reported with
// the text from where the reading stopped, never past the file's end.
TEST_P(BadResTest, RecordWithAMissingPartEmptiesTheDictionary)
{
    WriteFile("dict.res", GetParam().text);
    KDCStringDict dict;
    EXPECT_EQ(dict.Initialize_txt((Folder() + "/dict.res").c_str()), 0);
    EXPECT_EQ(dict.GetCount(), 0);
    const std::string log = OverlayLog();
    EXPECT_NE(log.find(GetParam().boxStart), std::string::npos) << log;
    char output[16];
    EXPECT_EQ(dict.Search_subsection_immediately("Quit", output, sizeof(output), nullptr), 0);
}

// Two cases end the file where the missing part should begin. In the other two the next record has
// that part, and it must not be borrowed: "Quit" may not end up with the "z" that belongs to
// "Zulu".
INSTANTIATE_TEST_SUITE_P(
    Files, BadResTest,
    ::testing::Values(
        // 查找英文起始指针
        BadResCase{{"NoKeyAtTheEnd"}, "x\r\nkvdzt_res_No.00000001", "\xb2\xe9\xd5\xd2\xd3\xa2\xce\xc4"},
        BadResCase{{"NoKeyBeforeTheNextRecord"},
                   "x\r\nkvdzt_res_No.00000001\r\nkvdzt_CHI:a\r\n\r\nkvdzt_res_No.00000002\r\nkvdzt_ENG:Quit\r\n",
                   "\xb2\xe9\xd5\xd2\xd3\xa2\xce\xc4"},
        // 查找中文起始指针
        BadResCase{{"NoTranslation"}, "x\r\nkvdzt_res_No.00000001\r\nkvdzt_ENG:Quit",
                   "\xb2\xe9\xd5\xd2\xd6\xd0\xce\xc4"},
        BadResCase{{"TranslationOfTheNextRecordOnly"},
                   "x\r\nkvdzt_res_No.00000001\r\nkvdzt_ENG:Quit\r\n\r\nkvdzt_res_No.00000002\r\nkvdzt_ENG:Zulu"
                   "\r\nkvdzt_CHI:z\r\n",
                   "\xb2\xe9\xd5\xd2\xd6\xd0\xce\xc4"}),
    CaseName());

TEST_F(StringDictTest, MissingEmptyAndOversizedFilesAreReported)
{
    WriteFile("empty.res", "");
    WriteFile("huge.res", "");
    // Sets the length to 100000001 bytes without writing them. truncate does not create a file, so
    // huge.res is written first; its relative name relies on the test's folder being the current
    // one.
    ASSERT_EQ(truncate("huge.res", (off_t)KDCStringDict::MAX_FILE_SIZE + 1), 0);
    for (const char* name : {"missing.res", "empty.res", "huge.res"}) {
        KDCStringDict dict;
        EXPECT_EQ(dict.Initialize_txt((Folder() + "/" + name).c_str()), 0) << name;
        EXPECT_NE(OverlayLog().find(name), std::string::npos) << name;
    }
    EXPECT_NE(OverlayLog().find("larger than 100000000"), std::string::npos);
}

TEST(StringDictCompare, OrdersUnsignedBytesAndTestsPrefixes)
{
    // Mode 0 compares whole strings; mode 1 gives 0 as soon as a is used up, so a prefix of b
    // counts as equal, but not the other way round. Bytes compare unsigned: 0xA1 is 161 and comes
    // after "z" (122), where a signed char would put it first. GBK text depends on this.
    struct Case { const char* a; const char* b; int mode; int order; };
    const Case cases[] = {
        {"abc", "abc", 0, 0},  {"abc", "abd", 0, -1}, {"abd", "abc", 0, 1},  {"ab", "abc", 0, -1},
        {"abc", "ab", 0, 1},   {"\xa1", "z", 0, 1},   {"ab", "abc", 1, 0},   {"", "abc", 1, 0},
        {"abc", "ab", 1, 1},   {"abc", "abd", 1, -1}, {"abc", "abc", 1, 0},  {"\xa1", "a", 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KDCStringDict::Compare(c.a, c.b, c.mode), c.order) << c.a << " " << c.b << " " << c.mode;
}

} // namespace
