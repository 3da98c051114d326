// A machine without a sound device: OpenAL has no driver that opens, so
// DirectSound cannot start; the failure is logged and the player stays off.
#include "logged_folder_test.h"

#include "snd_main.h"

#include <dsound.h>

#include <stdlib.h>

namespace {

// Before anything in the process asks OpenAL for a device.
struct NoDriver {
    NoDriver() { setenv("ALSOFT_DRIVERS", "no-such-driver", 1); }
} g_noDriver;

using NoSoundDevice = LoggedFolderTest;

TEST_F(NoSoundDevice, DirectSoundCreateFailsWithNoDriver)
{
    LPDIRECTSOUND8 ds = reinterpret_cast<LPDIRECTSOUND8>(1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(DirectSoundCreate8(nullptr, &ds, nullptr), DSERR_NODRIVER);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ds, nullptr);
    EXPECT_NE(err.find("no sound device"), std::string::npos) << err;
}

TEST_F(NoSoundDevice, ThePlayerLogsTheFailureAndThenDoesNothing)
{
    WriteFile("resource/audio/beep.wav", "RIFF");
    cSoundPlayer player;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(player.InitSystem(2, 22050, 16));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("DirectSoundCreate8 hr=DSERR_NODRIVER"), std::string::npos) << err;
    const std::string log = ReadFile("debug.txt");
    EXPECT_NE(log.find("Function: cDXSoundPlayer::Init()\n      Message: Error initializing sound manager.\n"
                       "      File: Code\\Engine\\snd_maindx\n"), std::string::npos) << log;

    EXPECT_EQ(player.LoadSound("audio\\beep.wav", 0, 0), 0);
    EXPECT_EQ(player.LoadSound("audio\\beep.wav", 0, 1), 0);
    EXPECT_FALSE(player.Play(1, true, 1.0f, false));
    EXPECT_FALSE(player.IsPlaying(1));
    EXPECT_EQ(player.GetBuffer(3), nullptr);
    player.SetListenerPosition(cVector3(1.0f, 2.0f, 3.0f));
    player.CommitDeferredSettings();
    player.PauseAll();
    player.ResumeAll();
    player.Update();
    player.Shutdown();
    EXPECT_EQ(ReadFile("debug.txt"), log) << "nothing more is reported";
}

} // namespace
