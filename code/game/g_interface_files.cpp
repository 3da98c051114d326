#include "g_interface.h"

#include "dbg_win.h"
#include "g_game.h"
#include "ui_font.h"
#include "ui_surface.h"
#include "ui_text.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

namespace {

const int k_captionLength = 20;   // a saved slot's caption, the date and time

// Where slot i's button stands on the load or the save screen.
float SlotX(int slot, bool save)
{
    return (slot < 5 ? (save ? 248.0f : 259.0f) : (save ? 540.0f : 551.0f)) / 800.0f;
}

float SlotY(int slot, bool save)
{
    return ((slot % 5) * 40.2f + (save ? 207.0f : 208.0f)) / 600.0f;
}

// Off the file screen: the map is captured and the dim background loaded
// afresh; redraw marks the map to be drawn again.
void LeaveFileScreen(cInterface& ui, bool redraw)
{
    ui.m_mapCaptured = 0;
    ui.m_fileStep    = 0;
    if (redraw) ui.m_mapDirty = 1;
    ui.ReloadDimBackground();
}

// Step 0: the slot buttons placed, the load screen's only for the saved
// slots, the first clicked starting step 1 on its slot; the cancel button
// goes back to backTo.
void StepSlotChoice(cInterface& ui, bool save, int backTo)
{
    int clicked = -1;
    for (int i = 0; i < INTERFACE_SLOTS; ++i) {
        if (!save && !ui.m_slotSaved[i]) continue;
        cUIButton& button = ui.m_slotButton[i];
        button.SetPos(SlotX(i, save), SlotY(i, save));
        button.Update(ui.m_pointerX, ui.m_pointerY, g_interfaceMouseButton);
        if (clicked < 0 && button.IsClicked()) clicked = i;
    }
    if (clicked >= 0) {
        ui.m_fileStep   = 1;
        ui.m_fileSlot   = clicked;
        ui.m_fileFailed = 0;
    }
    cUIButton& cancel = save ? ui.m_saveCancel : ui.m_loadCancel;
    cancel.Update(ui.m_pointerX, ui.m_pointerY, g_interfaceMouseButton);
    if (!cancel.IsClicked()) return;
    g_interfaceState = backTo;
    if (Debug()) Debug()->Printf("  User Canceled.\n");
    LeaveFileScreen(ui, true);
}

void SetCaptionToNow(char* caption)
{
    char   date[16] = "", clock[16] = "";
    time_t now      = time(nullptr);
    struct tm local;
    if (localtime_r(&now, &local)) {
        strftime(date, sizeof date, "%m/%d/%y", &local);
        strftime(clock, sizeof clock, "%H:%M:%S", &local);
    }
    snprintf(caption, k_captionLength + 1, "%s %s", date, clock);
}

// The save runs at the end of step 2: until then it is in progress.
const char* Heading(bool save, int step, bool failed)
{
    if (step == 0) return save ? "Select a location to save your game:" : "Select a game to load:";
    if (step == 1 || (save && step == 2)) return save ? "Saving game..." : "Loading game...";
    if (failed) return save ? "Could not save the game." : "Could not load the game.";
    return save ? "Game saved." : "Game loaded.";
}

} // namespace

void cInterface::StepLoadGame()
{
    switch (m_fileStep) {
    case 0:
        StepSlotChoice(*this, false, m_returnState);
        return;
    case 1:
    case 2:
        m_fileStep   = 3;
        m_fileFailed = !LoadGame(m_fileSlot);
        return;
    default:
        if (m_fileFailed) {
            // What a failed load read is no campaign to play: back where the
            // player came from.
            g_interfaceState = m_returnState;
            LeaveFileScreen(*this, true);
            return;
        }
        m_campaignScore = m_slotScore[m_fileSlot];
        if (Game()) Game()->SetScore(m_campaignScore);
        g_interfaceState = INTERFACE_STATE_BATTLEMAP;
        PlayMusic(m_sndCampaignMusic);
        LeaveFileScreen(*this, false);
        return;
    }
}

void cInterface::StepSaveGame()
{
    switch (m_fileStep) {
    case 0:
        StepSlotChoice(*this, true, INTERFACE_STATE_BATTLEMAP);
        return;
    case 1:
        SetCaptionToNow(m_slotName[m_fileSlot]);
        m_slotScore[m_fileSlot] = m_campaignScore;
        m_slotSaved[m_fileSlot] = 1;
        m_fileStep              = 2;
        return;
    case 2:
        m_fileStep   = 3;
        m_fileFailed = !SaveGame(m_fileSlot);
        // The slots again as games.dat keeps them, so the failed one shows
        // what is really on disk; without a readable list it is not saved.
        if (m_fileFailed && !LoadGameList()) m_slotSaved[m_fileSlot] = 0;
        return;
    default:
        g_interfaceState = INTERFACE_STATE_BATTLEMAP;
        LeaveFileScreen(*this, false);
        return;
    }
}

void cInterface::RenderFileScreen(bool save, cRenderer* renderer)
{
    g_surfaceManager.DrawSurface(m_surface[save ? SURF_SAVEGAME : SURF_LOADGAME], renderer);
    for (int i = 0; i < INTERFACE_SLOTS; ++i)
        if (save || m_slotSaved[i]) m_slotButton[i].Render(renderer);

    cTextManager* text = TextManager();
    if (FontManager()) FontManager()->SetFont("load_text", 0.025f, 0.033f, 1.0f, 1.0f, 1.0f, 0.55f);
    if (text) {
        text->DrawString(Heading(save, m_fileStep, m_fileFailed), 0.5f, 0.25f, renderer, TEXT_CENTRE);
        for (int i = 0; i < INTERFACE_SLOTS; ++i) {
            char number[8];
            snprintf(number, sizeof number, "%02d.", i + 1);
            const float x = (i < 5 ? (save ? 150.0f : 161.0f) : (save ? 440.0f : 451.0f)) / 800.0f;
            const float row = (i % 5) * 40.2f;
            text->DrawString(number, x, (row + (save ? 205.0f : 206.0f)) / 600.0f, renderer, TEXT_RIGHT);
            text->DrawString(m_slotName[i], x + 5.0f / 800.0f, (row + 205.0f) / 600.0f, renderer, 0);
        }
    }
    (save ? m_saveCancel : m_loadCancel).Render(renderer);
    m_cursor.Render(renderer);
}
