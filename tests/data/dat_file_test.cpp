// The typed data-file reader over real files found through the file API:
// every statement form, conversions bounded by their destination, typed
// reads, load failures, and truncated or hostile files.
#include "test_folder.h"

#include "arc_main.h"
#include "dat_file.h"
#include "dbg_win.h"
#include "fs_main.h"

#include <string.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

namespace {

// The name as a caller of the reader writes it, and as log lines repeat it. The path below is
// where the same file lies on disk, under the resource folder that the search path covers.
const char k_fileName[] = "data\\test.dat";
const char k_filePath[] = "resource/data/test.dat";

// How the test shows a converted value: element kind ('i' int, 'f' float,
// 's' text, '-' none), elements per group, list or single.
struct TypeForm {
    const char* word;
    char        element;
    int         group;
    bool        list;
};

// Indexed by the DATA_TYPE_ value, so the rows must stay in the order of those constants. A new
// type needs its row at the matching place, or values are shown in the wrong form.
const TypeForm k_forms[] = {
    {"none", '-', 1, false},  {"struct", 'i', 1, false}, {"string", 's', 1, false},
    {"string[]", '-', 1, false}, {"float", 'f', 1, false}, {"float[]", 'f', 1, true},
    {"int", 'i', 1, false},   {"int[]", 'i', 1, true},    {"vec3", 'f', 3, false},
    {"vec3[]", 'f', 3, true}, {"uv", 'f', 2, false},      {"uv[]", 'f', 2, true},
};

const unsigned char k_canary = 0xAB;

// Converts entry i as type (by its own type when byOwnType) into a
// destination of outSize bytes and shows the result: "false", or the values
// separated by blanks, list values after their count and a colon. Checks that
// nothing was written beyond outSize.
std::string Convert(const cDataFile& file, int i, int type, int outSize, bool byOwnType = false)
{
    // The destination is always this larger buffer, and outSize is only what the reader is told.
    // It must not exceed 512, and the bytes behind it serve as the guard area.
    unsigned char buffer[512];
    memset(buffer, k_canary, sizeof(buffer));
    // Starts at a value no list can have, so a list that reports success without setting the count
    // shows up as -1.
    int count = -1;
    // With byOwnType the type argument does not reach the reader, but it still selects how the
    // result is shown. The caller must then pass the entry's own type.
    const bool ok = byOwnType ? file.GetValue(i, buffer, outSize, &count)
                              : file.GetValueAs(i, type, buffer, outSize, &count);
    // Runs before the result is looked at, so a conversion that fails is checked for stray writes
    // too.
    for (int b = outSize; b < (int)sizeof(buffer); ++b)
        if (buffer[b] != k_canary) {
            ADD_FAILURE() << "byte " << b << " written beyond a destination of " << outSize;
            break;
        }
    if (!ok) return "false";

    const TypeForm& form = k_forms[type];
    if (form.element == 's') return std::string((const char*)buffer);
    std::string shown;
    if (form.list) shown = std::to_string(count) + ":";
    // A list of two vec3 is 2 * 3 = 6 numbers. The count is in elements, not in floats, and is
    // ignored for single values.
    const int elements = (form.list ? count : 1) * form.group;
    for (int e = 0; e < elements; ++e) {
        if (e) shown += " ";
        char number[32];
        if (form.element == 'i') {
            int v;
            // memcpy because a byte buffer has no guaranteed alignment for int or float.
            memcpy(&v, buffer + e * sizeof(int), sizeof(v));
            snprintf(number, sizeof(number), "%d", v);
        } else {
            float v;
            memcpy(&v, buffer + e * sizeof(float), sizeof(v));
            snprintf(number, sizeof(number), "%g", v);
        }
        shown += number;
    }
    return shown;
}

// Every ParseNext result up to 0 or 4, each statement with its entries as
// "type name=value"; a string[] is shown through its text.
std::string Dump(cDataFile& file)
{
    std::string out;
    // The bound turns a parser that stops advancing into a failed comparison: the text then ends
    // in dots instead of hanging the test.
    for (int step = 0; step < 100000; ++step) {
        const int result = file.ParseNext();
        if (!out.empty()) out += " ";
        out += std::to_string(result);
        if (result == DATA_PARSE_END || result == DATA_PARSE_NO_TEXT) return out;
        // Other results, such as the 1 for a comment, carry no entries and appear as a bare
        // number.
        if (result != DATA_PARSE_STATEMENT) continue;
        out += "{";
        for (int i = 0; file.GetEntryType(i) != DATA_TYPE_NONE; ++i) {
            const int type = file.GetEntryType(i);
            // A string[] cannot be converted as its own type, so it is asked for as a string. That
            // mismatch writes a log line, which the string[] case of the table expects.
            const int shownAs = type == DATA_TYPE_STRING_ARRAY ? DATA_TYPE_STRING : type;
            if (i) out += ", ";
            out += std::string(k_forms[type].word) + " " + file.GetEntryName(i) + "=" +
                   Convert(file, i, shownAs, 256, shownAs == type);
        }
        out += "}";
    }
    return out + " ...";
}

} // namespace

class DataFileTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        m_debug.Init(DEBUG_OUTPUT_FILE);
        m_archives.Init();
    }
    void TearDown() override
    {
        // The archives go down before the base fixture does, the reverse of SetUp.
        m_archives.Shutdown();
        TempFolderTest::TearDown();
    }

    // A reader on a fresh data file holding text; the log starts empty.
    std::unique_ptr<cDataFile> Open(const std::string& text)
    {
        WriteFile(k_filePath, text);
        // Starting the log again after the file is written means that Log holds only what this
        // reader and its calls report.
        m_debug.Init(DEBUG_OUTPUT_FILE);
        return std::make_unique<cDataFile>(k_fileName);
    }
    std::string Log() const { return ReadFile("debug.txt"); }

    struct ParseCase {
        const char* what;
        std::string text;
        std::string parsed;
        std::string logged;   // a part of the log; "" when nothing may be logged
    };
    template <size_t N>
    void Run(const ParseCase (&cases)[N])
    {
        for (const ParseCase& c : cases) {
            SCOPED_TRACE(c.what);
            std::unique_ptr<cDataFile> file = Open(c.text);
            // Dump both parses and converts, so the log afterwards covers messages from either
            // step.
            EXPECT_EQ(Dump(*file), c.parsed);
            // The reader is destroyed before the log is read, so anything its destructor reports
            // counts as well.
            file.reset();
            if (c.logged.empty())
                EXPECT_EQ(Log(), "");
            else
                EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
        }
    }

    cWinDebug       m_debug;
    cArchiveManager m_archives;
    cFileSystem     m_files;
};

