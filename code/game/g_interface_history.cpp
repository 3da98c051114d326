/*
 * Steps and draws a paged history screen. Previous and next move between three pages, a row button
 * shows the text and marker pictures of one entry, and return resets the screen and goes back to
 * the start state. A change of page or entry reloads pictures into existing surfaces and sets a
 * hold, and while it is set the entry's pictures and the cursor are left undrawn. Two entries of
 * the last page bring a hidden button to life, the second only once the first has been used.
 */
#include "g_interface.h"

#include "g_game.h"

#include "../engine/dbg_win.h"
#include "../engine/ui_surface.h"

#include <stdio.h>

namespace {

const int k_historyPages = 3;
const int k_holdSteps    = 10;   // steps skipped after a page or entry change

// The hidden button's switches: on the last page, with this entry shown.
const int k_cheatEntry = 37;
const int k_hellEntry  = 38;

const float k_timelineX = 0.1525f, k_timelineY = 0.396667f;
const float k_entryTextX = 0.58375f, k_entryTextY = 0.396667f;
const float k_markerX    = 0.1525f;

void Log(const char* line)
{
    if (Debug()) Debug()->Printf("%s", line);
}

} // namespace

void cInterface::ReloadTimeline(int page)
{
    char file[64];
    snprintf(file, sizeof(file), "resource\\ui\\hist\\timeline-%02d.bmp", page);
    g_surfaceManager.ReLoadSurface(m_surface[SURF_HISTORY_TIMELINE], file, k_timelineX, k_timelineY);
}

// The entry number picks both pictures, so entry 14 loads ui_hist_info_14.bmp and
// ui_hist_sel_14.bmp, while the row, counted from 0 on the page, only places the marker.
void cInterface::ShowHistoryEntry(int entry, int row)
{
    m_historyEntry = entry;
    m_tickStamp    = g_interfaceClock();
    m_historyHold  = k_holdSteps;
    char file[64];
    snprintf(file, sizeof(file), "resource\\ui\\hist\\ui_hist_info_%02d.bmp", entry);
    g_surfaceManager.ReLoadSurface(m_surface[SURF_HISTORY_TEXT], file, k_entryTextX, k_entryTextY);
    snprintf(file, sizeof(file), "resource\\ui\\hist\\ui_hist_sel_%02d.bmp", entry);
    g_surfaceManager.ReLoadSurface(m_surface[SURF_HISTORY_MARKER], file, k_markerX, HistoryRowY(row));
}

// The step and the drawing both ask here, so the button shows only while it can be clicked. Game()
// is read last, after page and entry match, and must not be null then.
bool cInterface::IsCheatSwitchShown()
{
    return m_historyPage == k_historyPages && m_historyEntry == k_cheatEntry && !Game()->m_cheatMode;
}

void cInterface::StepHistory()
{
    // The step after a change only clears the hold and reads no buttons.
    if (m_historyHold > 0) {
        m_historyHold = 0;
        return;
    }
    const float x = m_pointerX, y = m_pointerY;
    const int   event = g_interfaceMouseButton;
    for (cUIButton& button : m_historyEntryButton) button.Update(x, y, event);
    m_historyPrev.Update(x, y, event);
    m_historyNext.Update(x, y, event);
    m_historyReturn.Update(x, y, event);

    // Return leaves page 0, and raising it to 1 after this copy makes the first step count as a
    // page change, which loads the timeline.
    g_prevHistoryPage = m_historyPage;
    if (m_historyPage < 1) m_historyPage = 1;
    m_historyPrev.Enable(m_historyPage != 1);
    m_historyNext.Enable(m_historyPage != k_historyPages);

    if (m_historyNext.IsClicked() && m_historyPage < k_historyPages) ++m_historyPage;
    else if (m_historyPrev.IsClicked() && m_historyPage > 1) --m_historyPage;

    if (m_historyPage != g_prevHistoryPage) {
        m_tickStamp    = g_interfaceClock();
        m_historyHold  = k_holdSteps;
        // Entry 0 means none chosen, so the old page's text and marker are no longer drawn.
        m_historyEntry = 0;
        ReloadTimeline(m_historyPage);
    }

    if (m_historyReturn.IsClicked()) {
        m_historyPage     = 0;
        g_prevHistoryPage = 0;
        m_historyEntry    = 0;
        g_interfaceState  = INTERFACE_STATE_START;
        ReloadTimeline(1);
        return;
    }

    for (int i = 0; i < INTERFACE_HISTORY_ROWS; ++i) {
        if (!m_historyEntryButton[i].IsClicked()) continue;
        // Entries count from 1 across the pages: row 0 of page 1 is entry 1, and row 0 of page 2
        // is INTERFACE_HISTORY_ROWS + 1.
        const int entry = (m_historyPage - 1) * INTERFACE_HISTORY_ROWS + i + 1;
        if (entry != m_historyEntry) ShowHistoryEntry(entry, i);
    }

    cGame* game = Game();
    if (IsCheatSwitchShown()) {
        m_historyHidden.Update(x, y, event);
        if (m_historyHidden.IsClicked()) {
            game->m_cheatMode = true;
            Log("Cheat mode ENABLED.\n");
            m_sndCampaignMusic = m_sndAnalog;
        }
    } else if (m_historyPage == k_historyPages && m_historyEntry == k_hellEntry && game->m_cheatMode) {
        m_historyHidden.Update(x, y, event);
        if (m_historyHidden.IsClicked()) {
            game->m_hellMode = true;
            Log("Hell mode ENABLED.\n");
            m_sndMenuMusic = m_sndAnalog;
        }
    }
}

void cInterface::RenderHistory(cRenderer* renderer)
{
    DrawPicture(SURF_HISTORY, renderer);
    for (cUIButton& button : m_historyEntryButton) button.Render(renderer);
    DrawPicture(SURF_HISTORY_TIMELINE, renderer);
    m_historyPrev.Render(renderer);
    m_historyNext.Render(renderer);
    m_historyReturn.Render(renderer);
    // The hell switch has no visible highlight.
    if (IsCheatSwitchShown()) m_historyHidden.Render(renderer);
    if (m_historyHold != 0) return;
    if (m_historyEntry != 0) {
        DrawPicture(SURF_HISTORY_TEXT, renderer);
        DrawPicture(SURF_HISTORY_MARKER, renderer);
    }
    m_cursor.Render(renderer);
}
