// The search path: the "rootpath" folder first, then "resource", for plain
// files and archives alike.
#include "files_fixture.h"

#include "sys_win.h"

#include <vector>

namespace {

using SearchPathTest = FilesTest;
using Entries = std::vector<std::string>;

// Sets the command line and builds the search path from it.
class CommandLine {
public:
    // m_argv points into the strings of m_args, so the object needs a name and has to live as long
    // as the arguments are in use. Init comes after SetArgs because it reads them.
    CommandLine(cArchiveManager& archives, std::vector<std::string> args) : m_args(std::move(args))
    {
        // The pointers are taken once the strings are in their final place; a short string keeps
        // its characters inside itself, so moving it later would leave its pointer behind.
        for (std::string& arg : m_args) m_argv.push_back(&arg[0]);
        System()->SetArgs((int)m_argv.size(), m_argv.data());
        archives.Init();
    }

private:
    std::vector<std::string> m_args;
    std::vector<char*>       m_argv;
};

TEST_F(SearchPathTest, TheRootpathValueComesBeforeResource)
{
    // The switch is known after '-' or '/' and in either case, and its value is taken as it
    // stands. As the last argument it has no value and adds no entry.
    struct { std::vector<std::string> args; Entries entries; } cases[] = {
        {{"vorlane"}, {"resource"}},
        {{"vorlane", "-rootpath", "mod"}, {"mod", "resource"}},
        {{"vorlane", "/ROOTPATH", "mods\\x"}, {"mods\\x", "resource"}},
        {{"vorlane", "-window", "-rootpath"}, {"resource"}},   // no value follows
    };
    for (const auto& c : cases) {
        CommandLine line(m_archives, c.args);
        EXPECT_EQ(m_archives.GetSearchPath(), c.entries) << c.args.size();
    }
}

TEST_F(SearchPathTest, SetSearchPathSplitsAtSemicolons)
{
    // A semicolon at the end adds nothing, but one at the start gives an empty entry, which has a
    // meaning of its own.
    struct { const char* text; Entries entries; } cases[] = {
        {"a;b;resource", {"a", "b", "resource"}},
        {"resource", {"resource"}},
        {"", {}},
        {"a;", {"a"}},
        {";resource", {"", "resource"}},
    };
    for (const auto& c : cases) {
        m_archives.SetSearchPath(c.text);
        EXPECT_EQ(m_archives.GetSearchPath(), c.entries) << c.text;
    }
}

TEST_F(SearchPathTest, AFileIsLookedUpUnderTheRootpathFolderFirst)
{
    // enemy.dat is in both folders and shows the order; friend.dat is only in the second and shows
    // that a miss in the first goes on.
    WriteFile("mod/data/enemy.dat", "modded");
    WriteFile("resource/data/enemy.dat", "shipped");
    WriteFile("resource/data/friend.dat", "friend");
    CommandLine line(m_archives, {"vorlane", "-rootpath", "mod"});
    EXPECT_EQ(Load("data\\enemy.dat"), "modded");
    EXPECT_EQ(Load("data\\friend.dat"), "friend");
}

TEST_F(SearchPathTest, BothSearchPathEntriesMayBeArchives)
{
    WriteFile("mod/data/enemy.dat", "modded");
    WriteFile("resource/data/enemy.dat", "shipped");
    WriteFile("resource/data/friend.dat", "friend");
    PackAndRemove("mod");
    PackAndRemove("resource");
    CommandLine line(m_archives, {"vorlane", "-rootpath", "mod"});
    EXPECT_EQ(Load("data\\enemy.dat"), "modded");
    EXPECT_EQ(Load("data\\friend.dat"), "friend");
    // Looking for friend.dat in mod.arc first and not finding it is no error, so nothing is
    // logged.
    EXPECT_EQ(ReadFile("debug.txt"), "");
}

TEST_F(SearchPathTest, AnEmptyEntryIsTheWorkingFolder)
{
    WriteFile("loose.dat", "loose");
    m_archives.SetSearchPath(";resource");
    EXPECT_EQ(Load("loose.dat"), "loose");
}

TEST_F(SearchPathTest, ALongRootpathIsUsedWhole)
{
    // With its two separators the value is 302 characters long, too much for a 256-byte buffer,
    // while each folder name stays within the 255 bytes common file systems allow.
    std::string a(100, 'a'), b(100, 'b'), c(100, 'c');
    WriteFile(a + "/" + b + "/" + c + "/data/enemy.dat", "far");
    CommandLine line(m_archives, {"vorlane", "-rootpath", a + "\\" + b + "\\" + c});
    EXPECT_EQ(Load("data\\enemy.dat"), "far");
}

} // namespace
