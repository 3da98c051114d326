// The platform object's command line.
#include <gtest/gtest.h>

#include "sys_win.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Owns the text that argv points into, so an Args object has to stay in scope while System() is
// being asked about its arguments. The words are copied because argv needs writable characters,
// which literals are not.
struct Args {
    std::vector<std::string> words;
    std::vector<char*>       argv;
    explicit Args(std::initializer_list<const char*> list) : words(list.begin(), list.end())
    {
        // Pointers are taken only after words is complete; adding a word later could move the
        // strings.
        for (std::string& w : words) argv.push_back(&w[0]);
        System()->SetArgs((int)argv.size(), argv.data());
    }
};

} // namespace

// The result is the switch's index, and 0 means not found. With "/RootPath" at index 2 of five
// words, its one value fits at index 3, so the answer is 2.
TEST(CommandLine, FindSwitchNeedsAPrefixAndRoomForItsValues)
{
    ASSERT_NE(System(), nullptr);
    struct Case {
        std::initializer_list<const char*> args;
        const char* word;
        int values;
        int found;
    } cases[] = {
        {{"vorlane", "-window"}, "window", 0, 1},
        {{"vorlane", "/WINDOW"}, "window", 0, 1},
        {{"vorlane", "window"}, "window", 0, 0},
        {{"vorlane", "-windowed"}, "window", 0, 0},
        {{"vorlane", "-rootpath", "mods"}, "rootpath", 1, 1},
        {{"vorlane", "-window", "-rootpath"}, "rootpath", 1, 0},   // no value can follow
        {{"vorlane", "-x", "/RootPath", "mods", "-window"}, "rootpath", 1, 2},
        {{"-window"}, "window", 0, 0},                             // the program name is not searched
    };
    for (const Case& c : cases) {
        Args args(c.args);
        EXPECT_EQ(System()->FindSwitch(c.word, c.values), c.found) << c.word;
    }
}

TEST(CommandLine, FindArgAndGetArg)
{
    Args args({"vorlane", "Alpha", "beta"});
    EXPECT_EQ(System()->FindArg("alpha"), 1);
    EXPECT_EQ(System()->FindArg("BETA"), 2);
    // The program name also gives 0, the answer for a word that is not there.
    EXPECT_EQ(System()->FindArg("vorlane"), 0);
    EXPECT_STREQ(System()->GetArg(2), "beta");
    EXPECT_EQ(System()->GetArg(3), nullptr);
    EXPECT_EQ(System()->GetArg(-1), nullptr);
}
