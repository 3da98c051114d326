// The front end: logos and splash, the main menu, options, history, high
// scores, credits, the load and save screens, the campaign map with its
// briefing, the screens shown over a running battle (pause, quit, area
// titles, wave complete) and the report and medals after a battle. One object,
// a state machine over g_interfaceState: Update is one 1/60 s step of the
// current state, Render draws it. While it is open it alone takes the input.
#pragma once

#include "../engine/ui_widgets.h"
#include "g_interface_input.h"
#include "g_location.h"

#include <stddef.h>
#include <stdint.h>
#include <windows.h>

class cRenderer;
struct cInputEvent;

enum {
    INTERFACE_STATE_NULL         = 0,
    INTERFACE_STATE_LOGOS        = 1,
    INTERFACE_STATE_SPLASH       = 2,
    INTERFACE_STATE_START        = 3,
    INTERFACE_STATE_OPTIONS      = 4,
    INTERFACE_STATE_HISCORE      = 5,
    INTERFACE_STATE_HISTORY      = 6,
    INTERFACE_STATE_CREDITS      = 7,
    INTERFACE_STATE_QUIT         = 8,
    INTERFACE_STATE_PAUSED       = 9,
    INTERFACE_STATE_START_AREA1  = 10,
    INTERFACE_STATE_START_AREA2  = 11,
    INTERFACE_STATE_START_AREA3  = 12,
    INTERFACE_STATE_LEVEL_CLEAR  = 13,
    INTERFACE_STATE_GAME_OVER    = 14,
    INTERFACE_STATE_GAME_OVER2   = 15,
    INTERFACE_STATE_GAME_WON     = 16,
    INTERFACE_STATE_CREDITS1     = 17,
    INTERFACE_STATE_CREDITS2     = 18,
    INTERFACE_STATE_CREDITS3     = 19,
    INTERFACE_STATE_BATTLEMAP    = 20,
    INTERFACE_STATE_LOADGAME     = 21,
    INTERFACE_STATE_SAVEGAME     = 22,
    INTERFACE_STATE_START_AREA0  = 23,
    INTERFACE_STATE_BATTLEINTRO  = 24,
    INTERFACE_STATE_BATTLEINTRO2 = 25,
    INTERFACE_STATE_FINALWIN     = 26,
    INTERFACE_STATE_WAVE         = 27,
    INTERFACE_STATE_LOST_LEVEL   = 28,
    INTERFACE_STATE_MEDALS       = 29,
    INTERFACE_STATE_START0       = 30,
    INTERFACE_STATE_COUNT        = 31,
};

#define INTERFACE_MEDALS         10
#define INTERFACE_SLOTS          10
#define INTERFACE_HISCORES       5
#define INTERFACE_FLAGS          40
#define INTERFACE_HISTORY_ROWS   13
#define INTERFACE_TEXT_FIELD     64   // slot captions and file names
#define INTERFACE_HISCORE_FIELD  12   // high-score words

