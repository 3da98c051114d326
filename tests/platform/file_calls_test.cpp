// The Win32 file calls and the run time's case-blind comparisons that the
// engine reaches the system through.
#include "test_folder.h"

#include <windows.h>

#include <limits.h>
#include <sys/stat.h>

#include <filesystem>

using FileCallsTest = TempFolderTest;

TEST_F(FileCallsTest, AttributesOfWindowsNames)
{
    // The numbers are pinned as well as the names, since callers may test the bits directly.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, 0xFFFFFFFFu);
    EXPECT_EQ(FILE_ATTRIBUTE_DIRECTORY, 0x10u);

    WriteFile("resource/Data/Model.dat", "x");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    // Names are matched as for fopen: any case, either separator, a CR at the end dropped. A
    // folder may end in a separator.
    struct Case {
        const char* name;
        DWORD       expected;
    } cases[] = {
        {"resource\\data\\model.dat", FILE_ATTRIBUTE_NORMAL},
        {"RESOURCE\\DATA\\MODEL.DAT\r", FILE_ATTRIBUTE_NORMAL},
        {"Resource\\DATA", FILE_ATTRIBUTE_DIRECTORY},
        {"resource\\data\\", FILE_ATTRIBUTE_DIRECTORY},
        {"resource\\data\\missing.dat", INVALID_FILE_ATTRIBUTES},
        {"", INVALID_FILE_ATTRIBUTES},
        {"pipe", FILE_ATTRIBUTE_DEVICE},   // opening it would block
    };
    for (const Case& c : cases) EXPECT_EQ(GetFileAttributesA(c.name), c.expected) << c.name;
    EXPECT_EQ(GetFileAttributesA(nullptr), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FileCallsTest, CreateDirectoryMakesOneFolderUnderAnExistingOne)
{
    EXPECT_TRUE(CreateDirectoryA("saves", nullptr));
    EXPECT_FALSE(CreateDirectoryA("saves", nullptr));   // it exists
    // The parent is found as "saves" despite its case, while the new name keeps its own case and
    // loses the CR.
    EXPECT_TRUE(CreateDirectoryA("SAVES\\Slot1\r", nullptr));
    // Asks the host with exact case, so a folder made as "SAVES/Slot1" would not pass.
    EXPECT_TRUE(std::filesystem::is_directory("saves/Slot1"));
    // Only the last component is created; a missing parent is a failure, not something to fill in.
    EXPECT_FALSE(CreateDirectoryA("missing\\slot", nullptr));
    EXPECT_FALSE(CreateDirectoryA(nullptr, nullptr));
}

// Folding to lower case matters for characters between the two alphabets: '_' is 0x5F, below 'a'
// (0x61) but above 'A' (0x41), so folding to upper case would reverse that result. Bytes compare
// unsigned: 0xE9 is 233 and sorts after 'e' (101), where a signed char would make it -23.
TEST(CaseBlindCompare, FoldsToLowerCaseAndComparesUnsignedBytes)
{
    struct Case {
        const char* a;
        const char* b;
        int         sign;
    } cases[] = {
        {"Window", "WINDOW", 0},
        {"rootpath", "RootPath", 0},
        {"", "", 0},
        {"a", "B", -1},
        {"abc", "ab", 1},
        {"_", "A", -1},        // '_' sorts before the lower-case letters
        {"\xE9t\xE9", "ETE", 1},
    };
    // Only the sign of a comparison is relied on, so results are reduced to -1, 0 or 1. Each pair
    // is also tried swapped, which must negate it.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(_stricmp(c.a, c.b)), c.sign) << c.a << " / " << c.b;
        EXPECT_EQ(sign(_stricmp(c.b, c.a)), -c.sign) << c.b << " / " << c.a;
    }
    EXPECT_EQ(_strnicmp("shader.DAT", "SHADER.dat", 10), 0);
    // Three characters are equal; the fourth, 'x' against 'y', decides the next check.
    EXPECT_EQ(_strnicmp("abcX", "ABCY", 3), 0);
    EXPECT_LT(_strnicmp("abcX", "ABCY", 4), 0);
    EXPECT_EQ(_strnicmp("ab", "abc", 2), 0);
    // A count beyond the strings stops at the terminator.
    EXPECT_GT(_strnicmp("abc", "ab", 64), 0);
    EXPECT_EQ(_strnicmp("x", "y", 0), 0);
    // A null string answers INT_MAX, so it cannot pass for equal.
    EXPECT_EQ(_stricmp(nullptr, "a"), INT_MAX);
    EXPECT_EQ(_strnicmp("a", nullptr, 1), INT_MAX);
}
