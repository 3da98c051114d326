// The screens' pictures, sounds and widgets as the interface loads them, and
// what each state draws: every picture is a BMP of its own colour, so a frame
// tells which pictures it shows.
#include "screens_fixture.h"

#include "ui_surface.h"
#include "ui_text.h"

#include <functional>
#include <map>

namespace {

// Turns slots into file names for a failure message, in slot order since the set is sorted. The
// slots index the table directly, so they must be valid, as those from PicturesShown are.
std::string Names(const std::set<int>& slots)
{
    std::string names;
    for (int slot : slots) names += std::string(k_fixturePictures[slot].file) + " ";
    return names;
}

} // namespace

// Checks each slot in three ways: by its handle, by the place the manager keeps for it, and by
// drawing it alone and reading its colour back. The last one catches two files loaded in each
// other's slots, which the handles would not show.
TEST_F(ScreensTest, EveryPictureLoadsIntoItsSlotAtItsPlace)
{
    for (int i = 0; i < SURF_COUNT; ++i) {
        const FixturePicture& picture = k_fixturePictures[i];
        SCOPED_TRACE(picture.file);
        EXPECT_EQ(m_ui->m_surface[i], i) << "loaded in order, none failing";
        float x = 0, y = 0;
        EXPECT_TRUE(g_surfaceManager.GetPos(m_ui->m_surface[i], x, y));
        EXPECT_FLOAT_EQ(x, picture.x);
        EXPECT_FLOAT_EQ(y, picture.y);
        Screen screen = Frame([&] { g_surfaceManager.DrawSurface(m_ui->m_surface[i], m_renderer.get()); });
        EXPECT_EQ(PicturesShown(screen), std::set<int>{i}) << "the slot holds this file's picture";
    }
}

// SetUp has already loaded all the pictures, so the file is removed and the interface loaded
// afresh. The splash is picture 3 and the wave picture 4; with the splash gone, the wave picture
// gets handle 3. Its colour was chosen by its table row when it was written, so PicturesShown
// still reports it as SURF_WAVE_COMPLETE.
TEST_F(ScreensTest, AMissingPictureLeavesItsSlotEmptyAndTheOthersLoad)
{
    ASSERT_EQ(remove("resource/ui/i_splash.bmp"), 0);
    LoadInterface();
    EXPECT_EQ(m_ui->m_surface[SURF_SPLASH], -1);
    EXPECT_EQ(m_ui->m_surface[SURF_WAVE_COMPLETE], SURF_SPLASH) << "the next picture takes the free slot";
    EXPECT_EQ(PicturesShown(RenderState(INTERFACE_STATE_SPLASH)), std::set<int>{}) << "the splash draws nothing";
    EXPECT_EQ(PicturesShown(RenderState(INTERFACE_STATE_WAVE)), std::set<int>{SURF_WAVE_COMPLETE});
    // The log was cleared at the end of SetUp, so this entry comes from the second load.
    EXPECT_NE(Log().find("i_splash.bmp"), std::string::npos) << "the failure is logged";
}

TEST_F(ScreensTest, SoundsLoadInOrderIntoTheirHandles)
{
    // Pairs each file with the member that should hold its handle, in the order of loading. The
    // order matters, because the loop below expects the handles to rise by one from row to row.
    const std::pair<const char*, int cInterface::*> sounds[] = {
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
    int expected = 3;   // the first handle of loads without one
    for (const auto& [file, handle] : sounds) {
        SCOPED_TRACE(file);
        // The ten sounds take handles 3 to 12.
        EXPECT_EQ((*m_ui).*handle, expected++);
        // Loading a file a second time gives back the handle it already has, so an equal handle
        // proves that the member belongs to this file and not merely to this position.
        EXPECT_EQ(m_sounds->LoadSound(file, 0, 0), (*m_ui).*handle) << "the handle holds this file";
    }
    // The four typing sounds follow on with handles 13 to 16.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m_ui->m_sndType[i], expected++);
        EXPECT_EQ(m_sounds->LoadSound("audio\\type" + std::to_string(i + 1) + ".wav", 0, 0), m_ui->m_sndType[i]);
    }
    EXPECT_EQ(m_ui->m_music, m_ui->m_sndMenuMusic) << "the menu music is current at start";
}

