// The options screen's step: the volume toggles and sliders that follow each
// other, the test sounds, the volumes reaching the sound player (and heard in
// its output), the level of detail, and the ways back, each saving the
// configuration.
#include "options_fixture.h"

#include "named_case.h"

#include "snd_main.h"
#include "wave_capture.h"

#include <math.h>

namespace {

// Starts each test on the options screen with both toggles checked and the levels at half, so a
// test can move a volume either way.
class OptionsTest : public FrontEndStepTest {
protected:
    void SetUp() override
    {
        FrontEndStepTest::SetUp();
        g_interfaceState = INTERFACE_STATE_OPTIONS;
        m_ui->m_sfxLevel = m_ui->m_musicLevel = m_ui->m_voLevel = 0.5f;
        // The state bytes and the toggle widgets are separate copies of one setting and have to
        // start out equal.
        m_ui->m_optionsMusicButtonState = m_ui->m_optionsVoiceButtonState = 1;
        m_ui->m_optionsMusic.SetChecked(true);
        m_ui->m_optionsVoice.SetChecked(true);
        Idle();
    }

    // A step with the pointer on nothing.
    void Idle() { Step(0.99f, 0.01f, WIDGET_EVENT_RELEASED); }
    // Whether the effects test sound started since the last call.
    bool TestSoundPlayed()
    {
        const bool playing = SoundPlayer()->IsPlaying(m_ui->m_sndSelect);
        // Stopping the sound makes the next call answer only for what started after this one. A
        // test that wants to judge one action calls this once before it to drop earlier sounds.
        SoundPlayer()->Stop(m_ui->m_sndSelect);
        return playing;
    }
};

// A volume toggle and the slider it goes with.
struct VolumeCase : NamedCase {
    // Pointers to members let one test body serve both pairs. They are applied to m_ui when the
    // test runs, because the interface does not exist before SetUp.
    cUIToggle cInterface::*toggle;
    cUISlider cInterface::*slider;
    uint8_t cInterface::*state;
    float cInterface::*level;
    ScreenPoint toggleAt;
    float       sliderY;
    const char* logName;
};

class VolumeToggleTest : public OptionsTest, public ::testing::WithParamInterface<VolumeCase> {
protected:
    cUIToggle& Toggle() { return m_ui->*GetParam().toggle; }
    bool       State() { return m_ui->*GetParam().state; }
    float      Level() { return m_ui->*GetParam().level; }
};

} // namespace

// The four moves build on each other: the drag to 0 unchecks the toggle, so the first click checks
// it and the second unchecks it again. Changing their order changes what each click means.
TEST_P(VolumeToggleTest, TheToggleAndItsSliderFollowEachOther)
{
    const VolumeCase& c = GetParam();
    Drag(c.sliderY, 0.0f);
    EXPECT_LT(Level(), 0.05f);
    EXPECT_FALSE(Toggle().IsChecked()) << "a slider below 0.05 unchecks the toggle";
    EXPECT_FALSE(State());

    Click(c.toggleAt.x, c.toggleAt.y);
    EXPECT_FLOAT_EQ(Level(), 0.5f) << "checking the toggle sets the slider to half";
    EXPECT_TRUE(Toggle().IsChecked());
    EXPECT_TRUE(State());
    EXPECT_NE(LogFind("[Options] - User set " + std::string(c.logName) + " = TRUE\n"), std::string::npos);

    Click(c.toggleAt.x, c.toggleAt.y);
    EXPECT_FLOAT_EQ(Level(), 0.0f) << "unchecking it silences the slider";
    EXPECT_FALSE(Toggle().IsChecked());
    EXPECT_FALSE(State());
    EXPECT_NE(LogFind("[Options] - User set " + std::string(c.logName) + " = FALSE\n"), std::string::npos);

    // 0.05 is the first slider step above zero and the lowest level that counts as on.
    Drag(c.sliderY, 0.05f);
    EXPECT_TRUE(Toggle().IsChecked()) << "a slider at 0.05 checks it again";
    EXPECT_TRUE(State());
}

INSTANTIATE_TEST_SUITE_P(Volumes, VolumeToggleTest, ::testing::Values(
    VolumeCase{{"Music"}, &cInterface::m_optionsMusic, &cInterface::m_musicSlider,
               &cInterface::m_optionsMusicButtonState, &cInterface::m_musicLevel, k_musicToggle, k_musicSliderY,
               "m_optionsMusicButtonState"},
    VolumeCase{{"Voice"}, &cInterface::m_optionsVoice, &cInterface::m_voSlider,
               &cInterface::m_optionsVoiceButtonState, &cInterface::m_voLevel, k_voiceToggle, k_voSliderY,
               "m_optionsVoiceButtonState"}));

