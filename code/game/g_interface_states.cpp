// The steps of the front end's states: one 1/60 s step of the current state
// at each Update. A state one step sets takes effect at the next.
#include "g_interface.h"

#include "g_game.h"

#include "../engine/dbg_win.h"
#include "../engine/snd_main.h"
#include "../engine/sys_win.h"
#include "../engine/ui_surface.h"

namespace {

// Goes into the slot of the first logo, which is free once the logos have been shown.
// ShowFinalPicture borrows the same slot, and START0 then puts this picture back.
const char k_firstTime[] = "resource\\ui\\i_map_firsttime.bmp";
// The same location that SettleBattleScore turns into a defeat; the two numbers must change
// together.
const int  k_hellLocation = 3;
const int  k_finalLocation = 30;

// A press anywhere on the screen during this step. The widgets' IsClicked, in contrast, concerns
// one button.
bool Clicked()
{
    return g_interfaceMouseButton == WIDGET_EVENT_PRESSED;
}

void LogBuildBanner()
{
    if (!Debug()) return;
    const char stars[] = "***************************************\n";
    // __DATE__ and __TIME__ are fixed when this source file is compiled, so they can be older than
    // the rest of the program.
    Debug()->Printf("%s%s[FULL BUILD %s %s]\n%s%s", stars, stars, __DATE__, __TIME__, stars, stars);
}

} // namespace

void cInterface::RunState()
{
    switch (g_interfaceState) {
    case INTERFACE_STATE_LOGOS:
        // StepRule is asked first, so the index moves on when a logo is over and not at each step.
        // Counting from 0, logos 0, 1 and 2 are shown, and the end of the third makes the index 3.
        if (StepRule() && ++m_logoIndex > 2) {
            g_interfaceState = INTERFACE_STATE_SPLASH;
            LogBuildBanner();
        }
        break;
    case INTERFACE_STATE_SPLASH:
        if (!StepRule()) break;
        g_interfaceState = INTERFACE_STATE_START;
        Game()->InitGame();
        Game()->StartMainInterface();
        g_surfaceManager.ReLoadSurface(m_surface[SURF_LOGO_ZP], k_firstTime, 0.5f, 0.5f);
        PlayMusic(m_sndMenuMusic);
        break;
    case INTERFACE_STATE_START:
    case INTERFACE_STATE_LEVEL_CLEAR:
        StepMainMenu();
        break;
    case INTERFACE_STATE_OPTIONS:
        StepOptions();
        break;
    case INTERFACE_STATE_HISCORE:
        // While a name is being typed m_hiscoreRow is not -1, and the button stays disabled, so
        // the table is not saved through it with a half-typed name.
        m_hiscoreReturn.Enable(m_hiscoreRow == -1);
        m_hiscoreReturn.Update(m_pointerX, m_pointerY, g_interfaceMouseButton);
        if (m_hiscoreReturn.IsClicked()) {
            g_interfaceState = INTERFACE_STATE_START0;
            SaveHiscores();
        }
        break;
    case INTERFACE_STATE_HISTORY:
        StepHistory();
        break;
    case INTERFACE_STATE_QUIT:
        StepQuitConfirm();
        break;
    case INTERFACE_STATE_PAUSED:
        StepPauseMenu();
        break;
    case INTERFACE_STATE_START_AREA1:
    case INTERFACE_STATE_START_AREA2:
    case INTERFACE_STATE_START_AREA3:
        // Counted from the stamp set in StepStartArea0. A click does not shorten the title; when
        // the time is up the interface closes and the battle runs.
        if (Elapsed(5000)) SetActive(false, false, INTERFACE_STATE_NULL, true);
        break;
    case INTERFACE_STATE_GAME_OVER:
    case INTERFACE_STATE_GAME_OVER2:
        m_victory = 0;
        // The state is left in this same step, so the defeat sound is started once.
        Game()->PlaySfx(m_sndDefeat, false, 1.0f);
        g_interfaceState = INTERFACE_STATE_LOST_LEVEL;
        break;
    case INTERFACE_STATE_GAME_WON:
        StepGameWon();
        break;
    case INTERFACE_STATE_CREDITS1:
    case INTERFACE_STATE_CREDITS2:
    case INTERFACE_STATE_CREDITS3:
        // The 30 seconds run from the stamp that the menu's quit button sets.
        if (Clicked() || Elapsed(30000)) System()->Quit();
        break;
    case INTERFACE_STATE_BATTLEMAP:
        StepBattleMap();
        break;
    case INTERFACE_STATE_LOADGAME:
        StepLoadGame();
        break;
    case INTERFACE_STATE_SAVEGAME:
        StepSaveGame();
        break;
    case INTERFACE_STATE_START_AREA0:
        StepStartArea0();
        break;
    case INTERFACE_STATE_BATTLEINTRO:
        if (!Clicked()) break;
        PlayClick();
        g_interfaceState = INTERFACE_STATE_BATTLEMAP;
        // The game's own score has to be cleared as well as m_campaignScore, because
        // SettleBattleScore starts from GetScore. The medal counts, losses and ships sunk belong
        // to one campaign and begin again here too.
        Game()->SetScore(0);
        for (int32_t& count : m_medalCount) count = 0;
        m_losses = m_shipsSunk = 0;
        break;
    case INTERFACE_STATE_BATTLEINTRO2:
        ReturnToMap();
        break;
    case INTERFACE_STATE_FINALWIN:
        if (!Clicked()) break;
        PlayClick();
        Game()->m_hellMode = true;
        // InsertHiscore's answer decides the way out: the high-score screen if it took the score,
        // otherwise the main menu by way of START0.
        if (InsertHiscore((unsigned int)Game()->GetScore())) {
            g_interfaceState = INTERFACE_STATE_HISCORE;
            PlayMusic(m_sndMenuMusic);
        } else {
            g_interfaceState = INTERFACE_STATE_START0;
        }
        break;
    case INTERFACE_STATE_WAVE:
        // Set again at each step while the wave picture is up, and cleared once the interface has
        // closed.
        Game()->m_paused = true;
        if (!StepRule()) break;
        SetActive(false, false, INTERFACE_STATE_PAUSED, true);
        Game()->m_paused = false;
        break;
    case INTERFACE_STATE_LOST_LEVEL:
        StepLostLevel();
        break;
    case INTERFACE_STATE_MEDALS:
        if (ContinueClicked()) LeaveForCampaign();
        break;
    case INTERFACE_STATE_START0:
        g_surfaceManager.ReLoadSurface(m_surface[SURF_LOGO_ZP], k_firstTime, 0.5f, 0.5f);
        g_interfaceState = INTERFACE_STATE_START;
        // Called directly, so the menu already answers in this step instead of the next.
        StepMainMenu();
        break;
    default:   // NULL: the battle runs; CREDITS: nothing
        break;
    }
}

