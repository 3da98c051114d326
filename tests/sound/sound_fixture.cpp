/*
 * Runs a sound player for one test and hands back what it played. SetUp picks the wave output
 * before the player opens its device; tests then add sounds, play them and wait. Finish shuts the
 * player down before reading the file, and TearDown deletes it afterwards.
 */
#include "sound_fixture.h"

#include <time.h>

void SoundPlayerTest::SetUp()
{
    LoggedFolderTest::SetUp();
    UseWaveOutput();
    m_player = new cSoundPlayer;
    ASSERT_TRUE(m_player->InitSystem(2, 22050, 16))
        << "no sound device: OpenAL's wave driver did not open (writing " << WaveOutputFile() << ")";
}

void SoundPlayerTest::TearDown()
{
    delete m_player;
    m_player = nullptr;
    LoggedFolderTest::TearDown();
}

std::string SoundPlayerTest::AddSound(const std::string& file, const PcmFormat& format, const std::string& data)
{
    WriteFile("resource/audio/" + file, PcmWav(format, data));
    return "audio\\" + file;
}

void SoundPlayerTest::Wait(double seconds)
{
    struct timespec ts = {(time_t)seconds, (long)((seconds - (time_t)seconds) * 1e9)};
    nanosleep(&ts, nullptr);
}

void SoundPlayerTest::WaitForEnd(int handle)
{
    // Gives up after 500 polls of 10 ms, about 5 s, so a sound that never ends fails the test
    // instead of hanging it.
    for (int i = 0; i < 500 && m_player->IsPlaying(handle); ++i) Wait(0.01);
    EXPECT_FALSE(m_player->IsPlaying(handle)) << "handle " << handle << " still playing";
    Wait(0.15);
}

Capture SoundPlayerTest::Finish()
{
    m_player->Shutdown();
    return ReadCapture(WaveOutputFile());
}
