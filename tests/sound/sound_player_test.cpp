// The sound player's slots and handles on a real device: loading, duplicates,
// release when finished, volumes, and the failures it reports.
#include "sound_fixture.h"

#include "snd_maindx.h"
#include "snd_sample.h"

#include <dsound.h>
#include <unistd.h>

#include <stdlib.h>

#include <functional>

namespace {

// One channel at 22050 frames a second and 16 bits gives 44100 bytes a second, the figure behind
// the byte positions checked below.
const PcmFormat k_mono16 = {1, 22050, 16};

class SoundHandles : public SoundPlayerTest {
protected:
    // Writes a 440 Hz tone and returns the name to pass to LoadSound. The default 0.1 s is 2205
    // samples, short enough to wait out; tests that must catch a sound still playing ask for
    // longer.
    std::string Tone(const std::string& file, double seconds = 0.1)
    {
        return AddSound(file, k_mono16, ToneData(k_mono16, 440.0, seconds));
    }
    // GetBuffer's result is used unchecked, so pass only handles from 1 to 64; for 0, -1 and 65 it
    // is null.
    bool Loaded(int handle) { return m_player->GetBuffer(handle)->IsLoaded(); }
};

TEST_F(SoundHandles, ANameLoadedTwiceKeepsItsHandle)
{
    const std::string name = Tone("a.wav");
    int first = m_player->LoadSound(name, 0, 0);
    // A load that names no handle starts its search at 3, leaving 1 and 2 for callers who ask for
    // them.
    EXPECT_EQ(first, 3);
    EXPECT_EQ(m_player->LoadSound(name, 0, 0), first);
    EXPECT_EQ(m_player->LoadSound(Tone("b.wav"), 0, 0), 4);
}

TEST_F(SoundHandles, AHandleAskedForGetsTheSoundEvenWhenLoadedElsewhere)
{
    const std::string music = Tone("music.wav"), voice = Tone("voice.wav");
    EXPECT_EQ(m_player->LoadSound(music, 0, 0), 3);
    // Asking for handle 1 overrides the match by name: the music already sits in 3, yet it must be
    // put in 1 as well, and 3 must keep its copy.
    EXPECT_EQ(m_player->LoadSound(music, 0, 1), 1);
    EXPECT_STREQ(m_player->GetBuffer(1)->GetName(), music.c_str());
    EXPECT_TRUE(Loaded(3));

    EXPECT_EQ(m_player->LoadSound(voice, 0, 2), 2);
    EXPECT_EQ(m_player->LoadSound(music, 0, 2), 2) << "handle 2 now holds the music, not the stale voice";
    EXPECT_STREQ(m_player->GetBuffer(2)->GetName(), music.c_str());
    // The music is now in 1, 2 and 3, so the search by name returns the lowest of them, even
    // though it is a reserved handle.
    EXPECT_EQ(m_player->LoadSound(music, 0, 0), 1) << "a load without a handle takes the first";
}

TEST_F(SoundHandles, AFullPoolGivesNoHandleAndNeverTakesOneOrTwo)
{
    // Handles 3 to 64 make 62 sounds, the last being i = 61 at handle 64. The names differ so that
    // no load is answered by an earlier slot.
    for (int i = 0; i < 62; ++i) ASSERT_EQ(m_player->LoadSound(Tone("s" + std::to_string(i) + ".wav", 0.01), 0, 0), 3 + i);
    EXPECT_EQ(m_player->LoadSound(Tone("more.wav", 0.01), 0, 0), 0);
    EXPECT_FALSE(Loaded(1));
    EXPECT_FALSE(Loaded(2));
    // The same file that found no room gets in once handle 1 is named, so the refusal came from
    // the pool and not from the file.
    EXPECT_EQ(m_player->LoadSound(Tone("more.wav", 0.01), 0, 1), 1);
}

TEST_F(SoundHandles, HandlesOutsideTheRangeDoNothing)
{
    // -1 and 65 lie just outside the range. Zero is not tried here because to LoadSound it means
    // any free handle.
    EXPECT_EQ(m_player->LoadSound(Tone("x.wav"), 0, -1), 0);
    EXPECT_EQ(m_player->LoadSound(Tone("x.wav"), 0, 65), 0);
    for (int handle : {0, -1, 65}) {
        EXPECT_FALSE(m_player->Play(handle, false, 1.0f, false));
        EXPECT_FALSE(m_player->Reset(handle));
        EXPECT_FALSE(m_player->IsPlaying(handle));
        EXPECT_EQ(m_player->GetBuffer(handle), nullptr);
    }
    EXPECT_FALSE(m_player->Play(5, false, 1.0f, false)) << "a free handle";
}

TEST_F(SoundHandles, AMissingOrBrokenFileIsReportedWithItsFullPath)
{
    // The 0.2 s tone has 8820 bytes of samples, so the 200 bytes kept end far inside the data its
    // header announces.
    WriteFile("resource/audio/broken.wav", PcmWav(k_mono16, ToneData(k_mono16, 440.0, 0.2)).substr(0, 200));
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    for (const char* name : {"audio\\missing.wav", "audio\\broken.wav"}) {
        // Captured only to keep the expected trace out of the test's output; the checks read the
        // log instead.
        testing::internal::CaptureStderr();
        EXPECT_EQ(m_player->LoadSound(name, 0, 0), 0);
        testing::internal::GetCapturedStderr();
        // The name is given without its resource folder, and the report must show the path made
        // from the working folder, with backslashes after it.
        const std::string path = std::string(cwd) + "\\resource\\" + name;
        const std::string log = Log();
        EXPECT_NE(log.find("Function: cDXSoundBuffer::Load()\n      Message: Error loading sound <" + path + ">.\n"
                           "      File: Code\\Engine\\snd_maindx\n"), std::string::npos) << log;
        EXPECT_NE(log.find("\n<< cDXSoundBuffer::Load() - Error loading sound <" + path + "> >>\n"), std::string::npos);
    }
    // Slot 3 is the first such a load would take, so it shows that the failures left nothing
    // behind.
    EXPECT_FALSE(Loaded(3));
}

TEST_F(SoundHandles, AStereoSoundAskedForIn3DFailsAsDirectSoundDoes)
{
    const PcmFormat stereo = {2, 22050, 16};
    const std::string name = AddSound("stereo.wav", stereo, ToneData(stereo, 440.0, 0.1));
    testing::internal::CaptureStderr();
    EXPECT_EQ(m_player->LoadSound(name, DSBCAPS_CTRL3D, 0), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("a 3-D buffer needs a mono format"), std::string::npos) << err;
    EXPECT_NE(err.find("CreateSoundBuffer hr=E_INVALIDARG"), std::string::npos) << err;
    EXPECT_NE(Log().find("Error loading sound <"), std::string::npos);
    // Getting 3, the first handle, also shows that the failed 3-D load gave its slot back.
    EXPECT_EQ(m_player->LoadSound(name, 0, 0), 3) << "as a plain sound it loads";
}

TEST_F(SoundHandles, ANinthPlayRestartsTheDuplicateRandChooses)
{
    int handle = m_player->LoadSound(Tone("long.wav", 2.0), 0, 0);
    ASSERT_NE(handle, 0);
    // At 2 s long, no duplicate ends during the loop, so each play has to take the next of the
    // eight.
    for (int i = 0; i < 8; ++i) {
        m_player->Play(handle, false, 1.0f, false);
        EXPECT_EQ(m_player->GetLastSubBuffer(handle), i);
    }
    Wait(0.3);
    // Seeding twice with one value lets the test foresee the player's draw. This holds only while
    // Play takes its choice from the first rand() after the seed, modulo 8.
    srand(1234);
    const int chosen = rand() % 8;
    srand(1234);
    m_player->Play(handle, false, 1.0f, false);
    EXPECT_EQ(m_player->GetLastSubBuffer(handle), chosen);

    cDSoundSample* sample = m_player->GetBuffer(handle)->GetSample();
    // After the 0.3 s wait an untouched duplicate is near byte 13230, past the 8820 limit, while
    // the restarted one must still be under 4410. The gap between the limits absorbs timing
    // jitter.
    const DWORD bytesPerSecond = 22050 * 2;
    for (int i = 0; i < 8; ++i) {
        DWORD position = 0;
        ASSERT_EQ(sample->GetBuffer(i)->GetCurrentPosition(&position, nullptr), DS_OK);
        if (i == chosen) EXPECT_LT(position, bytesPerSecond / 10) << "duplicate " << i << " started over";
        else EXPECT_GT(position, bytesPerSecond / 5) << "duplicate " << i << " goes on";
    }
}

TEST_F(SoundHandles, ASoundReleasedWhenFinishedFreesItsHandleAfterItsEnd)
{
    int handle = m_player->LoadSound(Tone("shot.wav"), 0, 0);
    m_player->Play(handle, false, 1.0f, true);
    // An update while the sound still plays must not free it; only the one after its end may.
    m_player->Update();
    EXPECT_TRUE(Loaded(handle));
    WaitForEnd(handle);
    m_player->Update();
    EXPECT_FALSE(Loaded(handle));
    EXPECT_EQ(m_player->LoadSound(Tone("next.wav"), 0, 0), handle);
}

// However a slot marked release-when-finished was freed, the next sound in
// it waits to be played.
TEST_F(SoundHandles, ASoundLoadedIntoAFreedSlotIsNotFreedBeforeItPlays)
{
    struct Case {
        const char* how;
        std::function<void(cSoundPlayer*, int)> free;
    };
    // Each entry is a way for a marked sound to leave its slot. The last does nothing because the
    // LoadSound that follows in the loop is itself what replaces it.
    const Case cases[] = {
        {"ended and updated", [this](cSoundPlayer* player, int handle) {
             WaitForEnd(handle);
             player->Update();
         }},
        {"released by hand", [](cSoundPlayer* player, int handle) { player->ReleaseSound(handle); }},
        {"loaded over", [](cSoundPlayer*, int) {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string first = Tone("first" + std::to_string(n) + ".wav"), next = Tone("next" + std::to_string(n) + ".wav");
        ++n;
        ASSERT_EQ(m_player->LoadSound(first, 0, 1), 1) << c.how;
        m_player->Play(1, false, 1.0f, true);
        c.free(m_player, 1);
        ASSERT_EQ(m_player->LoadSound(next, 0, 1), 1) << c.how;
        EXPECT_FALSE(m_player->GetBuffer(1)->IsReleaseWhenFinished()) << c.how;
        WaitForEnd(1);
        // The new sound has not been played and so is not playing; a mark left over from the first
        // sound would make this update free it.
        m_player->Update();
        EXPECT_TRUE(Loaded(1)) << c.how;
        EXPECT_TRUE(m_player->Play(1, false, 1.0f, false)) << c.how;
        // Empties handle 1 so the next case starts with a free slot.
        m_player->ReleaseSound(1);
    }
}

TEST_F(SoundHandles, APausedSoundIsNotFinished)
{
    int handle = m_player->LoadSound(Tone("voice.wav", 0.3), 0, 0);
    m_player->Play(handle, false, 1.0f, true);
    EXPECT_TRUE(m_player->Pause(handle));
    // A paused sound is silent like an ended one, so the update must tell them apart or it would
    // free a sound that is due to resume.
    m_player->Update();
    EXPECT_TRUE(Loaded(handle));
    EXPECT_FALSE(m_player->Pause(handle)) << "only a playing sound pauses";

    m_player->ResumeAll();
    EXPECT_TRUE(m_player->IsPlaying(handle));
    WaitForEnd(handle);
    // The release mark given to Play outlives the pause, so the sound is freed once it truly ends.
    m_player->Update();
    EXPECT_FALSE(Loaded(handle));
}

TEST_F(SoundHandles, VolumesAreKeptInHundredthsOfADecibel)
{
    int handle = m_player->LoadSound(Tone("v.wav"), 0, 0);
    EXPECT_TRUE(m_player->SetVolume(handle, 0.5f));
    // Half volume is stored as -1000, or -10 dB; a plain amplitude ratio would give about -602.
    EXPECT_EQ(m_player->GetBuffer(handle)->GetVolume(), -1000);
    m_player->GetBuffer(handle)->SetVolume(-500);
    // Sums are clamped to -10000..0: -500 - 20000 stops at -10000, and adding 30000 to that stops
    // at 0.
    EXPECT_TRUE(m_player->AddVolume(handle, -20000));
    EXPECT_EQ(m_player->GetBuffer(handle)->GetVolume(), -10000);
    EXPECT_TRUE(m_player->AddVolume(handle, 30000));
    EXPECT_EQ(m_player->GetBuffer(handle)->GetVolume(), 0);

    // 1 is outside the volume range, so a GetVolume that wrote nothing could not pass the check.
    LONG bufferVolume = 1;
    m_player->AddVolume(handle, -2500);
    // Index 7 is the last of the eight duplicates, the one a loop ending early would miss.
    m_player->GetBuffer(handle)->GetSample()->GetBuffer(7)->GetVolume(&bufferVolume);
    EXPECT_EQ(bufferVolume, -2500) << "every duplicate gets the volume";
}

TEST_F(SoundHandles, StopKeepsThePlacesAndResetRewinds)
{
    int handle = m_player->LoadSound(Tone("r.wav", 1.0), 0, 0);
    m_player->Play(handle, false, 1.0f, false);
    Wait(0.2);
    m_player->Stop(handle);
    IDirectSoundBuffer* buffer = m_player->GetBuffer(handle)->GetSample()->GetBuffer(0);
    DWORD stopped = 0, later = 0;
    buffer->GetCurrentPosition(&stopped, nullptr);
    Wait(0.1);
    buffer->GetCurrentPosition(&later, nullptr);
    // After 0.2 s the position should be near byte 8820; asking for more than 4410 leaves room for
    // a slow start.
    EXPECT_GT(stopped, 22050u * 2 / 10);
    // An equal position after another 0.1 s shows that Stop halted the buffer without rewinding
    // it.
    EXPECT_EQ(later, stopped);
    EXPECT_TRUE(m_player->Reset(handle));
    buffer->GetCurrentPosition(&later, nullptr);
    EXPECT_EQ(later, 0u);
}

} // namespace
