/*
 * Draws the high-score table, the medals won in a battle and the battle report, and settles the
 * battle's score. Each screen paints its background first and the cursor last, so the cursor lies
 * on top. Text takes the look of the last SetFont call, so a font is chosen before each group of
 * lines. RenderReport settles a pending score before it prints anything, because settling fills in
 * the numbers and can also change the victory flag and the loss reason.
 */
#include "g_interface.h"

#include "g_game.h"

#include "../engine/ui_font.h"
#include "../engine/ui_text.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <initializer_list>
#include <string>

namespace {

// The report's and the medal screen's fonts.
enum {
    FONT_SMALL,     // small black lines
    FONT_HEADING,   // headings and the total, black
    FONT_GOOD,      // the victory line, score and bonus, green
    FONT_BAD,       // defeat lines, red
};

void SelectFont(int font)
{
    struct Look {
        float width, height, red, green, blue;
    };
    // The rows are indexed by the FONT_ values, so a new font needs its row at the same position;
    // the index is not checked.
    static const Look k_looks[] = {
        {0.019f, 0.025f, 0.0f, 0.0f, 0.0f},
        {0.025f, 0.033f, 0.0f, 0.0f, 0.0f},
        {0.025f, 0.033f, 0.0f, 0.5f, 0.0f},
        {0.025f, 0.033f, 0.5f, 0.0f, 0.0f},
    };
    const Look& look = k_looks[font];
    FontManager()->SetFont("load_text", look.width, look.height, look.red, look.green, look.blue, 0.55f);
}

// Left-aligned at a place in pixels of the 800 x 600 screen.
void DrawAt(const char* text, int x, int y, cRenderer* renderer)
{
    // The float divisors keep the fraction: x 400 gives 0.5 and y 150 gives 0.25.
    TextManager()->DrawString(text, x / 800.0f, y / 600.0f, renderer, 0);
}

const int k_lineStep = 15;   // between two small lines

// What each medal is for, a line each, drawn at a line step apart.
const char* const k_medalLines[INTERFACE_MEDALS][3] = {
    {"Awarded for winning the whole", "war without losing a battle."},
    {"For securing the islands that", "guard Hawaii and Australia."},
    {"For sinking five more enemy", "ships."},
    {"For fighting on after losing", "most of our men."},
    {"For keeping all ten guns", "manned to the very end."},
    {"For the landing at Tarawa,", "the first battle of the", "campaign, whatever it cost our forces."},
    {"For sinking at least one", "ship."},
    {"For bringing the landing", "craft ashore with at most", "one lost."},
    {"For holding on with few guns."},
    {"For sinking another 25", "ships."},
};

// Why a battle was lost, by the game's loss reason.
const char* const k_lossLines[6][3] = {
    {},
    {"Half of the enemy's landing", "craft reached the shore and took", "the island."},
    {"Too many of our landing craft", "were sunk before they could land", "their troops on the beach."},
    {"Too many of our landing craft", "were sunk before they could land", "their troops on the beach."},
    {"Every one of our gun positions", "was lost."},
    {"The island was taken, but", "the cost in lives was too", "high to call it a victory."},
};

// The casualty lines' kinds, in the order they are listed.
struct Kind {
    // Index into both the lost and the total array.
    int         stat;
    // Takes two ints, the lost count and then the total.
    const char* format;
};
const Kind k_casualtyKinds[] = {
    {GAME_STAT_PLANES, "Planes:        %2d of %2d"},
    {GAME_STAT_SHIPS, "Ships:         %2d of %2d"},
    {GAME_STAT_LANDING_CRAFT, "Landing Craft: %2d of %2d"},
    {GAME_STAT_STRUCTURES, "Structures:    %2d of %2d"},
};

const int k_reportX = 255, k_reportLineX = 270, k_reportTop = 170;

// One side's casualties from y on: the heading, then a line for each kind
// that took part; the next line's y.
int DrawCasualties(const char* heading, const int* lost, const int* total, int y, cRenderer* renderer)
{
    SelectFont(FONT_HEADING);
    DrawAt(heading, k_reportX, y, renderer);
    y += 16;
    SelectFont(FONT_SMALL);
    char line[64];
    for (const Kind& kind : k_casualtyKinds) {
        // A kind that had no units takes no line and no height, so the list closes up. With planes
        // and ships alone, a y of 200 comes back as 200 + 16 + 2 * 15 = 246.
        if (total[kind.stat] <= 0) continue;
        snprintf(line, sizeof(line), kind.format, lost[kind.stat], total[kind.stat]);
        DrawAt(line, k_reportLineX, y, renderer);
        y += k_lineStep;
    }
    return y;
}

// A high-score word, never read past its field.
std::string Field(const char* word)
{
    // A word that fills its whole field has no terminating zero; strnlen then stops at the field's
    // size.
    return std::string(word, strnlen(word, INTERFACE_HISCORE_FIELD));
}

} // namespace

