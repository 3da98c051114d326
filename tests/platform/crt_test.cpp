// The C run time's behaviour the game relies on: the Windows rand sequence and
// fopen over Windows file names.
#include "test_folder.h"

#include <winfile.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

// The generator is seed = seed * 214013 + 2531011, answering bits 16 to 30. From seed 1 the first
// state is 2745024, and 2745024 / 65536 gives 41, the first value expected.
TEST(Rand, FollowsTheWindowsRunTimeSequence)
{
    srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724};
    for (int value : expected) EXPECT_EQ(rand(), value);

    // Seeding again with the same number must restart the sequence, with nothing left over from
    // the calls before.
    srand(12345);
    int first = rand();
    srand(12345);
    EXPECT_EQ(rand(), first);
    // 0x7FFF is the Windows RAND_MAX; a host's own rand may go far higher, which would break
    // arithmetic that counts on 15 bits.
    for (int i = 0; i < 1000; ++i) {
        int r = rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 0x7FFF);
    }
}

using ResolveFileNameTest = TempFolderTest;

TEST_F(ResolveFileNameTest, MapsWindowsNamesToExistingFiles)
{
    WriteFile("resource/Data/Model.dat", "x");
    WriteFile("audio/g_Reload.wav", "y");

    // Each component is matched without regard to case against what is on disk, and a CR or LF at
    // the end is dropped. Where nothing matches, as under "missing", only the separators change
    // and the case stays as given.
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"resource\\data\\model.dat", "resource/Data/Model.dat"},
        {"RESOURCE\\DATA\\MODEL.DAT\r", "resource/Data/Model.dat"},
        {"resource/Data/Model.dat", "resource/Data/Model.dat"},
        {"audio\\G_RELOAD.WAV\r\n", "audio/g_Reload.wav"},
        {"resource\\data\\new.dat", "resource/Data/new.dat"},   // folders matched, new name kept
        {"missing\\Sub\\File.txt", "missing/Sub/File.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveFileName(c.name), c.expected) << c.name;
}

// Both names can exist side by side on a case-sensitive host, so a case-blind match alone could
// pick either one. The exact name has to be tried first.
TEST_F(ResolveFileNameTest, PrefersTheExactName)
{
    WriteFile("a.txt", "lower");
    WriteFile("A.txt", "upper");
    EXPECT_EQ(ResolveFileName("A.txt"), "A.txt");
    EXPECT_EQ(ResolveFileName("a.txt"), "a.txt");
}

TEST_F(ResolveFileNameTest, KeepsTheWorkingFolderAsTheHostNamesIt)
{
    // A working folder whose host name holds a backslash: only the content
    // name after it is resolved.
    const std::string host = Folder() + "/odd\\Folder";
    // On the host a backslash is an ordinary character, so "odd\\Folder" is one folder, not two.
    WriteFile("odd\\Folder/resource/Data/Model.dat", "x");
    ASSERT_EQ(chdir(host.c_str()), 0);
    // The host prefix must come back untouched. Turning every backslash into a slash would look
    // for "odd/Folder", which does not exist.
    EXPECT_EQ(ResolveFileName((host + "\\resource\\data\\model.dat").c_str()), host + "/resource/Data/Model.dat");
    EXPECT_EQ(ResolveFileName((host + "/resource/DATA/Model.dat\r").c_str()), host + "/resource/Data/Model.dat");
    EXPECT_EQ(ResolveFileName("resource\\data\\model.dat"), "resource/Data/Model.dat");
    // Opening by the same name shows that fopen resolves it in the same way.
    FILE* f = fopen((host + "\\resource\\data\\model.dat").c_str(), "rb");
    EXPECT_NE(f, nullptr);
    if (f) fclose(f);
    // Goes back up, so that the process does not stay in the inner folder after the test.
    ASSERT_EQ(chdir(Folder().c_str()), 0);
}

TEST_F(ResolveFileNameTest, FopenTakesWindowsNames)
{
    WriteFile("resource/Data/Model.dat", "model");
    FILE* f = fopen("resource\\DATA\\model.DAT", "rb");
    ASSERT_NE(f, nullptr);
    char text[8] = {};
    // Five bytes go into eight zeroed ones, so the text is still terminated for the comparison
    // below.
    EXPECT_EQ(fread(text, 1, 5, f), 5u);
    fclose(f);
    EXPECT_STREQ(text, "model");

    // For a new file the folders are matched and the last name is kept, so it lands in the
    // existing resource/Data and not in a second tree named RESOURCE.
    FILE* w = fopen("RESOURCE\\data\\saved.txt", "w");
    ASSERT_NE(w, nullptr);
    fclose(w);
    EXPECT_TRUE(FileExists("resource/Data/saved.txt"));
}

// Both separators split the name, and a component that is exactly ".." refuses it, even where the
// path would end inside the root, as "data/../x" does. Dots within a longer name, as in "a..b",
// are allowed. Rooted names, drive names and the empty name are refused.
TEST(IsContainedFileName, RefusesNamesThatLeaveTheirRoot)
{
    struct Case {
        const char* name;
        bool contained;
    } cases[] = {
        {"data\\enemy.dat", true},
        {"audio/g_reload.wav", true},
        {"a..b\\c", true},
        {"..\\secret", false},
        {"data\\..\\..\\secret", false},
        {"data/../x", false},
        {"..", false},
        {"..\r", false},                 // the resolver drops the CR
        {"data\\..\r\n", false},
        {"..\r\\x", true},               // a component named "..\r", as the resolver keeps it
        {"/etc/passwd", false},
        {"\\root", false},
        {"C:\\windows", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsContainedFileName(c.name), c.contained) << c.name;
}
