/*
 * Gives the game sound by handle: each call looks up a slot in the pool and passes the work on to
 * the buffer there, after changing linear volumes to hundredths of a decibel. InitSystem makes the
 * device and then the pool, and undoes the first if the second fails, so an allocated pool means
 * that a device exists. LoadSound fills slots, and Update has to be called regularly to free those
 * whose sound was to be released at its end.
 */
#include "snd_main.h"

#include "dbg_win.h"
#include "snd_maindx.h"

#include <windows.h>

#include <math.h>

#include <new>
#include <vector>

namespace {

const char k_sourceFile[] = "Code\\Engine\\snd_main";
// Sizes the pool and bounds the handle loops in PauseAll and ResumeAll.
const int  k_slots        = 64;
const int  k_firstFree    = 3;      // handles 1 and 2 are the music's and the voice's

// "<working folder>\resource\<name>", of any length.
std::string SoundPath(const std::string& name)
{
    // Called with no buffer, this returns the length needed. If either call fails the folder
    // becomes empty and the path starts at "\resource\".
    DWORD size = GetCurrentDirectoryA(0, nullptr);
    std::vector<char> folder(size + 1, '\0');
    if (size == 0 || GetCurrentDirectoryA((DWORD)folder.size(), folder.data()) == 0) folder.assign(1, '\0');
    return std::string(folder.data()) + "\\resource\\" + name;
}

} // namespace

int VolumeToDecibels(float volume)
{
    if (volume >= 1.0f) return 0;
    // Must be caught before the logarithm, which has no finite value at 0.
    if (volume <= 0.0f) return -10000;
    // The factor is 1000 / log10(2), so 0.5 gives about -1000 and 0.25 about -2000. Volumes below
    // about 0.001 would pass -10000 and are held there.
    int hundredths = (int)(log10f(volume) * 3321.928f);
    return hundredths < -10000 ? -10000 : hundredths;
}

// Bad handles are answered without a line.
cSoundPlayer::cSoundPlayer() : m_pool(k_slots, nullptr) {}

cSoundPlayer::~cSoundPlayer()
{
    Shutdown();
}

bool cSoundPlayer::InitSystem(int channels, int rate, int bits)
{
    // Lets InitSystem be called again, for instance with another format, without leaking the
    // earlier device and pool. Sounds loaded before are gone afterwards.
    Shutdown();
    m_device = new (std::nothrow) cDXSoundPlayer;
    if (!m_device || !m_device->Init(channels, rate, bits)) {
        delete m_device;
        m_device = nullptr;
        return false;
    }
    if (!m_pool.Allocate()) {
        ErrorBanner("cSoundPlayer::InitSystem", "Error creating memory for sound pool.", k_sourceFile, __LINE__);
        delete m_device;
        m_device = nullptr;
        return false;
    }
    return true;
}

void cSoundPlayer::Shutdown()
{
    // The slots go first, because their buffers were made from the device deleted below.
    m_pool.ForEach([](cDXSoundBuffer& slot) { slot.Release(); });
    m_pool.Free();
    delete m_device;
    m_device = nullptr;
}

int cSoundPlayer::LoadSound(const std::string& name, int flags, int handle)
{
    if (!m_pool.IsAllocated()) return 0;
    auto sameName = [&](const cDXSoundBuffer& slot) { return name == slot.GetName(); };
    if (handle != 0) {
        cDXSoundBuffer* asked = Slot(handle);
        if (!asked) return 0;
        // The asked slot already holds this sound, so nothing is reloaded and the flags given now
        // have no effect. With a different name the load below goes into the same slot.
        if (asked->IsLoaded() && sameName(*asked)) return handle;
    } else {
        handle = m_pool.FindUsed(sameName);
        if (handle) return handle;
        // Starting at 3 keeps handles 1 and 2 from being given to ordinary sounds.
        handle = m_pool.FirstFree(k_firstFree);
        if (!handle) return 0;
    }
    cDXSoundBuffer* slot = Slot(handle);
    if (!slot->Load(m_device->GetDevice(), SoundPath(name).c_str(), (DWORD)flags)) return 0;
    // Named only after a successful load, so a failed one does not record the new name.
    slot->SetName(name.c_str());
    return handle;
}

bool cSoundPlayer::ReleaseSound(int handle)
{
    cDXSoundBuffer* slot = Slot(handle);
    // Slot gives null for a bad handle or a missing pool, and && then yields false before the slot
    // is touched. The calls below rely on the same pattern.
    return slot && slot->Release();
}