// Each expected text lists the ParseNext results in order: 2 with the entries of a statement, 1
// for a comment, 0 for the end. A struct shows the number of its direct members, so ship is 3 for
// life, gun and pos, and the two members of gun count only for gun.
TEST_F(DataFileTest, EveryStatementForm)
{
    // List lengths follow the commas, so an empty list still has one element, 0, and a trailing
    // comma adds another. In a short vector the last number lands in the last component: (4) reads
    // as 0 0 4. An unknown word is skipped inside a struct but ends the file at the top level,
    // which is why a semicolon standing alone hides the statement after it. The NUL case passes
    // its length of 21 because a plain literal would stop at the NUL.
    const ParseCase cases[] = {
        {"float", "float speed = 1.5;\n", "2{float speed=1.5} 0", ""},
        {"float then a lone semicolon", "float speed = 1.5 ;\nint n = 2;\n", "2{float speed=1.5} 0", ""},
        {"int without final newline", "int count = 7;", "2{int count=7} 0", ""},
        {"int without semicolon", "int a = 1\nint b = -2;\n", "2{int a=1} 2{int b=-2} 0", ""},
        {"string", "string name = \"tank\";\n", "2{string name=tank} 0", ""},
        {"string with a blank", "string name = \"big tank\";\nint n = 1;\n",
         "2{string name=big} 2{int n=1} 0", ""},
        {"string after a stray character", "string name = x\"tank\";\n", "2{string name=tank} 0", ""},
        {"empty string", "string name = \"\";\n", "2{string name=} 0", ""},
        {"string[]", "string[] names = \"first\";\n", "2{string[] names=first} 0",
         "written as string[] and read as string"},
        {"float[]", "float[] f = [1.5, 2, -3];\n", "2{float[] f=3:1.5 2 -3} 0", ""},
        {"int[] without blanks", "int[] i = [4,5,6,7];\n", "2{int[] i=4:4 5 6 7} 0", ""},
        {"int[] empty", "int[] i = [];\n", "2{int[] i=1:0} 0", ""},
        {"float[] trailing comma", "float[] f = [1, 2,];\n", "2{float[] f=3:1 2 0} 0", ""},
        {"vec3", "vec3 pos = (1, 2.5, -3);\n", "2{vec3 pos=1 2.5 -3} 0", ""},
        {"vec3[]", "vec3[] p = [(1, 2, 3), (4, 5, 6)];\n", "2{vec3[] p=2:1 2 3 4 5 6} 0", ""},
        {"vec3[] short last", "vec3[] p = [(1, 2, 3), (4)];\n", "2{vec3[] p=2:1 2 3 0 0 4} 0", ""},
        {"uv", "uv t = (0.5, 1);\n", "2{uv t=0.5 1} 0", ""},
        {"uv[]", "uv[] t = [(0, 0.25), (1, 1)];\n", "2{uv[] t=2:0 0.25 1 1} 0", ""},
        {"comment", "** a comment\nint a = 1;\n", "1 2{int a=1} 0", ""},
        {"comment marker not alone", "**note\nint a = 1;\n", "0", ""},
        {"comment last, no newline", "int a = 1;\n** the end", "2{int a=1} 1 0", ""},
        {"nested struct",
         "struct ship = {\n"
         "    int life = 5;\n"
         "    struct gun = {\n"
         "        float rate = 0.5;\n"
         "        string ammo = \"shell\";\n"
         "    }\n"
         "    vec3 pos = (1, 2, 3);\n"
         "};\n"
         "int after = 1;\n",
         "2{struct ship=3, int life=5, struct gun=2, float rate=0.5, string ammo=shell, vec3 pos=1 2 3} "
         "2{int after=1} 0", ""},
        {"comment inside a struct", "struct s = {\n** note { }\nint a = 1;\n}\n", "2{struct s=1, int a=1} 0", ""},
        {"closing word with more", "struct s = { int a = 1; }; int b = 2;", "2{struct s=1, int a=1} 2{int b=2} 0", ""},
        {"empty struct", "struct s = { }\n", "2{struct s=0} 0", ""},
        {"unknown word inside a struct", "struct s = {\njunk\nint a = 1;\n}\n", "2{struct s=1, int a=1} 0", ""},
        {"unknown type word ends the file", "int a = 1;\nbogus b = 2;\nint c = 3;\n", "2{int a=1} 0", ""},
        {"type words are case-sensitive", "Int a = 1;\n", "0", ""},
        {"tabs and CR LF", "int\ta\t=\t4;\r\nfloat b = 2;\r\n", "2{int a=4} 2{float b=2} 0", ""},
        {"empty file", "", "0", ""},
        {"only blanks", " \r\n\t \n", "0", ""},
        {"a NUL is a blank", std::string("int a = 1;\0int b = 2;", 21), "2{int a=1} 2{int b=2} 0", ""},
    };
    Run(cases);
}

