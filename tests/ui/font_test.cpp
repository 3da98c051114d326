// Bitmap fonts without a device: the font file, the glyph cells of a
// character, and the font manager's lookups, current font and removal.
#include "named_case.h"
#include "render_fixture.h"

#include "ui_font.h"

#include <string>

namespace {

class FontTest : public DataFilesTest {
protected:
    void SetUp() override
    {
        DataFilesTest::SetUp();
        m_fonts.Startup();
    }
    // Undoes SetUp in reverse, so the manager lets go of its fonts before the base fixture is torn
    // down.
    void TearDown() override
    {
        m_fonts.Shutdown();
        DataFilesTest::TearDown();
    }

    // Writes data\<file> and loads it.
    void Load(const std::string& file, const std::string& body)
    {
        // The file is written below resource but LoadFont gets the path without that folder. Each
        // body becomes the members of one font struct.
        WriteFile("resource/data/" + file, "struct font = {\n" + body + "\n}\n");
        m_fonts.LoadFont("data\\" + file);
    }

    cFontManager m_fonts;
};

// The expected corners follow from the cell index, the code minus start_char. With 0.0625 wide
// cells there are 16 a row, so 'A' is 65 - 32 = 33, which is column 1 of row 2 and starts at
// (0.0625, 0.125). The end corner is one cell size further.
struct GlyphCase : NamedCase {
    const char* font;   // members of the "font" struct
    int         character;
    float       startU, startV, endU, endV;
};

// The rows cover the edges of that sum. Code 200 is -56 as a signed char, so its index is -88, and
// division towards zero gives column -8 and row -5. For 0.1 the cells per row must come out as 10:
// cut to 9, index 25 would land in column 7 instead of 5. Widths of zero, below zero or above one
// must still leave at least one cell a row.
const GlyphCase k_glyphCases[] = {
    {"SixteenCellsARow", "uv uv_size = (0.0625, 0.0625); uv uv_start = (0, 0); int start_char = 32;", 'A',
     0.0625f, 0.125f, 0.125f, 0.1875f},
    {"OneBelowTheStartIsColumnMinusOne", "uv uv_size = (0.0625, 0.0625); uv uv_start = (0, 0); int start_char = 32;",
     31, -0.0625f, 0.0f, 0.0f, 0.0625f},
    {"HighCodesAreNegativeIndices", "uv uv_size = (0.0625, 0.0625); int start_char = 32;", 200,
     -8 * 0.0625f, -5 * 0.0625f, -7 * 0.0625f, -4 * 0.0625f},
    {"TenthsGiveTenCellsARow", "uv uv_size = (0.1, 0.1); int start_char = 32;", '9', 5 * 0.1f, 2 * 0.1f,
     5 * 0.1f + 0.1f, 2 * 0.1f + 0.1f},
    {"TheStartCornerOffsetsEveryCell", "uv uv_size = (0.25, 0.5); uv uv_start = (0.5, 0.25); int start_char = 65;",
     'F', 0.75f, 0.75f, 1.0f, 1.25f},
    {"WithoutStartKeysCellsBeginAtTheCornerWithTheBlank", "uv uv_size = (0.125, 0.125);", '!', 0.125f, 0.0f,
     0.25f, 0.125f},
    {"AZeroWidthPutsTheWholeCodeRangeInARow", "uv uv_size = (0, 0.01); int start_char = 32;", 'A', 0.0f, 0.0f,
     0.0f, 0.01f},
    {"AWidthAboveOneKeepsOneCellARow", "uv uv_size = (2, 0.5); int start_char = 64;", 'B', 0.0f, 1.0f, 2.0f, 1.5f},
    {"ANegativeWidthKeepsOneCellARow", "uv uv_size = (-0.5, 0.5); int start_char = 64;", 'A', 0.0f, 0.5f, -0.5f,
     1.0f},
    {"ATinyWidthPutsTheWholeCodeRangeInARow", "uv uv_size = (0.000001, 1); int start_char = 0;", 'z',
     'z' * 0.000001f, 0.0f, 'z' * 0.000001f + 0.000001f, 1.0f},
};

class GlyphCells : public FontTest, public testing::WithParamInterface<GlyphCase> {};

} // namespace

TEST_P(GlyphCells, AreReadLeftToRightThenTopToBottom)
{
    const GlyphCase& c = GetParam();
    Load("font.dat", std::string("string name = \"f\";\n") + c.font);
    cFont* font = m_fonts.GetFont("f");
    ASSERT_TRUE(font) << Log();
    // No case expects a 9, so an output that GetGlyphUV leaves untouched fails the comparison.
    float su = 9, sv = 9, eu = 9, ev = 9;
    font->GetGlyphUV((char)c.character, su, sv, eu, ev);
    EXPECT_FLOAT_EQ(su, c.startU);
    EXPECT_FLOAT_EQ(sv, c.startV);
    EXPECT_FLOAT_EQ(eu, c.endU);
    EXPECT_FLOAT_EQ(ev, c.endV);
    EXPECT_EQ(Log(), "");
}
INSTANTIATE_TEST_SUITE_P(Fonts, GlyphCells, testing::ValuesIn(k_glyphCases), CaseName());