// Each typed letter of a message clicks with one of the four typing sounds,
// and every one of them is heard.
TEST_F(ScreensTest, TheTypingSoundsGoToTheTextManager)
{
    // Collects the handles heard over the whole message. The final comparison is exact, so a
    // typing sound that is not heard fails the test, and so does any other sound among the handles
    // looked at.
    std::set<int> heard;
    m_text.AddMessage(std::string(80, 'x').c_str(), 0.5f, 0.5f, 100000, TEXT_TYPEWRITER);
    // Runs TEXT_TYPING_STEPS updates for each of the 80 letters, enough to type the message to its
    // end.
    for (int step = 0; step < 80 * TEXT_TYPING_STEPS; ++step) {
        m_text.Update();
        for (int handle = 1; handle <= 64; ++handle) {
            if (!m_sounds->IsPlaying(handle)) continue;
            heard.insert(handle);
            // The tones last a second, far longer than a step here, so a sound left playing would
            // be found again in later steps and hide whether it was started anew.
            m_sounds->Stop(handle);
        }
    }
    EXPECT_EQ(heard, std::set<int>(m_ui->m_sndType, m_ui->m_sndType + 4));
}

// Each widget answers the pointer over its own highlight picture's place and
// then draws that picture; sliders answer over their track at their row.
TEST_F(ScreensTest, WidgetsStandWhereTheirPicturesAre)
{
    cInterface& ui = *m_ui;
    // These buttons are checked at the place in their picture's own table row. Slot buttons 0 and
    // 9 share one picture, so both are expected at its place, (0.5, 0.5).
    const std::pair<cUIButton*, int> buttons[] = {
        {&ui.m_pauseReturn, SURF_PAUSE_RETURN_HL},      {&ui.m_pauseOptions, SURF_PAUSE_OPTIONS_HL},
        {&ui.m_pauseQuit, SURF_PAUSE_QUIT_HL},          {&ui.m_confirmYes, SURF_YES_HL},
        {&ui.m_confirmNo, SURF_NO_HL},                  {&ui.m_continue, SURF_CONTINUE_HL},
        {&ui.m_menuStart, SURF_MENU_START_HL},          {&ui.m_menuOptions, SURF_MENU_OPTIONS_HL},
        {&ui.m_menuLoad, SURF_MENU_LOAD_HL},            {&ui.m_menuHistory, SURF_MENU_HISTORY_HL},
        {&ui.m_menuHiscores, SURF_MENU_HISCORES_HL},    {&ui.m_menuQuit, SURF_MENU_QUIT_HL},
        {&ui.m_optionsLow, SURF_OPTIONS_LOW_HL},        {&ui.m_optionsMedium, SURF_OPTIONS_MEDIUM_HL},
        {&ui.m_optionsHigh, SURF_OPTIONS_HIGH_HL},      {&ui.m_optionsReturn, SURF_OPTIONS_RETURN_HL},
        {&ui.m_optionsReturnToGame, SURF_OPTIONS_RETURN_TO_GAME_HL},
        {&ui.m_historyHidden, SURF_HISTORY_HIDDEN},     {&ui.m_historyPrev, SURF_HISTORY_PREV_HL},
        {&ui.m_historyNext, SURF_HISTORY_NEXT_HL},      {&ui.m_historyReturn, SURF_HISTORY_RETURN_HL},
        {&ui.m_loadCancel, SURF_LOADGAME_CANCEL_HL},    {&ui.m_saveCancel, SURF_SAVEGAME_CANCEL_HL},
        {&ui.m_hiscoreReturn, SURF_HISCORES_RETURN_HL}, {&ui.m_mapSave, SURF_MAP_SAVE_HL},
        {&ui.m_mapLoad, SURF_MAP_LOAD_HL},              {&ui.m_mapOptions, SURF_MAP_OPTIONS_HL},
        {&ui.m_mapExit, SURF_MAP_EXIT_HL},              {&ui.m_mapAccept, SURF_MAP_ACCEPT_HL},
        {&ui.m_mapDecline, SURF_MAP_DECLINE_HL},        {&ui.m_mapTab[0], SURF_MAP_TAB1_HL},
        {&ui.m_mapTab[1], SURF_MAP_TAB2_HL},            {&ui.m_mapTab[2], SURF_MAP_TAB3_HL},
        {&ui.m_mapTab[3], SURF_MAP_TAB4_HL},            {&ui.m_slotButton[0], SURF_SLOT_HL},
        {&ui.m_slotButton[9], SURF_SLOT_HL},
    };
    // Moves the pointer from a corner that no widget covers to the widget's centre. The order
    // matters: the second Update leaves the button hovered, and only then does Render draw the
    // highlight. The last check reads the pixel at the centre itself, so a picture drawn elsewhere
    // fails: on the 800 x 600 screen, (0.5, 0.588333) is pixel (400, 352).
    auto check = [&](cUIButton& button, int surface, float x, float y) {
        EXPECT_FALSE(button.Update(0.999f, 0.001f, 0));
        EXPECT_TRUE(button.Update(x, y, 0));
        Screen screen = Frame([&] { button.Render(m_renderer.get()); });
        EXPECT_EQ(PicturesShown(screen), std::set<int>{surface});
        EXPECT_EQ(screen.At((int)(x * 800), (int)(y * 600)) | 0xFF000000, PictureColour(surface));
    };
    for (const auto& [button, surface] : buttons) {
        SCOPED_TRACE(k_fixturePictures[surface].file);
        check(*button, surface, k_fixturePictures[surface].x, k_fixturePictures[surface].y);
    }
    for (int i = 0; i < INTERFACE_HISTORY_ROWS; ++i) {
        SCOPED_TRACE("history entry " + std::to_string(i));
        // The rows share one picture but stand 35 pixels apart, the first centred at 31 and the
        // second at 66, so the table's place for that picture does not apply. The x is that of the
        // timeline picture, 122 pixels.
        check(ui.m_historyEntryButton[i], SURF_HISTORY_ENTRY_HL, 0.1525f, (35.0f * i + 31.0f) / 600.0f);
    }
    for (int i = 0; i < LOCATION_COUNT; ++i) {
        SCOPED_TRACE("flag " + std::to_string(i));
        // A flag's centre lies 10 pixels right of its location and 10 above it. Location 3 at
        // (145, 86) has its flag at (155, 76).
        check(ui.m_flag[i], SURF_MAP_FLAG_HL, (ui.location[i].mapX + 10) / 800, (ui.location[i].mapY - 10) / 600);
    }

    const std::pair<cUIToggle*, int> toggles[] = {
        {&ui.m_optionsMusic, SURF_OPTIONS_MUSIC},
        {&ui.m_optionsVoice, SURF_OPTIONS_VOICE},
        {&ui.m_optionsSubtitles, SURF_OPTIONS_SUBTITLES},
    };
    // A toggle works the other way round from a button: its picture is the "off" face, drawn over
    // a background that already shows "on". So the unchecked toggle has to show its picture and
    // the checked one nothing, even with the pointer over it.
    for (const auto& [toggle, surface] : toggles) {
        SCOPED_TRACE(k_fixturePictures[surface].file);
        const FixturePicture& picture = k_fixturePictures[surface];
        EXPECT_TRUE(toggle->Update(picture.x, picture.y, 0));
        EXPECT_EQ(PicturesShown(Frame([&] { toggle->Render(m_renderer.get()); })), std::set<int>{surface})
            << "unchecked, its picture shows";
        toggle->SetChecked(true);
        EXPECT_EQ(PicturesShown(Frame([&] { toggle->Render(m_renderer.get()); })), std::set<int>{})
            << "checked, the background's face shows";
    }

    const std::pair<cUISlider*, float> sliders[] = {
        {&ui.m_sfxSlider, 0.781667f}, {&ui.m_musicSlider, 0.715f}, {&ui.m_voSlider, 0.846667f}};
    // The sliders share the track picture, so they are told apart by their row alone. For the
    // music slider the row is at 429 pixels; 0.02 lower is 441, beyond the 8 pixels that the track
    // reaches below its middle.
    for (const auto& [slider, y] : sliders) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(slider->Update(0.29125f, y, 0));
        EXPECT_FALSE(slider->Update(0.29125f, y + 0.02f, 0)) << "the track is 16 pixels high";
        // Dragged to the far left, the knob stops at the inset and snaps to the first step.
        slider->Update(0.29125f, y, WIDGET_EVENT_PRESSED);
        // The press on the track starts the drag, so the slider keeps following the pointer after
        // it has left the track. The release afterwards ends the drag.
        slider->Update(0.0f, y, WIDGET_EVENT_HELD);
        EXPECT_NEAR(slider->GetValue(), 0.0f, 0.001f);
        slider->Update(0.0f, y, WIDGET_EVENT_RELEASED);
    }
}