// The slider has 21 steps of 0.05: a stored level near a step point makes a
// move to that point a small change.
TEST_F(OptionsTest, TheEffectsTestSoundNeedsAChangeAboveTwoHundredths)
{
    // The stored levels 0.515 and 0.485 are 0.015 away from 0.5, too little for a sound; 0.525 is
    // 0.025 away and plays it. The third and fourth cases show that direction does not matter.
    struct {
        float stored, to;
        bool  plays;
    } cases[] = {{0.515f, 0.5f, false}, {0.485f, 0.5f, false}, {0.525f, 0.5f, true}, {0.5f, 0.55f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.stored) + " to " + std::to_string(c.to));
        m_ui->m_sfxLevel = c.stored;
        Idle();
        // Drops any sound started by the idle step or the case before, so the later answer is
        // about the drag alone.
        TestSoundPlayed();
        Drag(k_sfxSliderY, c.to);
        EXPECT_NEAR(m_ui->m_sfxLevel, c.to, 0.001f);
        EXPECT_EQ(TestSoundPlayed(), c.plays);
    }
    Idle();
    EXPECT_FALSE(TestSoundPlayed()) << "no change, no sound";
}

// The music slider acts on the menu's music until m_fromGame is set, and on the battle's music
// after that. The expected volumes are worked out from the level the screen stored, not from the
// value dragged to, so a small rounding of the slider's place does no harm.
TEST_F(OptionsTest, AnyMusicOrVoiceChangePlaysTheTestSoundAndSetsItsHandlesVolume)
{
    m_ui->m_music = LoadTone("menu.wav", 0, 0.5);
    const int battleMusic = LoadTone("battle.wav", GAME_SOUND_MUSIC, 0.5);
    LoadTone("voice.wav", GAME_SOUND_VOICE, 0.5);
    ASSERT_EQ(battleMusic, GAME_SOUND_MUSIC);
    // Kept to show that the first drag leaves the battle's music alone.
    const int before = Volume(GAME_SOUND_MUSIC);

    TestSoundPlayed();
    Drag(k_musicSliderY, 0.55f);
    EXPECT_TRUE(TestSoundPlayed());
    EXPECT_EQ(Volume(m_ui->m_music), VolumeToDecibels(m_ui->m_musicLevel)) << "the menu's music";
    EXPECT_EQ(Volume(GAME_SOUND_MUSIC), before) << "no battle runs";

    m_ui->m_fromGame = 1;
    // A level different from the last one, so that the volume has to change to match.
    Drag(k_musicSliderY, 0.25f);
    EXPECT_TRUE(TestSoundPlayed());
    EXPECT_EQ(Volume(GAME_SOUND_MUSIC), VolumeToDecibels(m_ui->m_musicLevel)) << "the battle's music";

    Drag(k_voSliderY, 0.2f);
    EXPECT_TRUE(TestSoundPlayed());
    EXPECT_EQ(Volume(GAME_SOUND_VOICE), VolumeToDecibels(m_ui->m_voLevel));
}

// The menu's music, a steady tone, before and after the slider moves from
// full to a quarter: the output's level falls as the volume's decibels say.
TEST_F(OptionsTest, AMusicSliderChangeIsHeard)
{
    // Longer than the two waits of 0.6 seconds together, so the tone does not run out during the
    // measurement.
    m_ui->m_music      = LoadTone("menu.wav", 0, 3.0);
    m_ui->m_musicLevel = 1.0f;
    m_ui->m_sndSelect  = 0;   // only the music in the output
    Idle();
    ASSERT_TRUE(SoundPlayer()->Play(m_ui->m_music, true, 1.0f, false));
    Wait(0.6);
    Drag(k_musicSliderY, 0.25f);
    Wait(0.6);
    SoundPlayer()->Stop(m_ui->m_music);
    // Ends the output before its file is read, so that the capture is complete.
    SoundPlayer()->Shutdown();

    const Capture heard = ReadCapture(WaveOutputFile());
    const std::vector<Burst> bursts = FindBursts(heard, 0, 0.2);
    ASSERT_EQ(bursts.size(), 1u) << "the music, without a break";
    const Burst& music = bursts[0];
    // The level changes near the middle of about 1.2 seconds. The first and last thirds, about 0.4
    // seconds each, keep clear of the change itself.
    const size_t third = music.Length() / 3;
    const double loud  = MiddleRms(heard, 0, {music.begin, music.begin + third});
    const double quiet = MiddleRms(heard, 0, {music.end - third, music.end});
    // Rules out a silent capture, for which the ratio below would mean nothing.
    ASSERT_GT(loud, 0.01);
    // The volume is in hundredths of a decibel, and an amplitude ratio is 10 to the power of
    // decibels / 20, hence the 2000. A volume of -1200 would give 10^-0.6, about 0.25.
    const double expected = pow(10.0, VolumeToDecibels(m_ui->m_musicLevel) / 2000.0);
    EXPECT_NEAR(quiet / loud, expected, 0.1 * expected);
}