void cInterface::EnterState()
{
    // The end screens' work after their fade runs once, however late the
    // first step comes.
    if (g_interfaceState == INTERFACE_STATE_GAME_WON || g_interfaceState == INTERFACE_STATE_LOST_LEVEL) m_fading = 1;
}

// All six buttons get the pointer before any is tested, so each can follow the mouse; the chain
// then acts on one click per step.
void cInterface::StepMainMenu()
{
    cUIButton* const buttons[] = {&m_menuStart, &m_menuOptions, &m_menuLoad, &m_menuHistory, &m_menuHiscores, &m_menuQuit};
    for (cUIButton* b : buttons) b->Update(m_pointerX, m_pointerY, g_interfaceMouseButton);

    if (m_menuStart.IsClicked()) {
        m_mapCaptured = 0;
        LoadStartConditions();
        m_campaignScore = 0;   // a new campaign starts from nothing
        m_mapDirty      = 1;
        g_interfaceState = INTERFACE_STATE_BATTLEINTRO;
        PlayMusic(m_sndCampaignMusic);
        ReloadDimBackground();
    } else if (m_menuOptions.IsClicked()) {
        // Remembers the screen that opened the options; the pause menu stores PAUSED here instead.
        m_returnState    = INTERFACE_STATE_START;
        g_interfaceState = INTERFACE_STATE_OPTIONS;
    } else if (m_menuHistory.IsClicked()) {
        m_historyPrev.Enable(false);
        m_historyNext.Enable(true);
        g_interfaceState = INTERFACE_STATE_HISTORY;
    } else if (m_menuLoad.IsClicked()) {
        m_returnState    = INTERFACE_STATE_START;
        g_interfaceState = INTERFACE_STATE_LOADGAME;
    } else if (m_menuHiscores.IsClicked()) {
        g_interfaceState = INTERFACE_STATE_HISCORE;
    } else if (m_menuQuit.IsClicked()) {
        // Without a fresh stamp, the credits could count from an old one and end at once.
        m_tickStamp      = g_interfaceClock();
        g_interfaceState = INTERFACE_STATE_CREDITS1;
    }
}