void cInterface::RenderHiscores(cRenderer* renderer)
{
    DrawPicture(SURF_HISCORES, renderer);
    m_hiscoreReturn.Render(renderer);
    for (int row = INTERFACE_HISCORES - 1; row >= 0; --row) {
        // The last row sits at 0.8, pixel 480 of 600, and each row before it 53 pixels higher, so
        // row 0 ends up on top.
        const float y = 0.8f - (INTERFACE_HISCORES - 1 - row) * 0.0883333f;
        const bool typing = row == m_hiscoreRow;
        std::string text = Field(m_hiscoreName[row]);
        // Unused rows are left out, but the row being typed is drawn even before its first letter,
        // to show the prompt.
        if (text.empty() && !typing) continue;

        // text is a copy, so the capitals, the underscore and the cut do not touch the stored
        // name. The cast is needed because toupper is undefined for negative char values.
        for (char& c : text) c = (char)toupper((unsigned char)c);
        // Bit 0x100 is set for 256 ticks of the clock and clear for the next 256, which makes the
        // underscore blink.
        if (typing && text.size() < 12 && (g_interfaceClock() & 0x100)) text += '_';
        if (text.size() > 10) text.resize(10);

        FontManager()->SetFont("highscore_text", 0.0189f, 0.048056f, 1.0f, 1.0f, 1.0f, 1.0f);
        char number[16];
        snprintf(number, sizeof(number), "%d.", row + 1);
        TextManager()->DrawString(number, (140 - row) / 800.0f, y, renderer, TEXT_RIGHT);
        TextManager()->DrawString(text.c_str(), 0.17375f, y, renderer, 0);
        snprintf(number, sizeof(number), "%u", (unsigned)m_hiscoreScore[row]);
        TextManager()->DrawString(number, 0.49375f, y, renderer, TEXT_CENTRE);

        // Each count glyph lies on its kind's glyph.
        FontManager()->SetFont("medals", 0.04f, 0.106667f, 1.0f, 1.0f, 1.0f, 0.76f);
        for (const char* glyphs : {m_hiscoreMedals[row], m_hiscoreCounts[row]})
            TextManager()->DrawString(Field(glyphs).c_str(), 0.74125f, y + 0.00166667f, renderer, TEXT_CENTRE);
    }
    m_cursor.Render(renderer);
}

// Lists the kinds flagged in m_battleMedal. The offset grows by 64 for a medal that is drawn and
// not for one that is skipped, so the column has no gaps.
void cInterface::RenderMedals(cRenderer* renderer)
{
    DrawPicture(SURF_MAP_DIM, renderer);
    DrawPicture(SURF_CONGRATULATIONS, renderer);
    m_continue.Render(renderer);
    int offset = 0;
    for (int kind = 0; kind < INTERFACE_MEDALS; ++kind) {
        if (!m_battleMedal[kind]) continue;
        FontManager()->SetFont("medals", 0.04f, 0.106667f, 1.0f, 1.0f, 1.0f, 0.55f);
        // Kind 0 is the character '@' (64) and kind 9 is 'I' (73); the badges follow directly from
        // 'J'.
        char glyph[2] = {(char)(64 + kind), 0};
        DrawAt(glyph, 255, 190 + offset, renderer);
        // The badge of the campaign count, at most the sixth.
        const int count = m_medalCount[kind] < 6 ? m_medalCount[kind] : 6;
        if (count > 0) {
            // A count of 1 gives 'J' (74); a count of 9 is cut to 6 and gives 'O' (79).
            glyph[0] = (char)(73 + count);
            DrawAt(glyph, 255, 190 + offset, renderer);
        }
        SelectFont(FONT_SMALL);
        // The text begins 20 pixels above the glyph's y, and three lines take 45 of the 64 pixels
        // per medal.
        int y = 170 + offset;
        for (const char* line : k_medalLines[kind]) {
            // Entries left out of a table row are null, so a null ends a text of fewer than three
            // lines.
            if (!line) break;
            DrawAt(line, 255 + 32, y, renderer);
            y += k_lineStep;
        }
        offset += 64;
    }
    m_cursor.Render(renderer);
}

