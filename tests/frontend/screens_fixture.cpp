/*
 * Prepares the files, globals and interface that a screen test needs, and turns rendered frames
 * back into the pictures they show. SetUp writes the sounds and pictures to disk, resets the
 * game's figures and the clock, and ends in LoadInterface, which reads those files; a test that
 * changes a file or a starting field calls LoadInterface again. PictureColour and PicturesShown
 * are the two halves of one code, from slot to colour and from pixel to slot. The surface manager,
 * clock and interface state are globals, so one test's values would reach the next unless they are
 * set again.
 */
#include "screens_fixture.h"

#include "draw_hooks.h"
#include "effects_fixture.h"
#include "file_bytes.h"
#include "image_files.h"
#include "wav_writer.h"

#include "ui_surface.h"
#include "ui_widgets.h"

#include <math.h>
#include <string.h>

// Backgrounds are 400 x 300 so that what is drawn over them leaves them in
// sight; the dim background is larger, as the pages drawn over it are.
const FixturePicture k_fixturePictures[SURF_COUNT] = {
    {"resource\\ui\\i_logo_zp.bmp", 0.5f, 0.5f, 200, 150},
    {"resource\\ui\\i_logo_mv.bmp", 0.5f, 0.5f, 200, 150},
    {"resource\\ui\\i_logo_kq.bmp", 0.5f, 0.5f, 400, 300},
    {"resource\\ui\\i_splash.bmp", 0.5f, 0.5f, 400, 300},
    {"resource\\ui\\i_wave_complete.bmp", 0.5f, 0.5f, 400, 300},
    {"resource\\ui\\i_game_uibox.bmp", 0.5f, 0.5f, 400, 300},
    {"resource\\ui\\I_Game_Options_Hilight.bmp", 0.50375f, 0.558333f, 40, 24},
    {"resource\\ui\\I_Game_Return_Hilight.bmp", 0.50375f, 0.626667f, 40, 24},
    {"resource\\ui\\I_Game_Quit_Hilight.bmp", 0.50375f, 0.695f, 40, 24},
    {"resource\\ui\\bmpu\\g_tarn_pop_up.bmp", 0.5f, 0.413333f, 100, 60},
    {"resource\\ui\\I_Game_Sure.bmp", 0.5f, 0.5f, 400, 300},
    {"resource\\ui\\I_Game_Yes_Hilight.bmp", 0.4025f, 0.575f, 40, 24},
    {"resource\\ui\\I_Game_No_Hilight.bmp", 0.605f, 0.575f, 40, 24},
    {"resource\\ui\\I_Start_Area1.bmp", 0.5f, 0.46f, 200, 100},
    {"resource\\ui\\I_Congratulations.bmp", 0.5f, 0.5f, 400, 300},
    {"resource\\ui\\I_Congratulations_Continue_Hilight.bmp", 0.505f, 0.911667f, 40, 24},
    {"resource\\ui\\i_credits.bmp", 0.5f, 0.5f, 400, 300},
    {"resource\\ui\\I_Start_Bkg.bmp", 0.5f, 0.5f, 400, 300},
    {"resource\\ui\\I_Start_Btn_Start_Hilight.bmp", 0.5f, 0.588333f, 40, 24},
    {"resource\\ui\\I_Start_Btn_Options_Hilight.bmp", 0.50125f, 0.655f, 40, 24},
    {"resource\\ui\\I_Start_Btn_Load_Hilight.bmp", 0.50125f, 0.721667f, 40, 24},
    {"resource\\ui\\I_Start_Btn_History_Hilight.bmp", 0.50125f, 0.855f, 40, 24},
    {"resource\\ui\\I_Start_Btn_HighScores_Hilight.bmp", 0.49875f, 0.788333f, 40, 24},
    {"resource\\ui\\I_Start_Btn_Quit_Hilight.bmp", 0.5f, 0.921667f, 40, 24},
    {"resource\\ui\\I_Options_Bkg.bmp", 0.5f, 0.5f, 400, 300},
    {"resource\\ui\\I_Options_Btn_Music_Off.bmp", 0.22625f, 0.62f, 40, 24},
    {"resource\\ui\\I_Options_Btn_Radio_Off.bmp", 0.3525f, 0.62f, 40, 24},
    {"resource\\ui\\i_options_btn_vo_off.bmp", 0.305f, 0.291667f, 40, 24},
    {"resource\\ui\\I_Options_Btn_Low_Hilight.bmp", 0.15875f, 0.176667f, 40, 24},
    {"resource\\ui\\I_Options_Btn_Medium_Hilight.bmp", 0.30375f, 0.176667f, 40, 24},
    {"resource\\ui\\I_Options_Btn_High_Hilight.bmp", 0.45f, 0.176667f, 40, 24},
    {"resource\\ui\\I_Options_Btn_Return_Hilight.bmp", 0.535f, 0.943333f, 40, 24},
    {"resource\\ui\\I_Options_Btn_ReturnToGame_Hilight.bmp", 0.535f, 0.943333f, 40, 24},
    {"resource\\ui\\I_Options_Slider.bmp", 0.5f, 0.5f, 200, 16},
    {"resource\\ui\\I_Options_Thumb.bmp", 0.5f, 0.5f, 12, 24},
    {"resource\\ui\\ui_shadows.bmp", 0.79375f, 0.961667f, 40, 24},
    {"resource\\ui\\I_History_Bkg.bmp", 0.5f, 0.5f, 400, 300},
    {"resource\\ui\\I_History_Btn_Prev_Hilight.bmp", 0.15625f, 0.916667f, 40, 24},
    {"resource\\ui\\I_History_Btn_Next_Hilight.bmp", 0.26625f, 0.916667f, 40, 24},
    {"resource\\ui\\I_History_Btn_Return_Hilight.bmp", 0.5375f, 0.931667f, 40, 24},
    {"resource\\ui\\hist\\timeline-01.bmp", 0.1525f, 0.396667f, 40, 200},
    {"resource\\ui\\hist\\ui_hist_sel_01.bmp", 0.5f, 0.5f, 20, 20},
    {"resource\\ui\\hist\\ui_hist_btn_overlay.bmp", 0.5f, 0.5f, 60, 24},
    {"resource\\ui\\hist\\ui_hist_info_01.bmp", 0.50375f, 0.0883333f, 100, 100},
    {"resource\\ui\\i_loadgame_bkg.bmp", 0.5f, 0.5f, 400, 300},
    {"resource\\ui\\i_loadgame_exit_btn.bmp", 0.7325f, 0.775f, 40, 24},
    {"resource\\ui\\i_savegame_bkg.bmp", 0.5f, 0.5f, 400, 300},
    {"resource\\ui\\i_savegame_exit_btn.bmp", 0.7125f, 0.763333f, 40, 24},
    {"resource\\ui\\i_load_save_hl.bmp", 0.5f, 0.5f, 40, 24},
    {"resource\\ui\\i_hiscores_bkg.bmp", 0.5f, 0.5f, 400, 300},
    {"resource\\ui\\I_HiScores_Btn_Return_Hilight.bmp", 0.50875f, 0.96f, 40, 24},
    {"resource\\ui\\i_map_bkg.bmp", 0.5f, 0.5f, 400, 300},
    {"resource\\ui\\i_map_warn.bmp", 0.5f, 0.6f, 100, 40},
    {"resource\\ui\\i_map_dim_bkg.bmp", 0.5f, 0.5f, 600, 450},
    {"resource\\ui\\i_map_save_highlight.bmp", 0.11375f, 0.686667f, 40, 24},
    {"resource\\ui\\i_map_load_highlight.bmp", 0.12375f, 0.756667f, 40, 24},
    {"resource\\ui\\i_map_options_highlight.bmp", 0.115f, 0.828333f, 40, 24},
    {"resource\\ui\\i_map_exit_highlight.bmp", 0.12375f, 0.903333f, 40, 24},
    {"resource\\ui\\bmpu\\b_blank.bmp", 0.7975f, 0.183333f, 100, 60},
    {"resource\\ui\\i_map_info01.bmp", 0.8f, 0.196667f, 100, 60},
    {"resource\\ui\\i_map_info_accept.bmp", 0.65625f, 0.33f, 40, 16},
    {"resource\\ui\\i_map_info_decline.bmp", 0.65875f, 0.36f, 40, 16},
    {"resource\\ui\\i_map_info01_btn.bmp", 0.65625f, 0.0516667f, 40, 16},
    {"resource\\ui\\i_map_info02_btn.bmp", 0.71125f, 0.0516667f, 40, 16},
    {"resource\\ui\\i_map_info03_btn.bmp", 0.76625f, 0.0516667f, 40, 16},
    {"resource\\ui\\i_map_info04_btn.bmp", 0.82f, 0.0516667f, 40, 16},
    {"resource\\ui\\i_map_flag_japan_highlight.bmp", 0.5f, 0.5f, 16, 16},
};

