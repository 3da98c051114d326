// The file API by handle: bounded reads that keep the position, sizes of
// packed files, the 128 handles, writing and seeking.
#include "files_fixture.h"

#include <filesystem>

namespace {

using FileApiTest = FilesTest;

// A refused read must leave the position alone. After 4 of the 10 bytes are read, 6 are left, so 7
// is one too many. Sizes 0 and -1 are refused as well, and 0x7FFFFFFF added to position 4 no
// longer fits an int, so a bound computed as position plus size would wrap below zero and let it
// through.
TEST_F(FileApiTest, AReadPastTheEndFailsAndKeepsThePosition)
{
    WriteFile("resource/ten.bin", "0123456789");
    int handle = m_files.Open("ten.bin");
    ASSERT_NE(handle, 0);
    EXPECT_EQ(m_files.GetSize(handle), 10);
    char buffer[16] = {};
    ASSERT_TRUE(m_files.Read(buffer, 4, handle));
    EXPECT_EQ(m_files.Tell(handle), 4);
    for (int size : {7, 0, -1, 0x7FFFFFFF}) {
        EXPECT_FALSE(m_files.Read(buffer, size, handle)) << size;
        EXPECT_EQ(m_files.Tell(handle), 4) << size;
    }
    // Exactly the rest is allowed: 4 + 6 = 10 ends on the file's last byte, and from there even
    // one more byte fails.
    ASSERT_TRUE(m_files.Read(buffer, 6, handle));
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_FALSE(m_files.Read(buffer, 1, handle));
    EXPECT_TRUE(m_files.Close(handle));
}

TEST_F(FileApiTest, APackedFileHasTheSizeAndBytesOfItsEntryOnly)
{
    WriteFile("resource/a.bin", "abc");
    WriteFile("resource/b.bin", "defgh");
    PackAndRemove("resource");
    // The folder is gone by now, so the handle stands for a range inside resource.arc rather than
    // for a file of its own.
    int handle = m_files.Open("a.bin");
    ASSERT_NE(handle, 0);
    EXPECT_EQ(m_files.GetSize(handle), 3);
    char buffer[8] = {};
    EXPECT_FALSE(m_files.Read(buffer, 4, handle));   // the next entry's bytes are not this file's
    // SeekEnd counts back from the end of the entry, not of the archive: 3 - 1 = 2, the place of
    // 'c'.
    EXPECT_TRUE(m_files.SeekEnd(handle, 1));
    ASSERT_TRUE(m_files.Read(buffer, 1, handle));
    EXPECT_EQ(buffer[0], 'c');
    EXPECT_TRUE(m_files.Seek(handle, 0));
    ASSERT_TRUE(m_files.Read(buffer, 3, handle));
    EXPECT_EQ(std::string(buffer, 3), "abc");
    m_files.Close(handle);
}

TEST_F(FileApiTest, The129thOpenFileFails)
{
    WriteFile("resource/a.dat", "a");
    int handles[128];
    for (int i = 0; i < 128; ++i) {
        // Handles count from 1, because 0 is the answer for failure; the lowest free one is given
        // out first.
        handles[i] = m_files.Open("a.dat");
        ASSERT_EQ(handles[i], i + 1);
    }
    // Open and Create draw on the same 128 handles, so with the table full both fail.
    EXPECT_EQ(m_files.Open("a.dat"), 0);
    EXPECT_EQ(m_files.Create("new.dat"), 0);
    // handles[40] holds handle 41, now the one free place, so the next Open must give that number
    // again. The rest stay open until TearDown shuts the manager down.
    EXPECT_TRUE(m_files.Close(handles[40]));
    EXPECT_EQ(m_files.Open("a.dat"), 41);
}

TEST_F(FileApiTest, BadOrClosedHandlesFail)
{
    WriteFile("resource/a.dat", "abc");
    int handle = m_files.Open("a.dat");
    ASSERT_NE(handle, 0);
    EXPECT_TRUE(m_files.Close(handle));
    char buffer[4];
    // A number that was good until its Close, the failure value 0, a negative one, and 129, one
    // past the last handle.
    for (int bad : {handle, 0, -1, 129}) {
        EXPECT_FALSE(m_files.Close(bad)) << bad;
        EXPECT_FALSE(m_files.Read(buffer, 1, bad)) << bad;
        EXPECT_FALSE(m_files.Write(buffer, 1, bad)) << bad;
        EXPECT_FALSE(m_files.Seek(bad, 0)) << bad;
        // Neither call has an error value of its own: 0 is also the size of an empty file and the
        // position at the start.
        EXPECT_EQ(m_files.GetSize(bad), 0) << bad;
        EXPECT_EQ(m_files.Tell(bad), 0) << bad;
    }
    EXPECT_EQ(m_files.Open("missing.dat"), 0);
    EXPECT_EQ(m_files.Open(nullptr), 0);
}

TEST_F(FileApiTest, AFolderDoesNotOpenAsAFile)
{
    std::filesystem::create_directories("resource/data");
    EXPECT_EQ(m_files.Open("data"), 0);
}

TEST_F(FileApiTest, CreateWriteAndSeek)
{
    // Create makes no folders, so a path through a missing one fails.
    EXPECT_EQ(m_files.Create("missing\\made.bin"), 0);
    int handle = m_files.Create("made.bin");   // no search path
    ASSERT_NE(handle, 0);
    ASSERT_TRUE(m_files.Write("hello", 5, handle));
    EXPECT_EQ(m_files.Tell(handle), 5);
    EXPECT_EQ(m_files.GetSize(handle), 5);
    // A write of no bytes is refused, just as a read of none is.
    EXPECT_FALSE(m_files.Write("x", 0, handle));

    // 5 - 2 = 3, so the seven bytes replace "lo" and run on past the old end: 3 + 7 = 10 is the
    // new size.
    EXPECT_TRUE(m_files.SeekEnd(handle, 2));
    EXPECT_EQ(m_files.Tell(handle), 3);
    ASSERT_TRUE(m_files.Write("LOWORLD", 7, handle));
    EXPECT_EQ(m_files.GetSize(handle), 10);

    // In order, from position 10 of 10 bytes: the result and the position after.
    enum { SEEK, CUR, END };
    // Each row starts where the one before it ended, so the order matters. From 10, -4 gives 6;
    // from there -7 would be -1 and 5 would be 11, both outside 0 to 10. END subtracts its amount:
    // 11 gives -1, -1 gives 11, and 10 gives 0. The end itself, 10, is a valid position.
    struct { int how; int amount; bool ok; int after; } cases[] = {
        {SEEK, 11, false, 10}, {SEEK, -1, false, 10}, {SEEK, 10, true, 10},
        {CUR, -4, true, 6},    {CUR, -7, false, 6},   {CUR, 5, false, 6},
        {END, 11, false, 6},   {END, -1, false, 6},   {END, 10, true, 0},
    };
    for (const auto& c : cases) {
        bool ok = c.how == SEEK ? m_files.Seek(handle, c.amount)
                : c.how == CUR  ? m_files.SeekCur(handle, c.amount)
                                : m_files.SeekEnd(handle, c.amount);
        EXPECT_EQ(ok, c.ok) << c.how << " " << c.amount;
        EXPECT_EQ(m_files.Tell(handle), c.after) << c.how << " " << c.amount;
    }
    // The last row left the position at 0, so this replaces the 'h'.
    ASSERT_TRUE(m_files.Write("H", 1, handle));
    EXPECT_TRUE(m_files.Close(handle));
    EXPECT_EQ(ReadFile("made.bin"), "HelLOWORLD");

    WriteFile("resource/read.bin", "abc");
    handle = m_files.Open("read.bin");
    ASSERT_NE(handle, 0);
    // A handle from Open is for reading: the refused write changes neither position, size nor the
    // bytes on disk.
    EXPECT_FALSE(m_files.Write("x", 1, handle));
    EXPECT_EQ(m_files.Tell(handle), 0);
    EXPECT_EQ(m_files.GetSize(handle), 3);
    m_files.Close(handle);
    EXPECT_EQ(ReadFile("resource/read.bin"), "abc");
}

TEST_F(FileApiTest, ShutdownClosesEveryOpenFile)
{
    WriteFile("resource/a.dat", "a");
    int handle = m_files.Open("a.dat");
    ASSERT_NE(handle, 0);
    // The handle came from m_files, yet shutting down the archive manager ends it. TearDown calls
    // Shutdown once more, so a second call has to be harmless.
    EXPECT_TRUE(m_archives.Shutdown());
    EXPECT_FALSE(m_files.Close(handle));
}

} // namespace
