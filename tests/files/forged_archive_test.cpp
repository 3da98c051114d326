// Truncated and forged archives are refused, each with one log line naming
// the problem and the archive, and nothing is read outside the file.
#include "files_fixture.h"

#include <limits.h>

#include <functional>

namespace {

// resource.arc as the packer writes it: "alpha.txt" (5 bytes) and the folder
// "data" holding "shader.dat" (6 bytes).
class ForgedArchiveTest : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        WriteFile("resource/alpha.txt", "alpha");
        WriteFile("resource/data/shader.dat", "shader");
        PackAndRemove("resource");
        // The good archive is kept as it is: each forgery changes a copy, and the helpers below
        // read their offsets from here.
        m_bytes = ReadFile("resource.arc");
        // The helpers count on two top entries, the file first and the folder second.
        ASSERT_EQ(GetInt(m_bytes, 14), 2);
    }

    // The header holds the directory's offset at byte 10, and each entry takes 84 bytes, with its
    // data offset at 64 and its size at 68. Here the data is 32 + 5 + 122 bytes, so the directory
    // starts at 159 and entry 1 at 243.
    size_t TopEntry(int index) const { return (size_t)GetInt(m_bytes, 10) + 84 * index; }
    // The nested archive of "data", the top directory's second entry.
    size_t Nested() const { return (size_t)GetInt(m_bytes, TopEntry(1) + 64); }
    // Offsets in a nested archive count from its own header, not from the start of the file: it
    // begins at 37 and its directory 38 bytes on, so entry 0 is at 75.
    size_t NestedEntry(int index) const { return Nested() + GetInt(m_bytes, Nested() + 10) + 84 * index; }
    int    Size() const { return (int)m_bytes.size(); }

    std::string m_bytes;
};

// One way to spoil the good archive, and the log line it must lead to.
struct cForgery {
    const char*                       what;
    std::function<void(std::string&)> forge;
    bool                              nested;    // the top archive stays good
    const char*                       problem;
};

TEST_F(ForgedArchiveTest, EveryForgeryIsRefusedWithALogLine)
{
    // The archive is 327 bytes long with its directory at 159, so a count of 3 would need 159 +
    // 252 = 411 bytes. Most values sit just past a limit: a length of 31 is one short of the
    // header, and an entry moved to 158 runs with its 5 bytes into the directory.
    const cForgery forgeries[] = {
        {"empty file", [](std::string& b) { b.clear(); }, false, "Truncated archive header"},
        {"cut header", [](std::string& b) { b.resize(20); }, false, "Truncated archive header"},
        {"magic", [](std::string& b) { b[3] = '!'; }, false, "Bad archive magic"},
        {"version", [](std::string& b) { b[4] = 2; }, false, "Unknown archive version"},
        {"byte 5", [](std::string& b) { b[5] = 1; }, false, "Unknown archive version"},
        {"cut file", [](std::string& b) { b.resize(b.size() - 1); }, false, "Archive length out of range"},
        {"length past end", [&](std::string& b) { PutInt(b, 6, Size() + 1); }, false, "Archive length out of range"},
        {"length below header", [](std::string& b) { PutInt(b, 6, 31); }, false, "Archive length out of range"},
        {"count past end", [](std::string& b) { PutInt(b, 14, 3); }, false, "Directory out of range"},
        {"count huge", [](std::string& b) { PutInt(b, 14, INT_MAX); }, false, "Directory out of range"},
        {"count negative", [](std::string& b) { PutInt(b, 14, -1); }, false, "Directory out of range"},
        {"directory past end", [&](std::string& b) { PutInt(b, 10, Size() - 84); }, false, "Directory out of range"},
        {"directory in header", [](std::string& b) { PutInt(b, 10, 4); }, false, "Directory out of range"},
        {"directory negative", [](std::string& b) { PutInt(b, 10, INT_MIN); }, false, "Directory out of range"},
        {"entry offset past end", [&](std::string& b) { PutInt(b, TopEntry(0) + 64, Size()); }, false, "Entry out of range"},
        {"entry offset negative", [&](std::string& b) { PutInt(b, TopEntry(0) + 64, -8); }, false, "Entry out of range"},
        {"entry size past end", [&](std::string& b) { PutInt(b, TopEntry(0) + 68, Size()); }, false, "Entry out of range"},
        {"entry size negative", [&](std::string& b) { PutInt(b, TopEntry(0) + 68, -1); }, false, "Entry out of range"},
        {"entry extent overflows", [&](std::string& b) {
             // In 32 bits the two add up to -2, so a check that only compares the sum with the
             // length would accept them.
             PutInt(b, TopEntry(0) + 64, INT_MAX);
             PutInt(b, TopEntry(0) + 68, INT_MAX);
         }, false, "Entry out of range"},
        {"folder past end", [&](std::string& b) { PutInt(b, TopEntry(1) + 68, Size()); }, false, "Entry out of range"},
        {"entry in the header", [&](std::string& b) { PutInt(b, TopEntry(0) + 64, 8); }, false, "Entry out of range"},
        {"entry in the directory", [&](std::string& b) { PutInt(b, TopEntry(0) + 64, GetInt(b, 10) - 1); }, false,
         "Entry out of range"},
        {"folder holding its own archive", [&](std::string& b) {
             // Offset 0 with the full size makes "data" the very archive that holds it, and
             // mounting folder after folder would never end.
             PutInt(b, TopEntry(1) + 64, 0);
             PutInt(b, TopEntry(1) + 68, Size());
         }, false, "Entry out of range"},
        {"nested magic", [&](std::string& b) { b[Nested()] = 'X'; }, true, "Bad archive magic"},
        {"nested length past its entry", [&](std::string& b) {
             // 123 bytes claimed in an entry of 122. The file goes on well past that point, so
             // only the entry's own size can show the excess.
             PutInt(b, Nested() + 6, GetInt(b, TopEntry(1) + 68) + 1);
         }, true, "Archive length out of range"},
        {"nested entry past the nested archive", [&](std::string& b) {
             // The size becomes 122, the whole nested archive, while the data starts at 32. The
             // end at 154 is outside the nested archive but still inside the file.
             PutInt(b, NestedEntry(0) + 68, GetInt(b, Nested() + 6));
         }, true, "Entry out of range"},
    };

    // Each forgery is an archive of its own name, never mounted before.
    int number = 0;
    for (const cForgery& f : forgeries) {
        SCOPED_TRACE(f.what);
        std::string root = "forged" + std::to_string(number++);
        m_archives.SetSearchPath(root.c_str());
        // The log starts over for each forgery, since the comparison below is with the whole file.
        m_debug.Init(DEBUG_OUTPUT_FILE);
        std::string bytes = m_bytes;
        f.forge(bytes);
        WriteFile(root + ".arc", bytes);

        // The path goes through both levels, so a fault in either the top archive or the nested
        // one must stop it.
        EXPECT_EQ(Load("data\\shader.dat"), std::nullopt);
        // A nested archive is logged by its entry name, the top one by its full path.
        std::string name = f.nested ? "data" : Folder() + "\\" + root + ".arc";
        EXPECT_EQ(ReadFile("debug.txt"), "\n<< cArchiveManager::Mount() - " + std::string(f.problem) + " <" + name + "> >>\n");
        // A bad nested archive costs only its own folder: alpha.txt still loads beside it. When
        // the top archive is refused, nothing in it can be found.
        EXPECT_EQ(Load("alpha.txt").has_value(), f.nested);
    }
}

} // namespace
