// Where the front end's pictures and buttons are: a button's place is its
// highlight picture's place.
#pragma once

#include "frontend_driver.h"

namespace places {

// Pairs each demo picture with the centre at which a screen draws it, so one Place tells both
// where to point and what should then be seen. Pictures whose file name varies have only their
// centre here, and the caller adds the name. The functions work out the places of repeated rows
// from pixel distances, divided by 800 across and 600 down.
const Place k_logoZp  = {"i_logo_zp.bmp", 0.5f, 0.5f};
const Place k_logoMv  = {"i_logo_mv.bmp", 0.5f, 0.5f};
const Place k_logoKq  = {"i_logo_kq.bmp", 0.5f, 0.5f};
const Place k_splash  = {"i_splash.bmp", 0.5f, 0.5f};
const Place k_credits = {"i_credits.bmp", 0.5f, 0.5f};

const Place k_menu           = {"I_Start_Bkg.bmp", 0.5f, 0.5f};
// The six menu buttons lie 40 pixels apart, from 353 (0.588333 * 600) down to 553.
const Place k_menuStart      = {"I_Start_Btn_Start_Hilight.bmp", 0.5f, 0.588333f};
const Place k_menuOptions    = {"I_Start_Btn_Options_Hilight.bmp", 0.50125f, 0.655f};
const Place k_menuLoad       = {"I_Start_Btn_Load_Hilight.bmp", 0.50125f, 0.721667f};
const Place k_menuHighScores = {"I_Start_Btn_HighScores_Hilight.bmp", 0.49875f, 0.788333f};
const Place k_menuHistory    = {"I_Start_Btn_History_Hilight.bmp", 0.50125f, 0.855f};
const Place k_menuQuit       = {"I_Start_Btn_Quit_Hilight.bmp", 0.5f, 0.921667f};

const Place k_options       = {"I_Options_Bkg.bmp", 0.5f, 0.5f};
const Place k_optionsHigh   = {"I_Options_Btn_High_Hilight.bmp", 0.45f, 0.176667f};
const Place k_optionsReturn = {"I_Options_Btn_Return_Hilight.bmp", 0.535f, 0.943333f};
const char  k_sliderTrack[] = "I_Options_Slider.bmp";
const float k_sliderX = 0.29125f, k_musicSliderY = 0.715f;
const float k_sliderLeftInset = 0.011f, k_sliderRightInset = 0.01f;

const Place k_history       = {"I_History_Bkg.bmp", 0.5f, 0.5f};
const Place k_historyPrev   = {"I_History_Btn_Prev_Hilight.bmp", 0.15625f, 0.916667f};
const Place k_historyNext   = {"I_History_Btn_Next_Hilight.bmp", 0.26625f, 0.916667f};
const Place k_historyReturn = {"I_History_Btn_Return_Hilight.bmp", 0.5375f, 0.931667f};
const Place k_historyHidden = {"ui_shadows.bmp", 0.79375f, 0.961667f};
// The timeline pages share this centre and differ only in file name, so a check for one page
// should name another as unlike.
const float k_timelineX = 0.1525f, k_timelineY = 0.396667f;
const float k_entryX = 0.1525f, k_entryTextX = 0.58375f, k_entryTextY = 0.396667f;
inline float EntryY(int row)   // the entry buttons 0 to 12 of a page
{
    // Row 10 lies at (350 + 31) / 600 = 0.635.
    return (35.0f * row + 31.0f) / 600.0f;
}

const Place k_hiscores       = {"i_hiscores_bkg.bmp", 0.5f, 0.5f};
const Place k_hiscoresReturn = {"I_HiScores_Btn_Return_Hilight.bmp", 0.50875f, 0.96f};

const Place k_intro    = {"i_map_firsttime.bmp", 0.5f, 0.5f};
const Place k_map      = {"i_map_bkg.bmp", 0.5f, 0.5f};
const Place k_mapSave  = {"i_map_save_highlight.bmp", 0.11375f, 0.686667f};
const Place k_mapLoad  = {"i_map_load_highlight.bmp", 0.12375f, 0.756667f};
const Place k_mapExit  = {"i_map_exit_highlight.bmp", 0.12375f, 0.903333f};
const Place k_accept   = {"i_map_info_accept.bmp", 0.65625f, 0.33f};
const Place k_decline  = {"i_map_info_decline.bmp", 0.65875f, 0.36f};
const Place k_confirm  = {"I_Game_Sure.bmp", 0.5f, 0.5f};
const Place k_yes      = {"I_Game_Yes_Hilight.bmp", 0.4025f, 0.575f};
const float k_popupX = 0.79875f, k_popupY = 0.183333f;

const Place k_areaTitle = {"I_Start_Area1.bmp", 0.5f, 0.46f};
// The won report, the lost report and the medal page are all checked against this picture, so only
// the logged state tells them apart.
const Place k_report    = {"I_Congratulations.bmp", 0.5f, 0.5f};
const Place k_continue  = {"I_Congratulations_Continue_Hilight.bmp", 0.505f, 0.911667f};

const Place k_saveGame  = {"i_savegame_bkg.bmp", 0.5f, 0.5f};
const Place k_loadGame  = {"i_loadgame_bkg.bmp", 0.5f, 0.5f};
const char  k_slotHighlight[] = "i_load_save_hl.bmp";
inline Place SaveSlot(int slot)
{
    // Slots 0 to 4 fill the left column and 5 to 9 the right: slot 7 is the third on the right, at
    // x 540 and y 2 * 40.2 + 207 = 287.4.
    return {k_slotHighlight, (slot < 5 ? 248.0f : 540.0f) / 800.0f, ((slot % 5) * 40.2f + 207.0f) / 600.0f};
}
inline Place LoadSlot(int slot)
{
    // The load screen has its columns 11 pixels further right and its rows 1 pixel lower than the
    // save screen, so the two functions are not interchangeable.
    return {k_slotHighlight, (slot < 5 ? 259.0f : 551.0f) / 800.0f, ((slot % 5) * 40.2f + 208.0f) / 600.0f};
}

const Place k_finalCheatWin = {"ui_shadow_win.bmp", 0.5f, 0.5f};

} // namespace places
