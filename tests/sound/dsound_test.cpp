// The DirectSound stand-in called through its tables, as the engine calls it:
// buffers and their duplicates, locks, status, the primary buffer, volumes,
// references and the 3-D views, on OpenAL's wave driver.
#include "test_folder.h"
#include "wav_fixture.h"
#include "wave_capture.h"

#include <dsound.h>

#include <string.h>
#include <time.h>

namespace {

const PcmFormat k_mono16 = {1, 22050, 16};

// Derives the two byte counts from the other fields: k_mono16 gives a block of 1 * 16 / 8 = 2
// bytes and 22050 * 2 = 44100 bytes a second. Fields not assigned here stay zero from the
// initialiser.
WAVEFORMATEX Format(const PcmFormat& f)
{
    WAVEFORMATEX w = {};
    w.wFormatTag      = WAVE_FORMAT_PCM;
    w.nChannels       = (WORD)f.channels;
    w.nSamplesPerSec  = (DWORD)f.rate;
    w.wBitsPerSample  = (WORD)f.bits;
    w.nBlockAlign     = (WORD)(f.channels * f.bits / 8);
    w.nAvgBytesPerSec = w.nSamplesPerSec * w.nBlockAlign;
    return w;
}

// Splits the time into whole seconds and nanoseconds, since tv_nsec must stay below one billion:
// 0.25 becomes 0 s and 250000000 ns.
void Wait(double seconds)
{
    struct timespec ts = {(time_t)seconds, (long)((seconds - (time_t)seconds) * 1e9)};
    nanosleep(&ts, nullptr);
}

// Owns one device per test. m_ds is null when creation failed and again after Finish, so the
// device is released once whichever way a test ends.
class DirectSoundTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // Has to come before DirectSoundCreate8, so that the device opens on the wave driver.
        UseWaveOutput();
        ASSERT_EQ(DirectSoundCreate8(nullptr, &m_ds, nullptr), DS_OK)
            << "no sound device: OpenAL's wave driver did not open (writing " << WaveOutputFile() << ")";
        // Priority level is what lets the primary buffer's format be set; the test of the primary
        // format lowers it to see the refusal.
        ASSERT_EQ(m_ds->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
    }
    void TearDown() override
    {
        // TearDown runs even when an assertion in SetUp failed, so there may be no device to
        // release.
        if (m_ds) m_ds->Release();
        TempFolderTest::TearDown();
    }