// Input that breaks off still yields the statement read so far, with 0 or empty text for what is
// missing, and then the normal end. The vector cut after (1, 2 reads as 1 0 2, by the same rule
// that puts the last number last.
TEST_F(DataFileTest, TruncatedAndHostileFilesEndSafely)
{
    const std::string longName(200, 'n');
    // Only 63 characters of a value are kept. The expected 32 ones with the 31 commas between them
    // are exactly 63 characters, so the closing 2 is lost, and the next statement must still be
    // found.
    std::string longList = "float[] f = [";
    for (int i = 0; i < 100; ++i) longList += "1, ";
    longList += "2];\nint after = 1;\n";
    const ParseCase cases[] = {
        {"missing closing brace", "struct s = {\n int a = 1;\n", "2{struct s=1, int a=1} 0",
         "Struct <s> of <data\\test.dat> is not closed at the end of the file"},
        {"missing braces when nested", "struct a = { struct b = { int c = 1;",
         "2{struct a=1, struct b=1, int c=1} 0", "Struct <a>"},
        {"missing opening brace", "struct s = \nint a = 1;\n", "2{struct s=0} 0", "Struct <s>"},
        {"string without semicolon swallows the next statement", "string s = \"abc\"\nint a = 1;\n",
         "2{string s=abc} 0", ""},
        {"end inside a string", "string s = \"abc", "2{string s=abc} 0", ""},
        {"end inside an array", "float[] f = [1, 2", "2{float[] f=2:1 2} 0", ""},
        {"end inside a vec3[]", "vec3[] v = [(1, 2", "2{vec3[] v=1:1 0 2} 0", ""},
        {"end after the type word", "int", "2{int =0} 0", ""},
        {"end after the name", "float speed", "2{float speed=0} 0", ""},
        {"end after the equals sign", "uv t =", "2{uv t=0 0} 0", ""},
        {"huge word", std::string(100000, 'x'), "0", "cut to <" + std::string(63, 'x') + ">"},
        {"huge name", "int " + longName + " = 5;\n",
         "2{int " + std::string(63, 'n') + "=5} 0", "A word of <data\\test.dat>"},
        {"huge string", "string s = \"" + std::string(1000, 'a') + "\";\nint after = 1;\n",
         "2{string s=" + std::string(63, 'a') + "} 2{int after=1} 0", "A value of <data\\test.dat>"},
        {"huge list", longList, "2{float[] f=32:1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1} 2{int after=1} 0",
         "A value of <data\\test.dat>"},
    };
    Run(cases);
}

// A parser that called itself for each level would need 50000 nested calls here and could exhaust
// the stack. The second half does the same for width, with 20000 members in one struct.
TEST_F(DataFileTest, DeepNestingAndManyMembersNeedNoCallDepth)
{
    std::string deep;
    for (int i = 0; i < 50000; ++i) deep += "struct s = {\n";
    std::unique_ptr<cDataFile> file = Open(deep + "int last = 9;\n");
    ASSERT_EQ(file->ParseNext(), DATA_PARSE_STATEMENT);
    // Every struct holds one direct member, the next struct, so the outermost shows 1 and not the
    // total. Entries are numbered in reading order across all levels, which puts the int at 50000.
    EXPECT_EQ(Convert(*file, 0, DATA_TYPE_STRUCT, 4), "1");
    EXPECT_EQ(Convert(*file, 49999, DATA_TYPE_STRUCT, 4), "1");
    EXPECT_EQ(Convert(*file, 50000, DATA_TYPE_INT, 4), "9");
    EXPECT_EQ(file->GetEntryType(50001), DATA_TYPE_NONE);
    // None of the structs is closed, yet they form one statement and nothing is left after it.
    EXPECT_EQ(file->ParseNext(), DATA_PARSE_END);

    std::string wide = "struct many = {\n";
    for (int i = 0; i < 20000; ++i) wide += "int m = " + std::to_string(i) + ";\n";
    file = Open(wide + "}\n");
    ASSERT_EQ(file->ParseNext(), DATA_PARSE_STATEMENT);
    EXPECT_EQ(Convert(*file, 0, DATA_TYPE_STRUCT, 4), "20000");
    // Entry 0 is the struct itself, so the member with value i is entry i + 1.
    EXPECT_EQ(Convert(*file, 20000, DATA_TYPE_INT, 4), "19999");
    EXPECT_EQ(file->ParseNext(), DATA_PARSE_END);
}