// The buttons sound the select sound when the pointer comes on them and the
// press sound when pressed; the pause menu's Options has no press sound and
// the history's hidden button its own hover sound.
TEST_F(ScreensTest, ButtonsSoundAsTheirScreensWant)
{
    cInterface& ui = *m_ui;
    struct Case {
        cUIButton* button;
        int        surface;
        int        enter, press;
    } cases[] = {
        {&ui.m_menuStart, SURF_MENU_START_HL, ui.m_sndSelect, ui.m_sndPress},
        {&ui.m_pauseOptions, SURF_PAUSE_OPTIONS_HL, ui.m_sndSelect, 0},
        {&ui.m_historyHidden, SURF_HISTORY_HIDDEN, ui.m_sndHidden, ui.m_sndPress},
        {&ui.m_flag[3], SURF_MAP_FLAG_HL, ui.m_sndSelect, ui.m_sndPress},
    };
    // Returns the handles playing now and silences them, so each call reports only what started
    // since the one before. The range of 64 handles takes in the 14 sounds of the interface, 3 to
    // 16.
    auto playing = [&] {
        std::set<int> handles;
        for (int handle = 1; handle <= 64; ++handle) {
            if (m_sounds->IsPlaying(handle)) handles.insert(handle);
            m_sounds->Stop(handle);
        }
        return handles;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(k_fixturePictures[c.surface].file);
        float x = k_fixturePictures[c.surface].x, y = k_fixturePictures[c.surface].y;
        // The flag has no place of its own in the table, so it is worked out from its location as
        // in the test above: (155 / 800, 76 / 600).
        if (c.button == &ui.m_flag[3]) x = (ui.location[3].mapX + 10) / 800, y = (ui.location[3].mapY - 10) / 600;
        // The hover sound belongs to the moment the pointer arrives, so the pointer is first put
        // outside. The call to playing() then throws away whatever is still sounding.
        c.button->Update(0.999f, 0.001f, 0);
        playing();
        c.button->Update(x, y, 0);
        EXPECT_EQ(playing(), std::set<int>{c.enter});
        // The pointer has not moved, so the hover sound must not come again: the press sound has
        // to be the only one. A press of 0 in the table means silence.
        c.button->Update(x, y, WIDGET_EVENT_PRESSED);
        EXPECT_EQ(playing(), c.press ? std::set<int>{c.press} : std::set<int>{});
    }
}

