// The campaign map's screen: its step (the buttons, the location panel with
// its tabs, the flags), its drawing (the map composed once and captured, then
// the flags and figures over the capture), the start of a battle and the
// campaign's own medals.
#include "g_game.h"
#include "g_interface.h"

#include "../engine/dbg_win.h"
#include "../engine/ui_font.h"
#include "../engine/ui_surface.h"
#include "../engine/ui_text.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// StartBattle marks this location won as soon as its battle starts.
const int k_firstBattle    = 3;
const int k_campaignMedal  = 0;   // the campaign won without a lost battle
const int k_islandsMedal   = 1;   // the islands of the first advance
// Indices into the location array, used without a range check, so each must stay below
// LOCATION_COUNT.
const int k_islands[]      = {4, 5, 6, 9, 10, 11, 12, 13, 16};
const int k_finalLocation  = 30;
const int k_finalWonCount  = 19;   // more than this many won locations

// Rounds over the friendly flags the counter-strike walk makes at most: with
// a fair generator it takes a location as surely as an endless walk would.
const int k_strikeRounds = 50;

// Screen fractions of an 800 by 600 layout: 0.79875 and 0.183333 are pixel 639, 110.
const float k_popupX = 0.79875f, k_popupY = 0.183333f;
const float k_textX = 0.8f, k_textY = 0.196667f;
// Indexed by the tab number, so the order must match the tabs; a panel opens on tab 3 and
// therefore with 'g'.
const char  k_tabPrefix[4] = {'b', 'r', 'y', 'g'};

// The glyph spacing of a route, in steps of 5 pixels.
const float k_routeScaleMin = 1.25f, k_routeScaleMax = 3.0f;
// Multiplied by the clamped scale, this puts the glyphs 6.25 to 15 pixels apart.
const float k_routeStep     = 5.0f;
// More glyphs than fit along the screen's diagonal at the closest spacing: a
// route further than the screen goes no further.
const int k_routeGlyphsMax = 200;

// The picture codes of the locations, none for 0, 1, 2, 18, 31, 32 and 33.
const char* const k_pictureCodes[LOCATION_COUNT] = {
    nullptr, nullptr, nullptr, "tarn", "xmas", "thti", "john", "alph", "whis", "aleu", "midw", "fiji",
    "noum",  "espi",  "tara",  "kwaj", "wake", "marc", nullptr, "guam", "guad", "guin", "corl", "sans",
    "jima",  "bonn",  "phil",  "leyt", "corr", "form", "okin", nullptr, nullptr, nullptr, "npac",
};

void Log(const char* text)
{
    if (Debug()) Debug()->Printf("%s", text);
}

void SetFont(const char* name, float width, float height, float red, float green, float blue, float spacing)
{
    if (FontManager()) FontManager()->SetFont(name, width, height, red, green, blue, spacing);
}

void DrawText(const char* text, float x, float y, int flags, cRenderer* renderer)
{
    if (TextManager()) TextManager()->DrawString(text, x, y, renderer, flags);
}

// A location's glyph and its flag sit beside its place on the map.
float MarkX(const cLocation& at) { return (at.mapX + 10.0f) / 800.0f; }
// DrawFigures writes the same offsets of 10 out by hand, so a change here has to be made there
// too.
float MarkY(const cLocation& at) { return (at.mapY - 10.0f) / 600.0f; }

float Clamp(float value, float low, float high)
{
    if (!(value >= low)) return low;   // NaN too
    return value > high ? high : value;
}

} // namespace

// Builds the path in a local buffer and copies it only when it fits, so on failure out keeps its
// old content. Prefix 'b' with index 3 gives b_tarn_pop_up.bmp; an index out of range or without a
// code gives false.
bool cInterface::LocationPicture(char prefix, int index, char* out, size_t size)
{
    if (index < 0 || index >= LOCATION_COUNT || !k_pictureCodes[index]) return false;
    char name[INTERFACE_TEXT_FIELD];
    int  n = snprintf(name, sizeof name, "resource\\ui\\bmpu\\%c_%s_pop_up.bmp", prefix, k_pictureCodes[index]);
    // snprintf returns the length without the terminator, so a length equal to size is already one
    // byte too long.
    if (n <= 0 || (size_t)n >= size) return false;
    memcpy(out, name, (size_t)n + 1);
    return true;
}