void cSoundPlayer::ReleaseAll()
{
    // Unlike Shutdown this keeps the pool and the device, so sounds can be loaded again at once.
    m_pool.ForEachUsed([](cDXSoundBuffer& slot) { slot.Release(); });
}

cDXSoundBuffer* cSoundPlayer::GetBuffer(int handle)
{
    // The slot may be empty, since only the handle is checked. The pointer must not be kept past
    // Shutdown, which frees the pool.
    return Slot(handle);
}

bool cSoundPlayer::Play(int handle, bool loop, float volume, bool releaseWhenFinished)
{
    cDXSoundBuffer* slot = Slot(handle);
    return slot && slot->Play(loop, VolumeToDecibels(volume), releaseWhenFinished);
}

bool cSoundPlayer::Stop(int handle)
{
    cDXSoundBuffer* slot = Slot(handle);
    return slot && slot->Stop();
}

bool cSoundPlayer::StopSubBuffer(int handle, int index)
{
    cDXSoundBuffer* slot = Slot(handle);
    return slot && slot->StopSubBuffer(index);
}

bool cSoundPlayer::Reset(int handle)
{
    cDXSoundBuffer* slot = Slot(handle);
    return slot && slot->Reset();
}

bool cSoundPlayer::ResetSubBuffer(int handle, int index)
{
    cDXSoundBuffer* slot = Slot(handle);
    return slot && slot->ResetSubBuffer(index);
}

bool cSoundPlayer::Pause(int handle)
{
    cDXSoundBuffer* slot = Slot(handle);
    // A sound that is not playing is left alone and answers false, which lets PauseAll call this
    // for every handle.
    return slot && slot->IsPlaying() && slot->Pause();
}

bool cSoundPlayer::Resume(int handle)
{
    cDXSoundBuffer* slot = Slot(handle);
    return slot && slot->IsPaused() && slot->Resume();
}

void cSoundPlayer::PauseAll()
{
    for (int h = 1; h <= k_slots; ++h) Pause(h);
}

void cSoundPlayer::ResumeAll()
{
    // Resumes every paused sound, including those paused one by one before PauseAll.
    for (int h = 1; h <= k_slots; ++h) Resume(h);
}

bool cSoundPlayer::SetVolume(int handle, float volume)
{
    cDXSoundBuffer* slot = Slot(handle);
    return slot && slot->SetVolume(VolumeToDecibels(volume));
}

bool cSoundPlayer::AddVolume(int handle, int hundredths)
{
    cDXSoundBuffer* slot = Slot(handle);
    // The change is passed on as it is, without the conversion that SetVolume makes from a linear
    // factor.
    return slot && slot->AddVolume(hundredths);
}

bool cSoundPlayer::IsPlaying(int handle)
{
    cDXSoundBuffer* slot = Slot(handle);
    return slot && slot->IsPlaying();
}

int cSoundPlayer::GetLastSubBuffer(int handle)
{
    cDXSoundBuffer* slot = Slot(handle);
    // 0 is also the index of the first duplicate, so it does not tell a bad handle from a real
    // answer.
    return slot ? slot->GetLastSubBuffer() : 0;
}

bool cSoundPlayer::Set3DParams(int handle, int index, cVector3 position, cVector3 velocity, float minDistance, float maxDistance)
{
    cDXSoundBuffer* slot = Slot(handle);
    return slot && slot->Set3DParams(index, position, velocity, minDistance, maxDistance);
}

void cSoundPlayer::SetListenerPosition(cVector3 position)
{
    // Testing the pool is enough to know that m_device is set, as InitSystem leaves both or
    // neither. The three calls below depend on this too.
    if (m_pool.IsAllocated()) m_device->SetListenerPosition(position);
}

void cSoundPlayer::SetListenerOrientation(cVector3 front, cVector3 top)
{
    if (m_pool.IsAllocated()) m_device->SetListenerOrientation(front, top);
}

void cSoundPlayer::SetDopplerRolloff(float doppler, float rolloff)
{
    if (m_pool.IsAllocated()) m_device->SetDopplerRolloff(doppler, rolloff);
}

void cSoundPlayer::CommitDeferredSettings()
{
    if (m_pool.IsAllocated()) m_device->CommitDeferredSettings();
}

// A paused sound is not finished: it stays until resumed and ended.
void cSoundPlayer::Update()
{
    m_pool.ForEachUsed([](cDXSoundBuffer& slot) {
        // The paused test is needed because a paused sound is not playing either and would
        // otherwise be released. Sounds played without the release flag stay loaded for later
        // plays.
        if (slot.IsReleaseWhenFinished() && !slot.IsPaused() && !slot.IsPlaying()) slot.Release();
    });
}
