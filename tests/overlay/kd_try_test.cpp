/*
 * Checks the logger and its file and text helpers. A KD_Try object gets a folder with SetLogPath
 * and appends numbered GBK lines to the log there with Report. The static helpers are tested on
 * their own: hexadecimal text to numbers, reading part of a file, and writing with a choice of
 * open mode and position. Several tests use bare file names and rely on the temporary folder being
 * the current one.
 */
#include "kd_try.h"

#include "named_case.h"
#include "overlay_files.h"

#include <cmath>
#include <cstring>
#include <sys/stat.h>

namespace {

class KDTryTest : public TempFolderTest {};

TEST_F(KDTryTest, LogPathHasOneSeparatorWithOrWithoutTrailingSlash)
{
    KD_Try with, without, none;
    with.SetLogPath("/data/game/");
    without.SetLogPath("/data/game");
    // A null folder leaves the bare file name, which is relative to the current folder.
    none.SetLogPath(nullptr);
    EXPECT_STREQ(with.GetLogPath(), "/data/game/KD_Try_Error.log");
    EXPECT_STREQ(without.GetLogPath(), "/data/game/KD_Try_Error.log");
    EXPECT_STREQ(none.GetLogPath(), "KD_Try_Error.log");

    KD_Try tooLong;
    // A path that does not fit returns 1 and leaves an empty path, not a cut one.
    EXPECT_EQ(tooLong.SetLogPath(std::string(300, 'a').c_str()), 1);
    EXPECT_STREQ(tooLong.GetLogPath(), "");
}

TEST_F(KDTryTest, ReportsAreNumberedPerLoggerAndAppended)
{
    // Two loggers share one file, but each counts its own reports. The third has no path: its
    // report is neither written nor counted.
    KD_Try first, second, silent;
    first.SetLogPath(Folder().c_str());
    second.SetLogPath(Folder().c_str());
    first.Report("One", "KDCStringDict", 12);
    first.Report("Two", "KDCStringDict", 13);
    second.Report("Other", "KDDX8Hook", 5);
    first.Report("", "common\\KD_Picture_tga", 0);
    silent.Report("Nowhere", "KDKernel_dx8", 1);

    // GBK: " ,在文件： ", " 的第", "行", "发生错误".
    const std::string where = " ,\xd4\xda\xce\xc4\xbc\xfe\xa3\xba ";
    // The literals are split before the line numbers because a hexadecimal escape takes every
    // digit that follows: "\xda12" would be one escape.
    const std::string expected =
        "(00000001) KD_Try Error: One" + where + "KDCStringDict \xb5\xc4\xb5\xda" "12\xd0\xd0\r\n" +
        "(00000002) KD_Try Error: Two" + where + "KDCStringDict \xb5\xc4\xb5\xda" "13\xd0\xd0\r\n" +
        "(00000001) KD_Try Error: Other" + where + "KDDX8Hook \xb5\xc4\xb5\xda" "5\xd0\xd0\r\n" +
        "(00000003) KD_Try Error: \xb7\xa2\xc9\xfa\xb4\xed\xce\xf3" + where + "common\\KD_Picture_tga\r\n";
    EXPECT_EQ(OverlayLog(), expected);
    EXPECT_EQ(first.GetReportCount(), 3);
    EXPECT_EQ(silent.GetReportCount(), 0);
}

struct HexCase : NamedCase {
    const char* text;
    uint32_t    value;
};

class HexToIntTest : public ::testing::TestWithParam<HexCase> {};

// Reading stops at the first character that is no digit or after eight digits: "1F 2" gives 1 * 16
// + 15 = 31, and the 9 of "123456789" is ignored.
TEST_P(HexToIntTest, ReadsUpToEightDigits)
{
    EXPECT_EQ(KD_Try::HexToInt(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, HexToIntTest,
                         ::testing::Values(HexCase{{"Ten"}, "0000000A", 10u}, HexCase{{"EndsAtBlank"}, "1F 2", 31u},
                                           HexCase{{"MixedCase"}, "aBcDeF01", 0xABCDEF01u},
                                           HexCase{{"NineDigits"}, "123456789", 0x12345678u},
                                           HexCase{{"NoDigit"}, "xyz", 0u}, HexCase{{"Empty"}, "", 0u}),
                         CaseName());

TEST(HexToFloat, TakesTheBitPattern)
{
    // The digits are the bits of an IEEE float, not a number to convert. BF000000 has the sign bit
    // set and exponent 126, one below the bias of 127, so it is -0.5.
    EXPECT_EQ(KD_Try::HexToFloat("3F800000"), 1.0f);
    EXPECT_EQ(KD_Try::HexToFloat("BF000000"), -0.5f);
    EXPECT_TRUE(std::isnan(KD_Try::HexToFloat("7FC00000")));
}

TEST_F(KDTryTest, ReadWholeFileGivesSizeThenBoundedBytes)
{
    WriteFile("data.bin", "0123456789");
    // Without a buffer the call returns the size, so a caller can allocate first and then read. A
    // length of 0 means up to the end of the file.
    EXPECT_EQ(KD_Try::ReadWholeFile("data.bin", nullptr, 0, 0, 0), 10u);
    EXPECT_EQ(KD_Try::ReadWholeFile("missing.bin", nullptr, 0, 0, 0), 0u);

    char whole[11];
    // The fill shows that the read itself puts a zero after the ten bytes; otherwise the string
    // comparison would run into an "x".
    memset(whole, 'x', sizeof(whole));
    EXPECT_EQ(KD_Try::ReadWholeFile("data.bin", whole, sizeof(whole), 0, 0), 10u);
    EXPECT_STREQ(whole, "0123456789");

    // A buffer smaller than the file is never overrun.
    char small[4];
    EXPECT_EQ(KD_Try::ReadWholeFile("data.bin", small, sizeof(small), 0, 0), 4u);
    EXPECT_EQ(std::string(small, 4), "0123");

    char piece[3];
    // Three bytes from offset 7. They fill the buffer, so there is no room for a final zero.
    EXPECT_EQ(KD_Try::ReadWholeFile("data.bin", piece, sizeof(piece), 7, 3), 3u);
    EXPECT_EQ(std::string(piece, 3), "789");
    EXPECT_EQ(KD_Try::ReadWholeFile(".", whole, sizeof(whole), 0, 0), 0u);
    // A FIFO in the file's place neither blocks nor counts as a file.
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    EXPECT_EQ(KD_Try::ReadWholeFile("pipe", nullptr, 0, 0, 0), 0u);
    EXPECT_EQ(KD_Try::WriteText("pipe", "x", 0, KD_OPEN_ALWAYS, -1), 0u);
}

TEST_F(KDTryTest, WriteTextCreatesAppendsAndPlaces)
{
    // A length of 0 writes the whole text and a position of -1 appends. "abc" and then two bytes
    // of "defgh" make "abcde", and the "X" placed at 1 overwrites the "b".
    EXPECT_EQ(KD_Try::WriteText("out.txt", "abc", 0, KD_OPEN_ALWAYS, -1), 3u);
    EXPECT_EQ(KD_Try::WriteText("out.txt", "defgh", 2, KD_OPEN_ALWAYS, -1), 2u);
    EXPECT_EQ(KD_Try::WriteText("out.txt", "X", 0, KD_OPEN_EXISTING, 1), 1u);
    EXPECT_EQ(ReadFile("out.txt"), "aXcde");
    EXPECT_EQ(KD_Try::WriteText("out.txt", "new", 0, KD_CREATE_ALWAYS, 0), 3u);
    EXPECT_EQ(ReadFile("out.txt"), "new");
    // This mode does not create the file, and the next call shows that missing folders are not
    // created either.
    EXPECT_EQ(KD_Try::WriteText("absent.txt", "x", 0, KD_OPEN_EXISTING, 0), 0u);
    EXPECT_EQ(KD_Try::WriteText("no/such/folder.txt", "x", 0, KD_OPEN_ALWAYS, -1), 0u);
}

TEST(GbkToUtf8, ConvertsForDisplayAndMarksBadBytes)
{
    EXPECT_EQ(KD_GbkToUtf8("\xb7\xa2\xc9\xfa\xb4\xed\xce\xf3 ok"), "发生错误 ok");
    // A byte that starts no character becomes "?" and the "b" after it survives; a first byte with
    // nothing behind it is marked the same way.
    EXPECT_EQ(KD_GbkToUtf8("a\xff" "b"), "a?b");
    EXPECT_EQ(KD_GbkToUtf8("cut\xb7"), "cut?");
}

} // namespace