// ---- the step

void cInterface::StepBattleMap()
{
    // Recomputing takes the whole step, so no click is judged against flags and routes that are
    // out of date.
    if (m_mapDirty) {
        RecomputeMap();
        return;
    }
    const float px = m_pointerX, py = m_pointerY;
    const int   event = g_interfaceMouseButton;

    // The question box is modal: until it is answered neither the map buttons, the panel nor the
    // flags are updated. No is tested first and leaves the map as it was.
    if (m_confirmBox) {
        m_confirmYes.Update(px, py, event);
        m_confirmNo.Update(px, py, event);
        if (m_confirmNo.IsClicked()) {
            m_confirmBox = 0;
        } else if (m_confirmYes.IsClicked()) {
            m_confirmBox = 0;
            m_mapDirty   = 1;
            // m_returnState was set along with the question and tells what Yes agrees to. It is
            // put back to the battle map before the load screen opens, because that screen's
            // cancel button returns to whatever state it holds.
            if (m_returnState == INTERFACE_STATE_LOADGAME) {
                m_returnState     = INTERFACE_STATE_BATTLEMAP;
                g_interfaceState = INTERFACE_STATE_LOADGAME;
            } else if (m_returnState == INTERFACE_STATE_START) {
                m_returnState     = INTERFACE_STATE_BATTLEMAP;
                g_interfaceState = INTERFACE_STATE_START;
                PlayMusic(m_sndMenuMusic);
            }
        }
        return;
    }

    m_mapSave.Update(px, py, event);
    m_mapLoad.Update(px, py, event);
    m_mapOptions.Update(px, py, event);
    m_mapExit.Update(px, py, event);
    // These four buttons come before the panel, so they work while it is open and close it.
    // Leaving or loading asks first, since both go through the question box; options and save
    // change the state at once.
    if (m_mapExit.IsClicked() || m_mapOptions.IsClicked() || m_mapSave.IsClicked() || m_mapLoad.IsClicked()) {
        m_panelOpen = m_panelShown = 0;
        if (m_mapExit.IsClicked()) {
            m_confirmBox  = 1;
            m_returnState = INTERFACE_STATE_START;
        } else if (m_mapOptions.IsClicked()) {
            m_returnState     = INTERFACE_STATE_BATTLEMAP;
            g_interfaceState = INTERFACE_STATE_OPTIONS;
            // Coming back from the options finds the map dirty, so it is recomputed before it
            // takes input again.
            m_mapDirty        = 1;
        } else if (m_mapSave.IsClicked()) {
            g_interfaceState = INTERFACE_STATE_SAVEGAME;
            m_mapDirty        = 0;
        } else {
            m_confirmBox  = 1;
            m_returnState = INTERFACE_STATE_LOADGAME;
        }
        return;
    }

    if (m_panelOpen) {
        StepLocationPanel();
        return;
    }

    // The choice is made afresh at each step with the panel closed, and -1 means no location.
    m_selected = -1;
    for (int n = 0; n < INTERFACE_FLAGS; ++n) {
        if (!m_clickable[n]) continue;
        m_flag[n].Update(px, py, event);
        if (!m_flag[n].IsClicked()) continue;
        // The flag's number is only a slot, and m_clickLocation turns it into the location's
        // index. The loop does not stop at a hit, so where flags overlap the last one clicked
        // wins.
        m_selected = m_clickLocation[n];
        if (Debug()) Debug()->Printf("[Battlemap] - User clicked LOCATION %d (%d)\n", n, m_selected);
    }
    if (m_selected >= 0) {
        m_panelOpen  = 1;
        m_panelShown = 0;
        // No tab has the number -1, so the panel's first step sees a change and loads its
        // pictures. Until then m_panelShown stays 0 and the surfaces are not drawn with an earlier
        // location's content.
        m_shownTab   = -1;
        m_tab        = 3;
    }
}