void cInterface::StepQuitConfirm()
{
    m_confirmYes.Update(m_pointerX, m_pointerY, g_interfaceMouseButton);
    m_confirmNo.Update(m_pointerX, m_pointerY, g_interfaceMouseButton);
    if (m_confirmNo.IsClicked()) {
        g_interfaceState = INTERFACE_STATE_PAUSED;
    } else if (m_confirmYes.IsClicked()) {
        Game()->SetQuitGame();
        Game()->StartMainInterface();
        SetActive(true, false, INTERFACE_STATE_NULL, true);   // stays open, no longer over the game
        // Written after SetActive, which is passed the NULL state, so that START is the state that
        // stands.
        g_interfaceState = INTERFACE_STATE_START;
        LoadStartConditions();   // unsaved progress is lost
        PlayMusic(m_sndMenuMusic);
    }
}

void cInterface::StepPauseMenu()
{
    m_pauseReturn.Update(m_pointerX, m_pointerY, g_interfaceMouseButton);
    m_pauseOptions.Update(m_pointerX, m_pointerY, g_interfaceMouseButton);
    m_pauseQuit.Update(m_pointerX, m_pointerY, g_interfaceMouseButton);
    if (m_pauseReturn.IsClicked()) {
        SetActive(false, false, INTERFACE_STATE_PAUSED, true);
    } else if (m_pauseOptions.IsClicked()) {
        m_returnState    = INTERFACE_STATE_PAUSED;
        g_interfaceState = INTERFACE_STATE_OPTIONS;
    } else if (m_pauseQuit.IsClicked()) {
        // Quitting passes through the confirmation, where No leads back to this menu.
        g_interfaceState = INTERFACE_STATE_QUIT;
    }
}

// Runs at each step of the won screen: it marks the location, waits for the fade, does the
// one-time work, then waits for Continue. The medals are awarded before HasBattleMedal is asked,
// so medals given there can bring up the medal screen.
void cInterface::StepGameWon()
{
    if (m_selected >= 0 && m_selected < LOCATION_COUNT) {
        // Repeated at each step without harm, since it sets the same values. It comes before
        // LeaveForCampaign, whose check for a finished campaign reads won.
        cLocation& won = location[m_selected];
        won.friendly = won.won = won.playable = 1;
    }
    if (EndFade(false)) return;
    // m_fading is raised by EnterState and during the fade. Clearing it here keeps the medals from
    // being awarded again at the next step.
    if (m_fading) {
        AwardCampaignMedals();
        m_fading = 0;
        Game()->SetQuitGame();
        // This location gets the losing music even after a win, in line with the report, which
        // shows it as a defeat.
        PlayMusic(m_selected == k_hellLocation ? m_sndLose : m_sndWin);
    }
    if (!ContinueClicked()) return;
    if (HasBattleMedal())
        g_interfaceState = INTERFACE_STATE_MEDALS;
    else
        LeaveForCampaign();
}

// Follows the same course as StepGameWon, but marks no location and awards no campaign medals. The
// fade leaves the defeat sound at its volume.
void cInterface::StepLostLevel()
{
    if (EndFade(true)) return;
    if (m_fading) {
        m_fading = 0;
        Game()->SetQuitGame();
        PlayMusic(m_sndLose);
    }
    if (!ContinueClicked()) return;
    if (HasBattleMedal())
        g_interfaceState = INTERFACE_STATE_MEDALS;
    else
        ReturnToMap();
}

// Not a plain query: it also feeds the pointer to the button, so it should be called once per
// step. The won, lost and medal screens share this one button.
bool cInterface::ContinueClicked()
{
    m_continue.Update(m_pointerX, m_pointerY, g_interfaceMouseButton);
    return m_continue.IsClicked();
}

bool cInterface::HasBattleMedal() const
{
    for (uint8_t medal : m_battleMedal)
        if (medal) return true;
    return false;
}

void cInterface::LeaveForCampaign()
{
    if (IsCampaignComplete())
        ShowFinalPicture();
    else
        ReturnToMap();
}

