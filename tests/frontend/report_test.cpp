// The high-score table, the medal screen and the battle report, read back
// as the strings their frames draw: text, place, font and colour.
#include "screens_fixture.h"

#include <string.h>

#include <algorithm>

namespace {

struct Line {
    std::string text;
    float       left;   // pixels
    float       y;      // pixels, the line's centre
    DWORD       colour;
};

std::vector<Line> LinesOf(const std::vector<DrawnText>& texts)
{
    std::vector<Line> lines;
    for (const DrawnText& t : texts) lines.push_back({t.text, t.left, t.y, t.colour});
    return lines;
}

void ExpectLines(const std::vector<Line>& drawn, const std::vector<Line>& expected)
{
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i) + " \"" + expected[i].text + "\"");
        EXPECT_EQ(drawn[i].text, expected[i].text);
        EXPECT_NEAR(drawn[i].left, expected[i].left, 0.01);
        EXPECT_NEAR(drawn[i].y, expected[i].y, 0.01);
        EXPECT_EQ(drawn[i].colour, expected[i].colour);
    }
}

// The strings of a font.
std::vector<DrawnText> InFont(const std::vector<DrawnText>& texts, const char* font)
{
    std::vector<DrawnText> of;
    for (const DrawnText& t : texts)
        if (t.font && strcmp(t.font, font) == 0) of.push_back(t);
    return of;
}

float RowY(int row) { return (0.8f - (4 - row) * 0.0883333f) * 600.0f; }

} // namespace

// Rows are drawn from the last up: rank right-aligned one pixel further left
// per row, the name in capitals, the score centred, then the medal glyphs;
// a row without a name is left out.
TEST_F(ScreensTest, TheHighScoreTableDrawsTheNamedRows)
{
    strcpy(m_ui->m_hiscoreName[0], "ann");
    strcpy(m_ui->m_hiscoreName[2], "carl");
    m_ui->m_hiscoreScore[0] = 900;
    m_ui->m_hiscoreScore[2] = 300;
    m_ui->m_hiscoreScore[4] = 100;   // no name: not drawn
    strcpy(m_ui->m_hiscoreMedals[0], "05");
    strcpy(m_ui->m_hiscoreCounts[0], ":?");
    strcpy(m_ui->m_hiscoreMedals[2], ":");
    strcpy(m_ui->m_hiscoreCounts[2], ":");
    const std::vector<DrawnText> texts = TextsOf(INTERFACE_STATE_HISCORE);

    const std::vector<DrawnText> rows = InFont(texts, "highscore_text");
    ASSERT_EQ(rows.size(), 6u);
    const struct {
        int         row;
        const char *rank, *name, *score;
    } expected[] = {{2, "3.", "CARL", "300"}, {0, "1.", "ANN", "900"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].name);
        const int row = expected[i].row;
        const DrawnText *rank = &rows[3 * i], *name = &rows[3 * i + 1], *score = &rows[3 * i + 2];
        EXPECT_EQ(rank->text, expected[i].rank);
        EXPECT_NEAR(rank->right, 140.0f - row, 0.01) << "right-aligned at 140 - row";
        EXPECT_EQ(name->text, expected[i].name);
        EXPECT_NEAR(name->left, 139.0f, 0.01);
        EXPECT_EQ(score->text, expected[i].score);
        EXPECT_NEAR((score->left + score->right) / 2, 395.0f, 0.01);
        for (const DrawnText* t : {rank, name, score}) {
            EXPECT_NEAR(t->y, RowY(row), 0.01);
            EXPECT_EQ(t->colour, k_white);
        }
    }
    const std::vector<DrawnText> medals = InFont(texts, "medals");
    ASSERT_EQ(medals.size(), 4u);
    EXPECT_EQ(medals[0].text + medals[1].text + medals[2].text + medals[3].text, "::05:?");
    const float advance = 0.04f * 0.76f * 800;
    EXPECT_NEAR(medals[2].left + 2 * advance / 2, 593.0f, 0.01) << "centred";
    EXPECT_NEAR(medals[2].left, medals[3].left, 0.01) << "the count glyph over its kind's";
    EXPECT_NEAR(medals[2].y, RowY(0) + 1.0f, 0.01);
}