void cInterface::StepLocationPanel()
{
    const float px = m_pointerX, py = m_pointerY;
    const int   event = g_interfaceMouseButton;
    m_mapAccept.Update(px, py, event);
    m_mapDecline.Update(px, py, event);
    for (int tab = 0; tab < 4; ++tab) {
        // The open tab is neither updated here nor drawn, so it cannot be clicked again.
        if (tab == m_tab) continue;
        m_mapTab[tab].Update(px, py, event);
        if (!m_mapTab[tab].IsClicked()) continue;
        m_tab = tab;
        if (Debug()) Debug()->Printf("[Battlemap] - User clicked TAB %d\n", tab);
    }
    // Pictures are loaded only when the tab changes, not at every step. The files count from 1, so
    // tab 3 loads i_map_info04.bmp.
    if (m_tab != m_shownTab && m_tab >= 0 && m_tab < 4) {
        m_shownTab = m_tab;
        char file[INTERFACE_TEXT_FIELD];
        snprintf(file, sizeof file, "resource\\ui\\i_map_info0%d.bmp", m_tab + 1);
        g_surfaceManager.ReLoadSurface(m_surface[SURF_MAP_TEXT], file, k_textX, k_textY);
        // A location without a picture of its own leaves the popup surface with what it already
        // held.
        if (LocationPicture(k_tabPrefix[m_tab], m_selected, file, sizeof file))
            g_surfaceManager.ReLoadSurface(m_surface[SURF_MAP_POPUP], file, k_popupX, k_popupY);
        m_panelShown = 1;
    }

    // Decline wins if both buttons report a click, so a battle starts only on a clear accept.
    bool declined = m_mapDecline.IsClicked(), accepted = !declined && m_mapAccept.IsClicked();
    if (!declined && !accepted) return;
    m_panelOpen = m_panelShown = 0;
    // The popup is blanked on closing, so that a location without a picture does not show this
    // one's the next time.
    g_surfaceManager.ReLoadSurface(m_surface[SURF_MAP_POPUP], "resource\\ui\\bmpu\\b_blank.bmp", k_popupX, k_popupY);
    Log(declined ? "[Battlemap] - User clicked DECLINE\n" : "[Battlemap] - User clicked ACCEPT\n");
    if (accepted && m_selected >= 0 && m_selected < LOCATION_COUNT) StartBattle(m_selected);
}

// ---- a battle and its outcome

bool cInterface::AnyFriendlyFlag()
{
    // Only locations that have a clickable flag count; a friendly one without a flag does not make
    // this true.
    for (int n = 0; n < INTERFACE_FLAGS; ++n)
        if (m_clickable[n] && location[m_clickLocation[n]].friendly) return true;
    return false;
}

// Turns the chosen location into a battle: the outcome of the last one is cleared, both sides get
// their supply, and the map's flags are changed in advance. A friendly location is being defended,
// so the player fights on its own strength and the enemy on the routes' strength; in an attack the
// two are swapped. Strengths are divided by 100, so 80 becomes 0.8.
void cInterface::StartBattle(int index)
{
    if (index < 0 || index >= LOCATION_COUNT) return;
    g_interfaceState = INTERFACE_STATE_START_AREA0;
    cGame* game      = Game();
    game->m_LevelWon = game->m_LevelLost = game->m_halfDone = game->m_lossNoted = game->m_waitDone = false;
    m_lostLocation   = -1;
    m_victory        = 1;
    m_scorePending   = 1;

    cLocation& at = location[index];
    if (at.friendly) {
        game->m_friendSupply = at.supplyStrength / 100.0f;
        game->m_enemySupply  = CalcRouteStrength(index);
        // A defended location leaves the friendly side as the battle starts, after both supplies
        // were taken from its old state. Apart from the first battle's location, nothing in this
        // method gives it back.
        at.friendly = at.playable = 0;
        at.active   = 1;
    } else {
        game->m_friendSupply = CalcRouteStrength(index);
        game->m_enemySupply  = at.supplyStrength / 100.0f;
        // An attack risks a strike elsewhere in about half the cases. It runs after this battle's
        // supplies are computed, so losing a location does not alter them.
        if (AnyFriendlyFlag() && rand() % 2 == 1) CounterStrike();
    }

    // This has to come last: it overrides the defended branch above, which would leave the
    // location neither friendly nor playable.
    if (index == k_firstBattle) at.friendly = at.playable = at.won = at.active = 1;
}