TEST_F(DataFileTest, BinaryGarbageEndsTheParse)
{
    // Random bytes salted with the format's own words and signs.
    const char* pieces[] = {"struct ", "{ ", "} ", "int ", "float[] ", "vec3[] ", "string ", "\"", "[", "(", ",", ";", "= ", "** ", "\n"};
    // A fixed seed gives the same files on every run, so a failure can be repeated. The seed
    // carries on from round to round, which makes the 20 files differ.
    unsigned seed = 12345;
    // Unsigned arithmetic wraps by definition. The upper half is used because the low bits of such
    // a generator repeat after short cycles.
    auto next = [&seed] { seed = seed * 1103515245u + 12345u; return seed >> 16; };
    for (int round = 0; round < 20; ++round) {
        std::string text;
        while (text.size() < 20000) {
            // About one step in three adds a piece of real syntax, so that the parser gets past
            // the first word and into structs and lists. The other steps add a single byte of any
            // value, NUL included.
            if (next() % 3 == 0) text += pieces[next() % std::size(pieces)];
            else text += (char)(next() & 0xFF);
        }
        std::unique_ptr<cDataFile> file = Open(text);
        int steps = 0;
        int result;
        while ((result = file->ParseNext()) != DATA_PARSE_END && result != DATA_PARSE_NO_TEXT && steps < 100000) {
            // Each entry is read as its own type and the shown value is dropped. The check that
            // counts is the one inside Convert for writes beyond 256 bytes.
            for (int i = 0; file->GetEntryType(i) != DATA_TYPE_NONE; ++i) Convert(*file, i, file->GetEntryType(i), 256, true);
            ++steps;
        }
        // Also fails when the step bound ended the loop, and rules out the result for a file
        // without text, since this file did load.
        EXPECT_EQ(result, DATA_PARSE_END);
    }
}