// On the row being typed an underscore follows the name while bit 8 of the
// clock is set; a name of ten letters has no room for it. The typed row shows
// even while its name is empty.
TEST_F(ScreensTest, TheTypedNameBlinksACursorWhileItHasRoom)
{
    m_ui->m_hiscoreRow = 1;
    auto nameShown = [&](bool cursorPhase) {
        s_now = cursorPhase ? 0x1300 : 0x12FF;
        const std::vector<DrawnText> rows = InFont(TextsOf(INTERFACE_STATE_HISCORE), "highscore_text");
        // Rank, name and score; an empty text draws nothing.
        EXPECT_TRUE(rows.size() == 2 || rows.size() == 3) << rows.size();
        EXPECT_EQ(rows.front().text, "2.");
        EXPECT_EQ(rows.back().text, "0");
        return rows.size() == 3 ? rows[1].text : std::string();
    };
    EXPECT_EQ(nameShown(true), "_");
    EXPECT_EQ(nameShown(false), "");
    strcpy(m_ui->m_hiscoreName[1], "ab");
    EXPECT_EQ(nameShown(true), "AB_");
    EXPECT_EQ(nameShown(false), "AB");
    strcpy(m_ui->m_hiscoreName[1], "abcdefghij");
    EXPECT_EQ(nameShown(true), "ABCDEFGHIJ");
}

// One row a medal of the battle, 64 pixels apart: the medal, its badge (at
// most the sixth) over it, and its description's lines a line step apart.
TEST_F(ScreensTest, TheMedalScreenListsTheBattlesMedals)
{
    m_ui->m_battleMedal[2] = m_ui->m_battleMedal[5] = 1;
    m_ui->m_medalCount[2] = 9;
    m_ui->m_medalCount[5] = 1;
    m_ui->m_medalCount[7] = 3;   // not won in this battle
    const std::vector<DrawnText> texts = TextsOf(INTERFACE_STATE_MEDALS);

    const std::vector<DrawnText> glyphs = InFont(texts, "medals");
    ExpectLines(LinesOf(glyphs), {{"B", 255, 190, k_white}, {"O", 255, 190, k_white},
                                  {"E", 255, 254, k_white}, {"J", 255, 254, k_white}});
    const struct {
        float              top;
        std::vector<size_t> widths;   // the longest each line may be
    } rows[] = {{170, {31, 6}}, {234, {28, 28, 40}}};
    const std::vector<DrawnText> lines = InFont(texts, "load_text");
    ASSERT_EQ(lines.size(), 5u);
    size_t next = 0;
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.widths.size(); ++i, ++next) {
            SCOPED_TRACE(lines[next].text);
            EXPECT_NEAR(lines[next].left, 287.0f, 0.01);
            EXPECT_NEAR(lines[next].y, row.top + 15.0f * i, 0.01) << "one line step below the last";
            EXPECT_EQ(lines[next].colour, k_black);
            EXPECT_GT(lines[next].text.size(), 3u);
            EXPECT_LE(lines[next].text.size(), row.widths[i]);
        }
    }
}

TEST_F(ScreensTest, TheMedalBadgeStopsAtTheSixthCount)
{
    m_ui->m_battleMedal[0] = 1;
    for (int count : {1, 5, 6, 7, 40}) {
        SCOPED_TRACE(count);
        m_ui->m_medalCount[0] = count;
        const std::vector<DrawnText> glyphs = InFont(TextsOf(INTERFACE_STATE_MEDALS), "medals");
        ASSERT_EQ(glyphs.size(), 2u);
        EXPECT_EQ(glyphs[1].text, std::string(1, (char)(73 + std::min(count, 6))));
    }
    // Without a count the badge's code would be the last kind's medal.
    m_ui->m_medalCount[0] = 0;
    const std::vector<DrawnText> glyphs = InFont(TextsOf(INTERFACE_STATE_MEDALS), "medals");
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].text, "@");
}

