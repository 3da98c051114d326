// Files inside archives built by the packer: nested archives, mounting once,
// plain files first, names in any case, empty archives, unpacking.
#include "files_fixture.h"

#include <filesystem>

namespace {

using ArchiveTest = FilesTest;

// Each subfolder becomes an archive inside its parent's, so data\deep\x.dat is reached through
// three archives: resource, data and deep.
TEST_F(ArchiveTest, AFileIsFoundInTheNestedArchiveOfItsFolder)
{
    WriteFile("resource/readme.txt", "top");
    WriteFile("resource/data/shader.dat", "shader bytes");
    WriteFile("resource/data/model.dat", "model");
    WriteFile("resource/data/deep/x.dat", "deep inside");
    PackAndRemove("resource");

    EXPECT_EQ(Load("readme.txt"), "top");
    EXPECT_EQ(Load("data\\shader.dat"), "shader bytes");
    EXPECT_EQ(Load("data\\model.dat"), "model");
    EXPECT_EQ(Load("data\\deep\\x.dat"), "deep inside");
    // A missing file in a known folder and a file in an unknown folder both fail quietly; the log
    // must still be empty at the end.
    EXPECT_EQ(Load("data\\missing.dat"), std::nullopt);
    EXPECT_EQ(Load("nothing\\shader.dat"), std::nullopt);
    EXPECT_EQ(ReadFile("debug.txt"), "");
}

TEST_F(ArchiveTest, ArchivesAreMountedOnFirstUseAndReused)
{
    WriteFile("resource/data/shader.dat", "shader bytes");
    PackAndRemove("resource");
    EXPECT_EQ(Load("data\\shader.dat"), "shader bytes");

    // An outermost archive has no parent and is recorded under its full path. A nested one is
    // looked up by its parent and its folder name, in any case.
    cArchive* top = m_archives.FindMounted(nullptr, (Folder() + "\\resource.arc").c_str());
    ASSERT_NE(top, nullptr);
    cArchive* data = m_archives.FindMounted(top, "DATA");
    ASSERT_NE(data, nullptr);
    // Mount must return the very same records, not equal copies, when an archive is already
    // mounted.
    EXPECT_EQ(m_archives.Mount(nullptr, "resource"), top);
    EXPECT_EQ(m_archives.Mount(top, "data"), data);
    EXPECT_STREQ(data->hostPath, top->name.c_str());

    // The directories are not read again: a header broken on disk now does
    // not stop later opens.
    std::string bytes = ReadFile("resource.arc");
    bytes[0] = 'X';
    WriteFile("resource.arc", bytes);
    EXPECT_EQ(Load("data\\shader.dat"), "shader bytes");
}

TEST_F(ArchiveTest, APlainFileWinsOverTheArchive)
{
    WriteFile("resource/data/shader.dat", "packed");
    PackAndRemove("resource");
    // The plain file is put back beside the archive with other contents, so the text that is
    // loaded tells which of the two was used.
    WriteFile("resource/data/shader.dat", "plain");
    EXPECT_EQ(Load("data\\shader.dat"), "plain");
    std::filesystem::remove("resource/data/shader.dat");
    EXPECT_EQ(Load("data\\shader.dat"), "packed");
}

TEST_F(ArchiveTest, NamesMatchInAnyCase)
{
    WriteFile("resource/Data/Shader.Dat", "shader bytes");
    PackAndRemove("resource");
    EXPECT_EQ(Load("dATA\\SHADER.dat"), "shader bytes");
    EXPECT_EQ(Load("data\\shader.dat"), "shader bytes");
}

TEST_F(ArchiveTest, AnEmptyArchiveMountsWithoutADirectory)
{
    // The folder holds nothing, so its archive has a header but no entries. The directory pointer
    // stays null, and FindEntry has to cope with that.
    std::filesystem::create_directories("resource/empty");
    PackAndRemove("resource");
    cArchive* top = m_archives.Mount(nullptr, "resource");
    ASSERT_NE(top, nullptr);
    cArchive* empty = m_archives.Mount(top, "empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ((int)empty->header.entryCount, 0);
    EXPECT_EQ(empty->directory, nullptr);
    EXPECT_EQ(m_archives.FindEntry(empty, "x"), nullptr);
    EXPECT_EQ(Load("empty\\x"), std::nullopt);
    EXPECT_EQ(ReadFile("debug.txt"), "");
}

TEST_F(ArchiveTest, MountingStopsWhenAll256RecordsAreUsed)
{
    // The outermost archive takes one of the 256 records, leaving 255 for f0 to f254. The last
    // folder, f255, is the first that finds no record.
    for (int i = 0; i < 256; ++i) std::filesystem::create_directories("resource/f" + std::to_string(i));
    PackAndRemove("resource");
    cArchive* top = m_archives.Mount(nullptr, "resource");
    ASSERT_NE(top, nullptr);
    for (int i = 0; i < 255; ++i) ASSERT_NE(m_archives.Mount(top, ("f" + std::to_string(i)).c_str()), nullptr) << i;
    EXPECT_EQ(ReadFile("debug.txt"), "");
    EXPECT_EQ(m_archives.Mount(top, "f255"), nullptr);
    EXPECT_EQ(ReadFile("debug.txt"), "\n<< cArchiveManager::Mount() - All archive records in use <f255> >>\n");
    EXPECT_NE(m_archives.Mount(top, "f7"), nullptr);   // mounted ones are still found
}

TEST_F(ArchiveTest, FilesOfOneArchiveReadIndependently)
{
    WriteFile("resource/a.dat", "AAAAAAAA");
    WriteFile("resource/b.dat", "bbbbbbbb");
    PackAndRemove("resource");
    int a = m_files.Open("a.dat");
    int b = m_files.Open("b.dat");
    ASSERT_TRUE(a && b);
    // The fifth byte stays zero, so each read of four leaves a terminated string.
    char chunk[5] = {};
    ASSERT_TRUE(m_files.Read(chunk, 4, a));
    EXPECT_STREQ(chunk, "AAAA");
    ASSERT_TRUE(m_files.Read(chunk, 4, b));
    EXPECT_STREQ(chunk, "bbbb");
    // Reading b in between must not move a's position. If both shared one, this read would not
    // return the second half of a.dat.
    ASSERT_TRUE(m_files.Read(chunk, 4, a));
    EXPECT_STREQ(chunk, "AAAA");
    m_files.Close(a);
    m_files.Close(b);
}

TEST_F(ArchiveTest, AnArchiveIsFoundFromADeepWorkingFolder)
{
    // Four names of 40 letters and three slashes make 163 characters, so the relative path alone
    // is already longer than 160.
    std::string deep(40, 'd');
    std::string path = deep + "/" + deep + "/" + deep + "/" + deep;
    std::filesystem::create_directories(path);
    std::filesystem::current_path(path);
    ASSERT_GT(Folder().size() + path.size(), 160u);
    WriteFile("resource/data/shader.dat", "far down");
    PackAndRemove("resource");
    EXPECT_EQ(Load("data\\shader.dat"), "far down");
}

TEST_F(ArchiveTest, AnArchiveIsFoundFromAWorkingFolderWhoseNameHoldsABackslash)
{
    // On a POSIX system a backslash is an ordinary character in a name, so this makes one folder,
    // not two. The engine's own file names use it as a separator, and that treatment must not
    // reach the working folder's path.
    std::filesystem::create_directories("odd\\Folder");
    std::filesystem::current_path("odd\\Folder");
    WriteFile("resource/data/shader.dat", "odd place");
    PackAndRemove("resource");
    EXPECT_EQ(Load("data\\shader.dat"), "odd place");
    EXPECT_EQ(ReadFile("debug.txt"), "");
}

TEST_F(ArchiveTest, PackAndUnpackRoundTrip)
{
    WriteFile("stuff/one.txt", "1");
    WriteFile("stuff/sub/two.txt", "22");
    // An empty file has no bytes to copy, but unpacking must still create it.
    WriteFile("stuff/sub/empty.txt", "");
    ASSERT_TRUE(m_archives.Pack("stuff"));
    std::filesystem::remove_all("stuff");
    ASSERT_TRUE(m_archives.Unpack("stuff"));
    EXPECT_EQ(ReadFile("stuff/one.txt"), "1");
    EXPECT_EQ(ReadFile("stuff/sub/two.txt"), "22");
    EXPECT_TRUE(FileExists("stuff/sub/empty.txt"));
    EXPECT_EQ(ReadFile("stuff/sub/empty.txt"), "");

    // A name with a separator or a drive colon is refused and logged, and no archive is left
    // behind for it.
    for (const char* name : {"a\\b", "c:stuff"}) {
        EXPECT_FALSE(m_archives.Pack(name));
        EXPECT_TRUE(Logged(std::string("\n<< cArchiveManager::Pack() - Bad folder name <") + name + "> >>\n"));
    }
    EXPECT_FALSE(FileExists("a\\b.arc"));
}

// An entry name from the archive that would leave the folder is refused.
TEST_F(ArchiveTest, UnpackRefusesNamesThatLeaveTheFolder)
{
    WriteFile("stuff/aa", "escaped");
    ASSERT_TRUE(m_archives.Pack("stuff"));
    std::filesystem::remove_all("stuff");
    std::string bytes = ReadFile("stuff.arc");
    // The number at byte 10 of the archive says where the first entry starts, and the entry starts
    // with its name. Six characters and the closing NUL make the 7 bytes written over "aa".
    bytes.replace((size_t)GetInt(bytes, 10), 7, "..\\esc", 7);
    WriteFile("stuff.arc", bytes);
    EXPECT_FALSE(m_archives.Unpack("stuff"));
    EXPECT_TRUE(Logged("\n<< cArchiveManager::Unpack() - Bad entry name <..\\esc> >>\n"));
    // From inside stuff the forged name leads one level up, so the file would have appeared here
    // in the working folder.
    EXPECT_FALSE(FileExists("esc"));
}

// A forged name without its NUL is read within its 64 bytes only.
TEST_F(ArchiveTest, AnUnterminatedEntryNameIsReadWithinItsField)
{
    WriteFile("resource/a", "x");
    PackAndRemove("resource");
    std::string bytes = ReadFile("resource.arc");
    // Filling all 64 bytes leaves no room for a NUL, so a reader that looks for one would run on
    // into the bytes after the name.
    bytes.replace((size_t)GetInt(bytes, 10), 64, std::string(64, 'n'));
    WriteFile("resource.arc", bytes);
    cArchive* top = m_archives.Mount(nullptr, "resource");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(ArchiveEntryName(top->directory[0]), std::string(64, 'n'));
    // The entry can be listed but not looked up: 63 letters do not match it, and neither does the
    // full name of 64.
    EXPECT_EQ(m_archives.FindEntry(top, std::string(63, 'n').c_str()), nullptr);
    EXPECT_EQ(m_archives.FindEntry(top, std::string(64, 'n').c_str()), nullptr);
    EXPECT_EQ(RunVea("list resource.arc > listing.txt"), 0);
    // The size, 1 byte, is right-aligned in ten columns, and two spaces separate it from the name.
    EXPECT_EQ(ReadFile("listing.txt"), "         1  " + std::string(64, 'n') + "\n");
}

} // namespace
