/*
 * Paints the front end's pictures in memory and writes them below a root folder, driven by the
 * tables at the top. Screens come first, then history pages, then location pop-ups, all through
 * one painter and one writer. Pictures are tied to their buttons, slot rows and texts by a shared
 * screen key, and screen positions become picture positions by subtracting the picture's top-left
 * corner. A failed text marks the painter for good, while the writer counts the pictures that
 * could not be painted, placed or written, and that count is the result.
 */
#include "frontend_gen.h"

#include "campaign_gen.h"
#include "image_gen.h"
#include "palette.h"
#include "widget_gen.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <vector>

namespace {

// Fractions in the picture and button tables are multiplied by this size, while the text and slot
// tables hold pixels of the same 800 x 600 screen. Changing the size alone would move pictures and
// buttons but leave texts and slot rows where they are.
const int k_screenWidth  = 800;
const int k_screenHeight = 600;

const char k_sans[]   = "DejaVuSans.ttf";
const char k_bold[]   = "DejaVuSans-Bold.ttf";
const char k_serif[]  = "DejaVuSerif-Bold.ttf";
const char k_narrow[] = "DejaVuSansCondensed-Bold.ttf";

// Paper has its sheet at fixed pixels and Sea its land at map pixels, so both need a full-screen
// picture. The others adapt to the size of the picture they are given.
enum class Backdrop {
    Screen,   // a full screen: colour a at the top fading to b at the bottom, a thin frame
    Box,      // colour a inside a frame of colour b
    Paper,    // a screen of colour a with a sheet of colour b in its middle
    Sea,      // the campaign map
    Dim,      // colour a fading to b under a faint grid
    Groove,   // a slider's track: colour a, frame b, a tick at every step
};

// One picture: where the front end places it (its centre, fractions of the
// screen), what lies under its texts, and its screen: the texts and button
// faces of that screen are painted on every picture of it.
struct PictureSpec {
    const char* path;       // below the resource folder
    // Compared exactly with the screen of buttons, slot rows and texts. Several pictures may share
    // a key, and an empty key leaves the picture with its backdrop only.
    const char* screen;
    int         width, height;
    float       x, y;
    Backdrop    backdrop;
    Rgba        a, b;
    // Holds the path of a button's row, not its label, because PaintFaces compares it with the
    // button's path.
    const char* lit;        // a button shown lit on this picture, or null
};

// The four "panel" pictures get the same faces and text and differ only in the tab shown lit. The
// place matters even for a picture smaller than the screen: a panel of 316 x 232 at (0.8,
// 0.196667) has its corner at (482, 2), and everything painted on it is shifted by that much.
const PictureSpec kPictures[] = {
    // path                            screen     w    h    x      y         backdrop            a                     b                     lit
    {"ui/i_logo_zp.bmp",               "logo1",   800, 600, 0.5f,  0.5f,     Backdrop::Screen,   {4, 8, 16, 255},      {16, 30, 56, 255},    nullptr},
    {"ui/i_logo_mv.bmp",               "logo2",   800, 600, 0.5f,  0.5f,     Backdrop::Screen,   {10, 10, 12, 255},    {44, 40, 30, 255},    nullptr},
    {"ui/i_logo_kq.bmp",               "logo3",   800, 600, 0.5f,  0.5f,     Backdrop::Screen,   {8, 16, 14, 255},     {20, 48, 40, 255},    nullptr},
    {"ui/i_splash.bmp",                "splash",  800, 600, 0.5f,  0.5f,     Backdrop::Screen,   {60, 90, 130, 255},   {8, 22, 44, 255},     nullptr},
    {"ui/i_wave_complete.bmp",         "wave",    800, 600, 0.5f,  0.5f,     Backdrop::Screen,   {12, 40, 30, 255},    {4, 14, 10, 255},     nullptr},
    {"ui/i_game_uibox.bmp",            "pause",   360, 320, 0.5f,  0.5f,     Backdrop::Box,      {20, 32, 52, 255},    {120, 140, 170, 255}, nullptr},
    {"ui/I_Game_Sure.bmp",             "sure",    360, 180, 0.5f,  0.5f,     Backdrop::Box,      {40, 20, 20, 255},    {170, 120, 110, 255}, nullptr},
    {"ui/I_Start_Area1.bmp",           "area",    520, 130, 0.5f,  0.46f,    Backdrop::Box,      {16, 24, 36, 255},    k_gold,               nullptr},
    {"ui/I_Congratulations.bmp",       "report",  800, 600, 0.5f,  0.5f,     Backdrop::Paper,    k_navy,               k_paper,              nullptr},
    {"ui/i_credits.bmp",               "credits", 800, 600, 0.5f,  0.5f,     Backdrop::Screen,   {4, 6, 12, 255},      {24, 30, 48, 255},    nullptr},
    {"ui/I_Start_Bkg.bmp",             "start",   800, 600, 0.5f,  0.5f,     Backdrop::Screen,   {40, 70, 110, 255},   {6, 14, 30, 255},     nullptr},
    {"ui/I_Options_Bkg.bmp",           "options", 800, 600, 0.5f,  0.5f,     Backdrop::Screen,   {30, 44, 64, 255},    {8, 12, 22, 255},     nullptr},
    {"ui/I_Options_Slider.bmp",        "",        200, 16,  0.5f,  0.5f,     Backdrop::Groove,   {24, 28, 34, 255},    {110, 120, 134, 255}, nullptr},
    {"ui/I_Options_Thumb.bmp",         "",        16,  24,  0.5f,  0.5f,     Backdrop::Box,      {222, 184, 60, 255},  {110, 80, 16, 255},   nullptr},
    {"ui/I_History_Bkg.bmp",           "history", 800, 600, 0.5f,  0.5f,     Backdrop::Screen,   {44, 36, 28, 255},    {12, 10, 8, 255},     nullptr},
    {"ui/i_loadgame_bkg.bmp",          "load",    800, 600, 0.5f,  0.5f,     Backdrop::Screen,   {26, 40, 60, 255},    {6, 10, 18, 255},     nullptr},
    {"ui/i_savegame_bkg.bmp",          "save",    800, 600, 0.5f,  0.5f,     Backdrop::Screen,   {26, 50, 44, 255},    {6, 14, 12, 255},     nullptr},
    {"ui/i_hiscores_bkg.bmp",          "scores",  800, 600, 0.5f,  0.5f,     Backdrop::Screen,   {50, 30, 60, 255},    {10, 6, 16, 255},     nullptr},
    {"ui/i_map_bkg.bmp",               "map",     800, 600, 0.5f,  0.5f,     Backdrop::Sea,      {24, 66, 118, 255},   {10, 38, 78, 255},    nullptr},
    {"ui/i_map_warn.bmp",              "warn",    440, 56,  0.5f,  0.6f,     Backdrop::Box,      {110, 24, 20, 255},   {250, 210, 80, 255},  nullptr},
    {"ui/i_map_dim_bkg.bmp",           "dim",     800, 600, 0.5f,  0.5f,     Backdrop::Dim,      {10, 22, 40, 255},    {2, 6, 14, 255},      nullptr},
    {"ui/bmpu/b_blank.bmp",            "",        300, 128, 0.7975f, 0.183333f, Backdrop::Box,   {22, 30, 44, 255},    {70, 84, 104, 255},   nullptr},
    {"ui/i_map_info01.bmp",            "panel",   316, 232, 0.8f,  0.196667f, Backdrop::Box,     {30, 40, 58, 255},    {150, 160, 176, 255}, "ui/i_map_info01_btn.bmp"},
    {"ui/i_map_info02.bmp",            "panel",   316, 232, 0.8f,  0.196667f, Backdrop::Box,     {30, 40, 58, 255},    {150, 160, 176, 255}, "ui/i_map_info02_btn.bmp"},
    {"ui/i_map_info03.bmp",            "panel",   316, 232, 0.8f,  0.196667f, Backdrop::Box,     {30, 40, 58, 255},    {150, 160, 176, 255}, "ui/i_map_info03_btn.bmp"},
    {"ui/i_map_info04.bmp",            "panel",   316, 232, 0.8f,  0.196667f, Backdrop::Box,     {30, 40, 58, 255},    {150, 160, 176, 255}, "ui/i_map_info04_btn.bmp"},
    {"ui/i_map_firsttime.bmp",         "intro",   800, 600, 0.5f,  0.5f,     Backdrop::Screen,   {20, 50, 84, 255},    {4, 10, 20, 255},     nullptr},
    {"ui/ui_final_win.bmp",            "final",   800, 600, 0.5f,  0.5f,     Backdrop::Screen,   {120, 150, 190, 255}, {20, 40, 80, 255},    nullptr},
    {"ui/ui_shadow_win.bmp",           "shadow",  800, 600, 0.5f,  0.5f,     Backdrop::Screen,   {40, 10, 40, 255},    {4, 0, 6, 255},       nullptr},
};

// A line of text on every picture of a screen, at a place of the screen in
// pixels.
struct TextSpec {
    const char* screen;
    // Pixels of the whole screen, even when the picture is smaller. The panel's line at (690, 207)
    // is painted at (208, 205) of its picture, whose corner is at (482, 2).
    float       x, y;
    Align       align;
    const char* face;
    int         pixels;
    Rgba        ink;
    const char* text;
};

// These lines are painted without a width limit, so they are not shrunk to fit. A new or longer
// line has to suit its picture at the size given here. Within one screen the rows are painted in
// table order, after the button faces and slot rows.
const TextSpec kTexts[] = {
    {"logo1",   400, 260, Align::Centre, k_serif, 56, k_pale,  "VORLANE PROJECT"},
    {"logo1",   400, 320, Align::Centre, k_sans,  20, k_steel, "presents"},
    {"logo1",   400, 560, Align::Centre, k_sans,  13, k_steel, "Click to continue"},
    {"logo2",   400, 250, Align::Centre, k_serif, 40, k_gold,  "A GAME OF"},
    {"logo2",   400, 310, Align::Centre, k_serif, 40, k_gold,  "NAVAL GUNNERY"},
    {"logo2",   400, 560, Align::Centre, k_sans,  13, k_pale,  "Click to continue"},
    {"logo3",   400, 240, Align::Centre, k_bold,  30, k_pale,  "Made with free software"},
    {"logo3",   400, 290, Align::Centre, k_sans,  18, k_pale,  "DejaVu fonts, stb_truetype, SDL and OpenAL"},
    {"logo3",   400, 560, Align::Centre, k_sans,  13, k_pale,  "Click to continue"},
    {"splash",  400, 230, Align::Centre, k_serif, 96, k_white, "VORLANE"},
    {"splash",  400, 310, Align::Centre, k_serif, 26, k_gold,  "The Pacific, 1941 - 1945"},
    {"splash",  400, 540, Align::Centre, k_sans,  15, k_pale,  "Click to continue"},
    {"wave",    400, 260, Align::Centre, k_serif, 60, k_gold,  "WAVE COMPLETE"},
    {"wave",    400, 330, Align::Centre, k_sans,  20, k_pale,  "Reload and stand by for the next attack"},
    {"pause",   400, 170, Align::Centre, k_serif, 24, k_gold,  "PAUSED"},
    {"sure",    400, 250, Align::Centre, k_serif, 24, k_gold,  "ARE YOU SURE?"},
    {"sure",    400, 288, Align::Centre, k_sans,  15, k_pale,  "Unsaved progress will be lost."},
    {"area",    400, 256, Align::Centre, k_serif, 40, k_gold,  "BATTLE STATIONS"},
    {"area",    400, 302, Align::Centre, k_sans,  16, k_pale,  "All hands to the guns: the enemy is in sight."},
    {"report",  410, 118, Align::Centre, k_serif, 22, k_brown, "NAVAL COMMAND"},
    {"report",  410, 144, Align::Centre, k_sans,  13, k_brown, "After action report"},
    {"credits", 400, 110, Align::Centre, k_serif, 56, k_white, "VORLANE"},
    {"credits", 400, 200, Align::Centre, k_bold,  18, k_gold,  "Programming, pictures, sounds and campaign"},
    {"credits", 400, 226, Align::Centre, k_sans,  18, k_pale,  "The Vorlane team"},
    {"credits", 400, 290, Align::Centre, k_bold,  18, k_gold,  "Text drawn from"},
    {"credits", 400, 316, Align::Centre, k_sans,  18, k_pale,  "The DejaVu fonts with stb_truetype"},
    {"credits", 400, 380, Align::Centre, k_bold,  18, k_gold,  "Built on"},
    {"credits", 400, 406, Align::Centre, k_sans,  18, k_pale,  "SDL, OpenAL and espeak-ng"},
    {"credits", 400, 500, Align::Centre, k_serif, 24, k_white, "Thank you for playing"},
    {"credits", 400, 560, Align::Centre, k_sans,  13, k_pale,  "Click to quit"},
    {"start",   400, 150, Align::Centre, k_serif, 88, k_white, "VORLANE"},
    {"start",   400, 222, Align::Centre, k_serif, 22, k_gold,  "Naval gunnery in the Pacific"},
    {"options", 400, 36,  Align::Centre, k_serif, 32, k_white, "OPTIONS"},
    {"options", 243, 74,  Align::Centre, k_bold,  15, k_gold,  "DETAIL LEVEL"},
    {"options", 233, 334, Align::Centre, k_bold,  15, k_gold,  "SOUND"},
    {"options", 125, 429, Align::Right,  k_bold,  13, k_pale,  "MUSIC"},
    {"options", 125, 469, Align::Right,  k_bold,  13, k_pale,  "EFFECTS"},
    {"options", 125, 508, Align::Right,  k_bold,  13, k_pale,  "VOICE"},
    {"options", 480, 150, Align::Left,   k_bold,  14, k_gold,  "Detail"},
    {"options", 480, 172, Align::Left,   k_sans,  13, k_pale,  "How much of the sea and sky is drawn."},
    {"options", 480, 220, Align::Left,   k_bold,  14, k_gold,  "Subtitles"},
    {"options", 480, 242, Align::Left,   k_sans,  13, k_pale,  "The radio messages written on screen."},
    {"options", 480, 380, Align::Left,   k_bold,  14, k_gold,  "Music and radio"},
    {"options", 480, 402, Align::Left,   k_sans,  13, k_pale,  "Click to switch each on or off."},
    {"options", 480, 450, Align::Left,   k_bold,  14, k_gold,  "Volumes"},
    {"options", 480, 472, Align::Left,   k_sans,  13, k_pale,  "Drag a knob along its track."},
    {"history", 467, 40,  Align::Centre, k_serif, 30, k_white, "THE PACIFIC WAR"},
    {"history", 467, 80,  Align::Centre, k_sans,  15, k_gold,  "1941 - 1945"},
    {"history", 467, 140, Align::Centre, k_sans,  14, k_pale,  "Choose an event on the timeline."},
    {"history", 467, 330, Align::Centre, k_sans,  13, k_pale,  "PREV and NEXT turn the pages."},
    {"scores",  400, 70,  Align::Centre, k_serif, 40, k_white, "HIGH SCORES"},
    {"scores",  140, 222, Align::Right,  k_bold,  14, k_gold,  "RANK"},
    {"scores",  150, 222, Align::Left,   k_bold,  14, k_gold,  "NAME"},
    {"scores",  395, 222, Align::Centre, k_bold,  14, k_gold,  "SCORE"},
    {"scores",  593, 222, Align::Centre, k_bold,  14, k_gold,  "MEDALS"},
    {"load",    400, 70,  Align::Centre, k_serif, 40, k_white, "LOAD GAME"},
    {"save",    400, 70,  Align::Centre, k_serif, 40, k_white, "SAVE GAME"},
    {"map",     16,  18,  Align::Left,   k_serif, 20, k_pale,  "THE PACIFIC  1941 - 1945"},
    {"warn",    400, 349, Align::Centre, k_bold,  14, k_gold,  "WARNING"},
    {"warn",    400, 369, Align::Centre, k_sans,  12, k_white, "While we attack, the enemy may take one of our locations."},
    {"panel",   690, 207, Align::Centre, k_sans,  11, k_pale,  "Sail into battle here?"},
    {"intro",   400, 110, Align::Centre, k_serif, 40, k_gold,  "THE PACIFIC CAMPAIGN"},
    {"intro",   400, 200, Align::Centre, k_sans,  17, k_pale,  "December 1941. The fleet at Pearl Harbor lies in ruins."},
    {"intro",   400, 240, Align::Centre, k_sans,  17, k_pale,  "Hold our islands, win back the enemy's and keep the supply lines open:"},
    {"intro",   400, 270, Align::Centre, k_sans,  17, k_pale,  "supply spreads along the routes and makes our guns hit harder."},
    {"intro",   400, 320, Align::Centre, k_sans,  17, k_pale,  "Win more than nineteen locations, Okinawa among them, to end the war."},
    {"intro",   400, 520, Align::Centre, k_bold,  16, k_white, "Click to see the map"},
    {"final",   400, 200, Align::Centre, k_serif, 48, k_white, "VICTORY IN THE PACIFIC"},
    {"final",   400, 270, Align::Centre, k_sans,  18, k_navy,  "2 September 1945: Japan signs the surrender"},
    {"final",   400, 296, Align::Centre, k_sans,  18, k_navy,  "aboard USS Missouri in Tokyo Bay."},
    {"final",   400, 540, Align::Centre, k_bold,  16, k_white, "Click to continue"},
    {"shadow",  400, 200, Align::Centre, k_serif, 48, k_gold,  "VICTORY IN THE SHADOWS"},
    {"shadow",  400, 270, Align::Centre, k_sans,  18, k_pale,  "The war is won, though not quite by the book."},
    {"shadow",  400, 540, Align::Centre, k_bold,  16, k_white, "Click to continue"},
};

// Chooses the drawing in cPainter::Plate. Off occurs only on a toggle's own picture, since
// PaintFaces replaces it with Lit for the background.
enum class Look {
    Lit,       // a lit plate with its label
    Off,       // a toggle's off picture
    Pointers,  // gold pointers at both ends of a dark strip
    Shadow,    // a small dark square
    Flag,      // a white flag with a red disc
    Slot,      // a lit plate without a label
};

// A button: its highlight picture (for a toggle its off picture) centred where
// the front end places it, and its face painted at the same place on its
// screen's background, which is all the player sees of it otherwise.
struct ButtonSpec {
    const char* path;
    // An empty key still gets the button its own picture; it only keeps the face off the
    // backgrounds.
    const char* screen;   // "" when no background shows it
    const char* face;     // the label on the background
    // A toggle needs both labels: the music button reads "MUSIC ON" on the background and "MUSIC
    // OFF" on the picture laid over it.
    const char* lit;      // the label on the picture; null: the face's
    // The centre as fractions of the screen, turned into pixels by Origin for the picture and for
    // the face alike. That shared rounding is what makes the two cover each other exactly.
    float       x, y;
    int         width, height, pixels;
    Look        look;
};

// Rows without a label carry a text size of 0, which is not used because Plate skips an empty
// label. Each row yields one file, so a path must not repeat a path of the picture table or of
// another row, or the later write would replace the earlier.
const ButtonSpec kButtons[] = {
    // path                                           screen     face                lit                x         y          w    h   px  look
    {"ui/I_Game_Options_Hilight.bmp",                 "pause",   "OPTIONS",          nullptr,           0.50375f, 0.558333f, 220, 34, 16, Look::Lit},
    {"ui/I_Game_Return_Hilight.bmp",                  "pause",   "RETURN TO BATTLE", nullptr,           0.50375f, 0.626667f, 220, 34, 16, Look::Lit},
    {"ui/I_Game_Quit_Hilight.bmp",                    "pause",   "QUIT BATTLE",      nullptr,           0.50375f, 0.695f,    220, 34, 16, Look::Lit},
    {"ui/I_Game_Yes_Hilight.bmp",                     "sure",    "YES",              nullptr,           0.4025f,  0.575f,    110, 34, 16, Look::Lit},
    {"ui/I_Game_No_Hilight.bmp",                      "sure",    "NO",               nullptr,           0.605f,   0.575f,    110, 34, 16, Look::Lit},
    {"ui/I_Congratulations_Continue_Hilight.bmp",     "report",  "CONTINUE",         nullptr,           0.505f,   0.911667f, 180, 30, 15, Look::Lit},
    {"ui/I_Start_Btn_Start_Hilight.bmp",              "start",   "NEW CAMPAIGN",     nullptr,           0.5f,     0.588333f, 220, 34, 17, Look::Lit},
    {"ui/I_Start_Btn_Options_Hilight.bmp",            "start",   "OPTIONS",          nullptr,           0.50125f, 0.655f,    220, 34, 17, Look::Lit},
    {"ui/I_Start_Btn_Load_Hilight.bmp",               "start",   "LOAD GAME",        nullptr,           0.50125f, 0.721667f, 220, 34, 17, Look::Lit},
    {"ui/I_Start_Btn_HighScores_Hilight.bmp",         "start",   "HIGH SCORES",      nullptr,           0.49875f, 0.788333f, 220, 34, 17, Look::Lit},
    {"ui/I_Start_Btn_History_Hilight.bmp",            "start",   "HISTORY",          nullptr,           0.50125f, 0.855f,    220, 34, 17, Look::Lit},
    {"ui/I_Start_Btn_Quit_Hilight.bmp",               "start",   "QUIT",             nullptr,           0.5f,     0.921667f, 220, 34, 17, Look::Lit},
    {"ui/I_Options_Btn_Music_Off.bmp",                "options", "MUSIC ON",         "MUSIC OFF",       0.22625f, 0.62f,     96,  30, 12, Look::Off},
    {"ui/I_Options_Btn_Radio_Off.bmp",                "options", "RADIO ON",         "RADIO OFF",       0.3525f,  0.62f,     96,  30, 12, Look::Off},
    {"ui/i_options_btn_vo_off.bmp",                   "options", "SUBTITLES ON",     "SUBTITLES OFF",   0.305f,   0.291667f, 200, 32, 15, Look::Off},
    {"ui/I_Options_Btn_Low_Hilight.bmp",              "options", "LOW",              nullptr,           0.15875f, 0.176667f, 104, 30, 14, Look::Lit},
    {"ui/I_Options_Btn_Medium_Hilight.bmp",           "options", "MEDIUM",           nullptr,           0.30375f, 0.176667f, 104, 30, 14, Look::Lit},
    {"ui/I_Options_Btn_High_Hilight.bmp",             "options", "HIGH",             nullptr,           0.45f,    0.176667f, 104, 30, 14, Look::Lit},
    {"ui/I_Options_Btn_Return_Hilight.bmp",           "options", "RETURN",           nullptr,           0.535f,   0.943333f, 220, 34, 17, Look::Lit},
    {"ui/I_Options_Btn_ReturnToGame_Hilight.bmp",     "",        "RETURN TO GAME",   nullptr,           0.535f,   0.943333f, 220, 34, 17, Look::Lit},
    {"ui/ui_shadows.bmp",                             "",        "",                 nullptr,           0.79375f, 0.961667f, 24,  24, 0,  Look::Shadow},
    {"ui/I_History_Btn_Prev_Hilight.bmp",             "history", "< PREV",           nullptr,           0.15625f, 0.916667f, 84,  30, 14, Look::Lit},
    {"ui/I_History_Btn_Next_Hilight.bmp",             "history", "NEXT >",           nullptr,           0.26625f, 0.916667f, 84,  30, 14, Look::Lit},
    {"ui/I_History_Btn_Return_Hilight.bmp",           "history", "RETURN",           nullptr,           0.5375f,  0.931667f, 160, 32, 16, Look::Lit},
    {"ui/hist/ui_hist_btn_overlay.bmp",               "",        "",                 nullptr,           0.1525f,  0.396667f, 240, 34, 0,  Look::Pointers},
    {"ui/i_loadgame_exit_btn.bmp",                    "load",    "CANCEL",           nullptr,           0.7325f,  0.775f,    140, 32, 16, Look::Lit},
    {"ui/i_savegame_exit_btn.bmp",                    "save",    "CANCEL",           nullptr,           0.7125f,  0.763333f, 140, 32, 16, Look::Lit},
    {"ui/i_load_save_hl.bmp",                         "",        "",                 nullptr,           0.5f,     0.5f,      268, 34, 0,  Look::Slot},
    {"ui/I_HiScores_Btn_Return_Hilight.bmp",          "scores",  "RETURN",           nullptr,           0.50875f, 0.96f,     160, 30, 15, Look::Lit},
    {"ui/i_map_save_highlight.bmp",                   "map",     "SAVE GAME",        nullptr,           0.11375f, 0.686667f, 140, 34, 15, Look::Lit},
    {"ui/i_map_load_highlight.bmp",                   "map",     "LOAD GAME",        nullptr,           0.12375f, 0.756667f, 140, 34, 15, Look::Lit},
    {"ui/i_map_options_highlight.bmp",                "map",     "OPTIONS",          nullptr,           0.115f,   0.828333f, 140, 34, 15, Look::Lit},
    {"ui/i_map_exit_highlight.bmp",                   "map",     "EXIT",             nullptr,           0.12375f, 0.903333f, 140, 34, 15, Look::Lit},
    {"ui/i_map_info_accept.bmp",                      "panel",   "ACCEPT",           nullptr,           0.65625f, 0.33f,     84,  17, 11, Look::Lit},
    {"ui/i_map_info_decline.bmp",                     "panel",   "DECLINE",          nullptr,           0.65875f, 0.36f,     84,  17, 11, Look::Lit},
    {"ui/i_map_info01_btn.bmp",                       "panel",   "BRIEF",            nullptr,           0.65625f, 0.0516667f, 42, 22, 10, Look::Lit},
    {"ui/i_map_info02_btn.bmp",                       "panel",   "INTEL",            nullptr,           0.71125f, 0.0516667f, 42, 22, 10, Look::Lit},
    {"ui/i_map_info03_btn.bmp",                       "panel",   "FORCES",           nullptr,           0.76625f, 0.0516667f, 42, 22, 10, Look::Lit},
    {"ui/i_map_info04_btn.bmp",                       "panel",   "MAP",              nullptr,           0.82f,    0.0516667f, 42, 22, 10, Look::Lit},
    {"ui/i_map_flag_japan_highlight.bmp",             "",        "",                 nullptr,           0.5f,     0.5f,      26,  26, 0,  Look::Flag},
};

// The slot rows of the load and save screens, where their slot buttons go:
// slot i at the first or second x, at y + 40.2 x (i mod 5) pixels.
struct SlotColumns {
    const char* screen;
    // Centres in screen pixels. The first column takes slots 0 to 4 and the second slots 5 to 9.
    // Slot 7 of the load screen is centred at x 551 and y 208 + 40.2 x 2 = 288.4.
    int         x[2];
    float       y;
};

const SlotColumns kSlotColumns[] = {
    {"load", {259, 551}, 208},
    {"save", {248, 540}, 207},
};

// The history's 39 events, 13 to a page of the timeline.
struct HistoryEntry {
    // ShortDate needs the space before the year, and takes the first three letters of the month
    // for the timeline. The full date appears in the entry's information picture.
    const char* date;    // "day month year" or "month year"
    const char* title;
    const char* lines[2];
};

// The order decides page, row and file number: index 14 is row 1 of the second page and goes into
// the files numbered 15. The count must stay a multiple of 13, because WriteHistory works in whole
// pages and would leave out the entries of an incomplete last one.
const HistoryEntry kHistory[] = {
    {"7 December 1941", "Pearl Harbor", {"Japanese carrier aircraft strike the US Pacific", "Fleet at anchor; eight battleships are hit."}},
    {"8 December 1941", "Wake Island", {"Marines on Wake beat off the first landing.", "The atoll falls to a second attack on 23 December."}},
    {"10 December 1941", "Force Z", {"HMS Prince of Wales and HMS Repulse are sunk", "by aircraft off the coast of Malaya."}},
    {"25 December 1941", "Hong Kong", {"The British garrison surrenders after", "eighteen days of fighting."}},
    {"15 February 1942", "Singapore", {"The island fortress surrenders; some 80,000", "British and Commonwealth troops are captured."}},
    {"27 February 1942", "Java Sea", {"An Allied cruiser force is destroyed trying", "to stop the invasion fleet bound for Java."}},
    {"9 April 1942", "Bataan", {"American and Filipino troops on the Bataan", "peninsula surrender after a three-month siege."}},
    {"18 April 1942", "Doolittle Raid", {"Sixteen B-25 bombers flown off USS Hornet", "strike Tokyo and other cities of Japan."}},
    {"6 May 1942", "Corregidor", {"The island fortress at the mouth of Manila", "Bay falls; the Philippines are lost."}},
    {"8 May 1942", "Coral Sea", {"The first battle fought between carriers out", "of sight of each other saves Port Moresby."}},
    {"4 June 1942", "Midway", {"Four Japanese fleet carriers are sunk in one", "day: the turning point of the Pacific war."}},
    {"June 1942", "Aleutians", {"Japanese troops occupy Attu and Kiska,", "the only American soil they will hold."}},
    {"7 August 1942", "Guadalcanal", {"US Marines land in the Solomons and take", "the unfinished airfield: Henderson Field."}},
    {"9 August 1942", "Savo Island", {"Four Allied cruisers are sunk in a night", "action off Guadalcanal."}},
    {"24 August 1942", "Eastern Solomons", {"A carrier battle turns back a Japanese", "convoy; the light carrier Ryujo is sunk."}},
    {"26 October 1942", "Santa Cruz", {"USS Hornet is lost, but the Japanese carrier", "air groups are badly worn down."}},
    {"13 November 1942", "Ironbottom Sound", {"Two nights of close action off Guadalcanal;", "the battleships Hiei and Kirishima are sunk."}},
    {"9 February 1943", "Guadalcanal Won", {"The last Japanese troops are taken off the", "island after six months of fighting."}},
    {"3 March 1943", "Bismarck Sea", {"Allied aircraft destroy a troop convoy", "bound for New Guinea."}},
    {"18 April 1943", "Admiral Yamamoto", {"The aircraft of the Japanese fleet commander", "is shot down over Bougainville."}},
    {"30 May 1943", "Attu", {"The island is retaken after three weeks of", "fighting in fog and snow."}},
    {"1 November 1943", "Bougainville", {"Marines land at Empress Augusta Bay in the", "northern Solomons."}},
    {"20 November 1943", "Tarawa", {"Marines take Betio in 76 hours of some of", "the fiercest fighting of the war."}},
    {"1 February 1944", "Kwajalein", {"The Marshall Islands are invaded; the atoll", "is taken within a week."}},
    {"17 February 1944", "Truk", {"Two days of carrier raids wreck the great", "Japanese anchorage in the Carolines."}},
    {"15 June 1944", "Saipan", {"The landings in the Marianas begin, bringing", "Japan within reach of the long-range bombers."}},
    {"19 June 1944", "Philippine Sea", {"The Great Marianas Turkey Shoot: Japan's", "carrier air power is destroyed."}},
    {"21 July 1944", "Guam", {"American forces land to retake the island", "lost in the first days of the war."}},
    {"15 September 1944", "Peleliu", {"Marines land on the coral island in the", "Palaus; the fighting lasts two months."}},
    {"20 October 1944", "Leyte", {"MacArthur returns: the Sixth Army lands", "on Leyte in the Philippines."}},
    {"24 October 1944", "Leyte Gulf", {"The largest naval battle in history begins;", "the battleship Musashi is sunk."}},
    {"25 October 1944", "Samar", {"Escort carriers and destroyers turn back the", "Japanese centre force; the first kamikazes strike."}},
    {"9 January 1945", "Lingayen Gulf", {"The Sixth Army lands on Luzon and marches", "on Manila."}},
    {"19 February 1945", "Iwo Jima", {"Marines land on the volcanic island; the flag", "is raised on Mount Suribachi on 23 February."}},
    {"9 March 1945", "Tokyo", {"A night fire raid by B-29 bombers burns", "sixteen square miles of the capital."}},
    {"1 April 1945", "Okinawa", {"The last great landing of the war begins,", "and with it the heaviest kamikaze attacks."}},
    {"7 April 1945", "Yamato", {"The largest battleship ever built is sunk by", "carrier aircraft on her one-way sortie."}},
    {"6 August 1945", "Hiroshima", {"The first atomic bomb is dropped; a second", "falls on Nagasaki on 9 August."}},
    {"2 September 1945", "Surrender", {"Japan signs the instrument of surrender", "aboard USS Missouri in Tokyo Bay."}},
};

// Thirteen rows of 35 pixels put the last one at screen y 35 x 12 + 31 = 451. The timeline picture
// covers y 10 to 466, so a fourteenth row at 486 would fall outside it.
const int k_historyPerPage = 13;

// The campaign panel's tabs: the pop-up of each tab has its own prefix; the
// pop-up of prefix g is also the briefing shown over a paused battle.
struct PopUpTab {
    // Starts the file name of the pop-up and also selects which pair of lines WritePopUps prints,
    // so a new prefix needs a choice there as well.
    char        prefix;
    // An empty heading selects the other layout: the location's name alone, who holds it at the
    // outset, the summary and the waters.
    const char* heading;
    Rgba        tint;
};

const PopUpTab kPopUpTabs[] = {
    {'b', "BRIEFING",     {22, 34, 70, 255}},
    {'r', "INTELLIGENCE", {66, 22, 22, 255}},
    {'y', "FORCES",       {62, 56, 20, 255}},
    {'g', "",             {20, 52, 34, 255}},
};

// What each kind of battle is, for the pop-ups.
struct BattleText {
    // WritePopUps looks up a location's kind here and takes the first row that matches. A kind
    // without a row costs each of its locations all four pop-ups and counts as a failure.
    Battle      battle;
    const char* summary;
    // Two lines of one sentence. They are painted separately and shrunk separately when too wide,
    // so lines of similar length keep the same text size.
    const char* objective[2];
    const char* enemy[2];
    const char* ours[2];
};

const BattleText kBattleTexts[] = {
    {Battle::AirRaid, "Air raid: enemy planes attack in waves.",
     {"Shoot down the bombers before they", "reach the ships and the shore."},
     {"Flights of dive bombers and torpedo", "planes circling in from the sea."},
     {"Our anti-aircraft guns and the", "ships anchored off the island."}},
    {Battle::Surface, "Surface action: ships at anchor.",
     {"Sink the enemy ships riding at", "anchor before they can get away."},
     {"Destroyers and transports at anchor,", "a flight of fighters overhead."},
     {"Our heavy guns on the shore and", "the cruisers of the squadron."}},
    {Battle::BeachDefence, "Beach defence: landing craft come in.",
     {"Stop the landing craft before they", "reach the beach."},
     {"Landing craft running for the shore", "under the cover of their aircraft."},
     {"Our bunkers and shore guns, with", "the ships standing off the beach."}},
    {Battle::Landing, "Landing: our craft go ashore.",
     {"Cover our landing craft and silence", "the bunkers above the beach."},
     {"Bunkers and gun pits dug in along", "the shore, planes from the airfield."},
     {"Our landing craft, their escort", "and the guns of the fleet."}},
};

struct TerrainText {
    // Compared exactly with the terrain named by the campaign's location. A terrain missing from
    // the table makes the location's pop-ups fail, even though only the one without a heading
    // prints the waters.
    const char* terrain;
    const char* waters;
};

const TerrainText kTerrainTexts[] = {
    {"area_tarn", "Waters: an atoll ringed by reefs."},
    {"sea_atoll", "Waters: a lagoon among low islands."},
    {"sea_strait", "Waters: a narrow strait."},
    {"sea_harbour", "Waters: a deep harbour."},
    {"sea_open", "Waters: open sea."},
};

// Locations without pop-ups of their own (the homes and the far shores).
const int kWithoutPopUp[] = {0, 1, 2, 18, 31, 32, 33};

// The land of the map: blobs of these half sizes in pixels, edges roughened
// by noise.
struct LandSpec {
    // The centre may lie outside the map, as for the coast of Asia: centred at x -60 with a half
    // width of 100, it reaches about x 40 before noise shifts its edge.
    float x, y, rx, ry;
};

const LandSpec kLand[] = {
    {-60, 330, 100, 420},   // the coast of Asia
    {108, 132, 34, 12},     // the home islands of Japan
    {160, 96, 44, 12},
    {204, 66, 24, 12},
    {76, 170, 14, 12},
    {150, 374, 12, 30},     // the Philippines
    {330, 482, 70, 14},     // New Guinea
    {360, 690, 230, 110},   // Australia
    {900, 180, 118, 280},   // America
};

// ---- painting

Rgba Mix(Rgba a, Rgba b, float t)
{
    // The shares t run from 0, all a, to 1, all b; values outside could leave the range of a byte.
    // The difference is taken as int, so darkening works: 200 to 100 at 0.25 gives 175. The result
    // is opaque whatever the alpha of the inputs.
    auto c = [t](uint8_t p, uint8_t q) { return (uint8_t)lroundf(p + (q - p) * t); };
    return Rgba{c(a.r, b.r), c(a.g, b.g), c(a.b, b.b), 255};
}

// The share t is how far the colour moves towards white: 0 leaves it unchanged and 1 gives pure
// white. Darker does the same towards black.
Rgba Lighter(Rgba c, float t) { return Mix(c, k_white, t); }
Rgba Darker(Rgba c, float t) { return Mix(c, k_black, t); }

// Pixels outside the image are dropped here, which lets Fill, Frame and Disc take shapes that
// stick out over an edge. The colour replaces what was there without blending.
void Put(RgbaPixels& image, int x, int y, Rgba c)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    uint8_t* p = &image.rgba[((size_t)y * image.width + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
}

// Unlike Put, this does no clipping of its own, so the caller must pass a place inside the image.
Rgba Get(const RgbaPixels& image, int x, int y)
{
    const uint8_t* p = image.At(x, y);
    return Rgba{p[0], p[1], p[2], p[3]};
}

struct Box {
    int x0, y0, x1, y1;   // x1, y1 excluded
    // Boxes that merely touch do not overlap, because the right and bottom edges are excluded: x
    // from 0 to 10 and from 10 to 20 share no pixel.
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box Centred(float x, float y, int width, int height)
{
    // Only the corner is rounded and the size is added afterwards, so the box keeps its exact
    // size. A width of 15 centred at 20 gives 12.5, rounded to 13, and ends at 28. Origin cuts
    // instead of rounding, so the two can differ by a pixel and are not interchangeable.
    int left = (int)lroundf(x - width * 0.5f), top = (int)lroundf(y - height * 0.5f);
    return Box{left, top, left + width, top + height};
}

void Fill(RgbaPixels& image, const Box& box, Rgba c)
{
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) Put(image, x, y, c);
}

void Frame(RgbaPixels& image, const Box& box, Rgba c, int thickness)
{
    // The four strips lie inside the box, so a frame does not enlarge what it surrounds. They
    // overlap at the corners, which is harmless as they share one opaque colour.
    Fill(image, Box{box.x0, box.y0, box.x1, box.y0 + thickness}, c);
    Fill(image, Box{box.x0, box.y1 - thickness, box.x1, box.y1}, c);
    Fill(image, Box{box.x0, box.y0, box.x0 + thickness, box.y1}, c);
    Fill(image, Box{box.x1 - thickness, box.y0, box.x1, box.y1}, c);
}

void Disc(RgbaPixels& image, float cx, float cy, float r, Rgba c)
{
    for (int y = (int)floorf(cy - r); y <= (int)ceilf(cy + r); ++y)
        for (int x = (int)floorf(cx - r); x <= (int)ceilf(cx + r); ++x) {
            // Measures from the pixel's middle, so a disc centred between two pixels comes out
            // even on both sides. The loops may visit a row or column too many; this distance test
            // decides what is painted.
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            if (dx * dx + dy * dy <= r * r) Put(image, x, y, c);
        }
}

RgbaPixels Blank(int width, int height)
{
    RgbaPixels image;
    image.width  = width;
    image.height = height;
    // Starts as opaque white, so a painter that missed a spot would leave it white and not
    // transparent.
    image.rgba.assign((size_t)width * height * 4, 255);
    return image;
}

// Colour a at the top to b at the bottom, with a faint grain.
void Gradient(RgbaPixels& image, Rgba a, Rgba b)
{
    for (int y = 0; y < image.height; ++y) {
        // A picture one row high would divide by zero, so it takes the top colour.
        Rgba row = Mix(a, b, image.height > 1 ? (float)y / (image.height - 1) : 0);
        for (int x = 0; x < image.width; ++x) {
            // Noise of 0.5 leaves the row's colour alone, more lightens it and less darkens it:
            // 0.75 gives a share of 0.03 towards white. The noise depends on the pixel's place, so
            // pictures of the same size and colours get the same grain.
            float grain = (ValueNoise((float)x, (float)y, 48) - 0.5f) * 0.12f;
            Put(image, x, y, grain > 0 ? Lighter(row, grain) : Darker(row, -grain));
        }
    }
}

// Where a picture's top-left corner lands on the screen, as the surface
// manager places it.
int Origin(float centre, int screen, int size)
{
    // The cuts to whole pixels must stay as they are, since OnScreen, the faces and the texts all
    // rely on this corner. The small addition keeps products just below a whole number from losing
    // a pixel: 0.558333 x 600 is 334.9998 and would be cut to 334, but with it the result is 335.
    // A button 34 high there starts at 335 - 17 = 318.
    return (int)((int)((centre + 0.0005f) * screen) - size * 0.5f);
}

// Draws texts and buttons with the faces of one folder and remembers whether a text failed.
// Callers paint a whole picture without checking each call, then ask Failed before writing it.
class cPainter {
public:
    explicit cPainter(const std::string& faces) : m_faces(faces) {}

    // Nothing resets this, so after one failed text the pictures written later are also refused
    // and counted. The first message therefore points nearest to the cause.
    bool Failed() const { return m_failed; }
    // Measures without painting and does not touch the failure flag; PaintLocations uses it to
    // find room for a name before drawing it.
    float Width(const TextStyle& style, const std::string& text) const { return TextWidth(m_faces, style, text); }

    // Text on the picture at a place of the screen, shrunk to fit within
    // maxWidth pixels when one is given.
    void Text(RgbaPixels& image, int originX, int originY, float x, float y, Align align, TextStyle style,
              const std::string& text, float maxWidth = 0)
    {
        while (maxWidth > 0 && style.pixelHeight > 8 && TextWidth(m_faces, style, text) > maxWidth) --style.pixelHeight;
        // Shrinking stops at 8 pixels, so a very long text can still exceed the limit. The style
        // is the function's own copy, so the caller's size stays as it was. Subtracting the origin
        // turns a screen place into a picture place; callers that already have picture places pass
        // an origin of 0, 0.
        if (!PaintText(image, m_faces, style, text, x - originX, y - originY, align)) m_failed = true;
    }

    // A button's face or its lit form, label centred, in a box of the picture.
    void Plate(RgbaPixels& image, const Box& box, Look look, bool lit, const char* label, int pixels)
    {
        // The Off look keeps its red fill and frame whether lit or not; only the ink of its label
        // follows the lit flag.
        const Rgba fill  = look == Look::Off ? Rgba{96, 30, 28, 255}
                           : lit            ? Rgba{58, 94, 150, 255}
                                            : Rgba{26, 40, 64, 255};
        const Rgba frame = look == Look::Off ? Rgba{196, 96, 80, 255} : lit ? k_gold : Rgba{96, 116, 146, 255};
        const Rgba ink   = lit ? k_white : k_pale;
        switch (look) {
        case Look::Lit:
        case Look::Off:
        // A slot is drawn just like a lit plate. It differs only in that its callers give it no
        // label.
        case Look::Slot:
            Fill(image, box, fill);
            Frame(image, box, frame, 2);
            Frame(image, Box{box.x0 + 3, box.y0 + 3, box.x1 - 3, box.y1 - 3}, Mix(fill, frame, 0.35f), 1);
            break;
        case Look::Pointers:
            Fill(image, box, k_deep);
            for (int y = box.y0; y < box.y1; ++y) {
                // Forms a triangle at each end, widest in the middle row and pointing inwards. In
                // a strip 34 high the reach is 17 - 17 = 0 in row 0, 17 in row 17 and 1 in row 33.
                // The limit of 18 stops the pointers from growing on a taller strip.
                int reach = (box.y1 - box.y0) / 2 - abs(y - (box.y0 + box.y1) / 2);
                for (int x = 0; x < reach && x < 18; ++x) {
                    Put(image, box.x0 + x, y, k_gold);
                    Put(image, box.x1 - 1 - x, y, k_gold);
                }
            }
            break;
        case Look::Shadow:
            Fill(image, box, Rgba{14, 14, 16, 255});
            Frame(image, box, Rgba{34, 34, 38, 255}, 1);
            break;
        case Look::Flag:
            Fill(image, box, k_white);
            Frame(image, box, k_black, 2);
            // The radius follows the height: a flag of 26 pixels gets a disc of radius 7.28, well
            // clear of its black frame.
            Disc(image, (box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f, (box.y1 - box.y0) * 0.28f,
                 Rgba{200, 20, 30, 255});
            break;
        }
        // Null and empty both mean no label. History markers pass null because they paint their
        // date and title in two columns afterwards.
        if (label && label[0]) {
            TextStyle style{k_narrow, pixels, ink};
            // The box is already in picture coordinates, so the origin is 0. Keeping 8 pixels back
            // leaves 4 on either side: a button 220 wide allows a label of 212 before it is
            // shrunk.
            Text(image, 0, 0, (box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f, Align::Centre, style, label,
                 (float)(box.x1 - box.x0 - 8));
        }
    }

private:
    const std::string& m_faces;
    bool               m_failed = false;
};

// ---- the pictures

struct Writer {
    // A reference, so the string passed by the caller must live as long as the writer. The same
    // holds for the painter's folder of faces.
    const std::string& root;
    // Counts pictures, not causes: one that fails both in painting and in placing adds 1. A
    // location without texts adds 1 as well, although it loses four pictures.
    int                failures = 0;

    void Write(const char* path, const RgbaPixels& image, bool painted)
    {
        const std::string place = (std::filesystem::path(root) / path).string();
        // A picture that was not painted properly is not written at all, because the first test
        // ends the condition. The run goes on after a failure, so one pass reports what else is
        // wrong.
        if (!painted || !WriteImage(place, image)) {
            fprintf(stderr, "cannot paint or write %s\n", path);
            ++failures;
        }
    }
};

// A picture must lie wholly on the screen where the front end draws it.
bool OnScreen(const char* path, float x, float y, int width, int height)
{
    // Uses the same corner as the painting, so what is checked is what is drawn. Edges may touch:
    // a picture of 800 x 600 at (0.5, 0.5) starts at 0 and ends exactly at 800 and 600. One pixel
    // more on either side fails.
    int left = Origin(x, k_screenWidth, width), top = Origin(y, k_screenHeight, height);
    if (left >= 0 && top >= 0 && left + width <= k_screenWidth && top + height <= k_screenHeight) return true;
    fprintf(stderr, "%s does not fit on the screen at (%g, %g)\n", path, x, y);
    return false;
}

// Where the button's highlight lands, on a picture whose top-left corner is
// at the given place of the screen.
Box ButtonBox(const ButtonSpec& b, int originX, int originY)
{
    // Both corners are cut to whole pixels before they are subtracted, so the face lies exactly
    // under its highlight. For the pause box, whose corner is at (220, 140), the options button at
    // screen (293, 318) lands at (73, 178). Subtracting the fractions first could be a pixel off.
    const int left = Origin(b.x, k_screenWidth, b.width) - originX;
    const int top  = Origin(b.y, k_screenHeight, b.height) - originY;
    return Box{left, top, left + b.width, top + b.height};
}

// Colour a inside a frame of colour b; a fine inner line on all but the
// smallest.
void PaintBox(RgbaPixels& image, Rgba a, Rgba b)
{
    Fill(image, Box{0, 0, image.width, image.height}, a);
    // Small pictures get thinner lines so that some fill remains: the slider's thumb, 16 wide, has
    // a frame of 2 and no inner line.
    Frame(image, Box{0, 0, image.width, image.height}, b, image.width > 40 ? 4 : 2);
    if (image.width > 40) Frame(image, Box{7, 7, image.width - 7, image.height - 7}, Mix(a, b, 0.4f), 1);
}

void PaintBackdrop(RgbaPixels& image, const PictureSpec& p)
{
    switch (p.backdrop) {
    case Backdrop::Screen:
        Gradient(image, p.a, p.b);
        Frame(image, Box{0, 0, image.width, image.height}, Lighter(p.a, 0.25f), 3);
        break;
    case Backdrop::Box:
        PaintBox(image, p.a, p.b);
        break;
    case Backdrop::Paper:
        // Here the second colour is kept for the sheet, so the surroundings fade to the palette's
        // deep colour instead.
        Gradient(image, p.a, k_deep);
        // The sheet is centred at x 410, halfway between 200 and 620, which is why the report's
        // heading lines are placed at 410 and not at 400.
        Fill(image, Box{200, 92, 620, 532}, p.b);
        Frame(image, Box{200, 92, 620, 532}, k_brown, 3);
        Frame(image, Box{208, 100, 612, 524}, Mix(p.b, k_brown, 0.4f), 1);
        break;
    case Backdrop::Dim:
        Gradient(image, p.a, p.b);
        // Lightens what the gradient left in the pixel instead of setting a fixed colour, so the
        // grid keeps the fade and the grain. The gradient must therefore be painted first.
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (x % 40 == 0 || y % 40 == 0) Put(image, x, y, Lighter(Get(image, x, y), 0.06f));
        break;
    case Backdrop::Groove: {
        Fill(image, Box{0, 0, image.width, image.height}, p.a);
        Frame(image, Box{0, 0, image.width, image.height}, p.b, 2);
        // The knob's 21 stops between the track's insets.
        const float a = 0.011f * k_screenWidth, b = image.width - 0.01f * k_screenWidth;
        for (int k = 0; k < 21; ++k) {
            const int x = (int)lroundf(a + k * (b - a) / 20);
            Fill(image, Box{x, 4, x + 1, image.height - 4}, p.b);
        }
        break;
    }
    case Backdrop::Sea:
        for (int y = 0; y < image.height; ++y) {
            Rgba row = Mix(p.a, p.b, (float)y / (image.height - 1));
            for (int x = 0; x < image.width; ++x) {
                float swell = (ValueNoise((float)x, (float)y, 32) - 0.5f) * 0.18f;
                Rgba  c     = swell > 0 ? Lighter(row, swell) : Darker(row, -swell);
                // Grid lines run at 40, 120, 200 and so on in both directions. They are added
                // before the land, which therefore covers them.
                if (x % 80 == 40 || y % 80 == 40) c = Lighter(c, 0.12f);
                Put(image, x, y, c);
            }
        }
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                // One noise value serves all the blobs at this pixel. It shifts the edge in and
                // out: at noise 0.5 the blob is the plain ellipse, above that it bulges and below
                // that it shrinks.
                float rough = (ValueNoise((float)x, (float)y, 20) - 0.5f) * 0.6f;
                for (const LandSpec& land : kLand) {
                    // The squared distance from the centre in half sizes: 0 in the middle and 1 on
                    // the ellipse. Sand reaches to 1.12, about 1.058 half sizes, so a half width
                    // of 100 gets a beach of nearly 6 pixels. Where blobs meet, the later row of
                    // the table paints over the earlier.
                    float dx = (x - land.x) / land.rx, dy = (y - land.y) / land.ry, d = dx * dx + dy * dy;
                    if (d < 1 + rough)
                        Put(image, x, y, Mix(k_land, Rgba{150, 140, 96, 255}, ValueNoise((float)x, (float)y, 12)));
                    else if (d < 1.12f + rough)
                        Put(image, x, y, k_sand);
                }
            }
        // Comes last because several blobs run off the map and would otherwise cover the frame.
        Frame(image, Box{0, 0, image.width, image.height}, Rgba{190, 170, 120, 255}, 3);
        break;
    }
}

// The campaign's locations on the map: an islet at each, under the glyph the
// map draws there, and its name below it, or above or beside it where a map
// button's face, a glyph or another name would be in the way.
void PaintLocations(RgbaPixels& image, cPainter& painter)
{
    const TextStyle name{k_narrow, 11, Rgba{250, 246, 230, 255}};
    const TextStyle shadow{k_narrow, 11, k_deep};
    // Boxes a name must keep clear of. The map's buttons and the glyphs of all locations go in
    // before any name is placed, so a name also avoids the glyph of a location handled later.
    std::vector<Box> taken;
    for (const ButtonSpec& b : kButtons)
        if (!strcmp(b.screen, "map")) taken.push_back(ButtonBox(b, 0, 0));
    for (const LocationSpec& where : CampaignLocations())
        taken.push_back(Centred(where.mapX + 10.0f, where.mapY - 10.0f, 30, 30));
    struct Place {
        float dx, dy;
        Align align;
    };
    // Tried in this order: below, above, to the right, to the left. The first free one is taken,
    // so reordering them changes the look of the map.
    const Place places[] = {
        {0, 22, Align::Centre}, {0, -22, Align::Centre}, {16, 0, Align::Left}, {-16, 0, Align::Right}};
    for (const LocationSpec& where : CampaignLocations()) {
        const float x = where.mapX + 10.0f, y = where.mapY - 10.0f;
        Disc(image, x, y, 7, k_sand);
        Disc(image, x, y, 4, k_land);
        // The extra 4 pixels leave 2 on either side of the text, which also makes room for the
        // shadow one pixel to the right.
        const float width = painter.Width(name, where.name) + 4;
        auto boxAt = [&](const Place& p) {
            // Names near the edge are kept inside the map.
            float left = p.align == Align::Left ? x + p.dx : p.align == Align::Right ? x + p.dx - width : x - width / 2;
            // On a map 800 wide a name box of 60 may start between 4 and 736. The shift is
            // sideways only, so a name can slide along the edge and end up closer to its own
            // glyph.
            left = fminf(fmaxf(left, 4.0f), image.width - 4 - width);
            return Box{(int)left, (int)(y + p.dy - 7), (int)(left + width), (int)(y + p.dy + 7)};
        };
        // If none of the four places is free the name still goes below its islet, so a location is
        // not left without a name, though it may then overlap something.
        Box label = boxAt(places[0]);
        for (const Place& p : places) {
            const Box at = boxAt(p);
            // Places are not shifted up or down to fit, so one too near the top or bottom is
            // rejected instead.
            bool free = at.y0 >= 4 && at.y1 <= image.height - 4;
            // A taken box that covers the location's own centre is ignored. That exempts its own
            // glyph box, which a name shifted in from the edge may touch. It also exempts a
            // neighbour's glyph box when the two locations are so close that it covers this
            // centre.
            for (const Box& other : taken)
                free = free && !(other.Overlaps(at) && !other.Overlaps(Centred(x, y, 2, 2)));
            if (free) {
                label = at;
                break;
            }
        }
        // Names placed earlier keep their spot and later ones give way, so the order of the
        // campaign's locations affects the layout.
        taken.push_back(label);
        const float lx = label.x0 + 2.0f, ly = (label.y0 + label.y1) * 0.5f;
        // The shadow goes first, one pixel right and down, so that the name painted next lies on
        // top of it.
        painter.Text(image, 0, 0, lx + 1, ly + 1, Align::Left, shadow, where.name);
        painter.Text(image, 0, 0, lx, ly, Align::Left, name, where.name);
    }
}

void PaintFaces(RgbaPixels& image, cPainter& painter, const PictureSpec& p, int originX, int originY)
{
    // Without this test an empty key would match the buttons that have no background, and all of
    // them would be painted on the slider's pictures.
    if (!p.screen[0]) return;
    for (const ButtonSpec& b : kButtons) {
        if (strcmp(b.screen, p.screen)) continue;
        // At most the one button named by the picture is lit. On the other pictures the faces are
        // plain, and the front end lays the highlight over them.
        const bool lit = p.lit && !strcmp(p.lit, b.path);
        // A toggle's background shows it on, as a plain face.
        const Look face = b.look == Look::Off ? Look::Lit : b.look;
        painter.Plate(image, ButtonBox(b, originX, originY), face, lit, b.face, b.pixels);
    }
    for (const SlotColumns& slots : kSlotColumns) {
        if (strcmp(slots.screen, p.screen)) continue;
        for (int i = 0; i < 10; ++i) {
            // Slots 0 to 4 use the first column and 5 to 9 the second. The size equals that of the
            // slot highlight in the button table and should change with it. Only an outline is
            // drawn, so the screen's gradient shows through.
            Box row = Centred((float)slots.x[i / 5] - originX, slots.y + 40.2f * (i % 5) - originY, 268, 34);
            Frame(image, row, Rgba{70, 90, 120, 255}, 1);
        }
    }
    // Texts come last so that a button face or slot row cannot cover them.
    for (const TextSpec& t : kTexts)
        if (!strcmp(t.screen, p.screen))
            painter.Text(image, originX, originY, t.x, t.y, t.align, TextStyle{t.face, t.pixels, t.ink}, t.text);
}

void WriteScreens(Writer& out, cPainter& painter)
{
    for (const PictureSpec& p : kPictures) {
        RgbaPixels image = Blank(p.width, p.height);
        PaintBackdrop(image, p);
        // Names go on before the button faces. They avoid the buttons where they can, and a name
        // that found no free place is covered by the face instead of hiding it.
        if (p.backdrop == Backdrop::Sea) PaintLocations(image, painter);
        const int originX = Origin(p.x, k_screenWidth, p.width), originY = Origin(p.y, k_screenHeight, p.height);
        PaintFaces(image, painter, p, originX, originY);
        // If a text has failed, the place is not checked and only the writer's message appears.
        out.Write(p.path, image, !painter.Failed() && OnScreen(p.path, p.x, p.y, p.width, p.height));
    }
    for (const ButtonSpec& b : kButtons) {
        RgbaPixels image = Blank(b.width, b.height);
        // The picture is the button alone, so its box starts at 0, 0. It is drawn lit, with the
        // toggle's off label where there is one and the face's label otherwise.
        painter.Plate(image, Box{0, 0, b.width, b.height}, b.look, true, b.lit ? b.lit : b.face, b.pixels);
        // Buttons without a background are checked too, at the place their row gives.
        out.Write(b.path, image, !painter.Failed() && OnScreen(b.path, b.x, b.y, b.width, b.height));
    }
}

// ---- the history pages

std::string Numbered(const char* pattern, int n)
{
    // The pattern must hold exactly one int conversion, and the result is cut at 63 characters.
    // "%02d" keeps file names at two digits: 1 becomes 01.
    char name[64];
    snprintf(name, sizeof(name), pattern, n);
    return name;
}

// "7 December 1941" -> "Dec 1941".
std::string ShortDate(const std::string& date)
{
    // Searches from the end, so a date without a day works too: in "June 1942" there is no second
    // space, the month starts at 0 and the result is "Jun 1942". The year keeps its leading space,
    // which separates the two parts. A date without any space is not allowed.
    size_t year = date.rfind(' ');
    size_t month = date.rfind(' ', year - 1);
    month = month == std::string::npos ? 0 : month + 1;
    return date.substr(month, 3) + date.substr(year);
}

// The row of entry i of a page: its date and title where the entry buttons
// lie, x 0.1525 and y (35 i + 31) / 600 of the screen.
void PaintHistoryRow(RgbaPixels& image, cPainter& painter, int originX, int originY, int row, const HistoryEntry& e,
                     bool lit)
{
    // Row 0 is centred at y 31, row 1 at 66 and row 12 at 451, in pixels of the screen.
    const float y = 35.0f * row + 31;
    // Screen places again, so that the same row can be painted on two pictures of different width.
    // The timeline starts at x 22 and has the date at 22 of its own pixels; the marker starts at 4
    // and has it at 40. Laid over each other, the texts coincide.
    painter.Text(image, originX, originY, 44, y, Align::Left, TextStyle{k_narrow, 11, lit ? k_white : k_gold},
                 ShortDate(e.date));
    // The limit of 116 ends the title at screen x 216, inside the timeline's right edge at 222.
    painter.Text(image, originX, originY, 100, y, Align::Left, TextStyle{k_narrow, 12, lit ? k_white : k_pale},
                 e.title, 116);
}

void WriteHistory(Writer& out, cPainter& painter)
{
    const int pages = (int)(sizeof(kHistory) / sizeof(kHistory[0])) / k_historyPerPage;
    // The same place as the pointers' row in the button table. The two must move together for the
    // pointers to frame the entries.
    const float column = 0.1525f, middle = 0.396667f;
    for (int page = 0; page < pages; ++page) {
        // The timeline covers the entry buttons; their highlight shows as
        // pointers on either side of it.
        const std::string path = Numbered("ui/hist/timeline-%02d.bmp", page + 1);
        RgbaPixels image = Blank(200, 456);
        const int originX = Origin(column, k_screenWidth, image.width);
        const int originY = Origin(middle, k_screenHeight, image.height);
        Fill(image, Box{0, 0, image.width, image.height}, Rgba{20, 18, 14, 255});
        Frame(image, Box{0, 0, image.width, image.height}, Rgba{120, 100, 60, 255}, 2);
        // The line fills columns 13 and 14, so the bullets centred at x 14 sit in its middle.
        Fill(image, Box{13, 8, 15, image.height - 8}, k_gold);
        for (int row = 0; row < k_historyPerPage; ++row) {
            // Only y is taken from the screen; the 14 is already a column of the picture.
            Disc(image, 14, 35.0f * row + 31 - originY, 4, k_gold);
            PaintHistoryRow(image, painter, originX, originY, row, kHistory[page * k_historyPerPage + row], false);
        }
        out.Write(path.c_str(), image,
                  !painter.Failed() && OnScreen(path.c_str(), column, middle, image.width, image.height));
    }
    for (int entry = 0; entry < pages * k_historyPerPage; ++entry) {
        const HistoryEntry& e   = kHistory[entry];
        // File numbers run through all pages while the row starts again on each. Entry 14 gives
        // marker and information files numbered 15, with the marker in row 1 at y 66.
        const int           row = entry % k_historyPerPage;

        const std::string marker = Numbered("ui/hist/ui_hist_sel_%02d.bmp", entry + 1);
        // Turns the row's pixels back into a fraction because Origin takes one. Row 0 gives 31 /
        // 600, which Origin brings back to 31, so the marker 32 high starts at 15 and the text
        // falls in its middle.
        const float       rowY   = (35.0f * row + 31) / k_screenHeight;
        RgbaPixels        lit    = Blank(236, 32);
        painter.Plate(lit, Box{0, 0, lit.width, lit.height}, Look::Slot, true, nullptr, 0);
        // The origins come from the marker's own size. Passing the timeline's would shift the text
        // against the entry it covers.
        PaintHistoryRow(lit, painter, Origin(column, k_screenWidth, lit.width), Origin(rowY, k_screenHeight, lit.height),
                        row, e, true);
        out.Write(marker.c_str(), lit,
                  !painter.Failed() && OnScreen(marker.c_str(), column, rowY, lit.width, lit.height));

        // Shown at (0.58375, 0.396667); small enough to fit at its first
        // place too.
        const std::string info = Numbered("ui/hist/ui_hist_info_%02d.bmp", entry + 1);
        RgbaPixels        text = Blank(420, 104);
        PaintBox(text, Rgba{30, 24, 16, 255}, Rgba{160, 130, 70, 255});
        // Places in the picture itself, 210 being its middle. The limit of 400 leaves 10 pixels on
        // either side of a picture 420 wide.
        painter.Text(text, 0, 0, 210, 24, Align::Centre, TextStyle{k_serif, 16, k_gold},
                     std::string(e.date) + " - " + e.title, 400);
        painter.Text(text, 0, 0, 210, 56, Align::Centre, TextStyle{k_sans, 13, k_pale}, e.lines[0], 400);
        painter.Text(text, 0, 0, 210, 78, Align::Centre, TextStyle{k_sans, 13, k_pale}, e.lines[1], 400);
        // The picture must fit at both places. The first place is the tight one: its centre lies
        // at y 53, so a height of 104 starts at y 1, and 108 would already stick out at the top.
        out.Write(info.c_str(), text,
                  !painter.Failed() && OnScreen(info.c_str(), 0.58375f, middle, text.width, text.height) &&
                      OnScreen(info.c_str(), 0.50375f, 0.0883333f, text.width, text.height));
    }
}

// ---- the location pop-ups

const BattleText* BattleTextOf(const LocationSpec& where)
{
    // Null when the table has no row for this kind of battle; WritePopUps checks for it before
    // using the text.
    for (const BattleText& row : kBattleTexts)
        if (row.battle == where.battle) return &row;
    return nullptr;
}

const TerrainText* TerrainTextOf(const LocationSpec& where)
{
    for (const TerrainText& row : kTerrainTexts)
        if (!strcmp(row.terrain, where.terrain)) return &row;
    return nullptr;
}

void WritePopUps(Writer& out, cPainter& painter)
{
    const auto& locations = CampaignLocations();
    // The index is the location's number in the list of exceptions, so inserting or reordering
    // campaign locations means updating that list.
    for (int i = 0; i < (int)locations.size(); ++i) {
        bool without = false;
        for (int none : kWithoutPopUp) without |= none == i;
        if (without) continue;
        const LocationSpec& where = locations[i];
        const BattleText*   battle  = BattleTextOf(where);
        const TerrainText*  terrain = TerrainTextOf(where);
        // Both texts are required before any tab is painted, so a location has either a full set
        // of four attempted or none. The remaining locations are still handled.
        if (!battle || !terrain) {
            fprintf(stderr, "no pop-up text for %s\n", where.name);
            ++out.failures;
            continue;
        }
        for (const PopUpTab& tab : kPopUpTabs) {
            // The prefix tells the tabs of one location apart. A location with code "x" gets
            // "ui/bmpu/b_x_pop_up.bmp" for its briefing, so two locations must not share a code.
            const std::string path = std::string("ui/bmpu/") + tab.prefix + "_" + where.code + "_pop_up.bmp";
            RgbaPixels image = Blank(300, 128);
            PaintBox(image, tab.tint, Lighter(tab.tint, 0.5f));
            const TextStyle line{k_sans, 12, k_pale};
            const char*     lines[3];
            if (tab.heading[0]) {
                painter.Text(image, 0, 0, 150, 22, Align::Centre, TextStyle{k_bold, 12, k_gold},
                             std::string(tab.heading) + ": " + where.name, 280);
                // The prefix 'y' takes the last branch and prints our side. A further tab with a
                // heading would land there too unless it is given a case of its own.
                const char* const* body = tab.prefix == 'b'   ? battle->objective
                                          : tab.prefix == 'r' ? battle->enemy
                                                              : battle->ours;
                lines[0] = battle->summary, lines[1] = body[0], lines[2] = body[1];
            } else {
                painter.Text(image, 0, 0, 150, 24, Align::Centre, TextStyle{k_serif, 18, k_gold}, where.name, 280);
                // Describes the start of the campaign. The picture is made beforehand and cannot
                // follow a location that changes hands.
                lines[0] = where.friendSide ? "Held by our forces at the outset." : "In Japanese hands at the outset.";
                lines[1] = battle->summary, lines[2] = terrain->waters;
            }
            // Lines are centred at y 56, 78 and 100 of a picture 128 high. They share one size
            // unless a line is wider than 280 and is shrunk by itself.
            for (int l = 0; l < 3; ++l)
                painter.Text(image, 0, 0, 150, 56.0f + 22 * l, Align::Centre, line, lines[l], 280);
            // Checked at two places, since the same picture has to fit at both: the panel, where
            // it covers x 489 to 789, and the middle of the screen.
            out.Write(path.c_str(), image,
                      !painter.Failed() && OnScreen(path.c_str(), 0.79875f, 0.183333f, image.width, image.height) &&
                          OnScreen(path.c_str(), 0.5f, 0.413333f, image.width, image.height));
        }
    }
}

} // namespace

int WriteFrontEndPictures(const std::string& root, const std::string& faceFolder)
{
    // Writer and painter keep references to the two arguments, which is sound because both end
    // with this function. The three steps share them, so a text that fails in the first also
    // spoils the pictures of the others.
    Writer   out{root};
    cPainter painter(faceFolder);
    WriteScreens(out, painter);
    WriteHistory(out, painter);
    WritePopUps(out, painter);
    // Zero means that everything was painted, fitted on the screen and was written.
    return out.failures;
}