// Adds a bonus for the surviving friendly units and writes the sum back to the game. It must run
// once per battle: a second run would read a score that already holds the bonus. Clearing
// m_scorePending at the start ensures this, since RenderReport calls it while drawing.
void cInterface::SettleBattleScore()
{
    cGame* game = Game();
    m_scorePending  = 0;
    m_campaignScore = game->GetScore();
    const int* total = game->m_friendTotal;
    const int* lost  = game->m_friendLost;
    // With 2 ships, 6 landing craft, 4 planes and 7 structures left, the bonus is 400 + 600 + 200
    // + 700 = 1900.
    g_battleBonus = 200 * (total[GAME_STAT_SHIPS] - lost[GAME_STAT_SHIPS]) +
                    100 * (total[GAME_STAT_LANDING_CRAFT] - lost[GAME_STAT_LANDING_CRAFT]) +
                    50 * (total[GAME_STAT_PLANES] - lost[GAME_STAT_PLANES]) +
                    100 * (total[GAME_STAT_STRUCTURES] - lost[GAME_STAT_STRUCTURES]);
    // Kept without the bonus, so that the report can show score, bonus and total as a sum.
    m_previousScore = m_campaignScore;
    m_campaignScore += g_battleBonus;
    game->SetScore(m_campaignScore);
    // The first battle of the campaign always counts as lost.
    if (m_selected == 3) {
        // Reason 5 selects the text about an island taken at too high a cost.
        m_victory          = 0;
        game->m_lossReason = 5;
    }
}

void cInterface::RenderReport(cRenderer* renderer)
{
    DrawPicture(SURF_MAP_DIM, renderer);
    DrawPicture(SURF_CONGRATULATIONS, renderer);
    m_continue.Render(renderer);
    if (m_scorePending) SettleBattleScore();
    const cGame* game = Game();

    int y = k_reportTop;
    SelectFont(m_victory ? FONT_GOOD : FONT_BAD);
    DrawAt(m_victory ? "     Victory" : "     Defeat", k_reportX, y, renderer);
    y += 16;
    const int reason = game->m_lossReason;
    // Reasons outside 1 to 5 print no explanation, which also keeps the index inside the six rows
    // of k_lossLines.
    if (!m_victory && reason > 0 && reason < 6) {
        SelectFont(FONT_SMALL);
        for (const char* line : k_lossLines[reason]) {
            if (!line) break;
            DrawAt(line, k_reportLineX, y, renderer);
            y += k_lineStep;
        }
    }

    y += 16;
    y = DrawCasualties("Enemy Casualties", game->m_enemyDestroyed, game->m_enemyTotal, y, renderer);
    y += 10;
    y = DrawCasualties("Friendly Casualties", game->m_friendLost, game->m_friendTotal, y, renderer);

    if (m_lostLocation > 0 && m_lostLocation < LOCATION_COUNT) {
        y += 20;
        SelectFont(FONT_BAD);
        DrawAt("     Defeat", k_reportX, y, renderer);
        y += 30;
        SelectFont(FONT_SMALL);
        char taken[64];
        // The precision limits the read to one byte less than the name's array, and snprintf cuts
        // the whole sentence to the buffer.
        snprintf(taken, sizeof(taken), "able to take %.*s.", (int)sizeof(location[0].name) - 1,
                 location[m_lostLocation].name);
        // The cast gives all three entries the type const char*; with a plain char* among them the
        // list's type could not be deduced.
        for (const char* line : {"While our forces were occupied,", "a Japanese landing force was", (const char*)taken}) {
            DrawAt(line, k_reportLineX, y, renderer);
            y += k_lineStep;
        }
    }

    char line[32];
    SelectFont(FONT_GOOD);
    // The three labels are equally long and the numbers padded to ten places. These lines have
    // fixed heights and do not follow y.
    snprintf(line, sizeof(line), "Score: %10d", m_previousScore);
    DrawAt(line, k_reportX, 466, renderer);
    snprintf(line, sizeof(line), "Bonus: %10d", g_battleBonus);
    DrawAt(line, k_reportX, 466 + 16, renderer);
    SelectFont(FONT_HEADING);
    snprintf(line, sizeof(line), "Total: %10d", m_campaignScore);
    DrawAt(line, k_reportX, 466 + 16 + 24, renderer);
    m_cursor.Render(renderer);
}