namespace {

class ReportTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        if (HasFatalFailure()) return;
        m_ui->m_scorePending = 1;
        m_ui->m_victory      = 1;
        m_ui->m_selected     = 7;
        m_ui->m_lostLocation = 0;
        m_player.SetScore(1000);
    }

    // The report's lines above the score block.
    std::vector<Line> Body(int state = INTERFACE_STATE_GAME_WON)
    {
        std::vector<Line> lines = LinesOf(TextsOf(state));
        std::vector<Line> body;
        for (const Line& line : lines)
            if (line.y < 460) body.push_back(line);
        return body;
    }
};

} // namespace

// The first frame of a report adds the survival bonus of the friends left
// to the score, once; the score block shows the score before it, the bonus
// and the total.
TEST_F(ReportTest, TheSurvivalBonusIsAddedOnceAndShown)
{
    cGame* game = Game();
    const int total[4] = {2, 3, 4, 1}, lost[4] = {1, 0, 4, 0};   // ships, landing craft, planes, structures
    std::copy(total, total + 4, game->m_friendTotal);
    std::copy(lost, lost + 4, game->m_friendLost);
    const int bonus = 200 * 1 + 100 * 3 + 50 * 0 + 100 * 1;

    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        std::vector<Line> lines = LinesOf(TextsOf(INTERFACE_STATE_GAME_WON));
        EXPECT_EQ(m_ui->m_scorePending, 0);
        EXPECT_EQ(g_battleBonus, bonus);
        EXPECT_EQ(m_ui->m_previousScore, 1000);
        EXPECT_EQ(m_ui->m_campaignScore, 1000 + bonus);
        EXPECT_EQ(m_player.GetScore(), 1000 + bonus);
        ASSERT_GE(lines.size(), 3u);
        lines.erase(lines.begin(), lines.end() - 3);
        ExpectLines(lines, {{"Score:       1000", 255, 466, k_green},
                            {"Bonus:        600", 255, 482, k_green},
                            {"Total:       1600", 255, 506, k_black}});
    }
}

// Each casualty line lists one kind that took part, enemy then friendly,
// below its heading.
TEST_F(ReportTest, CasualtyLinesListOnlyTheKindsThatTookPart)
{
    cGame* game                 = Game();
    game->m_enemyTotal[GAME_STAT_PLANES]             = 5;
    game->m_enemyDestroyed[GAME_STAT_PLANES]         = 3;
    game->m_enemyTotal[GAME_STAT_LANDING_CRAFT]      = 12;
    game->m_enemyDestroyed[GAME_STAT_LANDING_CRAFT]  = 12;
    game->m_friendTotal[GAME_STAT_SHIPS]             = 1;
    game->m_friendLost[GAME_STAT_SHIPS]              = 1;
    game->m_friendTotal[GAME_STAT_STRUCTURES]        = 2;
    ExpectLines(Body(), {
                            {"     Victory", 255, 170, k_green},
                            {"Enemy Casualties", 255, 202, k_black},
                            {"Planes:         3 of  5", 270, 218, k_black},
                            {"Landing Craft: 12 of 12", 270, 233, k_black},
                            {"Friendly Casualties", 255, 258, k_black},
                            {"Ships:          1 of  1", 270, 274, k_black},
                            {"Structures:     0 of  2", 270, 289, k_black},
                        });
}

