// A button's one-letter label from the campaign map's icon font: the flag of
// its kind (blue for the first, red for the other), yellow while the button
// is hovered or pressed, centred on the button.
#include "text_fixture.h"

#include "file_bytes.h"
#include "image_files.h"

#include "ui_surface.h"
#include "ui_widgets.h"

namespace {

// Supplies a blank 40x40 face for the buttons and the icon font at full white, so that the colours
// found on screen come from the glyph's own drawing.
class ButtonGlyphTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this one has to
        // stop by itself.
        if (HasFatalFailure()) return;
        TestImage image;
        image.width  = 40;
        image.height = 40;
        image.rgba.assign(40 * 40 * 4, 0);
        ASSERT_TRUE(WriteBytes("face.bmp", EncodeBmp(image)));
        g_surfaceManager.Init();
        ASSERT_EQ(g_surfaceManager.LoadSurface("face.bmp", 0.5f, 0.5f), 0);   // slot 0: none for a button
        m_face = g_surfaceManager.LoadSurface("face.bmp", 0.5f, 0.5f);
        ASSERT_TRUE(m_fonts.SetFont("map_icons", 0.05f, 0.066f, 1.0f, 1.0f, 1.0f, 1.0f)) << Log();
    }
    void TearDown() override
    {
        g_surfaceManager.Shutdown();
        // The manager is global; a fresh one lets the next SetUp find slot 0 free again, as it
        // asserts.
        g_surfaceManager = cSurfaceManager();
        TextTest::TearDown();
    }

    int m_face = 0;
};

struct Ink {
    int    blue = 0, red = 0, yellow = 0;
    // The extremes start reversed, so the first inked pixel sets both.
    double left = 800, right = 0;   // columns of the ink
    double meanY = 0;
};

Ink InkOf(const Screen& screen)
{
    Ink ink;
    int n = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (!screen.Ink(x, y)) continue;
            DWORD p = screen.At(x, y);
            int   r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // The green limits keep yellow (above 150) and red (below 120) apart. Blended edge
            // pixels may match no colour, yet they still count towards the position.
            if (r > 180 && g > 150 && b < 120) ++ink.yellow;
            if (b > 180 && r < 150) ++ink.blue;
            if (r > 180 && g < 120 && b < 100) ++ink.red;
            ink.meanY += y, ++n;
            ink.left  = std::min(ink.left, (double)x);
            // One past the last column, so the midpoint is exact: columns 230 to 249 give (230 +
            // 250) / 2 = 240.
            ink.right = std::max(ink.right, (double)x + 1);
        }
    }
    if (n) ink.meanY /= n;
    return ink;
}

} // namespace

TEST_F(ButtonGlyphTest, TheLabelIsTheFlagOfTheKindLitWhileHovered)
{
    struct {
        bool firstKind, hovered;
    } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firstKind ? "first kind" : "other kind") + (c.hovered ? ", hovered" : ""));
        cUIButton button;
        // On the 800x600 screen the centre 0.3, 0.6 is pixel 240, 360, where the ink is expected.
        button.Init(0.3f, 0.6f, 0, m_face, m_face, m_face, 0, 0, 0, false);
        button.Update(c.hovered ? 0.3f : 0.9f, c.hovered ? 0.6f : 0.1f, 0);   // over it, or away
        Screen screen = Frame([&] { button.RenderGlyph(c.firstKind, m_renderer.get()); });
        ASSERT_EQ(screen.pixels.size(), 800u * 600u);
        Ink ink = InkOf(screen);
        const int plain = c.firstKind ? ink.blue : ink.red;
        EXPECT_GT(c.hovered ? ink.yellow : plain, 100);
        // Works both ways: yellow must outnumber the kind's own colour when hovered and must not
        // otherwise.
        EXPECT_EQ(ink.yellow > plain, c.hovered) << ink.yellow << " " << plain;
        EXPECT_LT(c.firstKind ? ink.red : ink.blue, 10);
        EXPECT_NEAR(ink.meanY, 0.6 * 600, 6);
        EXPECT_NEAR((ink.left + ink.right) / 2, 0.3 * 800, 6);
    }
}