// Takes one friendly location at most and notes it in m_lostLocation, which otherwise keeps the -1
// that StartBattle gave it. StartBattle calls this only when a friendly flag exists; without one
// the rounds would run out with no effect.
void cInterface::CounterStrike()
{
    for (int round = 0; round < k_strikeRounds; ++round) {
        for (int n = 0; n < INTERFACE_FLAGS; ++n) {
            if (!m_clickable[n]) continue;
            cLocation& taken = location[m_clickLocation[n]];
            // Each friendly flag falls with a chance of one in three when its turn comes, so
            // earlier flags are likelier to go: in the first round the first falls with 1/3 and
            // the second with 2/3 of 1/3, or 2/9. Even a lone flag outlasts all 50 rounds only
            // about twice in a billion.
            if (!taken.friendly || rand() % 3 != 0) continue;
            taken.friendly = taken.playable = 0;
            taken.active   = 1;
            m_lostLocation = m_clickLocation[n];
            return;
        }
    }
}

// The islands medal is given once, guarded by its count. The campaign medal needs at least 20 won
// locations, the final one among them, and no losses; its count is set and not raised, so meeting
// the conditions again keeps it at 1.
void cInterface::AwardCampaignMedals()
{
    bool islands = true;
    for (int i : k_islands) islands = islands && location[i].won;
    if (!m_medalCount[k_islandsMedal] && islands) {
        m_medalCount[k_islandsMedal]  = 1;
        m_battleMedal[k_islandsMedal] = 1;
    }
    if (CountWonLocations() > k_finalWonCount && location[k_finalLocation].won && m_losses == 0) {
        m_medalCount[k_campaignMedal]  = 1;
        m_battleMedal[k_campaignMedal] = 1;
    }
}

// ---- the drawing

void cInterface::DrawRoute(float x1, float y1, float x2, float y2, int side, float scale, cRenderer* renderer)
{
    static const char* const glyphs[] = {"E", "F", "G", "H"};
    if (side < 0 || side > 3) return;
    // The ends are swapped so that the route runs from left to right; the loop below stops on x
    // alone and would draw nothing the other way round.
    if (x2 < x1) {
        float x = x1, y = y1;
        x1 = x2, y1 = y2;
        x2 = x, y2 = y;
    }
    float angle = x1 == x2 ? (float)M_PI / 2.0f : atanf((y1 - y2) / (x1 - x2));
    if (x1 - x2 > 0.0f) angle += (float)M_PI;
    // The lower limit keeps the spacing above zero, and a scale that is not a number ends up there
    // as well.
    scale        = Clamp(scale, k_routeScaleMin, k_routeScaleMax);
    // The spacing is split along the slope: from 100, 100 to 160, 180 at scale 2 the 10 pixels
    // become 6 in x and 8 in y.
    float stepX  = cosf(angle) * k_routeStep * scale;
    float stepY  = sinf(angle) * k_routeStep * scale;
    float x = x1, y = y1;
    for (int n = 0; x2 > x && n < k_routeGlyphsMax; ++n) {
        DrawText(glyphs[side], x / 800.0f, y / 600.0f, TEXT_CENTRE, renderer);
        x += stepX;
        y += stepY;
    }
}