// Slot 3 gives red 66, green 93 and blue 170, so 0xFF425DAA. PicturesShown reverses this sum and
// must change with it. Red has to stay within a byte, which holds up to slot 97 (60 + 194 = 254);
// from slot 98 it would spill into the alpha bits.
DWORD PictureColour(int surface)
{
    // Red tells the slots apart; green and blue keep the colour clear of the
    // fonts' white, black, green and red.
    return 0xFF000000 | (DWORD)(60 + 2 * surface) << 16 | (DWORD)(90 + surface) << 8 | 170u;
}

namespace {

// Bare names, which SetUp puts under resource/audio/. Their order here decides nothing: handles
// follow the order in which the interface loads the sounds.
const char* const k_soundFiles[] = {
    "m_interface.wav", "m_round.wav", "m_win.wav", "m_lose.wav", "ui_select.wav", "ui_press.wav", "g_3in.wav",
    "f_texp_01.wav", "analog.wav", "conf_V1_lo2.wav", "type1.wav", "type2.wav", "type3.wav", "type4.wav",
};

std::string SlashPath(const std::string& file)
{
    std::string path = file;
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

} // namespace

void ScreensTest::SetUp()
{
    GameStateTest<TextTest>::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so without this check the
    // rest would run on a half-built fixture.
    if (HasFatalFailure()) return;
    m_sounds = std::make_unique<cSoundPlayer>();
    ASSERT_TRUE(m_sounds->InitSystem(2, 22050, 16)) << "no sound device: OpenAL's null driver is needed";
    // A second of a quiet tone: a sound still plays when the test looks.
    std::string samples;
    // 22050 samples at 22050 Hz make the one second. The step of 0.05 radians a sample gives a
    // tone of about 175 Hz, at a tenth of full scale.
    for (int i = 0; i < 22050; ++i) PutSample(samples, 16, 0.1 * sin(i * 0.05));
    const std::string wav = PcmWav(PcmFormat{1, 22050, 16}, samples);
    for (const char* name : k_soundFiles) ASSERT_TRUE(WriteBytes(std::string("resource/audio/") + name, wav));
    // The loop index is both the table row and the slot, which ties each file to the colour that
    // PicturesShown looks for.
    for (int i = 0; i < SURF_COUNT; ++i) {
        const FixturePicture& picture = k_fixturePictures[i];
        WritePicture(picture.file, picture.width, picture.height, PictureColour(i));
    }

    cGame* game        = Game();
    // The game only borrows the fixture's player; TearDown clears the pointer before the player is
    // destroyed.
    game->m_pPlayer    = &m_player;
    game->m_cheatMode  = game->m_hellMode = false;
    game->m_lossReason = 0;
    for (int* stats : {game->m_enemyTotal, game->m_friendTotal, game->m_enemyDestroyed, game->m_friendLost})
        for (int kind = 0; kind < 4; ++kind) stats[kind] = 0;
    m_player.SetScore(0);
    g_interfaceMouseButton = 0;
    s_now                  = 1000;
    // The interface now reads s_now, so its time stands at 1000 until a test moves it.
    g_interfaceClock       = Clock;
    LoadInterface();
    // Drops what setting up logged, so a test that searches the log finds only what it caused
    // itself.
    ClearLog();
}

// Runs after a failed SetUp too, hence the check on m_sounds. The interface goes first, then the
// surfaces and sounds it holds handles to, and the base fixture last.
void ScreensTest::TearDown()
{
    g_interfaceClock = GetTickCount;
    m_ui.reset();
    g_surfaceManager.Shutdown();
    // Shutdown is followed by a new object so that nothing of the old manager's bookkeeping is
    // carried into the next test.
    g_surfaceManager = cSurfaceManager();
    Game()->m_pPlayer = nullptr;
    if (m_sounds) m_sounds->Shutdown();
    m_sounds.reset();
    GameStateTest<TextTest>::TearDown();
}

void ScreensTest::WritePicture(const std::string& file, int width, int height, DWORD colour)
{
    const TestImage image = ImageOf(width, height, [colour](int, int) { return colour; });
    ASSERT_TRUE(WriteBytes(SlashPath(file), EncodeBmp(image))) << file;
}

void ScreensTest::LoadInterface(const std::function<void(cInterface&)>& before)
{
    // Starting from an empty manager makes the slots count from 0 again, which the tests rely on
    // when they compare a surface's handle with its SURF_ number.
    g_surfaceManager.Shutdown();
    g_surfaceManager = cSurfaceManager();
    ASSERT_TRUE(g_surfaceManager.Init());
    m_ui.reset(new cInterface());
    // The fields Startup sets before the screens load.
    m_ui->m_hiscoreRow   = -1;
    m_ui->m_selected     = -1;
    m_ui->m_lostLocation = -1;
    m_ui->m_historyPage  = 1;
    m_ui->m_pendingLod   = INTERFACE_LOD_MEDIUM;
    for (int i = 0; i < LOCATION_COUNT; ++i) {
        // Gives each location a place of its own, so that no two flags share a centre: location 3
        // stands at (145, 86). LoadScreens places the flags from these values, so they have to be
        // set before it.
        m_ui->location[i].mapX = 100.0f + 15.0f * i;
        m_ui->location[i].mapY = 50.0f + 12.0f * i;
    }
    // Comes after the defaults, so a test can override any of them, and before LoadScreens, so the
    // screens see the change. An empty function is skipped.
    if (before) before(*m_ui);
    m_ui->LoadScreens();
}

Screen ScreensTest::RenderState(int state)
{
    // The state is a global that Render reads, and it stays set after the frame.
    g_interfaceState = state;
    return Frame([&] { m_ui->Render(m_renderer.get()); });
}

// The hooks are in place for a single frame only and are removed before the recorded calls are
// read, so no other drawing gets into the list. The two heights come to about 28.8 and 64 pixels
// on a screen 600 high.
std::vector<DrawnText> ScreensTest::TextsOf(int state)
{
    DrawHooks hooks;
    EXPECT_TRUE(hooks.Install(Device()));
    RenderState(state);
    hooks.Remove();
    // The high scores' rows and the medals are told by their height; the rest is the file pages' font.
    return DrawnTexts(hooks.calls, *FontManager(), {{"highscore_text", 0.048056f * 600}, {"medals", 0.106667f * 600}},
                      "load_text");
}

// Undoes PictureColour: a red of 66 less 60 is 6, which is even and gives slot 3. One matching
// pixel is enough, but a picture wholly covered by others is not found.
std::set<int> ScreensTest::PicturesShown(const Screen& screen)
{
    std::set<int> shown;
    for (DWORD pixel : screen.pixels) {
        const int i = (int)((pixel >> 16) & 0xFF) - 60;
        // The red value only proposes a slot. The full colour has to match as well, so a blended
        // or font pixel that happens to have a fitting red is not counted. Alpha is forced to
        // opaque because it says nothing about which picture it is.
        if (i >= 0 && i % 2 == 0 && i / 2 < SURF_COUNT && (pixel | 0xFF000000) == PictureColour(i / 2))
            shown.insert(i / 2);
    }
    return shown;
}