// The two fonts named "text" differ in cell width, and the blank sits in column 0, so its end U of
// 0.5 or 0.25 tells which one was found. Names are matched with their capitals: "Text" is a miss.
TEST_F(FontTest, LookupsFindTheFirstFontOfANameAndReportAMiss)
{
    Load("a.dat", "string name = \"text\"; uv uv_size = (0.5, 0.5);");
    Load("b.dat", "string name = \"text\"; uv uv_size = (0.25, 0.25);");
    Load("c.dat", "string name = \"icons\";");
    float su, sv, eu, ev;
    ASSERT_TRUE(m_fonts.GetFont("text"));
    m_fonts.GetFont("text")->GetGlyphUV(' ', su, sv, eu, ev);
    EXPECT_EQ(eu, 0.5f) << "the first file's font";
    EXPECT_TRUE(m_fonts.GetFont("icons"));
    EXPECT_EQ(Log(), "");

    EXPECT_EQ(m_fonts.GetFont("Text"), nullptr);
    EXPECT_EQ(Log(), "\n<< cFontManager::GetFont() - Error opening <Text> >>\n");
}

TEST_F(FontTest, AFileThatCannotBeReadGivesAFontNoLookupFinds)
{
    m_fonts.LoadFont("data\\missing.dat");
    // Drops whatever the failed load logged, so the comparison below sees just the lookup's own
    // message.
    ClearLog();
    EXPECT_EQ(m_fonts.GetFont(""), nullptr);
    EXPECT_EQ(Log(), "\n<< cFontManager::GetFont() - Error opening <> >>\n");
}

TEST_F(FontTest, SetFontMakesTheFontCurrentAndAMissLeavesNone)
{
    Load("a.dat", "string name = \"game_text\";");
    EXPECT_TRUE(m_fonts.SetFont("game_text", 0.025f, 0.033f, 1.0f, 0.5f, 0.25f, 0.6f));
    const cCurrentFont& current = m_fonts.GetCurrentFont();
    EXPECT_EQ(current.font, m_fonts.GetFont("game_text"));
    EXPECT_EQ(current.width, 0.025f);
    EXPECT_EQ(current.height, 0.033f);
    EXPECT_EQ(current.red, 1.0f);
    EXPECT_EQ(current.green, 0.5f);
    EXPECT_EQ(current.blue, 0.25f);
    EXPECT_EQ(current.spacing, 0.6f);

    // A miss still stores the new width while the font becomes null, so users of the current font
    // must check the pointer and not the sizes.
    EXPECT_FALSE(m_fonts.SetFont("game_txt", 0.05f, 0.066f, 1, 1, 1, 0.5f));
    EXPECT_EQ(m_fonts.GetCurrentFont().font, nullptr);
    EXPECT_EQ(m_fonts.GetCurrentFont().width, 0.05f);
    EXPECT_EQ(Log(), "\n<< cFontManager::GetFont() - Error opening <game_txt> >>\n");
}

// Removes the middle one of three, so that the neighbours on both sides are shown to survive. The
// log is compared before the last lookup, because GetFont reports a miss and a repeated RemoveFont
// does not.
TEST_F(FontTest, ARemovedFontLeavesNoEntryBehind)
{
    Load("a.dat", "string name = \"one\";");
    Load("b.dat", "string name = \"two\";");
    Load("c.dat", "string name = \"three\";");
    ASSERT_TRUE(m_fonts.SetFont("two", 0.1f, 0.1f, 1, 1, 1, 1));
    EXPECT_TRUE(m_fonts.RemoveFont("two"));
    EXPECT_EQ(m_fonts.GetCurrentFont().font, nullptr) << "the removed font is no longer current";
    EXPECT_FALSE(m_fonts.RemoveFont("two"));
    EXPECT_TRUE(m_fonts.GetFont("one"));
    EXPECT_TRUE(m_fonts.GetFont("three"));
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(m_fonts.GetFont("two"), nullptr);
}

// While shut down, the manager ignores loads and fails lookups without a message, unlike a started
// one. The log is therefore checked before Startup, after which the same failed lookup may write
// to it.
TEST_F(FontTest, AManagerNotStartedLoadsAndFindsNothingSilently)
{
    Load("a.dat", "string name = \"one\";");
    m_fonts.Shutdown();
    EXPECT_EQ(m_fonts.GetFont("one"), nullptr);
    Load("a.dat", "string name = \"one\";");
    EXPECT_FALSE(m_fonts.SetFont("one", 0.1f, 0.1f, 1, 1, 1, 1));
    EXPECT_EQ(Log(), "");
    m_fonts.Startup();
    EXPECT_EQ(m_fonts.GetFont("one"), nullptr) << "shut-down deleted the fonts";
}
