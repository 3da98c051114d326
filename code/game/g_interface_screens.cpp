/*
 * Loads the front end's pictures and sounds and sets up its widgets from them. Two tables drive
 * the loading: one gives each picture's file and centre by surface slot, the other ties each sound
 * file to the member that receives its handle. LoadScreens has to fill both sets before it
 * initialises a widget, since InitButton looks up the surface and the sounds at the moment of the
 * call. Widgets that share one picture but stand in different places, the history rows and the map
 * flags, are moved with SetPos afterwards.
 */
#include "g_interface.h"

#include "../engine/snd_main.h"
#include "../engine/ui_surface.h"
#include "../engine/ui_text.h"

#include <utility>

namespace {

// One row of the picture table. The row's position is its SURF_ number, so a picture added in the
// middle needs its enum value at the same position.
struct cSurfaceFile {
    const char* file;
    // For example 0.50375, 0.558333 is pixel 403, 335 of an 800 x 600 screen.
    float       x, y;   // the centre, fractions of the screen
};

// Every picture of the screens, then the campaign map's, in SURF_* order.
const cSurfaceFile k_surfaceFiles[] = {
    {"resource\\ui\\i_logo_zp.bmp", 0.5f, 0.5f},
    {"resource\\ui\\i_logo_mv.bmp", 0.5f, 0.5f},
    {"resource\\ui\\i_logo_kq.bmp", 0.5f, 0.5f},
    {"resource\\ui\\i_splash.bmp", 0.5f, 0.5f},
    {"resource\\ui\\i_wave_complete.bmp", 0.5f, 0.5f},
    {"resource\\ui\\i_game_uibox.bmp", 0.5f, 0.5f},
    {"resource\\ui\\I_Game_Options_Hilight.bmp", 0.50375f, 0.558333f},
    {"resource\\ui\\I_Game_Return_Hilight.bmp", 0.50375f, 0.626667f},
    {"resource\\ui\\I_Game_Quit_Hilight.bmp", 0.50375f, 0.695f},
    {"resource\\ui\\bmpu\\g_tarn_pop_up.bmp", 0.5f, 0.413333f},
    {"resource\\ui\\I_Game_Sure.bmp", 0.5f, 0.5f},
    {"resource\\ui\\I_Game_Yes_Hilight.bmp", 0.4025f, 0.575f},
    {"resource\\ui\\I_Game_No_Hilight.bmp", 0.605f, 0.575f},
    {"resource\\ui\\I_Start_Area1.bmp", 0.5f, 0.46f},
    {"resource\\ui\\I_Congratulations.bmp", 0.5f, 0.5f},
    {"resource\\ui\\I_Congratulations_Continue_Hilight.bmp", 0.505f, 0.911667f},
    {"resource\\ui\\i_credits.bmp", 0.5f, 0.5f},
    {"resource\\ui\\I_Start_Bkg.bmp", 0.5f, 0.5f},
    {"resource\\ui\\I_Start_Btn_Start_Hilight.bmp", 0.5f, 0.588333f},
    {"resource\\ui\\I_Start_Btn_Options_Hilight.bmp", 0.50125f, 0.655f},
    {"resource\\ui\\I_Start_Btn_Load_Hilight.bmp", 0.50125f, 0.721667f},
    {"resource\\ui\\I_Start_Btn_History_Hilight.bmp", 0.50125f, 0.855f},
    {"resource\\ui\\I_Start_Btn_HighScores_Hilight.bmp", 0.49875f, 0.788333f},
    {"resource\\ui\\I_Start_Btn_Quit_Hilight.bmp", 0.5f, 0.921667f},
    {"resource\\ui\\I_Options_Bkg.bmp", 0.5f, 0.5f},
    {"resource\\ui\\I_Options_Btn_Music_Off.bmp", 0.22625f, 0.62f},
    {"resource\\ui\\I_Options_Btn_Radio_Off.bmp", 0.3525f, 0.62f},
    {"resource\\ui\\i_options_btn_vo_off.bmp", 0.305f, 0.291667f},
    {"resource\\ui\\I_Options_Btn_Low_Hilight.bmp", 0.15875f, 0.176667f},
    {"resource\\ui\\I_Options_Btn_Medium_Hilight.bmp", 0.30375f, 0.176667f},
    {"resource\\ui\\I_Options_Btn_High_Hilight.bmp", 0.45f, 0.176667f},
    {"resource\\ui\\I_Options_Btn_Return_Hilight.bmp", 0.535f, 0.943333f},
    {"resource\\ui\\I_Options_Btn_ReturnToGame_Hilight.bmp", 0.535f, 0.943333f},
    {"resource\\ui\\I_Options_Slider.bmp", 0.5f, 0.5f},
    {"resource\\ui\\I_Options_Thumb.bmp", 0.5f, 0.5f},
    {"resource\\ui\\ui_shadows.bmp", 0.79375f, 0.961667f},
    {"resource\\ui\\I_History_Bkg.bmp", 0.5f, 0.5f},
    {"resource\\ui\\I_History_Btn_Prev_Hilight.bmp", 0.15625f, 0.916667f},
    {"resource\\ui\\I_History_Btn_Next_Hilight.bmp", 0.26625f, 0.916667f},
    {"resource\\ui\\I_History_Btn_Return_Hilight.bmp", 0.5375f, 0.931667f},
    {"resource\\ui\\hist\\timeline-01.bmp", 0.1525f, 0.396667f},
    {"resource\\ui\\hist\\ui_hist_sel_01.bmp", 0.5f, 0.5f},
    {"resource\\ui\\hist\\ui_hist_btn_overlay.bmp", 0.5f, 0.5f},
    {"resource\\ui\\hist\\ui_hist_info_01.bmp", 0.50375f, 0.0883333f},
    {"resource\\ui\\i_loadgame_bkg.bmp", 0.5f, 0.5f},
    {"resource\\ui\\i_loadgame_exit_btn.bmp", 0.7325f, 0.775f},
    {"resource\\ui\\i_savegame_bkg.bmp", 0.5f, 0.5f},
    {"resource\\ui\\i_savegame_exit_btn.bmp", 0.7125f, 0.763333f},
    {"resource\\ui\\i_load_save_hl.bmp", 0.5f, 0.5f},
    {"resource\\ui\\i_hiscores_bkg.bmp", 0.5f, 0.5f},
    {"resource\\ui\\I_HiScores_Btn_Return_Hilight.bmp", 0.50875f, 0.96f},
    {"resource\\ui\\i_map_bkg.bmp", 0.5f, 0.5f},
    {"resource\\ui\\i_map_warn.bmp", 0.5f, 0.6f},
    {"resource\\ui\\i_map_dim_bkg.bmp", 0.5f, 0.5f},
    {"resource\\ui\\i_map_save_highlight.bmp", 0.11375f, 0.686667f},
    {"resource\\ui\\i_map_load_highlight.bmp", 0.12375f, 0.756667f},
    {"resource\\ui\\i_map_options_highlight.bmp", 0.115f, 0.828333f},
    {"resource\\ui\\i_map_exit_highlight.bmp", 0.12375f, 0.903333f},
    {"resource\\ui\\bmpu\\b_blank.bmp", 0.7975f, 0.183333f},
    {"resource\\ui\\i_map_info01.bmp", 0.8f, 0.196667f},
    {"resource\\ui\\i_map_info_accept.bmp", 0.65625f, 0.33f},
    {"resource\\ui\\i_map_info_decline.bmp", 0.65875f, 0.36f},
    {"resource\\ui\\i_map_info01_btn.bmp", 0.65625f, 0.0516667f},
    {"resource\\ui\\i_map_info02_btn.bmp", 0.71125f, 0.0516667f},
    {"resource\\ui\\i_map_info03_btn.bmp", 0.76625f, 0.0516667f},
    {"resource\\ui\\i_map_info04_btn.bmp", 0.82f, 0.0516667f},
    {"resource\\ui\\i_map_flag_japan_highlight.bmp", 0.5f, 0.5f},
};
// This compares the counts alone. Two rows in the wrong order still compile, and then each slot
// shows the other's picture.
static_assert(sizeof(k_surfaceFiles) / sizeof(k_surfaceFiles[0]) == SURF_COUNT, "a file for every surface slot");

// The interface's sounds, loaded in this order.
struct cSoundFile {
    const char*       file;
    // A pointer to member, so that one loop can store each handle in its own named field.
    int32_t cInterface::*handle;
};

const cSoundFile k_soundFiles[] = {
    {"audio\\m_interface.wav", &cInterface::m_sndMenuMusic},
    {"audio\\m_round.wav", &cInterface::m_sndCampaignMusic},
    {"audio\\m_win.wav", &cInterface::m_sndWin},
    {"audio\\m_lose.wav", &cInterface::m_sndLose},
    {"audio\\ui_select.wav", &cInterface::m_sndSelect},
    {"audio\\ui_press.wav", &cInterface::m_sndPress},
    {"audio\\g_3in.wav", &cInterface::m_sndClick},
    {"audio\\f_texp_01.wav", &cInterface::m_sndDefeat},
    {"audio\\analog.wav", &cInterface::m_sndAnalog},
    {"audio\\conf_V1_lo2.wav", &cInterface::m_sndHidden},
};

// The loading loop counts to four by hand, so a fifth name needs the loop and m_sndType changed as
// well.
const char* const k_typingSounds[] = {"audio\\type1.wav", "audio\\type2.wav", "audio\\type3.wav", "audio\\type4.wav"};

// The three volume sliders share this x, the step count and the insets; they differ in height and
// in the member they set up.
const float k_sliderX          = 0.29125f;
const int   k_sliderSteps      = 21;
const float k_sliderLeftInset  = 0.011f;
const float k_sliderRightInset = 0.01f;

// A flag button's first place: beside its location on the map.
float FlagX(const cLocation& place)
{
    // mapX and mapY are pixels of the 800 x 600 map. A place at 390, 310 gets its flag at 400,
    // 300, ten pixels to the right and ten up, which is 0.5, 0.5.
    return (place.mapX + 10.0f) / 800.0f;
}

float FlagY(const cLocation& place)
{
    return (place.mapY - 10.0f) / 600.0f;
}

} // namespace