// The surface slots of the screens, in the order Startup loads them: the
// screens first, then the campaign map's pictures.
enum {
    SURF_LOGO_ZP,            // the first logo; later the campaign intro and final pictures
    SURF_LOGO_MV,
    SURF_LOGO_KQ,
    SURF_SPLASH,
    SURF_WAVE_COMPLETE,
    SURF_PAUSE_BOX,
    SURF_PAUSE_OPTIONS_HL,
    SURF_PAUSE_RETURN_HL,
    SURF_PAUSE_QUIT_HL,
    SURF_LOCATION_POPUP,     // reloaded per battle
    SURF_CONFIRM,
    SURF_YES_HL,
    SURF_NO_HL,
    SURF_AREA_TITLE,
    SURF_CONGRATULATIONS,    // the medal and report page
    SURF_CONTINUE_HL,
    SURF_CREDITS,
    SURF_MENU,
    SURF_MENU_START_HL,
    SURF_MENU_OPTIONS_HL,
    SURF_MENU_LOAD_HL,
    SURF_MENU_HISTORY_HL,
    SURF_MENU_HISCORES_HL,
    SURF_MENU_QUIT_HL,
    SURF_OPTIONS,
    SURF_OPTIONS_MUSIC,
    SURF_OPTIONS_VOICE,
    SURF_OPTIONS_SUBTITLES,
    SURF_OPTIONS_LOW_HL,
    SURF_OPTIONS_MEDIUM_HL,
    SURF_OPTIONS_HIGH_HL,
    SURF_OPTIONS_RETURN_HL,
    SURF_OPTIONS_RETURN_TO_GAME_HL,
    SURF_SLIDER_TRACK,
    SURF_SLIDER_KNOB,
    SURF_HISTORY_HIDDEN,
    SURF_HISTORY,
    SURF_HISTORY_PREV_HL,
    SURF_HISTORY_NEXT_HL,
    SURF_HISTORY_RETURN_HL,
    SURF_HISTORY_TIMELINE,   // reloaded per page
    SURF_HISTORY_MARKER,     // reloaded per entry
    SURF_HISTORY_ENTRY_HL,
    SURF_HISTORY_TEXT,       // reloaded per entry
    SURF_LOADGAME,
    SURF_LOADGAME_CANCEL_HL,
    SURF_SAVEGAME,
    SURF_SAVEGAME_CANCEL_HL,
    SURF_SLOT_HL,
    SURF_HISCORES,
    SURF_HISCORES_RETURN_HL,
    SURF_MAP,
    SURF_MAP_WARN,
    SURF_MAP_DIM,            // the dim background; also holds the captured map
    SURF_MAP_SAVE_HL,
    SURF_MAP_LOAD_HL,
    SURF_MAP_OPTIONS_HL,
    SURF_MAP_EXIT_HL,
    SURF_MAP_POPUP,          // reloaded per tab
    SURF_MAP_TEXT,           // reloaded per tab
    SURF_MAP_ACCEPT_HL,
    SURF_MAP_DECLINE_HL,
    SURF_MAP_TAB1_HL,
    SURF_MAP_TAB2_HL,
    SURF_MAP_TAB3_HL,
    SURF_MAP_TAB4_HL,
    SURF_MAP_FLAG_HL,
    SURF_COUNT,
};

class cInterface {
public:
    // Made value-initialised (new cInterface()): every field zero until
    // Startup.
    cInterface() = default;

    // ---- g_interface.cpp: life, opening and closing, input, the common step
    void Startup();
    // Saves the options and the high scores, then releases every surface.
    void Shutdown();
    void SetActive(bool open, bool fromGame, int state, bool pauseSounds);
    void Update();
    // The key map's callback while the interface is open.
    static void OnInput(cInputEvent* event);
    // A character typed in the window.
    void OnChar(char c);
    bool  IsActive() const { return m_active; }
    float GetSfxLevel() const { return m_sfxLevel; }
    float GetVoLevel() const { return m_voLevel; }
    float GetMusicLevel() const { return m_musicLevel; }
    int   GetLod() const { return m_lod; }
    // More than that many milliseconds of the interface's clock since
    // m_tickStamp; unsigned, so the clock's wrap changes nothing.
    bool  Elapsed(uint32_t milliseconds) const;
    // The pause menu's sounds: music and voice held, the effects silent.
    void  PauseSounds(bool pause);

    // ---- g_interface_render.cpp: what each state draws
    void Render(cRenderer* renderer);
    // What the current state draws.
    void RenderState(cRenderer* renderer);
    // Draws the picture of a surface slot (SURF_*), nothing for a missing one.
    void DrawPicture(int surface, cRenderer* renderer);
    void RenderOptions(cRenderer* renderer);

    // ---- g_interface_data.cpp: the persisted files
    void SetDefaults();
    bool LoadConfig();
    bool SaveConfig();
    bool LoadHiscores();
    bool SaveHiscores();
    bool LoadStartConditions();
    bool LoadGameList();
    bool LoadGame(int slot);
    bool SaveGame(int slot);
    // True when the score made the table; its row then awaits a name.
    bool InsertHiscore(unsigned int score);

    // ---- g_interface_map.cpp and g_map_supply.cpp: the campaign map
    int   CountWonLocations();
    // The supply the other side brings to the location.
    float CalcRouteStrength(int location);
    // A route as a row of glyphs of the current font, in pixels.
    void  DrawRoute(float x1, float y1, float x2, float y2, int side, float scale, cRenderer* renderer);