TEST_F(OptionsTest, TheSubtitlesToggleSetsCheckBoxOneAndTheGamesSubtitles)
{
    // Starts from off, so the game's own flag is true later only if the click reached it.
    Game()->m_subtitles = false;
    Click(k_subtitlesToggle.x, k_subtitlesToggle.y);
    EXPECT_TRUE(m_ui->m_optionsSubtitlesButtonState);
    EXPECT_TRUE(m_ui->m_checkBox[0]);
    EXPECT_TRUE(Game()->m_subtitles);
    EXPECT_NE(LogFind("[Options] - User set m_optionsSubtitlesButtonState = TRUE\n"), std::string::npos);

    Click(k_subtitlesToggle.x, k_subtitlesToggle.y);
    EXPECT_FALSE(m_ui->m_checkBox[0]);
    EXPECT_FALSE(Game()->m_subtitles);
    EXPECT_NE(LogFind("[Options] - User set m_optionsSubtitlesButtonState = FALSE\n"), std::string::npos);
}

// The fixture starts at medium, so medium is clicked last; as the first case it would pass without
// any effect of the click.
TEST_F(OptionsTest, TheDetailButtonsSetTheLevelOfDetail)
{
    struct {
        ScreenPoint at;
        int         lod;
        const char* name;
    } cases[] = {{k_lowButton, INTERFACE_LOD_LOW, "INTERFACE_LOD_LOW"},
                 {k_highButton, INTERFACE_LOD_HIGH, "INTERFACE_LOD_HIGH"},
                 {k_mediumButton, INTERFACE_LOD_MEDIUM, "INTERFACE_LOD_MEDIUM"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Click(c.at.x, c.at.y);
        EXPECT_EQ(m_ui->m_lod, c.lod);
        EXPECT_EQ(m_ui->m_pendingLod, c.lod);
        EXPECT_NE(LogFind(std::string("[Options] - User set m_lod = ") + c.name + "\n"), std::string::npos);
    }
    Idle();
    EXPECT_EQ(m_ui->m_lod, INTERFACE_LOD_MEDIUM) << "kept without a click";
}

namespace {

// returnState is what the interface is told and expected is where it ends up. They differ for a
// paused battle, where m_fromGame takes precedence over the stored state.
struct ReturnCase : NamedCase {
    bool        fromGame;
    int         returnState;
    int         expected;
    const char* logLine;
};

class OptionsReturnTest : public OptionsTest, public ::testing::WithParamInterface<ReturnCase> {};

} // namespace

TEST_P(OptionsReturnTest, GoesBackAndSavesTheConfiguration)
{
    const ReturnCase& c = GetParam();
    m_ui->m_fromGame    = c.fromGame;
    m_ui->m_returnState = c.returnState;
    // Set so that a return outside a battle can be seen to clear it; for a return to the battle
    // its value is not checked.
    m_ui->m_mapCaptured = 1;
    Drag(k_sfxSliderY, 0.8f);
    // With no file beforehand, the one read below must come from this return.
    ASSERT_FALSE(FileExists("config.dat"));

    // The press alone must not leave the screen; the release over the button does.
    Step(k_returnButton.x, k_returnButton.y, WIDGET_EVENT_PRESSED);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_OPTIONS);
    Step(k_returnButton.x, k_returnButton.y, WIDGET_EVENT_RELEASED);
    EXPECT_EQ(g_interfaceState, c.expected);
    // Searching for the lines as one string also proves their order, with nothing logged between
    // them.
    EXPECT_NE(LogFind(std::string(c.logLine) + "[GameData] saving ConfigFile.\n[Options] - returned from save.\n"),
              std::string::npos);
    const std::string config = ReadFile("config.dat");
    // The level is written as a percentage: the drag to 0.8 is saved as 80.
    EXPECT_NE(config.find("sfx_level: 80"), std::string::npos) << config;
    if (!c.fromGame) {
        EXPECT_EQ(m_ui->m_mapCaptured, 0);
    }
}

// The bracketed numbers in the log lines are the values of the states returned to, 3 for the main
// menu and 20 for the battle map, so renumbering the states means changing these strings too.
INSTANTIATE_TEST_SUITE_P(Paths, OptionsReturnTest, ::testing::Values(
    ReturnCase{{"FromAPausedBattleToThePauseMenu"}, true, INTERFACE_STATE_START, INTERFACE_STATE_PAUSED,
               "[Options] - User clicked EXIT (return to game)\n"},
    ReturnCase{{"FromTheMainMenu"}, false, INTERFACE_STATE_START, INTERFACE_STATE_START,
               "[Options] - User clicked EXIT (return to [3])\n"},
    ReturnCase{{"FromTheBattleMap"}, false, INTERFACE_STATE_BATTLEMAP, INTERFACE_STATE_BATTLEMAP,
               "[Options] - User clicked EXIT (return to [20])\n"}));