// Centre height of a history row as a fraction of the screen. Rows are 35 pixels apart from pixel
// 31 on: row 0 gives 31 / 600, row 1 gives 66 / 600 = 0.11.
float cInterface::HistoryRowY(int row)
{
    return (35.0f * row + 31.0f) / 600.0f;
}

// Gives a button the same surface for both of its picture arguments and m_sndSelect as its first
// sound. The surface number is turned into the loaded slot here, so a call made before the loading
// would pass on an unset slot.
void cInterface::InitButton(cUIButton& button, int surface, int clickSound)
{
    const int slot = m_surface[surface];
    button.Init(-1.0f, -1.0f, 0, 0, slot, slot, 0, m_sndSelect, clickSound, false);
}

// The usual case, with the press sound for the click.
void cInterface::InitButton(cUIButton& button, int surface)
{
    InitButton(button, surface, m_sndPress);
}

// Runs in dependent steps: pictures, sounds, widgets, and last the subtitle setting. Moving a
// widget's setup above the loading loops would give it handles that are not loaded yet.
void cInterface::LoadScreens()
{
    for (int i = 0; i < SURF_COUNT; ++i) {
        const cSurfaceFile& picture = k_surfaceFiles[i];
        m_surface[i] = g_surfaceManager.LoadSurface(picture.file, picture.x, picture.y);
    }

    cSoundPlayer* sounds = SoundPlayer();
    // Without a sound player each handle becomes 0, and the rest of the setup goes on as usual.
    auto load = [sounds](const char* file) { return sounds ? sounds->LoadSound(file, 0, 0) : 0; };
    for (const cSoundFile& sound : k_soundFiles) this->*sound.handle = load(sound.file);
    for (int i = 0; i < 4; ++i) m_sndType[i] = load(k_typingSounds[i]);
    // PlayMusic stops and resets m_music before it starts another piece, so the member needs a
    // loaded handle before the first such call.
    m_music = m_sndMenuMusic;
    // Each of the four typing sounds is registered with the text manager, if there is one.
    if (TextManager())
        for (int handle : m_sndType) TextManager()->AddTypingSound(handle);

    InitButton(m_pauseReturn, SURF_PAUSE_RETURN_HL);
    // Passes 0 in place of the press sound, unlike the other pause buttons.
    InitButton(m_pauseOptions, SURF_PAUSE_OPTIONS_HL, 0);
    InitButton(m_pauseQuit, SURF_PAUSE_QUIT_HL);
    InitButton(m_confirmYes, SURF_YES_HL);
    InitButton(m_confirmNo, SURF_NO_HL);
    InitButton(m_continue, SURF_CONTINUE_HL);

    InitButton(m_menuStart, SURF_MENU_START_HL);
    InitButton(m_menuOptions, SURF_MENU_OPTIONS_HL);
    InitButton(m_menuLoad, SURF_MENU_LOAD_HL);
    InitButton(m_menuHistory, SURF_MENU_HISTORY_HL);
    InitButton(m_menuHiscores, SURF_MENU_HISCORES_HL);
    InitButton(m_menuQuit, SURF_MENU_QUIT_HL);

    // The table holds pointers, so Init works on the members themselves and not on copies.
    const std::pair<cUIToggle*, int> toggles[] = {
        {&m_optionsMusic, SURF_OPTIONS_MUSIC},
        {&m_optionsVoice, SURF_OPTIONS_VOICE},
        {&m_optionsSubtitles, SURF_OPTIONS_SUBTITLES},
    };
    for (const auto& [toggle, surface] : toggles)
        toggle->Init(-1.0f, -1.0f, m_surface[surface], 0, m_surface[surface], 0, 0, m_sndSelect, m_sndPress);
    InitButton(m_optionsLow, SURF_OPTIONS_LOW_HL);
    InitButton(m_optionsMedium, SURF_OPTIONS_MEDIUM_HL);
    InitButton(m_optionsHigh, SURF_OPTIONS_HIGH_HL);
    InitButton(m_optionsReturn, SURF_OPTIONS_RETURN_HL);
    InitButton(m_optionsReturnToGame, SURF_OPTIONS_RETURN_TO_GAME_HL);
    // The heights are pixels 469, 429 and 508 of 600, so the music slider stands on top and the
    // voice slider at the bottom.
    const std::pair<cUISlider*, float> sliders[] = {
        {&m_sfxSlider, 0.781667f},
        {&m_musicSlider, 0.715f},
        {&m_voSlider, 0.846667f},
    };
    for (const auto& [slider, y] : sliders)
        slider->Init(k_sliderX, y, m_surface[SURF_SLIDER_TRACK], m_surface[SURF_SLIDER_KNOB], k_sliderSteps,
                     k_sliderLeftInset, k_sliderRightInset);

    const int hidden = m_surface[SURF_HISTORY_HIDDEN];
    // Set up directly because InitButton passes m_sndSelect as the first sound, and this button
    // takes m_sndHidden there.
    m_historyHidden.Init(-1.0f, -1.0f, 0, 0, hidden, hidden, 0, m_sndHidden, m_sndPress, false);
    for (int i = 0; i < INTERFACE_HISTORY_ROWS; ++i) {
        InitButton(m_historyEntryButton[i], SURF_HISTORY_ENTRY_HL);
        // The rows share one surface, and that has a single place in the picture table, so each
        // row gets its own height. The x repeats the table's 0.1525.
        m_historyEntryButton[i].SetPos(0.1525f, HistoryRowY(i));
    }
    InitButton(m_historyPrev, SURF_HISTORY_PREV_HL);
    InitButton(m_historyNext, SURF_HISTORY_NEXT_HL);
    InitButton(m_historyReturn, SURF_HISTORY_RETURN_HL);

    InitButton(m_loadCancel, SURF_LOADGAME_CANCEL_HL);
    // The slot buttons also share one surface; no position is set for them here.
    for (cUIButton& slot : m_slotButton) InitButton(slot, SURF_SLOT_HL);
    InitButton(m_saveCancel, SURF_SAVEGAME_CANCEL_HL);
    InitButton(m_hiscoreReturn, SURF_HISCORES_RETURN_HL);

    InitButton(m_mapSave, SURF_MAP_SAVE_HL);
    InitButton(m_mapLoad, SURF_MAP_LOAD_HL);
    InitButton(m_mapOptions, SURF_MAP_OPTIONS_HL);
    InitButton(m_mapExit, SURF_MAP_EXIT_HL);
    InitButton(m_mapAccept, SURF_MAP_ACCEPT_HL);
    InitButton(m_mapDecline, SURF_MAP_DECLINE_HL);
    // Relies on the four tab pictures having consecutive SURF_ numbers, in the order of the tabs.
    for (int i = 0; i < 4; ++i) InitButton(m_mapTab[i], SURF_MAP_TAB1_HL + i);
    for (int i = 0; i < INTERFACE_FLAGS; ++i) {
        InitButton(m_flag[i], SURF_MAP_FLAG_HL);
        // The check keeps the index inside location if there are more flag buttons than places; a
        // surplus button stays where Init put it.
        if (i < LOCATION_COUNT) m_flag[i].SetPos(FlagX(location[i]), FlagY(location[i]));
    }

    // m_checkBox[0] must already hold the player's setting at this point. The toggle and the
    // remembered button state are both set from it, so they start out equal.
    const bool subtitles = m_checkBox[0] != 0;
    m_optionsSubtitles.SetState(subtitles ? TOGGLE_STATE_ENABLED_ON : TOGGLE_STATE_ENABLED_OFF);
    m_optionsSubtitlesButtonState = subtitles;
}
