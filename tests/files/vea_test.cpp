// The packer program: the layout it writes, its listing, and the names it
// refuses.
#include "files_fixture.h"

#include <filesystem>

namespace {

using VeaTest = FilesTest;

TEST_F(VeaTest, ThePackedLayout)
{
    WriteFile("resource/b.txt", "BB");
    WriteFile("resource/A.txt", "a");
    WriteFile("resource/sub/c.txt", "ccc");
    ASSERT_EQ(RunVea("pack resource"), 0);
    std::string bytes = ReadFile("resource.arc");
    // The header alone is 32 bytes; a shorter file would make the fixed offsets below read outside
    // the string.
    ASSERT_GE(bytes.size(), 32u);

    // The length is given because the sixth byte is zero and would otherwise end the literal
    // early.
    EXPECT_EQ(bytes.substr(0, 6), std::string("VEA \x01\x00", 6));
    EXPECT_EQ(GetInt(bytes, 6), (int)bytes.size());
    EXPECT_EQ(bytes.substr(18, 14), std::string(14, '\0'));
    int dir = GetInt(bytes, 10);
    ASSERT_EQ(GetInt(bytes, 14), 3);
    // The directory closes the file: 32 + 1 + 2 + 119 bytes put it at 154, and three entries of 84
    // end at 406.
    ASSERT_EQ(dir + 3 * 84, (int)bytes.size());

    // Files first, in name order without regard to case, then the folders.
    struct { const char* name; int offset; int size; int flags; } entries[] = {
        {"A.txt", 32, 1, 0},
        {"b.txt", 33, 2, 0},
        {"sub", 35, 32 + 3 + 84, 1},
    };
    for (int i = 0; i < 3; ++i) {
        // An entry is 84 bytes: a 64-byte name field ended by a zero, offset at 64, size at 68, a
        // flag byte at 72 that is 1 for a folder, and 11 zero bytes.
        size_t e = (size_t)dir + 84 * i;
        EXPECT_STREQ(bytes.c_str() + e, entries[i].name);
        EXPECT_EQ(GetInt(bytes, e + 64), entries[i].offset) << i;
        EXPECT_EQ(GetInt(bytes, e + 68), entries[i].size) << i;
        EXPECT_EQ(bytes[e + 72], entries[i].flags) << i;
        EXPECT_EQ(bytes.substr(e + 73, 11), std::string(11, '\0'));
    }
    EXPECT_EQ(bytes.substr(32, 3), "aBB");
    EXPECT_EQ(bytes.substr(35, 4), "VEA ");
    // A folder is stored as an archive of its own: a 32-byte header, the 3 bytes of c.txt and one
    // 84-byte entry, 119 in all, the same number as the size in its parent's entry.
    EXPECT_EQ(GetInt(bytes, 35 + 6), 32 + 3 + 84);
    EXPECT_EQ(bytes.substr(35 + 32, 3), "ccc");
}

TEST_F(VeaTest, ListShowsEveryEntryWithItsSize)
{
    WriteFile("pack/one.dat", "1");
    WriteFile("pack/data/two.dat", "22");
    // The packer does not make the output's folder, so this fails until "out" exists.
    ASSERT_EQ(RunVea("pack pack out/named.arc"), 1);   // no folder "out"
    std::filesystem::create_directory("out");
    ASSERT_EQ(RunVea("pack pack/ out/named.arc"), 0);
    ASSERT_EQ(RunVea("list out/named.arc > listing.txt"), 0);
    // A folder's size is that of its nested archive, 32 + 2 + 84 = 118. Its files follow it with
    // their path, joined by backslashes.
    EXPECT_EQ(ReadFile("listing.txt"),
              "         1  one.dat\n"
              "       118  data\\\n"
              "         2  data\\two.dat\n");
    EXPECT_NE(RunVea("list missing.arc"), 0);
    EXPECT_NE(RunVea("frobnicate"), 0);
}

TEST_F(VeaTest, NamesTheFormatCannotHoldAreRefused)
{
    // 63 characters and the closing zero fill the 64-byte name field exactly.
    std::string longest(63, 'n');
    WriteFile("resource/" + longest, "fits");
    ASSERT_EQ(RunVea("pack resource"), 0);
    std::filesystem::remove_all("resource");
    // The folder has been removed, so the name is found through the archive's directory at its
    // full length.
    EXPECT_EQ(Load(longest.c_str()), "fits");

    const char* refused[][2] = {
        {"resource/sub/" "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn", "Name longer than 63 bytes"},
        {"resource/sub/Shader.dat", "Names differ only in case"},
        {"resource/back\\slash", "Name holds a backslash"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r[0]);
        // Each row starts afresh: a name left from the row before would be refused in its place,
        // and an old archive would spoil the check that none was written.
        std::filesystem::remove_all("resource");
        std::filesystem::remove("resource.arc");
        WriteFile("resource/shader.dat", "top");   // the same name in another folder is fine
        WriteFile("resource/sub/shader.dat", "x");
        WriteFile(r[0], "y");
        EXPECT_EQ(RunVea("pack resource 2> errors.txt"), 1);
        // The message goes to the error output, which the shell has sent to errors.txt.
        EXPECT_NE(ReadFile("errors.txt").find(std::string("<< cArchiveManager::Pack() - ") + r[1]), std::string::npos)
            << ReadFile("errors.txt");
        // Two of the bad names lie in the subfolder, beside good files, and even then no partly
        // written archive may stay behind.
        EXPECT_FALSE(FileExists("resource.arc"));
    }
}

} // namespace
