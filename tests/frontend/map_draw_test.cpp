// The campaign map drawn: a route's row of glyphs, the map composed once and
// captured into the dim background slot, and the flags with the figures of
// the pointed location.
#include "map_screen_fixture.h"

#include <math.h>

namespace {

using MapDrawTest = MapScreenTest;

TEST_F(MapDrawTest, ARouteIsARowOfGlyphsCloserTheStrongerItIs)
{
    // Neighbouring glyphs stand 5 x scale pixels apart along the line, with scale held between
    // 1.25 and 3: 0 gives 6.25 and 9 gives 15. The far end gets no glyph of its own, so 100 pixels
    // at 10 make ten glyphs, and the slanted line of 33 by 44, 55 long, makes six with steps of 6
    // and 8.
    const struct {
        const char* name;
        float       x1, y1, x2, y2;
        int         side;
        float       scale;
        std::string glyphs;
        float       stepX, stepY;
    } cases[] = {
        {"enemy, across", 100, 300, 200, 300, 0, 2.0f, "EEEEEEEEEE", 10, 0},
        {"friendly, drawn from its left end", 200, 300, 100, 300, 2, 2.0f, "GGGGGGGGGG", 10, 0},
        {"contested, slanting down", 100, 100, 133, 144, 3, 2.0f, "HHHHHH", 6, 8},
        {"slanting up", 100, 144, 133, 100, 2, 2.0f, "GGGGGG", 6, -8},
        {"the closest spacing", 100, 300, 120, 300, 2, 0.0f, "GGGG", 6.25f, 0},
        {"the widest spacing", 100, 300, 160, 300, 2, 9.0f, "GGGG", 15, 0},
        {"vertical", 100, 100, 100, 300, 2, 2.0f, "", 0, 0},
        {"side 1", 100, 300, 110, 300, 1, 2.0f, "F", 0, 0},
        {"no such side", 100, 300, 200, 300, 4, 2.0f, "", 0, 0},
    };
    // DrawRoute draws in the current font, and this height, 32 pixels, is also how the strings are
    // later matched to map_icons for decoding.
    FontManager()->SetFont("map_icons", 0.04f, 0.053333f, 1, 1, 1, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DrawnText> strings =
            Strings([&] { m_ui->DrawRoute(c.x1, c.y1, c.x2, c.y2, c.side, c.scale, m_renderer.get()); });
        std::string glyphs;
        for (const DrawnText& s : strings) glyphs += s.text;
        EXPECT_EQ(glyphs, c.glyphs);
        // The vertical route and the unknown side draw nothing, so they have no positions to
        // check.
        if (strings.empty()) continue;
        // The row starts at the end with the smaller x, together with that end's own y, whichever
        // way round the points were passed.
        float x0 = c.x1 < c.x2 ? c.x1 : c.x2, y0 = c.x1 < c.x2 ? c.y1 : c.y2;
        EXPECT_NEAR(strings[0].x[0], x0, 0.5f);
        EXPECT_NEAR(strings[0].y, y0, 0.5f);
        for (size_t i = 1; i < strings.size(); ++i) {
            EXPECT_NEAR(strings[i].x[0] - strings[i - 1].x[0], c.stepX, 0.01f) << "glyph " << i;
            EXPECT_NEAR(strings[i].y - strings[i - 1].y, c.stepY, 0.01f) << "glyph " << i;
        }
    }
}

// Near 1e9 neighbouring floats are 64 apart, so adding a step of 6.25 to x leaves it unchanged,
// and a walk waiting to reach the far end that way would never finish. The bound of 200 is also
// below the 320 glyphs that 2000 pixels would take at that spacing.
TEST_F(MapDrawTest, ARouteBeyondTheScreenEnds)
{
    FontManager()->SetFont("map_icons", 0.04f, 0.053333f, 1, 1, 1, 1);
    for (float far : {1e9f, -1e9f}) {
        SCOPED_TRACE(far);
        std::vector<DrawnText> strings =
            Strings([&] { m_ui->DrawRoute(far, 300, far + 2000.0f, 310, 2, 1.25f, m_renderer.get()); });
        EXPECT_LE(strings.size(), 200u);
    }
}

TEST_F(MapDrawTest, TheMapIsComposedOnceIntoTheDimBackground)
{
    Place(0, 100, 100, true);
    Place(5, 296, 100, true);
    m_ui->location[5].won = 1;
    Place(2, 300, 400, false);
    Place(6, 500, 400, false);
    m_ui->location[6].active = 1;
    for (int i : {1, 3, 4}) Place(i, 700, 500 + 20 * i, i == 4);
    for (int i = 7; i < LOCATION_COUNT; ++i) Place(i, 700, 20 + 10 * i, false);
    m_ui->location[0].supplyStrength = 200;
    m_ui->location[5].supplyStrength = 150;
    Line(0, 5, LOCATION_SIDE_FRIEND, 0.8f);     // scale 3 - 2 x 350 x 0.8 / 400 = 1.6: 8 pixels apart
    Line(2, 6, LOCATION_SIDE_CONTESTED, 1.0f);  // scale 3 - 1: 10 pixels apart
    m_ui->m_medalCount[2] = 1;
    m_ui->m_medalCount[5] = 9;

    std::vector<DrawnText> strings = Strings([&] { m_ui->RenderBattleMap(m_renderer.get()); });
    EXPECT_EQ(m_ui->m_mapCaptured, 1);

    std::string routes, marks;
    // Route glyphs and location marks are told apart by letter. The length check on the marks
    // keeps longer strings, such as the medal kinds, out of the count.
    for (const DrawnText& s : strings) {
        if (s.text == "G" || s.text == "H") routes += s.text;
        if (s.text.size() == 1 && s.text[0] >= 'A' && s.text[0] <= 'D') marks += s.text;
    }
    // From x 100 to 296 at 8 pixels is 24.5 steps, so 25 glyphs; from 300 to 500 at 10 pixels is
    // 20. The friendly route is drawn first.
    EXPECT_EQ(routes, std::string(25, 'G') + std::string(20, 'H')) << Texts(strings);
    ASSERT_EQ(marks.size(), (size_t)LOCATION_COUNT) << Texts(strings);
    // Marks come in location order. Location 5 is friendly as well as won and shows B, so won goes
    // before friendly; 6 is an enemy location but active, and shows D.
    EXPECT_EQ(marks.substr(0, 7), "ACCCABD");   // 0, 1, 2 and 3 enemy, 4, 5 won, 6 active
    const DrawnText* home = nullptr;
    for (const DrawnText& s : strings)
        if (s.text == "A" && !home) home = &s;
    ASSERT_TRUE(home);
    // A mark stands 10 pixels right of its location and 10 above it, so (100, 100) becomes (110,
    // 90).
    EXPECT_NEAR(home->x[0], 110, 0.5f);
    EXPECT_NEAR(home->y, 90, 0.5f);

    // The medals: the kinds held and their counts, capped at 6, both ending at
    // the same right edge.
    const DrawnText* kinds  = nullptr;
    const DrawnText* counts = nullptr;
    // Kinds are drawn as their indices, 2 and 5. A count is the character that many places after
    // '9': 1 gives ':' and 9, capped at 6, gives '?'.
    for (const DrawnText& s : strings) {
        if (s.text == "25") kinds = &s;
        if (s.text == ":?") counts = &s;
    }
    ASSERT_TRUE(kinds && counts) << Texts(strings);
    EXPECT_NEAR(kinds->x.back(), counts->x.back(), 0.5f);
    EXPECT_NEAR(kinds->y, 0.95f * 600, 0.5f);

    // The capture holds the map with its marks: drawn alone it shows them.
    Screen captured = Frame([&] { g_surfaceManager.DrawSurface(m_ui->m_surface[SURF_MAP_DIM], m_renderer.get()); });
    // An empty spot has the map picture's colour, not the dim picture's 0x102030, so the slot's
    // contents really were replaced. The second point lies on location 0's mark.
    EXPECT_EQ(captured.At(600, 200) & 0xFFFFFF, 0x305070u);
    EXPECT_NE(captured.At(110, 90) & 0xFFFFFF, 0x305070u);

    // Later frames draw the capture and compose nothing again.
    strings = Strings([&] { m_ui->RenderBattleMap(m_renderer.get()); });
    // No text is drawn on the second frame, yet the mark is still on the screen, so it can only
    // come from the captured picture.
    EXPECT_TRUE(strings.empty()) << Texts(strings);
    EXPECT_NE(m_screen.At(110, 90) & 0xFFFFFF, 0x305070u);
}

TEST_F(MapDrawTest, TheScoreStandsRightAlignedOnceAboveZero)
{
    cPlayer player;
    // The game is lent a player local to this test; the fixture's TearDown clears the pointer
    // again.
    Game()->m_pPlayer = &player;
    for (int score : {0, 4321}) {
        SCOPED_TRACE(score);
        player.SetScore(score);
        // Clearing this makes the map compose again for the new score, where a captured one would
        // just be shown.
        m_ui->m_mapCaptured = 0;
        std::vector<DrawnText> strings = Strings([&] { m_ui->RenderBattleMap(m_renderer.get()); });
        const DrawnText* shown = nullptr;
        // The score is recognised by its glyph height, 39.6 pixels, which no other map font
        // shares.
        for (const DrawnText& s : strings)
            if (fabsf(s.height - 0.066f * 600) < 0.5f) shown = &s;
        if (!score) {
            EXPECT_FALSE(shown) << Texts(strings);
            continue;
        }
        ASSERT_TRUE(shown) << Texts(strings);
        EXPECT_EQ(shown->text, "4321");
        EXPECT_NEAR(shown->y, 0.871667f * 600, 0.5f);
        // The last glyph must lie between x 720 and 760, just inside the right margin at 0.95 of
        // the width.
        EXPECT_LT(shown->x.back(), 0.95f * 800);
        EXPECT_GT(shown->x.back(), 0.95f * 800 - 0.05f * 800);
    }
}

// The kinds and the counts are both drawn even when no medal is held, each as a lone ':', so
// exactly two such strings are expected.
TEST_F(MapDrawTest, WithoutMedalsBothMedalStringsAreTheBlank)
{
    std::vector<DrawnText> strings = Strings([&] { m_ui->RenderBattleMap(m_renderer.get()); });
    int blanks = 0;
    for (const DrawnText& s : strings) blanks += s.text == ":";
    EXPECT_EQ(blanks, 2) << Texts(strings);
}

TEST_F(MapDrawTest, ADirtyMapShowsTheDimBackgroundAlone)
{
    // The map is marked captured as well, so the later check shows that a dirty map drops its
    // capture and will be composed anew.
    m_ui->m_mapDirty    = 1;
    m_ui->m_mapCaptured = 1;
    std::vector<DrawnText> strings = Strings([&] { m_ui->RenderBattleMap(m_renderer.get()); });
    EXPECT_TRUE(strings.empty()) << Texts(strings);
    EXPECT_EQ(m_ui->m_mapCaptured, 0);
    EXPECT_EQ(m_screen.At(400, 300) & 0xFFFFFF, k_dim);
}

TEST_F(MapDrawTest, ThePointedFlagShowsBothSidesFigures)
{
    // A figure is the strength as a share of 300, without decimals: 150 gives 50%, 60 gives 20%
    // and 100 gives 33%. In the strong case both sides pass 300: the player's figure stops at 100%
    // and the enemy's is written 100%+.
    const struct {
        const char* name;
        bool        friendly;
        float       own, neighbour;   // supply strengths; no neighbour when 0
        const char *enemyFigure, *playerFigure;
    } cases[] = {
        {"a friendly location", true, 150, 0, "[0%]", "[50%]"},
        {"a strong friendly location", true, 330, 400, "[100%+]", "[100%]"},
        {"an enemy location", false, 60, 100, "[20%]", "[33%]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap();
        Place(7, 400, 300, c.friendly);
        m_ui->location[7].supplyStrength = c.own;
        // The neighbour belongs to the other side, so its route supplies the figure that the
        // pointed location's own strength does not.
        if (c.neighbour > 0) {
            Place(8, 600, 300, !c.friendly);
            m_ui->location[8].supplyStrength = c.neighbour;
            Line(7, 8, LOCATION_SIDE_CONTESTED, 1.0f);
        }
        // With the map already captured no marks or routes are composed, leaving just the flag's
        // glyph and the two figures to count.
        m_ui->m_mapCaptured      = 1;
        m_ui->m_clickable[0]     = 1;
        m_ui->m_clickLocation[0] = 7;
        const float flagX = 410.0f / 800, flagY = 290.0f / 600;
        m_ui->m_flag[0].Init(flagX, flagY, 0, 0, m_flag, m_flag, 0, 0, 0, false);
        // The pointer is put on the middle of the flag with no mouse event, so the flag is pointed
        // at but not clicked. This has to come before the frame is drawn.
        m_ui->m_flag[0].Update(flagX, flagY, 0);

        std::vector<DrawnText> strings = Strings([&] { m_ui->RenderBattleMap(m_renderer.get()); });
        ASSERT_EQ(strings.size(), 3u) << Texts(strings);
        EXPECT_EQ(strings[0].text, c.friendly ? "J" : "L");
        EXPECT_EQ(strings[1].text, c.enemyFigure);
        EXPECT_EQ(strings[1].colour & 0xFFFFFF, 0xFF0000u);
        // Both figures are placed from the location at (400, 300), not from the flag: the enemy's
        // is centred 10 pixels left and 10 below, the player's 25 right and 35 above.
        EXPECT_NEAR((strings[1].x.front() + strings[1].x.back()) / 2, 390, 4.0f);   // centred, to within the glyph overhang
        EXPECT_NEAR(strings[1].y, 310, 0.5f);
        EXPECT_EQ(strings[2].text, c.playerFigure);
        EXPECT_EQ(strings[2].colour & 0xFFFFFF, 0x0000FFu);
        EXPECT_NEAR((strings[2].x.front() + strings[2].x.back()) / 2, 425, 4.0f);
        EXPECT_NEAR(strings[2].y, 265, 0.5f);
    }
}

TEST_F(MapDrawTest, AnAttackThatMayCostAFriendlyLocationShowsTheWarning)
{
    ASSERT_TRUE(WriteBmp("warn.bmp", 40, 40, 0xC0C000));
    // The picture is centred at (400, 360), the very pixel read below, and its colour appears in
    // no other picture of the test.
    const int warn = g_surfaceManager.LoadSurface("warn.bmp", 0.5f, 0.6f);
    // The warning needs all three at once: an enemy location selected, a friendly one among the
    // flags and the panel shown. Each of the last three cases takes away one of them.
    const struct {
        const char* name;
        bool        selectedFriendly, flaggedFriendly, panelShown;
        bool        warned;
    } cases[] = {
        {"an attack", false, true, true, true},
        {"an attack with no friendly flag", false, false, true, false},
        {"a defence", true, true, true, false},
        {"the panel not yet shown", false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap();
        m_ui->m_surface[SURF_MAP_WARN] = warn;
        m_ui->m_mapCaptured            = 1;
        m_ui->m_panelOpen              = 1;
        m_ui->m_panelShown             = c.panelShown;
        m_ui->m_selected               = 7;
        m_ui->location[7].friendly     = c.selectedFriendly;
        m_ui->location[8].friendly     = c.flaggedFriendly;
        m_ui->m_clickable[0]           = 1;
        m_ui->m_clickLocation[0]       = 8;
        Screen screen = Frame([&] { m_ui->RenderBattleMap(m_renderer.get()); });
        EXPECT_EQ((screen.At(400, 360) & 0xFFFFFF) == 0xC0C000u, c.warned);
    }
}

} // namespace