// Prepares the selected battle in one step: it silences the music, loads the title picture, clears
// the last battle's counts, loads the level and starts the timed title.
void cInterface::StepStartArea0()
{
    // The selection indexes location below, so a value out of range leads back to the map.
    if (m_selected < 0 || m_selected >= LOCATION_COUNT) {
        if (Debug()) Debug()->Printf("<< cInterface::Update() - no location selected for the battle >>\n");
        g_interfaceState = INTERFACE_STATE_BATTLEMAP;
        return;
    }
    cGame* game = Game();
    game->StopSound(m_music);
    game->ResetSound(m_music);
    char popup[96];
    if (LocationPicture('g', m_selected, popup, sizeof popup))
        g_surfaceManager.ReLoadSurface(m_surface[SURF_LOCATION_POPUP], popup, 0.5f, 0.413333f);
    m_stepCounter = 0;
    game->ResetLights();
    // Cleared before LoadLevel, so counts made during the load are kept. Old totals left here
    // would show up in the report and in the bonus.
    for (int kind = 0; kind < 4; ++kind)
        game->m_enemyTotal[kind] = game->m_friendTotal[kind] = game->m_enemyDestroyed[kind] = game->m_friendLost[kind] = 0;
    const cLocation& battle = location[m_selected];
    game->LoadLevel(m_selected, battle.config, battle.height, battle.path);
    g_interfaceState = INTERFACE_STATE_START_AREA1;
    m_tickStamp      = g_interfaceClock();   // the title's own 5 s, not the map's
    m_mapDirty       = 1;
    ReloadDimBackground();
    m_mapCaptured = 0;
}

// Tells when a timed screen is over: at a click, or after 301 waiting steps, about five seconds at
// 60 steps a second. The counter returns to 0 so that the next screen gets its full time.
bool cInterface::StepRule()
{
    if (Clicked() || m_stepCounter > 300) {
        m_stepCounter = 0;
        return true;
    }
    ++m_stepCounter;
    return false;
}

// Stops and resets the current piece before starting the next, and keeps the new handle so that a
// later call can stop it. Passing the current handle restarts it.
void cInterface::PlayMusic(int handle)
{
    Game()->StopSound(m_music);
    Game()->ResetSound(m_music);
    Game()->PlayMusic(handle, true);
    m_music = handle;
}

void cInterface::PlayClick()
{
    if (SoundPlayer()) SoundPlayer()->Play(m_sndClick, false, 1.0f, false);
}

void cInterface::ReloadDimBackground()
{
    g_surfaceManager.ReLoadSurface(m_surface[SURF_MAP_DIM], "resource\\ui\\i_map_dim_bkg.bmp", 0.5f, 0.5f);
}

// Cheat mode selects a different picture. It replaces the one in the first logo's slot until
// START0 reloads that.
void cInterface::ShowFinalPicture()
{
    const char* picture = Game()->m_cheatMode ? "resource\\ui\\ui_shadow_win.bmp" : "resource\\ui\\ui_final_win.bmp";
    g_surfaceManager.ReLoadSurface(m_surface[SURF_LOGO_ZP], picture, 0.5f, 0.5f);
    g_interfaceState = INTERFACE_STATE_FINALWIN;
}

bool cInterface::IsCampaignComplete()
{
    // Takes at least 20 won locations, and location 30 among them: 25 wins without it are not
    // enough, nor are 19 with it.
    return CountWonLocations() > 19 && location[k_finalLocation].won;
}

void cInterface::ReturnToMap()
{
    g_interfaceState = INTERFACE_STATE_BATTLEMAP;
    PlayMusic(m_sndCampaignMusic);
}

// Returns true while the fade lasts, which tells the caller to do nothing more in this step, and
// false once 499 ms have passed.
bool cInterface::EndFade(bool spareDefeatSound)
{
    if (Elapsed(499)) return false;
    if (cSoundPlayer* sound = SoundPlayer()) {
        // Applied at each step, so about 30 steps take some 1200 off each handle's volume in
        // total.
        sound->AddVolume(GAME_SOUND_MUSIC, -40);
        for (int handle = GAME_SOUND_FIRST_SFX; handle <= GAME_SOUND_LAST_SFX; ++handle)
            if (!spareDefeatSound || handle != m_sndDefeat) sound->AddVolume(handle, -40);
        sound->AddVolume(GAME_SOUND_VOICE, -40);
    }
    m_fading      = 1;
    m_mapCaptured = 0;
    return true;
}