    // The steps and drawings of single states, reached through Update and
    // Render (public for the tests that drive one screen).
    // ---- g_interface_states.cpp: the states' steps
    void RunState();
    // The logo, splash and wave screens' time-out: true when the screen ends.
    bool StepRule();
    // "play music X": X becomes the current music, looped at the music level.
    void PlayMusic(int handle);
    // The click sound of the full-screen pictures.
    void PlayClick();
    void ReloadDimBackground();
    // The final victory picture, then INTERFACE_STATE_FINALWIN.
    void ShowFinalPicture();
    bool IsCampaignComplete();
    // One step of the end-of-battle fade; false once it is over.
    bool EndFade(bool spareDefeatSound);
    // The first step of a state: the end screens' fade begins.
    void EnterState();
    void StepMainMenu();
    void StepQuitConfirm();
    void StepPauseMenu();
    void StepGameWon();
    void StepLostLevel();
    void StepStartArea0();
    // The end screens' Continue button, updated: whether it was clicked.
    bool ContinueClicked();
    bool HasBattleMedal() const;
    // The final picture when the campaign is complete, else the map.
    void LeaveForCampaign();
    // The map back with the campaign music.
    void ReturnToMap();

    // ---- g_interface_screens.cpp: the pictures, sounds and widgets
    void LoadScreens();
    // A button shown only by its highlight picture (SURF_*), at the
    // picture's own place, sounding the select sound and the click sound.
    void InitButton(cUIButton& button, int surface, int clickSound);
    void InitButton(cUIButton& button, int surface);
    // The centre of history entry button row (0 to 12).
    static float HistoryRowY(int row);

    // ---- g_interface_history.cpp
    void StepHistory();
    void RenderHistory(cRenderer* renderer);
    // The timeline picture of a page (1 to 3).
    void ReloadTimeline(int page);
    // Selects entry 1 to 39, shown beside entry button row 0 to 12.
    void ShowHistoryEntry(int entry, int row);
    // The cheat switch: the hidden button, on the last page at its entry.
    bool IsCheatSwitchShown();

    // ---- g_interface_report.cpp: the high-score table, medals, battle report
    void RenderHiscores(cRenderer* renderer);
    void RenderMedals(cRenderer* renderer);
    void RenderReport(cRenderer* renderer);
    // The report's first frame of a battle: the survival bonus joins the
    // campaign score.
    void SettleBattleScore();

    // ---- g_interface_map.cpp and g_map_supply.cpp
    void RecomputeMap();
    void SpreadSupply(bool friendSide);
    void StepBattleMap();
    void RenderBattleMap(cRenderer* renderer);
    void StartBattle(int location);
    // After a won battle's fade: the two campaign medals.
    void AwardCampaignMedals();
    // Routes to no location are dropped with a log line, the kept ones
    // moved to the first slots; the loaders call it after each location.
    void DropBadRoutes(int location);
    // Places the flags on the locations that can be fought over.
    void GenerateFlags();
    void StepLocationPanel();
    // Whether a flag stands on a friendly location, which an attack may cost.
    bool AnyFriendlyFlag();
    // The enemy takes a friendly flagged location, or none.
    void CounterStrike();
    // The map, its routes, locations, score and medals, captured into the
    // dim background slot.
    void ComposeMap(cRenderer* renderer);
    // Both sides' percentages beside a location.
    void DrawFigures(int location, cRenderer* renderer);
    // "resource\ui\bmpu\" + prefix + "_" + code + "_pop_up.bmp"; false,
    // with out left as it was, for the locations without a picture or a
    // short out.
    static bool LocationPicture(char prefix, int location, char* out, size_t size);

    // ---- g_interface_options.cpp and g_interface_files.cpp
    void StepOptions();
    void StepLoadGame();
    void StepSaveGame();
    void RenderFileScreen(bool save, cRenderer* renderer);

public:
    // the campaign
    cLocation location[LOCATION_COUNT];
    int32_t   m_medalCount[INTERFACE_MEDALS];
    uint8_t   m_battleMedal[INTERFACE_MEDALS];   // the kinds won in the last battle
    int32_t   m_losses;
    int32_t   m_shipsSunk;

    // save slots
    char      m_slotName[INTERFACE_SLOTS][INTERFACE_TEXT_FIELD];
    char      m_slotFile[INTERFACE_SLOTS][INTERFACE_TEXT_FIELD];
    uint8_t   m_slotSaved[INTERFACE_SLOTS];
    int32_t   m_slotScore[INTERFACE_SLOTS];

    uint8_t   m_mapDirty;

    // options
    float     m_sfxLevel, m_voLevel, m_musicLevel;   // 0 to 1
    int32_t   m_lod;                                 // INTERFACE_LOD_*
    uint8_t   m_checkBox[3];                         // 1: subtitles; 2, 3 kept as read