// The first half uses the interface from SetUp, where the check box was not set. The second sets
// it through the before hook, since LoadScreens is what copies it into the toggle and its button
// state; setting it afterwards would come too late for this check.
TEST_F(ScreensTest, TheSubtitlesToggleStartsAsCheckBoxOne)
{
    EXPECT_EQ(m_ui->m_optionsSubtitles.GetState(), TOGGLE_STATE_ENABLED_OFF);
    EXPECT_FALSE(m_ui->m_optionsSubtitlesButtonState);
    LoadInterface([](cInterface& ui) { ui.m_checkBox[0] = 1; });
    EXPECT_EQ(m_ui->m_optionsSubtitles.GetState(), TOGGLE_STATE_ENABLED_ON);
    EXPECT_TRUE(m_ui->m_optionsSubtitlesButtonState);
}

// What each state shows, the widgets in their resting state (invisible) and
// no cursor image.
TEST_F(ScreensTest, EachStateDrawsItsPictures)
{
    const std::set<int> menu = {SURF_MENU}, report = {SURF_MAP_DIM, SURF_CONGRATULATIONS};
    // One row per frame. The optional before sets the fields that a state's picture depends on,
    // just ahead of the rendering.
    struct Case {
        int                   state;
        std::set<int>         shown;
        std::function<void()> before = nullptr;
    } cases[] = {
        {INTERFACE_STATE_NULL, {}},
        {INTERFACE_STATE_CREDITS, {}},
        {INTERFACE_STATE_LOGOS, {SURF_LOGO_KQ, SURF_LOGO_ZP}, [&] { m_ui->m_logoIndex = 0; }},
        {INTERFACE_STATE_LOGOS, {SURF_LOGO_KQ, SURF_LOGO_MV}, [&] { m_ui->m_logoIndex = 1; }},
        {INTERFACE_STATE_LOGOS, {SURF_LOGO_KQ}, [&] { m_ui->m_logoIndex = 2; }},
        {INTERFACE_STATE_SPLASH, {SURF_SPLASH}},
        {INTERFACE_STATE_START, menu},
        {INTERFACE_STATE_LEVEL_CLEAR, menu},
        {INTERFACE_STATE_START0, menu},
        {INTERFACE_STATE_OPTIONS,
         {SURF_OPTIONS, SURF_OPTIONS_MUSIC, SURF_OPTIONS_VOICE, SURF_OPTIONS_SUBTITLES, SURF_OPTIONS_MEDIUM_HL,
          SURF_SLIDER_TRACK, SURF_SLIDER_KNOB}},
        {INTERFACE_STATE_OPTIONS,
         {SURF_OPTIONS, SURF_OPTIONS_MUSIC, SURF_OPTIONS_VOICE, SURF_OPTIONS_SUBTITLES, SURF_OPTIONS_HIGH_HL,
          SURF_SLIDER_TRACK, SURF_SLIDER_KNOB},
         [&] { m_ui->m_pendingLod = INTERFACE_LOD_HIGH; }},
        {INTERFACE_STATE_HISCORE, {SURF_HISCORES}},
        {INTERFACE_STATE_HISTORY, {SURF_HISTORY, SURF_HISTORY_TIMELINE}},
        {INTERFACE_STATE_QUIT, {SURF_CONFIRM}},
        {INTERFACE_STATE_PAUSED, {SURF_PAUSE_BOX, SURF_LOCATION_POPUP}},
        {INTERFACE_STATE_START_AREA1, {SURF_AREA_TITLE}},
        {INTERFACE_STATE_START_AREA2, {SURF_AREA_TITLE}},
        {INTERFACE_STATE_START_AREA3, {SURF_AREA_TITLE}},
        {INTERFACE_STATE_START_AREA0, {SURF_MAP_DIM, SURF_AREA_TITLE}},
        {INTERFACE_STATE_GAME_OVER, report},
        {INTERFACE_STATE_GAME_OVER2, report},
        {INTERFACE_STATE_GAME_WON, report},
        {INTERFACE_STATE_LOST_LEVEL, report},
        {INTERFACE_STATE_CREDITS1, {SURF_CREDITS}},
        {INTERFACE_STATE_CREDITS2, {SURF_CREDITS}},
        {INTERFACE_STATE_CREDITS3, {SURF_CREDITS}},
        {INTERFACE_STATE_BATTLEINTRO, {SURF_MAP_DIM, SURF_LOGO_ZP}},
        {INTERFACE_STATE_BATTLEINTRO2, {SURF_MAP_DIM, SURF_LOGO_ZP}},
        {INTERFACE_STATE_FINALWIN, {SURF_LOGO_ZP}},
        {INTERFACE_STATE_WAVE, {SURF_WAVE_COMPLETE}},
        {INTERFACE_STATE_MEDALS, report},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        if (c.before) c.before();
        const std::set<int> shown = PicturesShown(RenderState(c.state));
        // The sets must be equal, so a picture too many fails just as a missing one does. The
        // backgrounds differ in size for this reason: the dim one, 600 x 450, still shows around
        // the 400 x 300 report.
        EXPECT_EQ(shown, c.shown) << Names(shown);
    }
}

// The options screen's Return to Game replaces its Return over a battle.
TEST_F(ScreensTest, OptionsShowTheReturnThatLeadsBack)
{
    // Both Return pictures have the same place and size, so one point serves for both buttons.
    const FixturePicture& at = k_fixturePictures[SURF_OPTIONS_RETURN_HL];
    for (bool fromGame : {false, true}) {
        SCOPED_TRACE(fromGame);
        m_ui->m_fromGame = fromGame;
        // Both buttons are hovered, since at rest neither would draw its highlight. That leaves
        // m_fromGame as the only thing that decides which of the two appears.
        m_ui->m_optionsReturn.Update(at.x, at.y, 0);
        m_ui->m_optionsReturnToGame.Update(at.x, at.y, 0);
        const std::set<int> shown = PicturesShown(RenderState(INTERFACE_STATE_OPTIONS));
        EXPECT_EQ(shown.count(SURF_OPTIONS_RETURN_TO_GAME_HL), fromGame ? 1u : 0u);
        EXPECT_EQ(shown.count(SURF_OPTIONS_RETURN_HL), fromGame ? 0u : 1u);
    }
}
