// A sound player started on OpenAL's wave driver in a fresh working folder,
// with the debug log, sounds written into resource\audio and the mixed
// output read back at the end.
#pragma once

#include "logged_folder_test.h"
#include "wav_fixture.h"
#include "wave_capture.h"

#include "snd_main.h"

#include <string>

class SoundPlayerTest : public LoggedFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes "resource\audio\<file>" and returns its name for LoadSound.
    std::string AddSound(const std::string& file, const PcmFormat& format, const std::string& data);
    // Waits until the handle stops playing (at most a few seconds), then a
    // little more so bursts of output stay apart.
    void WaitForEnd(int handle);
    static void Wait(double seconds);
    // Stops the player, which closes the device and completes the output.
    Capture Finish();

    cSoundPlayer* m_player = nullptr;
};
