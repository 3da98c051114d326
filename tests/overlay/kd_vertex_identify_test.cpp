/*
 * Checks how KDCDXVertexIdentify turns a game quad into a character. Table() writes a glyph table
 * and its page signatures to the test's folder, Initialize_vertex_tab reads one box per character
 * from the table, and LoadPageSignatures reads the character range of each page. FindGlyph, called
 * through Glyph(), then answers with a character or with 0. Lookups that expect a character load
 * both files first, because the boxes and the page ranges decide the answer together.
 */
#include "kd_vertex_identify.h"

#include "overlay_files.h"

#include <unistd.h>

namespace {

constexpr uint32_t k_argb = 21;

// Four corners of the cell (u0, v0)-(u1, v1).
std::vector<std::pair<float, float>> Corners(float u0, float v0, float u1, float v1)
{
    return {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
}

class VertexIdentifyTest : public TempFolderTest {
protected:
    // Writes the table and a page signature for each character range.
    std::string Table(const std::string& name, const std::string& lines,
                      const std::vector<std::pair<uint32_t, uint32_t>>& pages = {{0x20, 0x7E}})
    {
        WriteFile(name, lines);
        // Dropping three characters removes "tab" but keeps the dot, so "font.tab" gives
        // "font._000.ti" for page 0. Names passed in must therefore end in a three-letter
        // extension.
        const std::string base = name.substr(0, name.size() - 3);
        for (size_t page = 0; page < pages.size(); ++page) {
            char suffix[16];
            snprintf(suffix, sizeof(suffix), "_%03d.ti", (int)page);
            // The empty sample list makes TiFile write ten zero samples. Pages made here differ in
            // their character range alone.
            WriteFile(base + suffix, TiFile(k_argb, 16, 16, pages[page].first, pages[page].second, {}));
        }
        return Folder() + "/" + name;
    }

    int Glyph(float u0, float v0, float u1, float v1, int page = 0)
    {
        const float lo[2] = {u0, v0}, hi[2] = {u1, v1};
        return m_table.FindGlyph(lo, hi, page);
    }

    KDCDXVertexIdentify m_table;
};

TEST_F(VertexIdentifyTest, BoxesStartEmpty)
{
    // The minimum starts above the maximum, so an unset box is inverted and holds no quad, not
    // even an empty one at the origin.
    const KDGlyphBox& box = m_table.GetBox('A');
    EXPECT_EQ(box.uMin, 10000.0f);
    EXPECT_EQ(box.vMin, 10000.0f);
    EXPECT_EQ(box.uMax, 0.0f);
    EXPECT_EQ(box.vMax, 0.0f);
    EXPECT_EQ(Glyph(0.0f, 0.0f, 0.0f, 0.0f), 0);
}

TEST_F(VertexIdentifyTest, CountsOnlyLinesOfTheRightLength)
{
    // A line is the character, a space and 18 characters per point, so four points give 2 + 4 * 18
    // = 74.
    const std::string line = GlyphLine('A', Corners(0.0f, 0.0f, 0.25f, 0.5f));
    ASSERT_EQ(line.size(), 74u);
    // The variants of 75 and 73 characters and the blank line are skipped without ending the read.
    // C has no line end after it and still counts, which makes three.
    const std::string text = line + "\r\n" + line + "x\r\n" + line.substr(0, 73) + "\r\n" +
                             GlyphLine('B', Corners(0.25f, 0.0f, 0.5f, 0.5f)) + "\r\n\r\n" +
                             GlyphLine('C', Corners(0.5f, 0.0f, 0.75f, 0.5f));
    EXPECT_EQ(m_table.Initialize_vertex_tab(Table("font.tab", text).c_str(), 4), 3);
    const KDGlyphBox& a = m_table.GetBox('A');
    EXPECT_EQ(a.uMin, 0.0f);
    EXPECT_EQ(a.vMax, 0.5f);
    EXPECT_EQ(a.uMax, 0.25f);
    EXPECT_EQ(m_table.GetBox('C').uMax, 0.75f);
}

TEST_F(VertexIdentifyTest, SixteenPointsMakeLinesOf290)
{
    std::vector<std::pair<float, float>> points;
    // u runs from 0.5 to 0.5 + 15/64 = 0.734375 in steps a float holds exactly, so the box's
    // maximum can be compared with EXPECT_EQ. The last point sets it, which shows that all sixteen
    // are read.
    for (int i = 0; i < 16; ++i) points.push_back({0.5f + i / 64.0f, 0.25f});
    const std::string line = GlyphLine('Q', points);
    ASSERT_EQ(line.size(), 290u);
    EXPECT_EQ(m_table.Initialize_vertex_tab(Table("wide.tab", line + "\r\n").c_str(), 16), 1);
    EXPECT_EQ(m_table.GetBox('Q').uMax, 0.5f + 15 / 64.0f);
}

TEST_F(VertexIdentifyTest, TablesWithoutAUsableLineFail)
{
    const std::string line = GlyphLine('A', Corners(0.0f, 0.0f, 0.25f, 0.5f));
    WriteFile("empty.tab", "");
    WriteFile("huge.tab", "");
    // Extending the empty file gives it a size of 64 MiB without writing the data. The path is
    // relative, so the working folder has to be the test's folder.
    ASSERT_EQ(truncate("huge.tab", 64 * 1024 * 1024), 0);
    struct Case { std::string path; int points; };
    // The first two tables are one character off at 73 and 75. The third has a sound 74-character
    // line, but five points would need 2 + 5 * 18 = 92. Zero points is refused as a count,
    // whatever the file holds.
    const Case cases[] = {
        {Table("short.tab", line.substr(1) + "\r\n"), 4}, {Table("long.tab", line + " \r\n"), 4},
        {Table("wrong.tab", line + "\r\n"), 5},           {Table("zero.tab", line + "\r\n"), 0},
        {Folder() + "/missing.tab", 4},                   {Folder() + "/empty.tab", 4},
        {Folder() + "/huge.tab", 4},
    };
    for (const Case& c : cases) {
        // A new table for each case keeps one load from affecting the next.
        KDCDXVertexIdentify table;
        EXPECT_EQ(table.Initialize_vertex_tab(c.path.c_str(), c.points), 0) << c.path;
    }
    // The failures of all cases gather in one log, so it is searched once after the loop.
    const std::string log = OverlayLog();
    for (const char* what : {"no line of the table's length", "points per line out of range",
                             "missing.tab is missing or empty", "empty.tab is missing or empty", "huge.tab is too large"})
        EXPECT_NE(log.find(what), std::string::npos) << what;
}

TEST_F(VertexIdentifyTest, FindsTheLowestCharacterOfThePageWhoseBoxHoldsTheQuad)
{
    // 'A' and 'B' overlap; 'z' lies outside the first page's range.
    const std::string text = GlyphLine('A', Corners(0.0f, 0.0f, 0.5f, 0.5f)) + "\r\n" +
                             GlyphLine('B', Corners(0.25f, 0.0f, 0.75f, 0.5f)) + "\r\n" +
                             GlyphLine('z', Corners(0.0f, 0.5f, 0.25f, 1.0f)) + "\r\n" +
                             GlyphLine('\xff', Corners(0.5f, 0.5f, 1.0f, 1.0f)) + "\r\n";
    // Page 0 covers A and B, page 1 covers z and 0xFF.
    const std::string path = Table("font.tab", text, {{0x20, 0x5F}, {0x60, 0xFF}});
    ASSERT_EQ(m_table.Initialize_vertex_tab(path.c_str(), 4), 4);
    ASSERT_EQ(m_table.LoadPageSignatures(path.c_str()), 2);

    struct Case { float u0, v0, u1, v1; int page, character; };
    // The quad from 0.3 to 0.4 fits both A (0 to 0.5) and B (0.25 to 0.75), and the lower code
    // wins. Edges are inclusive, so a quad equal to a box matches, while one from 0 to 0.75 fits
    // neither. A box outside the page's range gives 0, as do pages without a signature: 2, 256 and
    // -1. The 0xFF line is counted on loading, yet its own box is expected to give 0.
    const Case cases[] = {
        {0.0f, 0.0f, 0.5f, 0.5f, 0, 'A'},     {0.3f, 0.1f, 0.4f, 0.4f, 0, 'A'},   {0.5f, 0.0f, 0.75f, 0.5f, 0, 'B'},
        {0.0f, 0.0f, 0.75f, 0.5f, 0, 0},      {0.0f, 0.5f, 0.25f, 1.0f, 0, 0},    {0.0f, 0.5f, 0.25f, 1.0f, 1, 'z'},
        {0.0f, 0.0f, 0.5f, 0.5f, 1, 0},       {0.5f, 0.5f, 1.0f, 1.0f, 1, 0},     {0.0f, 0.0f, 0.5f, 0.5f, 2, 0},
        {0.0f, 0.0f, 0.5f, 0.5f, 256, 0},     {0.0f, 0.0f, 0.5f, 0.5f, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Glyph(c.u0, c.v0, c.u1, c.v1, c.page), c.character)
            << c.u0 << "," << c.v0 << " " << c.u1 << "," << c.v1 << " page " << c.page;
    // A null corner, first or second, gives 0.
    const float corner[2] = {0.1f, 0.1f};
    EXPECT_EQ(m_table.FindGlyph(nullptr, corner, 0), 0);
    EXPECT_EQ(m_table.FindGlyph(corner, nullptr, 0), 0);
}

TEST_F(VertexIdentifyTest, PagesAreTheSignatureFilesFoundInNumberOrder)
{
    const std::string path = Table("font.tab", GlyphLine('A', Corners(0.0f, 0.0f, 0.5f, 0.5f)) + "\r\n", {});
    // font._000.ti is missing, so font._002.ti is page 0 and font._007.ti page 1.
    WriteFile("font._002.ti", TiFile(k_argb, 16, 16, 0x60, 0x7E, {}));
    WriteFile("font._007.ti", TiFile(k_argb, 16, 16, 0x20, 0x5F, {}));
    // This file exists but is left out of the count of 2, so the numbers tried end before 256.
    WriteFile("font._256.ti", TiFile(k_argb, 16, 16, 0x20, 0x5F, {}));
    ASSERT_EQ(m_table.Initialize_vertex_tab(path.c_str(), 4), 1);
    EXPECT_EQ(m_table.LoadPageSignatures(path.c_str()), 2);
    // Page 0 starting at 0x60 shows that it came from file 002. 'A' is 0x41, outside that range,
    // so the same quad is found on page 1 only.
    EXPECT_EQ(m_table.GetPages().GetRecord(0)->firstChar, 0x60u);
    EXPECT_EQ(Glyph(0.0f, 0.0f, 0.5f, 0.5f, 0), 0);
    EXPECT_EQ(Glyph(0.0f, 0.0f, 0.5f, 0.5f, 1), 'A');
}

} // namespace
