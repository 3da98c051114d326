// The sound pieces that need no sound device: the volume conversion, the
// DirectX trace routine, lost buffers (which this platform never loses, so a
// buffer that is lost stands in for one here) and the CD player on a machine
// without a CD drive.
#include "logged_folder_test.h"
#include "wav_fixture.h"

#include "snd_cdplayer.h"
#include "snd_main.h"
#include "snd_sample.h"
#include "snd_wav.h"

#include <dxerr8.h>

#include <string.h>

#include <vector>

namespace {

// The expected values follow 1000 * log2(volume), cut toward zero: 0.1 gives -3321.9 and so -3321.
// Volumes of 1 and above give 0. Zero and negative volumes, which have no logarithm, give the
// floor of -10000, as does 0.0009, whose formula value of about -10118 lies below it.
TEST(VolumeToDecibels, HalvingCostsTenDecibels)
{
    struct Case {
        float volume;
        int   hundredths;
    };
    const Case cases[] = {
        {1.0f, 0}, {2.0f, 0}, {0.0f, -10000}, {-1.0f, -10000},
        {0.5f, -1000}, {0.25f, -2000}, {0.1f, -3321}, {0.01f, -6643}, {0.0009f, -10000},
    };
    for (const Case& c : cases) EXPECT_EQ(VolumeToDecibels(c.volume), c.hundredths) << "volume " << c.volume;
}

TEST(DXTrace, WritesFileLineCallAndResultNameToTheDebuggerOutput)
{
    testing::internal::CaptureStderr();
    // The trace returns the code it was given, so it can wrap a return value. The last argument,
    // TRUE here and FALSE below, does not change the line that is written.
    HRESULT hr = DXTraceA("snd_sample.cpp", 42, DSERR_BUFFERLOST, "Restore", TRUE);
    // A code without a known name is written as Unknown, with its number still there to look up.
    DXTraceA("snd_wav.cpp", 7, (HRESULT)0x80001234, "mmioRead", FALSE);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "snd_sample.cpp(42): Restore hr=DSERR_BUFFERLOST (0x88780096)\n"
              "snd_wav.cpp(7): mmioRead hr=Unknown (0x80001234)\n");
    EXPECT_EQ(hr, DSERR_BUFFERLOST);
    EXPECT_STREQ(DXGetErrorString8A(E_INVALIDARG), "E_INVALIDARG");
}

