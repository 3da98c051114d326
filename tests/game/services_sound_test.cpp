// The game's sound helpers over the real sound player on OpenAL's wave
// driver: the levels sounds play at, voices on their own handle, and pausing.
#include "sound_fixture.h"

#include "g_game.h"
#include "snd_maindx.h"
#include "test_interface.h"

namespace {

// Each test generates tone files, plays them through the game object's helpers, then reads the
// player's slots back by handle to see what happened. The helpers combine a level from the shared
// test interface with the volume given in the call, and the slots report the result in the
// player's own units, so expectations go through VolumeToDecibels. SetUp puts the interface levels
// back to 1.0 and TearDown lifts the pause, so neither carries over from one test to the next.
const PcmFormat k_mono16 = {1, 22050, 16};

class GameSounds : public SoundPlayerTest {
protected:
    void SetUp() override
    {
        SoundPlayerTest::SetUp();
        ResetTestInterface();
    }
    void TearDown() override
    {
        // An ASSERT that fails between pause and resume leaves the test early; this still lifts
        // the pause.
        Game()->PauseSounds(false);
        SoundPlayerTest::TearDown();
    }

    std::string Tone(const std::string& file, double seconds = 0.5)
    {
        return AddSound(file, k_mono16, ToneData(k_mono16, 440.0, seconds));
    }
    cDXSoundBuffer* Slot(int handle) { return m_player->GetBuffer(handle); }
    int Volume(int handle) { return Slot(handle)->GetVolume(); }
};

TEST_F(GameSounds, EachKindPlaysAtItsOwnLevel)
{
    // The levels differ so that a mix-up shows: the effect's 0.5 times the call's 0.5 gives 0.25,
    // where the voice level would give 0.125.
    TestInterface().m_sfxLevel   = 0.5f;
    TestInterface().m_voLevel    = 0.25f;
    TestInterface().m_musicLevel = 0.125f;
    // Handle 0 lets the player pick a free handle; a handle named in the call, like the music's
    // below, is used as it is.
    int sfx = m_player->LoadSound(Tone("sfx.wav"), 0, 0);
    m_player->LoadSound(Tone("music.wav"), 0, GAME_SOUND_MUSIC);

    Game()->PlaySfx(sfx, false, 0.5f);
    Game()->PlayMusic(GAME_SOUND_MUSIC, true);
    Game()->PlayVo(Tone("voice.wav"), false, false);

    EXPECT_EQ(Volume(sfx), VolumeToDecibels(0.25f));
    EXPECT_EQ(Volume(GAME_SOUND_MUSIC), VolumeToDecibels(0.125f));
    EXPECT_EQ(Volume(GAME_SOUND_VOICE), VolumeToDecibels(0.25f));
    EXPECT_FALSE(Slot(sfx)->IsReleaseWhenFinished());
    EXPECT_FALSE(Slot(GAME_SOUND_MUSIC)->IsReleaseWhenFinished());
    EXPECT_FALSE(Slot(GAME_SOUND_VOICE)->IsReleaseWhenFinished());
}

TEST_F(GameSounds, AVoiceWaitsForThePlayingOneUnlessItInterrupts)
{
    // The first voice lasts two seconds, so it is still playing when the second is offered.
    const std::string first = Tone("first.wav", 2.0), second = Tone("second.wav");
    // Loaded as an effect too: the voice still goes to its own handle.
    ASSERT_EQ(m_player->LoadSound(second, 0, 0), GAME_SOUND_FIRST_SFX);

    Game()->PlayVo(first, true, false);
    ASSERT_TRUE(m_player->IsPlaying(GAME_SOUND_VOICE));

    Game()->PlayVo(second, false, false);
    EXPECT_STREQ(Slot(GAME_SOUND_VOICE)->GetName(), first.c_str()) << "a dropped voice loads nothing";
    EXPECT_TRUE(m_player->IsPlaying(GAME_SOUND_VOICE));

    Game()->PlayVo(second, false, true);
    EXPECT_STREQ(Slot(GAME_SOUND_VOICE)->GetName(), second.c_str());
    EXPECT_TRUE(m_player->IsPlaying(GAME_SOUND_VOICE));
    // The same file also sits on an effects handle, and that copy must stay silent.
    EXPECT_FALSE(m_player->IsPlaying(GAME_SOUND_FIRST_SFX));

    Game()->StopVo();
    EXPECT_FALSE(m_player->IsPlaying(GAME_SOUND_VOICE));
}

// Every effects handle, 3 to 64, follows the pause; the music's does not.
TEST_F(GameSounds, PausingTwiceThenResumingRestoresTheEffectsLevelExactly)
{
    TestInterface().m_sfxLevel = 0.7f;
    const std::string tone = Tone("loop.wav");
    m_player->LoadSound(tone, 0, GAME_SOUND_MUSIC);
    for (int handle = GAME_SOUND_FIRST_SFX; handle <= GAME_SOUND_LAST_SFX; ++handle)
        ASSERT_EQ(m_player->LoadSound(tone, 0, handle), handle);
    Game()->PlayMusic(GAME_SOUND_MUSIC, true);
    Game()->PlaySfx(GAME_SOUND_FIRST_SFX, true, 1.0f);
    const int music = Volume(GAME_SOUND_MUSIC);

    Game()->PauseSounds(true);
    // The second pause must not save the silenced level as the one to restore, or the resume would
    // leave every effect at -10000.
    Game()->PauseSounds(true);
    EXPECT_TRUE(Slot(GAME_SOUND_FIRST_SFX)->IsPaused());
    EXPECT_FLOAT_EQ(TestInterface().m_sfxLevel, 0.7f) << "a pause never reaches the player's settings";
    for (int handle = GAME_SOUND_FIRST_SFX; handle <= GAME_SOUND_LAST_SFX; ++handle)
        ASSERT_EQ(Volume(handle), -10000) << "handle " << handle;
    // This handle was loaded but not playing, so the pause has to hold for new starts as well as
    // running sounds.
    Game()->PlaySfx(GAME_SOUND_LAST_SFX, false, 1.0f);
    EXPECT_EQ(Volume(GAME_SOUND_LAST_SFX), -10000) << "an effect started while paused is silent";

    Game()->PauseSounds(false);
    EXPECT_FALSE(Slot(GAME_SOUND_FIRST_SFX)->IsPaused());
    EXPECT_TRUE(m_player->IsPlaying(GAME_SOUND_FIRST_SFX));
    for (int handle = GAME_SOUND_FIRST_SFX; handle <= GAME_SOUND_LAST_SFX; ++handle)
        ASSERT_EQ(Volume(handle), VolumeToDecibels(0.7f)) << "handle " << handle;
    EXPECT_EQ(Volume(GAME_SOUND_MUSIC), music);
    EXPECT_TRUE(m_player->IsPlaying(GAME_SOUND_MUSIC));
}

TEST_F(GameSounds, MusicFromAFileTakesItsHandleAndIsReleasedWhenItEnds)
{
    Game()->PlayMusicFile(Tone("short.wav", 0.1), false);
    ASSERT_TRUE(m_player->IsPlaying(GAME_SOUND_MUSIC));
    WaitForEnd(GAME_SOUND_MUSIC);
    // The ended sound is let go in the player's Update, so the slot is checked only after it.
    m_player->Update();
    EXPECT_FALSE(Slot(GAME_SOUND_MUSIC)->IsLoaded());

    // Looping music does not end by itself, so here StopMusic has to unload it.
    Game()->PlayMusicFile(Tone("long.wav", 2.0), true);
    Game()->StopMusic();
    EXPECT_FALSE(Slot(GAME_SOUND_MUSIC)->IsLoaded());
}

TEST_F(GameSounds, AnEffectFromAFileTakesAFreeHandle)
{
    Game()->PlaySfxFile(Tone("shot.wav"), false, 1.0f);
    EXPECT_TRUE(m_player->IsPlaying(GAME_SOUND_FIRST_SFX));
    Game()->StopSound(GAME_SOUND_FIRST_SFX);
    EXPECT_FALSE(m_player->IsPlaying(GAME_SOUND_FIRST_SFX));
}

} // namespace