// Lists are cut to the whole elements that fit: 7 bytes hold one int, 16 bytes hold one vec3 of 12
// or two uv of 8. A single value is never written in part, so a vec3 with 11 bytes fails outright.
TEST_F(DataFileTest, ConversionsNeverWriteBeyondTheDestination)
{
    struct Case {
        const char* text;
        int         outSize;
        const char* shown;
        const char* logged;   // "" when nothing may be logged
    };
    // A shortened list is logged, while a shortened string is not. Text keeps room for its
    // terminator: 4 bytes hold tan, 1 byte holds the empty string, and 0 bytes fail.
    const Case cases[] = {
        {"float[] f = [1, 2, 3, 4, 5];", 12, "3:1 2 3", "Entry <f> of <data\\test.dat> holds 5 elements, only 3 fit"},
        {"float[] f = [1, 2, 3];", 12, "3:1 2 3", ""},
        {"int[] i = [7, 8];", 7, "1:7", "holds 2 elements, only 1 fit"},
        {"int[] i = [7, 8];", 3, "false", ""},
        {"vec3[] v = [(1, 2, 3), (4, 5, 6)];", 16, "1:1 2 3", "holds 2 elements, only 1 fit"},
        {"uv[] t = [(1, 2), (3, 4), (5, 6)];", 16, "2:1 2 3 4", "holds 3 elements, only 2 fit"},
        {"vec3 p = (1, 2, 3);", 12, "1 2 3", ""},
        {"vec3 p = (1, 2, 3);", 11, "false", ""},
        {"uv t = (1, 2);", 7, "false", ""},
        {"int n = 5;", 4, "5", ""},
        {"int n = 5;", 3, "false", ""},
        {"float f = 5;", 0, "false", ""},
        {"struct s = { }", 2, "false", ""},
        {"string s = \"tank\";", 5, "tank", ""},
        {"string s = \"tank\";", 4, "tan", ""},
        {"string s = \"tank\";", 1, "", ""},
        {"string s = \"tank\";", 0, "false", ""},
        {"string[] s = \"tank\";", 64, "false", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<cDataFile> file = Open(c.text);
        ASSERT_EQ(file->ParseNext(), DATA_PARSE_STATEMENT);
        EXPECT_EQ(Convert(*file, 0, file->GetEntryType(0), c.outSize, true), c.shown);
        if (*c.logged)
            EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
        else
            EXPECT_EQ(Log(), "");
    }
}

TEST_F(DataFileTest, InvalidEntriesAreVoid)
{
    std::unique_ptr<cDataFile> file = Open("int a = 1;\n");
    // A freshly opened reader has no entries, so even index 0 is void until ParseNext has returned
    // a statement.
    EXPECT_STREQ(file->GetEntryName(0), "void");   // nothing parsed yet
    ASSERT_EQ(file->ParseNext(), DATA_PARSE_STATEMENT);
    EXPECT_STREQ(file->GetEntryName(0), "a");
    // Below the range, one past the only entry, and far beyond. Both ways of reading must refuse
    // each of them.
    for (int i : {-1, 1, 1000}) {
        EXPECT_STREQ(file->GetEntryName(i), "void");
        EXPECT_EQ(file->GetEntryType(i), DATA_TYPE_NONE);
        EXPECT_EQ(Convert(*file, i, DATA_TYPE_INT, 64, true), "false");
        EXPECT_EQ(Convert(*file, i, DATA_TYPE_INT, 64), "false");
    }
    int value = 0;
    EXPECT_FALSE(file->GetValue(0, nullptr, 4, nullptr));
    // The destination is required but the count is not, so callers reading a single value may pass
    // null for it.
    EXPECT_TRUE(file->GetValue(0, &value, sizeof(value), nullptr));   // count is optional
    EXPECT_EQ(value, 1);
    EXPECT_EQ(Log(), "");
}

// The type word in the file does not stop a caller from reading the value as another type. The
// conversion works on the value, and the mismatch is logged once.
TEST_F(DataFileTest, ATypedReadConvertsAnotherTypeWordWithOneLogLine)
{
    struct Case {
        const char* text;
        int         expected;
        const char* shown;
        const char* written;   // the type word in the log line, null when none is logged
        const char* read;
    };
    // A struct read as a number gives its member count, here 1, and 2.75 read as an int loses its
    // fraction. The int read as string[] fails and is still logged, while a string[] read as
    // string[] fails silently because the types agree.
    const Case cases[] = {
        {"int speed = 3;", DATA_TYPE_FLOAT, "3", "int", "float"},
        {"float speed = 2.75;", DATA_TYPE_INT, "2", "float", "int"},
        {"vec3 speed = (1, 2, 3);", DATA_TYPE_FLOAT_ARRAY, "3:1 2 3", "vec3", "float[]"},
        {"float[] speed = [4, 5, 6];", DATA_TYPE_VEC3, "4 5 6", "float[]", "vec3"},
        {"string speed = \"12\";", DATA_TYPE_INT, "12", "string", "int"},
        {"int speed = 7;", DATA_TYPE_STRING, "7", "int", "string"},
        {"struct speed = { int a = 1; }", DATA_TYPE_FLOAT, "1", "struct", "float"},
        {"int speed = 7;", DATA_TYPE_STRING_ARRAY, "false", "int", "string[]"},
        {"float speed = 1.5;", DATA_TYPE_FLOAT, "1.5", nullptr, nullptr},
        {"string[] speed = \"a\";", DATA_TYPE_STRING_ARRAY, "false", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<cDataFile> file = Open(c.text);
        ASSERT_EQ(file->ParseNext(), DATA_PARSE_STATEMENT);
        EXPECT_EQ(Convert(*file, 0, c.expected, 64), c.shown);
        // Compares the whole log, not a part of it, so a second line for the same read would fail
        // too.
        if (c.written)
            EXPECT_EQ(Log(), std::string("\n<< cDataFile::GetValue() - Entry <speed> of <data\\test.dat> is written as ") +
                                 c.written + " and read as " + c.read + " >>\n");
        else
            EXPECT_EQ(Log(), "");
    }
}

TEST_F(DataFileTest, AFileThatCannotBeOpenedLeavesNoText)
{
    // Open would create the file, so this test starts the log itself.
    m_debug.Init(DEBUG_OUTPUT_FILE);
    {
        // The inner block destroys the reader before the log is compared.
        cDataFile file("data\\missing.dat");
        EXPECT_EQ(file.ParseNext(), DATA_PARSE_NO_TEXT);
        // Asking again must give the same answer and not turn into a normal end of the file.
        EXPECT_EQ(file.ParseNext(), DATA_PARSE_NO_TEXT);
        EXPECT_STREQ(file.GetEntryName(0), "void");
    }
    // The destructor frees nothing: no heap report follows the open error.
    EXPECT_EQ(Log(), "\n<< cEventManager::LoadEvents() - Error opening file <data\\missing.dat> >>\n");
}

TEST_F(DataFileTest, FilesAreFoundAlongTheSearchPathInAnyCase)
{
    // Folder and file name differ from the request in case, and the request uses a backslash, so
    // this depends on the file lookup and not on the disk's own rules.
    WriteFile("resource/Data/Ship.DAT", "int a = 1;");
    m_debug.Init(DEBUG_OUTPUT_FILE);
    cDataFile file("data\\ship.dat");
    EXPECT_EQ(Dump(file), "2{int a=1} 0");
    EXPECT_EQ(Log(), "");
}

namespace {

// Builds the bytes by shifting, so the result is little-endian on every machine: 300 becomes 2C 01
// 00 00. The cast to unsigned makes each shifted-out byte well defined for negative values as
// well.
std::string Le32(int v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = (char)((unsigned)v >> (8 * i));
    return s;
}

std::string ArchiveHeader(int total, int directory, int count)
{
    // The length 6 is given because the literal contains a NUL that would otherwise end it. The
    // header is 6 + 3 * 4 + 14 = 32 bytes, the figure that the offsets below count on.
    return std::string("VEA \x01\x00", 6) + Le32(total) + Le32(directory) + Le32(count) + std::string(14, '\0');
}

std::string DirectoryEntry(const std::string& name, int offset, int size, int flags)
{
    // The name field is 64 bytes filled up with NULs. The name must not be longer, since the
    // unsigned subtraction would wrap to a huge length. With two numbers, the flag byte and 11
    // more bytes an entry is 64 + 8 + 1 + 11 = 84 bytes.
    std::string entry = name + std::string(64 - name.size(), '\0');
    return entry + Le32(offset) + Le32(size) + (char)flags + std::string(11, '\0');
}

// The archive of "resource": a folder "data" holding "test.dat" with bytes.
std::string ResourceArchive(const std::string& bytes)
{
    // The folder is a complete archive stored inside the outer one: header, file bytes, directory.
    // For the 10 bytes of the test, it is 32 + 10 + 84 = 126 bytes long.
    const int nestedLength = 32 + (int)bytes.size() + 84;
    // Offsets count from the start of the archive they stand in, so test.dat is at 32 here
    // although it lies at 64 in the outer file. The directory follows the file bytes, at 42 for
    // the test's 10 bytes.
    const std::string nested = ArchiveHeader(nestedLength, 32 + (int)bytes.size(), 1) + bytes +
                               DirectoryEntry("test.dat", 32, (int)bytes.size(), 0);
    // The outer archive has the same layout with the nested one as its content. In the test its
    // directory starts at 32 + 126 = 158 and its total is 242 bytes. The flag is 1 for this folder
    // and 0 for the file.
    return ArchiveHeader(32 + nestedLength + 84, 32 + nestedLength, 1) + nested +
           DirectoryEntry("data", 32, nestedLength, 1);
}

} // namespace

TEST_F(DataFileTest, AFailedReadLeavesNoText)
{
    // Mounted archives are reread from disk: an archive cut after mounting
    // still opens its file but cannot give the bytes.
    WriteFile("resource.arc", ResourceArchive("int a = 1;"));
    {
        // No loose data file is written in this test, so the text can only have come from the
        // archive.
        cDataFile file(k_fileName);
        EXPECT_EQ(Dump(file), "2{int a=1} 0");
    }
    EXPECT_EQ(Log(), "");
    // 40 bytes keep the outer header and the first 8 bytes of the nested one. The text at offset
    // 64 is gone, so opening succeeds and the read fails, as the log line below confirms.
    std::filesystem::resize_file("resource.arc", 40);
    cDataFile file(k_fileName);
    EXPECT_EQ(file.ParseNext(), DATA_PARSE_NO_TEXT);
    EXPECT_EQ(Log(), "\n<< cDataFile::LoadFile() - Error reading file <data\\test.dat> >>\n");
}

TEST_F(DataFileTest, AnAbsurdSizeLeavesNoText)
{
    // resize_file needs an existing file, so an empty one is written first.
    WriteFile(k_filePath, "");
    std::filesystem::resize_file(k_filePath, 100 * 1024 * 1024);   // sparse: no disk used
    cDataFile file(k_fileName);
    EXPECT_EQ(file.ParseNext(), DATA_PARSE_NO_TEXT);
    // The size is 100 * 1024 * 1024 = 104857600 bytes. This is the only line in the log, so the
    // size is refused without a read error being reported as well.
    EXPECT_EQ(Log(), "\n<< cDataFile::LoadFile() - File <data\\test.dat> has a bad size of 104857600 bytes >>\n");
}
