/*
 * Carries sound requests down to DirectSound and turns the HRESULTs that come back into plain
 * booleans. The player owns the device and its 3-D listener; a slot is given that device in Load
 * and then owns the sample it gets. Most slot calls follow one path: refuse if there is no sample,
 * update the stored state, call the sample, and let Report show a banner on failure. Listener
 * changes and 3-D buffer settings are both deferred, so they become audible together once
 * CommitDeferredSettings runs. Init must come before the device is handed to a slot.
 */
#include "snd_maindx.h"

#include "dbg_win.h"
#include "snd_device.h"
#include "snd_sample.h"
#include "sys_win.h"

#include <string.h>

#include <new>
#include <string>

namespace {

const char  k_sourceFile[] = "Code\\Engine\\snd_maindx";
// The buffer count that Load asks the device for. It sets how many plays of one sound can overlap
// before a busy buffer has to be reused.
const DWORD k_duplicates   = 8;

D3DVECTOR ToD3D(const cVector3& v)
{
    return {v.x, v.y, v.z};
}

// The banner when hr failed; whether it succeeded.
bool Report(HRESULT hr, const char* function, const char* message, int line)
{
    // SUCCEEDED tests only the sign bit, so S_FALSE counts as success as well as S_OK. The line
    // passed on is the caller's __LINE__, not one in here.
    if (SUCCEEDED(hr)) return true;
    ErrorBanner(function, message, k_sourceFile, line);
    return false;
}

} // namespace

// -- cDXSoundPlayer -------------------------------------------------------------

cDXSoundPlayer::cDXSoundPlayer()
{
    memset(&m_listenerParams, 0, sizeof(m_listenerParams));
}

cDXSoundPlayer::~cDXSoundPlayer()
{
    Release();
}

bool cDXSoundPlayer::Init(int channels, int rate, int bits)
{
    // Releasing first lets Init be called again, for instance with another format, without leaking
    // the earlier device.
    Release();
    m_pDevice = new (std::nothrow) cDSoundDevice;
    HWND window = System() ? System()->GetWindow() : nullptr;
    if (!m_pDevice || FAILED(m_pDevice->Initialize(window, DSSCL_PRIORITY, channels, rate, bits))) {
        ErrorBanner("cDXSoundPlayer::Init()", "Error initializing sound manager.", k_sourceFile, __LINE__);
        return false;
    }
    m_pDevice->Get3DListenerInterface(&m_pListener);
    // DirectSound reads dwSize to recognise the structure, so it must be set before
    // GetAllParameters. The call then fills in the current settings, which SetDopplerRolloff sends
    // back with just its two factors changed.
    m_listenerParams.dwSize = sizeof(DS3DLISTENER);
    if (m_pListener) m_pListener->GetAllParameters(&m_listenerParams);
    return true;
}

void cDXSoundPlayer::Release()
{
    // The listener goes before the device it was obtained from. Both pointers are nulled, so a
    // second Release, such as the destructor's, does nothing.
    if (m_pListener) {
        m_pListener->Release();
        m_pListener = nullptr;
    }
    delete m_pDevice;
    m_pDevice = nullptr;
}

void cDXSoundPlayer::SetListenerPosition(const cVector3& position)
{
    if (m_pListener) m_pListener->SetPosition(position.x, position.y, position.z, DS3D_DEFERRED);
}

void cDXSoundPlayer::SetListenerOrientation(const cVector3& front, const cVector3& top)
{
    if (m_pListener) m_pListener->SetOrientation(front.x, front.y, front.z, top.x, top.y, top.z, DS3D_DEFERRED);
}

void cDXSoundPlayer::SetDopplerRolloff(float doppler, float rolloff)
{
    m_listenerParams.flDopplerFactor = doppler;
    m_listenerParams.flRolloffFactor = rolloff;
    if (m_pListener) m_pListener->SetAllParameters(&m_listenerParams, DS3D_DEFERRED);
}

void cDXSoundPlayer::CommitDeferredSettings()
{
    // Applies in one step what was set with DS3D_DEFERRED, on the listener and on the 3-D buffers,
    // which saves remixing after each separate change.
    if (m_pListener) m_pListener->CommitDeferredSettings();
}

// -- cDXSoundBuffer -------------------------------------------------------------

cSoundBuffer::~cSoundBuffer() = default;

cDXSoundBuffer::cDXSoundBuffer() = default;

cDXSoundBuffer::~cDXSoundBuffer()
{
    delete m_pSample;
}

void cDXSoundBuffer::SetName(const char* name)
{
    // The length stops at 127, leaving the last byte for the terminator. A null name counts as
    // length 0 and leaves an empty name.
    size_t n = name ? strnlen(name, sizeof(m_name) - 1) : 0;
    memcpy(m_name, name, n);
    m_name[n] = '\0';
}

