// Strings in every demo font drawn into the back buffer: each glyph's ink
// lies in its quad where the placement rules put it, left-aligned, centred
// and right-aligned; the colour is the font record's; no font, no text.
#include "named_case.h"
#include "text_fixture.h"

#include <math.h>
#include <string.h>

namespace {

struct FontCase : NamedCase {
    const char* font;
    const char* text;   // glyphs with ink on their centre column
    float       width, height, spacing;   // as the game sets the font
};

const FontCase k_fontCases[] = {
    {"GameText", "game_text", "HELLO", 0.025f, 0.033f, 0.6f},
    {"GameConsole", "game_console", "R0123", 0.025f, 0.0332f, 0.5f},
    {"LoadText", "load_text", "Game", 0.025f, 0.033f, 0.55f},
    {"HighscoreText", "highscore_text", "ACE", 0.0189f, 0.048056f, 1.0f},
    {"Medals", "medals", "@AB0", 0.04f, 0.106667f, 0.76f},
    {"MapIcons", "map_icons", "ABCDIJKL", 0.04f, 0.053333f, 1.0f},
    {"GameScore", "game_score", "1250", 0.05f, 0.066f, 0.5f},
    {"MapText", "map_text", "[42%]", 0.0187f, 0.0249f, 0.55f},
};

const int   k_flags[] = {0, TEXT_CENTRE, TEXT_RIGHT};
const float k_x       = 0.5f;
const float k_y       = 0.5f;

class DemoFonts : public TextTest, public testing::WithParamInterface<FontCase> {};

} // namespace

TEST_P(DemoFonts, DrawEachGlyphInItsPlaceForEachAlignment)
{
    const FontCase& c = GetParam();
    ASSERT_TRUE(m_fonts.SetFont(c.font, c.width, c.height, 1.0f, 1.0f, 1.0f, c.spacing)) << Log();
    const int   length  = (int)strlen(c.text);
    const float advance = c.width * c.spacing * 800;   // pixels
    const float top = (k_y - c.height / 2) * 600, bottom = (k_y + c.height / 2) * 600;
    for (int flags : k_flags) {
        SCOPED_TRACE("flags " + std::to_string(flags));
        Screen screen = Frame([&] { EXPECT_TRUE(m_text.DrawString(c.text, k_x, k_y, m_renderer.get(), flags)); });
        ASSERT_FALSE(screen.pixels.empty());
        screen.Save(std::string(c.name) + "_flags" + std::to_string(flags));
        // The advance span starts at x, is centred on it, or ends at it.
        const float start = k_x * 800 - (flags == TEXT_CENTRE ? length * advance / 2 : flags == TEXT_RIGHT ? length * advance : 0);
        const float end   = start + (length - 1) * advance + c.width * 800;   // the last quad's right edge
        for (int i = 0; i < length; ++i) {
            const int centre = (int)lroundf(start + i * advance + c.width * 400);
            EXPECT_TRUE(screen.InkIn(centre - 1, (int)top, centre + 1, (int)bottom)) << "glyph " << i << " at " << centre;
        }
        // Nothing outside the quads, one pixel of filtering aside.
        int outside = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (screen.Ink(x, y) && (x < start - 1 || x > end + 1 || y < top - 1 || y > bottom + 1)) ++outside;
        EXPECT_EQ(outside, 0) << "ink beyond [" << start << ", " << end << "] x [" << top << ", " << bottom << "]";
    }
    EXPECT_EQ(Log(), "");
}
INSTANTIATE_TEST_SUITE_P(Text, DemoFonts, testing::ValuesIn(k_fontCases), CaseName());

TEST_F(TextTest, TheFontRecordsColourTintsTheGlyphs)
{
    ASSERT_TRUE(m_fonts.SetFont("game_text", 0.05f, 0.066f, 1.0f, 0.0f, 0.0f, 0.6f));
    Screen screen = Frame([&] { m_text.DrawString("WWW", 0.1f, 0.5f, m_renderer.get(), 0); });
    int red = 0, other = 0;
    for (DWORD p : screen.pixels) {
        if ((p & 0xFFFFFF) == 0) continue;
        ((p & 0x00FFFF) == 0 ? red : other)++;
    }
    EXPECT_GT(red, 100);
    EXPECT_EQ(other, 0);
}

TEST_F(TextTest, WithoutACurrentFontNothingIsDrawn)
{
    EXPECT_FALSE(m_fonts.SetFont("no_such_font", 0.025f, 0.033f, 1, 1, 1, 0.6f));
    Screen screen = Frame([&] { EXPECT_FALSE(m_text.DrawString("HELLO", 0.5f, 0.5f, m_renderer.get(), 0)); });
    EXPECT_FALSE(screen.InkIn(0, 0, 799, 599));
}

// A font whose page did not load keeps texture id 0 and draws nothing.
TEST_F(TextTest, AFontWithoutItsPageDrawsNothing)
{
    WriteFile("resource/data/broken.dat", "struct font = { string name = \"broken\"; string texture = \"none.tga\"; }\n");
    m_fonts.LoadFont("data\\broken.dat");
    EXPECT_EQ(Log(), "\n<< cTextureManager::LoadTexture. Texture Load Failed: none.tga >>\n");
    ASSERT_TRUE(m_fonts.SetFont("broken", 0.025f, 0.033f, 1, 1, 1, 0.6f));
    Screen screen = Frame([&] { EXPECT_FALSE(m_text.DrawString("HELLO", 0.5f, 0.5f, m_renderer.get(), 0)); });
    EXPECT_FALSE(screen.InkIn(0, 0, 799, 599));
}