    // A secondary buffer of the format, bytes long.
    IDirectSoundBuffer* Make(const PcmFormat& format, DWORD bytes, DWORD flags = DSBCAPS_CTRLVOLUME)
    {
        WAVEFORMATEX wave = Format(format);
        DSBUFFERDESC desc = {};
        desc.dwSize        = sizeof(desc);
        desc.dwFlags       = flags;
        desc.dwBufferBytes = bytes;
        desc.lpwfxFormat   = &wave;
        IDirectSoundBuffer* buffer = nullptr;
        // An EXPECT, because gtest's fatal assertions work only in functions that return void.
        // After a failure the caller may get a null buffer.
        EXPECT_EQ(m_ds->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
        return buffer;
    }
    // Writes the whole buffer in one piece, so the data must be exactly as long as the buffer. A
    // lock from offset 0 over the entire buffer cannot wrap, which is why no second pointer is
    // asked for.
    void Fill(IDirectSoundBuffer* buffer, const std::string& data)
    {
        void* p1 = nullptr;
        DWORD n1 = 0;
        // DSBLOCK_ENTIREBUFFER makes the byte count of 0 irrelevant; the real length comes back in
        // n1.
        ASSERT_EQ(buffer->Lock(0, 0, &p1, &n1, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
        ASSERT_EQ(n1, data.size());
        memcpy(p1, data.data(), n1);
        ASSERT_EQ(buffer->Unlock(p1, n1, nullptr, 0), DS_OK);
    }
    DWORD Status(IDirectSoundBuffer* buffer)
    {
        // Starts at a value no test expects, so a call that succeeds without writing the status is
        // noticed.
        DWORD status = 0xFFFF;
        EXPECT_EQ(buffer->GetStatus(&status), DS_OK);
        return status;
    }
    // Closes the device, which completes the wave driver's file.
    Capture Finish()
    {
        // Buffers hold a reference to the device, so a test must release its buffers before
        // calling Finish; otherwise this is not the last reference and the file is read too early.
        m_ds->Release();
        m_ds = nullptr;
        return ReadCapture(WaveOutputFile());
    }

    IDirectSound8* m_ds = nullptr;
};

// Shows that a duplicate shares the original's sample memory but has its own playing state.
TEST_F(DirectSoundTest, ADuplicatePlaysWhatIsWrittenIntoTheOriginal)
{
    const std::string tone = ToneData(k_mono16, 440.0, 0.3);
    IDirectSoundBuffer* original = Make(k_mono16, (DWORD)tone.size());
    IDirectSoundBuffer* duplicate = nullptr;
    ASSERT_EQ(m_ds->DuplicateSoundBuffer(original, &duplicate), DS_OK);
    Fill(original, tone);       // after the duplicate was made

    ASSERT_EQ(duplicate->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(Status(duplicate), (DWORD)DSBSTATUS_PLAYING);
    // Only the duplicate was started; the original stays stopped although both use the same
    // samples.
    EXPECT_EQ(Status(original), 0u);
    // The 0.3 s tone has ended by then, with 0.2 s to spare.
    Wait(0.5);
    EXPECT_EQ(Status(duplicate), 0u);
    duplicate->Release();
    original->Release();

    Capture out = Finish();
    std::vector<Burst> bursts = FindBursts(out, 0);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_NEAR(out.Seconds(bursts[0].Length()), 0.3, 0.03);
    // The burst must hold the written 440 Hz tone: its power there is at least a hundred times
    // that at 660 Hz, where the tone has none of its own.
    EXPECT_GT(PowerAt(out, 0, bursts[0], 440.0), 100.0 * PowerAt(out, 0, bursts[0], 660.0));
}

TEST_F(DirectSoundTest, StatusFollowsLoopingStopAndTheEnd)
{
    const std::string tone = ToneData(k_mono16, 440.0, 0.1);
    IDirectSoundBuffer* buffer = Make(k_mono16, (DWORD)tone.size());
    Fill(buffer, tone);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    // Two and a half passes of the 0.1 s tone: without looping it would have stopped by now.
    Wait(0.25);
    EXPECT_EQ(Status(buffer), (DWORD)(DSBSTATUS_PLAYING | DSBSTATUS_LOOPING));
    ASSERT_EQ(buffer->Stop(), DS_OK);
    EXPECT_EQ(Status(buffer), 0u);

    // Stop leaves the position where it was, so the second half of the test rewinds first to play
    // the sound in full.
    ASSERT_EQ(buffer->SetCurrentPosition(0), DS_OK);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    Wait(0.3);
    EXPECT_EQ(Status(buffer), 0u);
    // Both start at 1, so the 0 expected for play must have been written by the call.
    DWORD play = 1, write = 1;
    EXPECT_EQ(buffer->GetCurrentPosition(&play, &write), DS_OK);
    EXPECT_EQ(play, 0u) << "a sound that played to its end is back at its start";
    // Valid positions run from 0 to size - 1; the size itself is the first one refused.
    EXPECT_EQ(buffer->SetCurrentPosition((DWORD)tone.size()), DSERR_INVALIDPARAM);
    buffer->Release();
}

TEST_F(DirectSoundTest, ALockPastTheEndWrapsToTheStart)
{
    IDirectSoundBuffer* buffer = Make(k_mono16, 1000);
    void *p1 = nullptr, *p2 = nullptr, *start = nullptr;
    DWORD n1 = 0, n2 = 0, all = 0;
    // A lock of the whole buffer gives its base address, against which the pointers of the wrapped
    // lock are compared.
    ASSERT_EQ(buffer->Lock(0, 1000, &start, &all, nullptr, nullptr, 0), DS_OK);
    ASSERT_EQ(buffer->Unlock(start, all, nullptr, 0), DS_OK);

    // 900 + 300 passes the end at 1000 by 200, so the lock splits: 100 bytes from offset 900, then
    // 200 from the start.
    ASSERT_EQ(buffer->Lock(900, 300, &p1, &n1, &p2, &n2, 0), DS_OK);
    EXPECT_EQ(n1, 100u);
    EXPECT_EQ(p1, static_cast<BYTE*>(start) + 900);
    EXPECT_EQ(n2, 200u);
    EXPECT_EQ(p2, start);
    EXPECT_EQ(buffer->Unlock(p1, n1, p2, n2), DS_OK);

    testing::internal::CaptureStderr();
    // The same range is refused when the caller gives no place for the wrapped second part.
    EXPECT_EQ(buffer->Lock(900, 300, &p1, &n1, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
    // The offset must lie inside the buffer: 1000 is just past the last byte, 999.
    EXPECT_EQ(buffer->Lock(1000, 10, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
    // A lock may wrap but not be longer than the buffer, or its two parts would overlap.
    EXPECT_EQ(buffer->Lock(0, 1001, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
    // Unlock takes back only memory that belongs to the buffer.
    BYTE foreign[16];
    EXPECT_EQ(buffer->Unlock(foreign, sizeof(foreign), nullptr, 0), DSERR_INVALIDPARAM);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("IDirectSoundBuffer8::Lock: lock range outside the buffer"), std::string::npos) << err;
    buffer->Release();
}

TEST_F(DirectSoundTest, ThePrimaryFormatNeedsPriorityAndSetsTheOutput)
{
    // A primary buffer is described without size or format; the format is set afterwards with
    // SetFormat.
    DSBUFFERDESC desc = {};
    desc.dwSize  = sizeof(desc);
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    IDirectSoundBuffer* primary = nullptr;
    ASSERT_EQ(m_ds->CreateSoundBuffer(&desc, &primary, nullptr), DS_OK);
    const WAVEFORMATEX wanted = Format({2, 11025, 16});

    testing::internal::CaptureStderr();
    // SetUp asked for priority, so the level is lowered here to provoke the refusal.
    ASSERT_EQ(m_ds->SetCooperativeLevel(nullptr, DSSCL_NORMAL), DS_OK);
    EXPECT_EQ(primary->SetFormat(&wanted), DSERR_PRIOLEVELNEEDED);
    IDirectSoundBuffer* secondary = Make(k_mono16, 100);
    // A secondary buffer's format is fixed when it is created, so the error is an invalid call and
    // not a missing priority level, even though the level is still normal.
    EXPECT_EQ(secondary->SetFormat(&wanted), DSERR_INVALIDCALL);
    testing::internal::GetCapturedStderr();
    secondary->Release();

    ASSERT_EQ(m_ds->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
    ASSERT_EQ(primary->SetFormat(&wanted), DS_OK);
    WAVEFORMATEX got = {};
    ASSERT_EQ(primary->GetFormat(&got, sizeof(got), nullptr), DS_OK);
    // Compares every byte, so fields that Format left at zero must come back as zero too.
    EXPECT_EQ(memcmp(&got, &wanted, sizeof(got)), 0);
    primary->Release();

    // The written file carries the new rate, so SetFormat changed the output of a device that was
    // already open.
    EXPECT_EQ(Finish().rate, 11025);
}

TEST_F(DirectSoundTest, VolumesAreHundredthsOfADecibelWithVolumeControl)
{
    IDirectSoundBuffer* buffer = Make(k_mono16, 100);
    LONG volume = 1;
    // -2500 is 25 dB of attenuation. The range goes from -10000, silence, to 0, full volume; there
    // is no amplification.
    EXPECT_EQ(buffer->SetVolume(-2500), DS_OK);
    EXPECT_EQ(buffer->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, -2500);
    testing::internal::CaptureStderr();
    // One step outside each end of the range.
    EXPECT_EQ(buffer->SetVolume(-10001), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->SetVolume(1), DSERR_INVALIDPARAM);
    testing::internal::GetCapturedStderr();
    IDirectSoundBuffer* duplicate = nullptr;
    ASSERT_EQ(m_ds->DuplicateSoundBuffer(buffer, &duplicate), DS_OK);
    EXPECT_EQ(duplicate->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, -2500) << "a duplicate starts with the original's settings";

    // Without DSBCAPS_CTRLVOLUME neither setting nor reading the volume is available.
    IDirectSoundBuffer* plain = Make(k_mono16, 100, 0);
    EXPECT_EQ(plain->SetVolume(-100), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(plain->GetVolume(&volume), DSERR_CONTROLUNAVAIL);
    plain->Release();
    duplicate->Release();
    buffer->Release();
}

// Follows the reference counts through the values AddRef and Release return, which are the counts
// after the call.
TEST_F(DirectSoundTest, BuffersAndViewsHoldTheirOwners)
{
    IDirectSoundBuffer* buffer = Make(k_mono16, 100, DSBCAPS_CTRL3D);
    void* view = nullptr;
    ASSERT_EQ(buffer->QueryInterface(IID_IDirectSound3DBuffer, &view), DS_OK);
    IDirectSound3DBuffer* spatial = static_cast<IDirectSound3DBuffer*>(view);
    // Gives up the test's own reference; the one left belongs to the view, so the buffer lives on.
    EXPECT_EQ(buffer->Release(), 1u) << "the 3-D view holds its buffer";
    // One reference from the test, one from the buffer and the one just added make 3; the Release
    // below takes the added one back.
    EXPECT_EQ(m_ds->AddRef(), 3u) << "the buffer holds the device";
    EXPECT_EQ(m_ds->Release(), 2u);

    DS3DBUFFER p = {};
    // The caller states the structure's size before the call, as DirectSound requires.
    p.dwSize = sizeof(p);
    ASSERT_EQ(spatial->GetAllParameters(&p), DS_OK);
    EXPECT_EQ(p.flMinDistance, DS3D_DEFAULTMINDISTANCE);
    EXPECT_EQ(p.flMaxDistance, DS3D_DEFAULTMAXDISTANCE);
    EXPECT_EQ(spatial->SetPosition(1.0f, 2.0f, 3.0f, DS3D_DEFERRED), DS_OK);
    testing::internal::CaptureStderr();
    // A minimum distance has to be above zero, since the rolloff is measured relative to it.
    EXPECT_EQ(spatial->SetMinDistance(0.0f, DS3D_IMMEDIATE), DSERR_INVALIDPARAM);
    testing::internal::GetCapturedStderr();
    // The view held the last reference to its buffer, so the buffer goes too and lets go of the
    // device: the next AddRef finds 1 and returns 2.
    EXPECT_EQ(spatial->Release(), 0u);
    EXPECT_EQ(m_ds->AddRef(), 2u);
    EXPECT_EQ(m_ds->Release(), 1u);

    IDirectSoundBuffer* plain = Make(k_mono16, 100);
    EXPECT_EQ(plain->QueryInterface(IID_IDirectSound3DBuffer, &view), E_NOINTERFACE);
    // view still held the pointer of the released 3-D view, so a null here means the failed query
    // cleared it.
    EXPECT_EQ(view, nullptr);
    ASSERT_EQ(plain->QueryInterface(IID_IDirectSoundBuffer8, &view), DS_OK);
    // The query added a reference to the same buffer; releasing it leaves the one from Make.
    EXPECT_EQ(static_cast<IDirectSoundBuffer8*>(view)->Release(), 1u);
    plain->Release();

    DSBUFFERDESC desc = {};
    desc.dwSize  = sizeof(desc);
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D;
    IDirectSoundBuffer* primary = nullptr;
    ASSERT_EQ(m_ds->CreateSoundBuffer(&desc, &primary, nullptr), DS_OK);
    ASSERT_EQ(primary->QueryInterface(IID_IDirectSound3DListener, &view), DS_OK);
    // Unlike a secondary buffer's view, the listener does not count as a reference to the primary
    // buffer: the count reaches 0 here, yet the listener is still used below.
    EXPECT_EQ(primary->Release(), 0u);
    IDirectSound3DListener* listener = static_cast<IDirectSound3DListener*>(view);
    D3DVECTOR front = {}, top = {};
    ASSERT_EQ(listener->GetOrientation(&front, &top), DS_OK);
    // The default listener looks along +z with +y up.
    EXPECT_EQ(front.z, 1.0f);
    EXPECT_EQ(top.y, 1.0f);
    EXPECT_EQ(listener->Release(), 0u);
}

} // namespace