// Draws the parts of the map that stay still between changes and captures the screen into
// SURF_MAP_DIM. Routes go before the marks, so the marks lie on top of the lines. The moving parts
// must not be drawn before the capture, or they would stay in it.
void cInterface::ComposeMap(cRenderer* renderer)
{
    g_surfaceManager.DrawSurface(m_surface[SURF_MAP], renderer);
    SetFont("map_icons", 0.04f, 0.053333f, 1.0f, 1.0f, 1.0f, 1.0f);
    for (const cLocation& at : location) {
        for (int j = 0; j < LOCATION_ROUTES; ++j) {
            int t = at.route[j];
            // An unused route slot or a target outside the table is skipped before it can index
            // the locations.
            if (!at.supplyLine[j] || t < 0 || t >= LOCATION_COUNT) continue;
            const cLocation& to = location[t];
            // A smaller scale packs the glyphs closer, so well supplied routes look denser. Two
            // strengths of 100 with weight 1 give 3 - 2 * 200 / 400 = 2, two of 50 give 2.5. A
            // contested route goes by its weight alone, so 0.5 gives 2.5.
            float scale = at.routeSide[j] == LOCATION_SIDE_CONTESTED
                              ? 3.0f - at.routeWeight[j]
                              : 3.0f - 2.0f * ((at.supplyStrength + to.supplyStrength) * at.routeWeight[j] / 400.0f);
            DrawRoute(at.mapX, at.mapY, to.mapX, to.mapY, at.routeSide[j], scale, renderer);
        }
    }
    for (const cLocation& at : location) {
        const char* glyph = at.friendly ? (at.active || at.won ? "B" : "A") : (at.active ? "D" : "C");
        DrawText(glyph, MarkX(at), MarkY(at), TEXT_CENTRE, renderer);
    }

    int score = Game() ? Game()->GetScore() : 0;
    if (score > 0) {
        char text[16];
        snprintf(text, sizeof text, "%d", score);
        SetFont("game_score", 0.05f, 0.066f, 1.0f, 1.0f, 1.0f, 0.5f);
        DrawText(text, 0.95f, 0.871667f, TEXT_RIGHT, renderer);
    }

    char kinds[INTERFACE_MEDALS + 1] = {}, counts[INTERFACE_MEDALS + 1] = {};
    // The two strings run in parallel, one character for each medal kind held, and are drawn at
    // the same place so that each count falls on its medal. Counts start at ':' for 1 and stop at
    // '?' for 6 or more: one of kind 0 and eight of kind 2 give "02" and ":?".
    int  held = 0;
    for (int k = 0; k < INTERFACE_MEDALS; ++k) {
        if (m_medalCount[k] <= 0) continue;
        kinds[held]  = (char)('0' + k);
        counts[held] = (char)('9' + (m_medalCount[k] > 6 ? 6 : m_medalCount[k]));
        ++held;
    }
    if (!held) kinds[0] = counts[0] = ':';
    SetFont("medals", 0.04f, 0.106667f, 1.0f, 1.0f, 1.0f, 0.76f);
    DrawText(kinds, 0.9625f, 0.95f, TEXT_RIGHT, renderer);
    DrawText(counts, 0.9625f, 0.95f, TEXT_RIGHT, renderer);

    // From here on the capture is drawn instead, until something clears this flag.
    m_mapCaptured = 1;
    g_surfaceManager.CaptureScreen(m_surface[SURF_MAP_DIM], renderer);
}