// A defeat says why the battle was lost, a line step apart (an unknown
// reason says nothing); the battle of location 3 is always a defeat, for
// reason 5.
TEST_F(ReportTest, ADefeatGivesItsReason)
{
    const struct {
        int                 selected, reason;
        bool                victory;
        std::vector<size_t> widths;   // the longest each reason line may be
    } cases[] = {
        {7, 1, false, {31, 32, 13}}, {7, 2, false, {31, 34, 29}}, {7, 3, false, {31, 34, 29}},
        {7, 4, false, {31, 10}},     {7, 0, false, {}},
        {7, 9, false, {}},           {3, 0, true, {29, 27, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("reason " + std::to_string(c.reason) + " at " + std::to_string(c.selected));
        m_ui->m_scorePending = 1;
        m_ui->m_selected     = c.selected;
        m_ui->m_victory      = c.victory;
        Game()->m_lossReason = c.reason;
        const std::vector<Line> body = Body(INTERFACE_STATE_GAME_OVER);
        EXPECT_EQ(m_ui->m_victory, 0);
        ASSERT_EQ(body.size(), 3 + c.widths.size());
        EXPECT_EQ(body[0].text, "     Defeat");
        EXPECT_EQ(body[0].colour, k_red);
        for (size_t i = 0; i < c.widths.size(); ++i) {
            const Line& line = body[1 + i];
            SCOPED_TRACE(line.text);
            EXPECT_NEAR(line.left, 270.0f, 0.01);
            EXPECT_NEAR(line.y, 186.0f + 15.0f * i, 0.01);
            EXPECT_EQ(line.colour, k_black);
            EXPECT_GT(line.text.size(), 3u);
            EXPECT_LE(line.text.size(), c.widths[i]);
        }
        EXPECT_EQ(body[1 + c.widths.size()].text, "Enemy Casualties");
        EXPECT_NEAR(body[1 + c.widths.size()].y, 186.0f + 15.0f * c.widths.size() + 16.0f, 0.01);
    }
    EXPECT_EQ(Game()->m_lossReason, 5);
}

// Only a friendly location taken during the battle is told of (-1 and 0
// are none; an index past the map is ignored).
TEST_F(ReportTest, ALocationLostMeanwhileIsToldOf)
{
    strcpy(m_ui->location[12].name, "Noumea");
    for (int lost : {-1, 0, LOCATION_COUNT, 12}) {
        SCOPED_TRACE(lost);
        m_ui->m_lostLocation = lost;
        const std::vector<Line> body = Body();
        if (lost != 12) {
            EXPECT_EQ(body.size(), 3u);
            continue;
        }
        ASSERT_EQ(body.size(), 7u);
        ExpectLines(std::vector<Line>(body.begin() + 3, body.end()),
                    {{"     Defeat", 255, 244 + 20, k_red},
                     {"While our forces were occupied,", 270, 294, k_black},
                     {"a Japanese landing force was", 270, 309, k_black},
                     {"able to take Noumea.", 270, 324, k_black}});
    }
}

// The report's text is blended over its page whatever states the frame left
// (here the opaque, depth-tested ones of the game's shader), not drawn as
// solid glyph boxes.
TEST_F(ReportTest, TextIsBlendedOverThePageWhateverTheFrameLeft)
{
    g_interfaceState = INTERFACE_STATE_GAME_WON;
    Screen screen = Frame([&] {
        m_renderer->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        m_renderer->SetRenderState(D3DRS_ZENABLE, TRUE);
        m_renderer->SetRenderState(D3DRS_LIGHTING, TRUE);
        m_ui->Render(m_renderer.get());
    });
    // The "Enemy Casualties" heading: 16 glyphs 0.55 of 20 pixels apart.
    int page = 0, ink = 0;
    for (int y = 202 - 9; y <= 202 + 9; ++y) {
        for (int x = 255; x < 255 + 16 * 11; ++x) {
            const DWORD pixel = screen.At(x, y) | 0xFF000000;
            page += pixel == PictureColour(SURF_CONGRATULATIONS);
            ink += pixel == k_black;
        }
    }
    EXPECT_GT(page, 16 * 11 * 19 / 3) << "the page shows between the letters";
    EXPECT_GT(ink, 100) << "the letters are there";
}
