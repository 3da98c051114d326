// What the sound player really plays, heard through OpenAL's wave driver:
// tones, volumes, loops, distances and pauses measured in the mixed output.
#include "sound_fixture.h"

#include <dsound.h>

#include <math.h>

namespace {

// The same rate and sample size the fixture starts the player with.
const PcmFormat k_mono16 = {1, 22050, 16};

// Takes a ratio of amplitudes, hence the factor 20: 0.1 gives -20 dB. The ratio must be above
// zero.
double Decibels(double ratio)
{
    return 20.0 * log10(ratio);
}

using SoundOutput = SoundPlayerTest;

// Plays four sounds one after another and tells them apart by order: burst i in the output belongs
// to case i.
TEST_F(SoundOutput, EachFormatPlaysAsTheToneItHolds)
{
    struct Case {
        PcmFormat format;
        double    frequency;
    };
    // Each case has its own frequency, which also keeps the file names apart, such as tone330.wav
    // and tone440.wav.
    const Case cases[] = {
        {{1, 11025, 8}, 330.0}, {{2, 11025, 8}, 440.0}, {{1, 22050, 16}, 550.0}, {{2, 22050, 16}, 660.0}};
    for (const Case& c : cases) {
        std::string name = AddSound("tone" + std::to_string((int)c.frequency) + ".wav", c.format,
                                    ToneData(c.format, c.frequency, 0.3));
        int handle = m_player->LoadSound(name, 0, 0);
        ASSERT_NE(handle, 0) << name;
        EXPECT_TRUE(m_player->Play(handle, false, 1.0f, false));
        EXPECT_TRUE(m_player->IsPlaying(handle));
        // The pause after the end separates this tone from the next; without it two tones could
        // merge into one burst.
        WaitForEnd(handle);
    }

    Capture out = Finish();
    EXPECT_EQ(out.rate, 22050) << "the primary buffer's format sets the output rate";
    ASSERT_EQ(out.channels.size(), 2u);
    std::vector<Burst> bursts = FindBursts(out, 0);
    ASSERT_EQ(bursts.size(), 4u);
    for (size_t i = 0; i < bursts.size(); ++i) {
        const double f = cases[i].frequency;
        EXPECT_NEAR(out.Seconds(bursts[i].Length()), 0.3, 0.03);
        // Mono sounds are checked on both channels too, since they must come out of each.
        for (int channel = 0; channel < 2; ++channel) {
            double tone = PowerAt(out, channel, bursts[i], f);
            // Compares the tone with a frequency above and one below it: for 440 Hz these are 660
            // and 308 Hz. A sound played at the wrong rate would shift its power away from f.
            EXPECT_GT(tone, 100.0 * PowerAt(out, channel, bursts[i], f * 1.5)) << f << " Hz";
            EXPECT_GT(tone, 100.0 * PowerAt(out, channel, bursts[i], f * 0.7)) << f << " Hz";
        }
    }
}

// Plays the same sound twice, so only the ratio of the two bursts counts and not the level of the
// file. Volume 0.5 converts to -1000 hundredths of a decibel, an amplitude of about 0.32.
TEST_F(SoundOutput, HalfTheVolumeIsTenDecibelsQuieter)
{
    int handle = m_player->LoadSound(AddSound("tone.wav", k_mono16, ToneData(k_mono16, 440.0, 0.4)), 0, 0);
    ASSERT_NE(handle, 0);
    m_player->Play(handle, false, 1.0f, false);
    WaitForEnd(handle);
    m_player->Play(handle, false, 0.5f, false);
    WaitForEnd(handle);

    Capture out = Finish();
    std::vector<Burst> bursts = FindBursts(out, 0);
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_NEAR(Decibels(MiddleRms(out, 0, bursts[1]) / MiddleRms(out, 0, bursts[0])), -10.0, 0.2);
}

TEST_F(SoundOutput, ALoopingSoundPlaysUntilStopped)
{
    // 0.1 s at 500 Hz is 50 whole periods, so the wave continues smoothly where the loop starts
    // over.
    int handle = m_player->LoadSound(AddSound("loop.wav", k_mono16, ToneData(k_mono16, 500.0, 0.1)), 0, 0);
    ASSERT_NE(handle, 0);
    m_player->Play(handle, true, 1.0f, false);
    Wait(0.7);
    EXPECT_TRUE(m_player->IsPlaying(handle));
    m_player->Stop(handle);
    EXPECT_FALSE(m_player->IsPlaying(handle));
    Wait(0.3);

    Capture out = Finish();
    std::vector<Burst> bursts = FindBursts(out, 0);
    // A gap between passes long enough to count as silence would show up as further bursts.
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_GT(out.Seconds(bursts[0].Length()), 0.55) << "a 0.1 s sound looped for 0.7 s";
    // The wait after the stop was 0.3 s, so more than 0.2 s of silence must follow the burst.
    EXPECT_GT(out.Seconds(out.Frames() - bursts[0].end), 0.2) << "silence after the stop";
}

// Pausing the 0.8 s tone after 0.3 s should give two bursts of about 0.3 and 0.5 s.
TEST_F(SoundOutput, APausedSoundResumesWhereItStopped)
{
    int handle = m_player->LoadSound(AddSound("long.wav", k_mono16, ToneData(k_mono16, 440.0, 0.8)), 0, 0);
    ASSERT_NE(handle, 0);
    m_player->Play(handle, false, 1.0f, false);
    Wait(0.3);
    EXPECT_TRUE(m_player->Pause(handle));
    // A paused sound does not count as playing, so WaitForEnd is of use only after Resume.
    EXPECT_FALSE(m_player->IsPlaying(handle));
    Wait(0.3);
    EXPECT_TRUE(m_player->Resume(handle));
    WaitForEnd(handle);

    Capture out = Finish();
    std::vector<Burst> bursts = FindBursts(out, 0);
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_GT(out.Seconds(bursts[1].begin - bursts[0].end), 0.2);
    // Started over, the sound would last 0.3 s more.
    EXPECT_NEAR(out.Seconds(bursts[0].Length() + bursts[1].Length()), 0.8, 0.05);
}

// Places sounds around a listener at the origin, so the length of a position is its distance.
class Sound3DOutput : public SoundPlayerTest {
protected:
    // Plays the 3-D sound once on its first duplicate from position.
    void PlayFrom(int handle, cVector3 position, bool commit)
    {
        // Zero velocity keeps the Doppler effect out of the pitch; the distance range is 10 to
        // 100. The new position is only heard after a commit.
        m_player->Set3DParams(handle, 0, position, cVector3(0.0f), 10.0f, 100.0f);
        if (commit) m_player->CommitDeferredSettings();
        m_player->Play(handle, false, 1.0f, false);
        WaitForEnd(handle);
    }
    int Load3D()
    {
        int handle = m_player->LoadSound(AddSound("engine.wav", k_mono16, ToneData(k_mono16, 440.0, 0.3)), DSBCAPS_CTRL3D, 0);
        m_player->SetListenerPosition(cVector3(0.0f));
        // Facing +z with +y up puts the listener's right at +x.
        m_player->SetListenerOrientation(cVector3(0.0f, 0.0f, 1.0f), cVector3(0.0f, 1.0f, 0.0f));
        return handle;
    }
};

// Four plays of one sound at different distances, each compared with the first, which is at the
// minimum distance and so not attenuated.
TEST_F(Sound3DOutput, AtItsMaximumDistanceASoundIsQuieterThanAtItsMinimum)
{
    int handle = Load3D();
    ASSERT_NE(handle, 0);
    PlayFrom(handle, cVector3(0.0f, 0.0f, 10.0f), true);
    PlayFrom(handle, cVector3(0.0f, 0.0f, 100.0f), true);
    PlayFrom(handle, cVector3(0.0f, 0.0f, 10.0f), false);    // deferred: still far
    PlayFrom(handle, cVector3(0.0f, 0.0f, 400.0f), true);    // beyond the maximum: no quieter

    Capture out = Finish();
    std::vector<Burst> bursts = FindBursts(out, 0);
    ASSERT_EQ(bursts.size(), 4u);
    const double near = MiddleRms(out, 0, bursts[0]);
    // DirectSound's rolloff: min / (min + (d - min)) at rolloff 1, so 10 / 100.
    EXPECT_NEAR(Decibels(MiddleRms(out, 0, bursts[1]) / near), -20.0, 0.5);
    // The uncommitted move to 10 would have given 0 dB; -20 dB shows the sound was still at 100.
    EXPECT_NEAR(Decibels(MiddleRms(out, 0, bursts[2]) / near), -20.0, 0.5);
    // Without the stop at the maximum distance, 400 would give 10 / 400, about -32 dB.
    EXPECT_NEAR(Decibels(MiddleRms(out, 0, bursts[3]) / near), -20.0, 0.5);
}

TEST_F(Sound3DOutput, ASoundOnTheListenersRightIsLouderOnTheRight)
{
    int handle = Load3D();
    ASSERT_NE(handle, 0);
    PlayFrom(handle, cVector3(20.0f, 0.0f, 0.0f), true);

    Capture out = Finish();
    // Searches the right channel, where the sound is loud, as the left one may be too quiet for a
    // burst to be found.
    std::vector<Burst> bursts = FindBursts(out, 1);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_GT(MiddleRms(out, 1, bursts[0]), 2.0 * MiddleRms(out, 0, bursts[0]));
}

TEST_F(Sound3DOutput, ANewSoundIsOutOfHearingUntilPlaced)
{
    int handle = Load3D();
    ASSERT_NE(handle, 0);
    // Puts the settings a new sound starts with into force, so the silence below is not due to
    // waiting changes.
    m_player->CommitDeferredSettings();
    // Far away and receding fast: nothing to hear, and no end to wait for.
    m_player->Play(handle, false, 1.0f, false);
    Wait(0.3);
    m_player->Stop(handle);
    Wait(0.2);
    // The same handle becomes audible once it is placed at the minimum distance, which proves that
    // the sound itself works.
    PlayFrom(handle, cVector3(0.0f, 0.0f, 10.0f), true);

    Capture out = Finish();
    std::vector<Burst> bursts = FindBursts(out, 0);
    ASSERT_FALSE(bursts.empty());
    // The last burst is the placed sound, whatever came before it.
    const Burst placed = bursts.back();
    EXPECT_NEAR(out.Seconds(placed.Length()), 0.3, 0.03);
    // Covers all output from the first frame up to the placed sound, so it includes the unplaced
    // play.
    const Burst unplaced = {0, placed.begin};
    // A hundredth of the amplitude is 40 dB down.
    EXPECT_LT(MiddleRms(out, 0, unplaced), 0.01 * MiddleRms(out, 0, placed));
}

} // namespace