// Both strengths are shown as a third of their percentage. For a friendly location with strength
// 90 and a route strength of 0.75, the player gets 30 and the enemy 25; for an enemy location the
// two change places.
void cInterface::DrawFigures(int index, cRenderer* renderer)
{
    const cLocation& at     = location[index];
    float            own    = at.supplyStrength / 3.0f;
    float            other  = CalcRouteStrength(index) * 100.0f / 3.0f;
    int              player = (int)(at.friendly ? own : other);
    int              enemy  = (int)(at.friendly ? other : own);

    char text[16];
    // Above 100 the enemy's figure becomes "100%+", while the player's is simply held at 100%.
    if (enemy > 100) snprintf(text, sizeof text, "[100%%+]");
    else snprintf(text, sizeof text, "[%d%%]", enemy);
    SetFont("map_text", 0.0187f, 0.0249f, 1.0f, 0.0f, 0.0f, 0.55f);
    DrawText(text, (at.mapX + 10.0f - 20.0f) / 800.0f, (at.mapY - 10.0f + 20.0f) / 600.0f, TEXT_CENTRE, renderer);

    if (player > 100) snprintf(text, sizeof text, "[100%%]");
    else snprintf(text, sizeof text, "[%d%%]", player);
    SetFont("map_text", 0.0187f, 0.0249f, 0.0f, 0.0f, 1.0f, 0.55f);
    DrawText(text, (at.mapX + 10.0f + 15.0f) / 800.0f, (at.mapY - 10.0f - 25.0f) / 600.0f, TEXT_CENTRE, renderer);
}

void cInterface::RenderBattleMap(cRenderer* renderer)
{
    // While the map waits to be recomputed the last picture in SURF_MAP_DIM stands in, and the
    // cleared flag makes the next clean frame compose it anew.
    if (m_mapDirty) {
        m_mapCaptured = 0;
        g_surfaceManager.DrawSurface(m_surface[SURF_MAP_DIM], renderer);
        return;
    }
    if (!m_mapCaptured) ComposeMap(renderer);

    g_surfaceManager.DrawSurface(m_surface[SURF_MAP_DIM], renderer);
    SetFont("map_icons", 0.04f, 0.053333f, 1.0f, 1.0f, 1.0f, 1.0f);
    // The figures wait until all flags are drawn, so no flag covers them; if several are pointed
    // at, the last one gets them.
    int pointed = -1;
    for (int n = 0; n < INTERFACE_FLAGS; ++n) {
        if (!m_clickable[n]) continue;
        m_flag[n].RenderGlyph(location[m_clickLocation[n]].friendly, renderer);
        if (m_flag[n].GetState() == BUTTON_STATE_HOVER || m_flag[n].GetState() == BUTTON_STATE_PRESSED) pointed = n;
    }
    if (pointed >= 0) DrawFigures(m_clickLocation[pointed], renderer);

    m_mapSave.Render(renderer);
    m_mapLoad.Render(renderer);
    m_mapOptions.Render(renderer);
    m_mapExit.Render(renderer);
    // An open panel is drawn only after its step has loaded the pictures.
    if (m_panelOpen && m_panelShown) {
        g_surfaceManager.DrawSurface(m_surface[SURF_MAP_TEXT], renderer);
        g_surfaceManager.DrawSurface(m_surface[SURF_MAP_POPUP], renderer);
        m_mapAccept.Render(renderer);
        m_mapDecline.Render(renderer);
        for (int tab = 0; tab < 4; ++tab)
            if (tab != m_tab) m_mapTab[tab].Render(renderer);
        // The warning appears under the condition that lets StartBattle roll for a counter-strike:
        // an attack while some flag is friendly.
        bool attack = m_selected >= 0 && m_selected < LOCATION_COUNT && !location[m_selected].friendly;
        if (attack && AnyFriendlyFlag()) g_surfaceManager.DrawSurface(m_surface[SURF_MAP_WARN], renderer);
    }
    if (m_confirmBox) {
        g_surfaceManager.DrawSurface(m_surface[SURF_CONFIRM], renderer);
        m_confirmYes.Render(renderer);
        m_confirmNo.Render(renderer);
    }
    // Drawn last so that it stays above the panel and the question box.
    m_cursor.Render(renderer);
}
