// An impact's sound over the real sound player on OpenAL's wave driver:
// loaded on the first free effects handle and played once at the level the
// distance from the camera gives, and silence for "none", an empty name and
// a file that is not there.
#include "game_state.h"
#include "sound_fixture.h"

#include "g_impact.h"
#include "snd_maindx.h"
#include "wav_fixture.h"
#include "wave_capture.h"
#include "test_interface.h"

#include <math.h>

namespace {

const PcmFormat k_mono16 = {1, 22050, 16};

class ImpactSoundTest : public GameStateTest<SoundPlayerTest> {
protected:
    void SetUp() override
    {
        GameStateTest<SoundPlayerTest>::SetUp();
        ResetTestInterface();
    }

    // An impact with only a sound, set up at the point.
    cImpact Play(const std::string& sound, const cVector3& at)
    {
        cImpactDesc desc;
        desc.name  = "bang";
        desc.sound = sound;
        cImpact impact;
        impact.Init(&desc, at, nullptr, false, false);
        return impact;
    }
};

} // namespace

TEST_F(ImpactSoundTest, TheSoundPlaysOnceAtTheLevelOfItsDistance)
{
    std::string sound = AddSound("bang.wav", k_mono16, ToneData(k_mono16, 300.0, 0.5));
    TestInterface().m_sfxLevel = 0.5f;
    Game()->m_cameraPos           = cVector3(0, 10, 0);
    cImpact impact = Play(sound, cVector3(0, 10, 1000));   // a quarter of the way to silence
    int     handle = impact.GetDesc().soundHandle;
    ASSERT_EQ(handle, 3) << Log();
    EXPECT_TRUE(m_player->IsPlaying(handle));
    EXPECT_EQ(m_player->GetBuffer(handle)->GetVolume(), VolumeToDecibels(0.75f * 0.5f));
    EXPECT_FALSE(m_player->GetBuffer(handle)->IsReleaseWhenFinished());
    WaitForEnd(handle);

    // Again: the same handle, not a second load.
    EXPECT_EQ(Play(sound, cVector3(0, 10, 0)).GetDesc().soundHandle, handle);
    EXPECT_EQ(m_player->GetBuffer(handle)->GetVolume(), VolumeToDecibels(0.5f));
    WaitForEnd(handle);

    // Heard twice, the nearer one louder by the difference of the two levels
    // (hundredths of a decibel).
    Capture            capture = Finish();
    std::vector<Burst> bursts  = FindBursts(capture, 0);
    ASSERT_EQ(bursts.size(), 2u);
    double louder = pow(10.0, (VolumeToDecibels(0.5f) - VolumeToDecibels(0.375f)) / 2000.0);
    EXPECT_NEAR(MiddleRms(capture, 0, bursts[1]) / MiddleRms(capture, 0, bursts[0]), louder, 0.05);
}

TEST_F(ImpactSoundTest, NoneEmptyAndMissingSoundsAreSilent)
{
    for (const char* name : {"none", "", "audio\\absent.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Play(name, cVector3(0, 0, 0)).GetDesc().soundHandle, 0);
    }
    // No slot was taken: the next load gets the first effects handle.
    EXPECT_EQ(m_player->LoadSound(AddSound("next.wav", k_mono16, ToneData(k_mono16, 300.0, 0.1)), 0, 0), 3);
    Capture capture = Finish();
    EXPECT_TRUE(FindBursts(capture, 0).empty()) << "nothing played";
}