bool cDXSoundBuffer::Load(cDSoundDevice* device, const char* path, DWORD flags, REFGUID algorithm)
{
    // The old sample goes first, so a failed load leaves the slot not loaded rather than still
    // holding the previous sound.
    Release();
    m_flags = flags;
    HRESULT hr = device ? device->Create(&m_pSample, path, flags, algorithm, k_duplicates) : E_INVALIDARG;
    if (FAILED(hr)) {
        std::string message = std::string("Error loading sound <") + (path ? path : "") + ">.";
        ErrorBanner("cDXSoundBuffer::Load()", message.c_str(), k_sourceFile, __LINE__);
        if (Debug()) Debug()->Printf("\n<< cDXSoundBuffer::Load() - Error loading sound <%s> >>\n", path ? path : "");
        return false;
    }
    m_loaded = true;
    return true;
}

// The release-when-finished mark belongs to the sample it was played with,
// never to one loaded into the slot later.
bool cDXSoundBuffer::Release()
{
    delete m_pSample;
    m_pSample = nullptr;
    m_loaded = false;
    m_releaseWhenFinished = false;
    return true;
}

bool cDXSoundBuffer::Play(bool loop, int volume, bool releaseWhenFinished)
{
    if (!m_pSample) return false;
    // The settings are stored before the sample is started, because Resume replays from m_loop and
    // m_volume.
    m_paused = false;
    m_loop = loop;
    m_volume = volume;
    m_releaseWhenFinished = releaseWhenFinished;
    return Report(m_pSample->Play(0, loop ? DSBPLAY_LOOPING : 0, volume), "cDXSoundBuffer::Play()", "Error playing sound.", __LINE__);
}

bool cDXSoundBuffer::Stop()
{
    if (!m_pSample) return false;
    return Report(m_pSample->Stop(), "cDXSoundBuffer::Stop()", "Error stopping sound.", __LINE__);
}

bool cDXSoundBuffer::StopSubBuffer(int index)
{
    if (!m_pSample) return false;
    // A negative index turns into a huge DWORD, -1 into 4294967295, which the sample's range check
    // answers with E_INVALIDARG.
    return Report(m_pSample->StopBuffer((DWORD)index), "cDXSoundBuffer::StopSubBuffer()", "Error stopping sub-buffer.", __LINE__);
}

bool cDXSoundBuffer::Pause()
{
    if (!m_pSample) return false;
    m_paused = true;
    return Report(m_pSample->Stop(), "cDXSoundBuffer::Stop()", "Error stopping sound.", __LINE__);
}

bool cDXSoundBuffer::Resume()
{
    if (!m_pSample) return false;
    m_paused = false;
    // With the duplicates stopped by Pause, the sample picks its first idle buffer, so one buffer
    // is started, from its current play position.
    return Report(m_pSample->Play(0, m_loop ? DSBPLAY_LOOPING : 0, m_volume), "cDXSoundBuffer::Play()", "Error playing sound.", __LINE__);
}

bool cDXSoundBuffer::Reset()
{
    if (!m_pSample) return false;
    return Report(m_pSample->Reset(), "cDXSoundBuffer::Reset()", "Error reseting sound.", __LINE__);
}

bool cDXSoundBuffer::ResetSubBuffer(int index)
{
    if (!m_pSample) return false;
    return Report(m_pSample->ResetBuffer((DWORD)index), "cDXSoundBuffer::ResetSubBuffer()", "Error resetting sub-buffer.", __LINE__);
}

bool cDXSoundBuffer::SetVolume(int volume)
{
    if (!m_pSample) return false;
    m_volume = volume;
    return Report(m_pSample->SetVolume(volume), "cDXSoundBuffer::Stop()", "Error setting sound volume.", __LINE__);
}

bool cDXSoundBuffer::AddVolume(int volume)
{
    if (!m_pSample) return false;
    // The sum is taken in 64 bits so that two large ints cannot overflow before the clamp. From
    // -500, adding 800 gives 300, stored as 0; from -9500, adding -1000 gives -10500, stored as
    // -10000.
    long long sum = (long long)m_volume + volume;
    m_volume = (int)(sum < DSBVOLUME_MIN ? DSBVOLUME_MIN : sum > DSBVOLUME_MAX ? DSBVOLUME_MAX : sum);
    return Report(m_pSample->SetVolume(m_volume), "cDXSoundBuffer::Stop()", "Error setting sound volume.", __LINE__);
}

bool cDXSoundBuffer::IsPlaying()
{
    return m_pSample && m_pSample->IsSoundPlaying();
}

int cDXSoundBuffer::GetLastSubBuffer()
{
    return m_pSample ? (int)m_pSample->GetLastChosen() : 0;
}

bool cDXSoundBuffer::Set3DParams(int index, const cVector3& position, const cVector3& velocity, float minDistance, float maxDistance)
{
    // A bad index or a DirectSound failure is answered with false alone here, without a banner.
    // The values are sent deferred and wait for the player's CommitDeferredSettings.
    if (!m_pSample || index < 0) return false;
    return SUCCEEDED(m_pSample->Set3DParams((DWORD)index, ToD3D(position), ToD3D(velocity), minDistance, maxDistance));
}