// A buffer whose memory the test sees; it reports itself lost until it has
// been restored restoreAfter times (never, for -1).
class LostBuffer : public IDirectSoundBuffer {
public:
    // Fills the memory with 0x55, which is neither kind of silence (128 or 0), so bytes that a
    // refill leaves out can be told from padding.
    LostBuffer(DWORD size, int restoreAfter) : memory(size, 0x55), m_restoreAfter(restoreAfter) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The count is fixed because the tests keep the buffer on the stack: a sample releasing it
    // must not destroy it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Methods the tests do not rely on answer E_NOTIMPL.
    HRESULT STDMETHODCALLTYPE GetCaps(LPDSBCAPS) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCurrentPosition(LPDWORD, LPDWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetFormat(LPWAVEFORMATEX, DWORD, LPDWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetVolume(LPLONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPan(LPLONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetFrequency(LPDWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetStatus(LPDWORD status) override
    {
        *status = lost ? DSBSTATUS_BUFFERLOST : 0;
        return DS_OK;
    }
    HRESULT STDMETHODCALLTYPE Initialize(IDirectSound*, LPCDSBUFFERDESC) override { return E_NOTIMPL; }
    // Hands out the whole memory whatever range is asked for, and leaves the second pointer and
    // length untouched.
    HRESULT STDMETHODCALLTYPE Lock(DWORD, DWORD, LPVOID* p1, LPDWORD n1, LPVOID*, LPDWORD, DWORD) override
    {
        *p1 = memory.data();
        *n1 = (DWORD)memory.size();
        return DS_OK;
    }
    // Counts the call even while the buffer is lost, so a test can tell whether the sample tried
    // to play it.
    HRESULT STDMETHODCALLTYPE Play(DWORD, DWORD, DWORD) override
    {
        ++plays;
        return DS_OK;
    }
    HRESULT STDMETHODCALLTYPE SetCurrentPosition(DWORD) override { return DS_OK; }
    HRESULT STDMETHODCALLTYPE SetFormat(LPCWAVEFORMATEX) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetVolume(LONG) override { return DS_OK; }
    HRESULT STDMETHODCALLTYPE SetPan(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetFrequency(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Stop() override { return DS_OK; }
    HRESULT STDMETHODCALLTYPE Unlock(LPVOID, DWORD, LPVOID, DWORD) override { return DS_OK; }
    // With restoreAfter 3 the first two calls fail and the third succeeds; only then does
    // GetStatus stop reporting the loss.
    HRESULT STDMETHODCALLTYPE Restore() override
    {
        ++restores;
        if (m_restoreAfter < 0 || restores < m_restoreAfter) return DSERR_BUFFERLOST;
        lost = false;
        return DS_OK;
    }

    std::vector<BYTE> memory;
    bool              lost     = true;
    int               restores = 0;
    int               plays    = 0;

private:
    int m_restoreAfter;
};

class LostBufferTest : public TempFolderTest {
protected:
    // A sample of one lost buffer, size bytes long, over a WAV file of data.
    cDSoundSample* MakeSample(LostBuffer* buffer, const PcmFormat& format, const std::string& data)
    {
        WriteFile("sound.wav", PcmWav(format, data));
        cWavReader* reader = new cWavReader;
        EXPECT_EQ(reader->Open("sound.wav"), S_OK);
        IDirectSoundBuffer* buffers[] = {buffer};
        // The size comes from the buffer and not from the file, so a test can make the buffer
        // longer than the data.
        return new cDSoundSample(buffers, (DWORD)buffer->memory.size(), 1, reader);
    }
};

// One Play has to do everything: retry Restore until it works, copy the WAV data back in, fill the
// remainder and start the buffer.
TEST_F(LostBufferTest, ARestoredBufferIsRefilledAndTheRestPaddedWithSilence)
{
    struct Case {
        PcmFormat format;
        BYTE      silence;
    };
    // Silence depends on the sample size: 8-bit PCM is unsigned with its middle at 128, 16-bit PCM
    // is signed around 0.
    for (const Case& c : {Case{{1, 11025, 8}, 128}, Case{{2, 22050, 16}, 0}}) {
        const std::string data = ToneData(c.format, 440.0, 0.05);
        // 100 bytes more than the file holds, to be padded, and a buffer that comes back on the
        // third try.
        LostBuffer buffer((DWORD)data.size() + 100, 3);
        cDSoundSample* sample = MakeSample(&buffer, c.format, data);

        EXPECT_EQ(sample->Play(0, 0, 0), DS_OK);
        EXPECT_EQ(buffer.restores, 3);
        EXPECT_EQ(buffer.plays, 1);
        EXPECT_EQ(std::string(buffer.memory.begin(), buffer.memory.begin() + data.size()), data);
        EXPECT_EQ(std::vector<BYTE>(buffer.memory.begin() + data.size(), buffer.memory.end()),
                  std::vector<BYTE>(100, c.silence));
        // The sample goes before the buffer it points to, which lives until the end of the loop
        // body.
        delete sample;
    }
}

TEST_F(LostBufferTest, ABufferThatStaysLostIsGivenUpAfterBoundedTries)
{
    const PcmFormat format = {1, 22050, 16};
    // -1 makes every Restore fail.
    LostBuffer buffer(1000, -1);
    cDSoundSample* sample = MakeSample(&buffer, format, ToneData(format, 440.0, 0.01));

    testing::internal::CaptureStderr();
    EXPECT_EQ(sample->Play(0, 0, 0), DSERR_BUFFERLOST);
    std::string err = testing::internal::GetCapturedStderr();
    // More than one try but no more than 100: the exact number is left open, only that the sample
    // retries and then stops.
    EXPECT_GT(buffer.restores, 1);
    EXPECT_LE(buffer.restores, 100);
    // A buffer that was not restored must not be started, as its contents are gone.
    EXPECT_EQ(buffer.plays, 0);
    EXPECT_NE(err.find("Restore hr=DSERR_BUFFERLOST"), std::string::npos) << err;
    delete sample;
}

using NoCdDriveTest = LoggedFolderTest;

TEST_F(NoCdDriveTest, TheCdAudioDeviceDoesNotOpen)
{
    MCI_OPEN_PARMS open = {};
    open.lpstrDeviceType = "cdaudio";
    EXPECT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_SHAREABLE, (DWORD_PTR)&open),
              (MCIERROR)MCIERR_CANNOT_LOAD_DRIVER);
    MCI_STATUS_PARMS status = {};
    status.dwItem = MCI_STATUS_READY;
    // No device was opened, so no device number is valid, including 1.
    EXPECT_EQ(mciSendCommand(1, MCI_STATUS, MCI_STATUS_ITEM, (DWORD_PTR)&status), (MCIERROR)MCIERR_INVALID_DEVICE_ID);
}

TEST_F(NoCdDriveTest, ThePlayerReportsTheFailedOpenAndThenDoesNothing)
{
    cWinCDPlayer player;
    EXPECT_FALSE(player.Init(nullptr));
    // The log is kept from right after the failed Init, to be compared with the log at the end.
    const std::string log = ReadFile("debug.txt");
    EXPECT_NE(log.find("Function: cWinCDPlayer::Init()\n      Message: MCI_OPEN failed.\n"
                       "      File: Code\\Engine\\snd_cdplayer\n"), std::string::npos) << log;

    // Each control is called once on the player that did not open; none may crash.
    player.Play(1, false);
    player.Pause();
    player.Resume();
    player.Stop();
    player.Shutdown();
    EXPECT_FALSE(player.IsPlaying());
    // An unchanged log means the calls stayed silent: the failure is reported once, by Init.
    EXPECT_EQ(ReadFile("debug.txt"), log);
}

} // namespace