    // high scores, row 0 the best
    char      m_hiscoreName[INTERFACE_HISCORES][INTERFACE_HISCORE_FIELD];
    uint32_t  m_hiscoreScore[INTERFACE_HISCORES];
    char      m_hiscoreMedals[INTERFACE_HISCORES][INTERFACE_HISCORE_FIELD];
    char      m_hiscoreCounts[INTERFACE_HISCORES][INTERFACE_HISCORE_FIELD];

    float     m_pointerX, m_pointerY;   // fractions of the screen
    int32_t   m_cursorImage;

    int32_t   m_surface[SURF_COUNT];    // surface-manager slots, SURF_*
    int32_t   m_logoIndex;              // 0 to 2

    // widgets
    cUIButton m_pauseReturn, m_pauseOptions, m_pauseQuit;
    cUIButton m_confirmYes, m_confirmNo;   // the quit and the map's confirmations
    cUIButton m_continue;                  // medal and report pages
    cUIButton m_menuStart, m_menuOptions, m_menuLoad, m_menuHistory, m_menuHiscores, m_menuQuit;
    cUIToggle m_optionsMusic, m_optionsVoice, m_optionsSubtitles;
    cUIButton m_optionsLow, m_optionsMedium, m_optionsHigh, m_optionsReturn, m_optionsReturnToGame;
    cUISlider m_sfxSlider, m_musicSlider, m_voSlider;
    cUIButton m_historyHidden;
    cUIButton m_historyEntryButton[INTERFACE_HISTORY_ROWS];
    cUIButton m_historyPrev, m_historyNext, m_historyReturn;
    cUIButton m_loadCancel;
    cUIButton m_slotButton[INTERFACE_SLOTS];   // placed by the load and save steps
    cUIButton m_saveCancel;
    cUIButton m_hiscoreReturn;
    cUIButton m_mapSave, m_mapLoad, m_mapOptions, m_mapExit;
    cUIButton m_mapAccept, m_mapDecline;
    cUIButton m_mapTab[4];
    cUIButton m_flag[INTERFACE_FLAGS];

    uint8_t   m_confirmBox;
    int32_t   m_returnState;
    uint8_t   m_optionsMusicButtonState, m_optionsVoiceButtonState, m_optionsSubtitlesButtonState;
    int32_t   m_historyEntry;   // 1 to 39, 0 none
    int32_t   m_historyHold;    // steps left with nothing done after a change
    int32_t   m_lastState;      // the state last written to the log
    int32_t   m_fileStep;       // 0 to 3
    int32_t   m_fileSlot;
    int32_t   m_hiscoreRow;     // the row whose name is typed, -1 none

    // the battle map
    int32_t   m_mapCaptured;
    uint8_t   m_panelOpen, m_panelShown;
    int32_t   m_selected;       // -1 none
    int32_t   m_lostLocation;   // taken by the enemy during the battle, -1 none
    uint8_t   m_victory;
    int32_t   m_campaignScore, m_previousScore;
    uint8_t   m_scorePending;
    int32_t   m_tab, m_shownTab;
    uint8_t   m_clickable[INTERFACE_FLAGS];
    int32_t   m_clickLocation[INTERFACE_FLAGS];

    cUICursor m_cursor;

    // sound handles
    int32_t   m_sndSelect, m_sndPress, m_sndClick, m_sndDefeat, m_sndAnalog, m_sndHidden;
    int32_t   m_sndType[4];
    int32_t   m_music;              // the current music
    int32_t   m_sndMenuMusic, m_sndCampaignMusic, m_sndWin, m_sndLose;

    int32_t   m_stepCounter;        // steps on the logo, splash and wave screens
    int32_t   m_historyPage;        // 1 to 3, 0 after leaving the history
    int32_t   m_pendingLod;         // chosen on the options screen
    uint32_t  m_tickStamp;          // GetTickCount at the last opening or timed screen
    uint8_t   m_active, m_fromGame, m_fading;
    uint8_t   m_fileFailed;         // the last load or save failed: its heading says so
};

// The front end's state; INTERFACE_STATE_LOGOS at program start. The window
// procedure reads it: Esc pauses only in INTERFACE_STATE_PAUSED and _NULL.
extern int32_t g_interfaceState;
// The system's millisecond clock the interface times its screens by;
// GetTickCount unless a test sets its own.
extern DWORD (*g_interfaceClock)();
// The survival bonus of the last battle, and the history page before this step.
extern int32_t g_battleBonus;
extern int32_t g_prevHistoryPage;
