// The DirectSound side of the sound player: the device with its 3-D listener
// (cDXSoundPlayer), and the slots that hold one sample each (cDXSoundBuffer).
// Failures are reported with the engine's error banner.
#pragma once

#include "m_vector.h"

#include <dsound.h>

class cDSoundDevice;
class cDSoundSample;

class cDXSoundPlayer {
public:
    cDXSoundPlayer();
    ~cDXSoundPlayer();

    // Starts DirectSound on the main window at priority level with the
    // primary format, then takes the 3-D listener.
    bool Init(int channels, int rate, int bits);
    // Deletes the device, which releases DirectSound.
    void Release();

    // The listener's settings wait for CommitDeferredSettings.
    void SetListenerPosition(const cVector3& position);
    void SetListenerOrientation(const cVector3& front, const cVector3& top);
    void SetDopplerRolloff(float doppler, float rolloff);
    void CommitDeferredSettings();

    cDSoundDevice* GetDevice() { return m_pDevice; }

private:
    cDSoundDevice*          m_pDevice   = nullptr;
    IDirectSound3DListener* m_pListener = nullptr;
    DS3DLISTENER            m_listenerParams;
};

class cSoundBuffer {
public:
    virtual ~cSoundBuffer();

protected:
    DWORD m_flags = 0;
};

// One slot of the sound player. Operations that need the sample return
// false (or 0) and change nothing while the slot has none.
class cDXSoundBuffer : public cSoundBuffer {
public:
    cDXSoundBuffer();
    ~cDXSoundBuffer() override;

    // Replaces the slot's sample with the file at path in 8 duplicate buffers.
    bool Load(cDSoundDevice* device, const char* path, DWORD flags, REFGUID algorithm = DS3DALG_DEFAULT);
    // Frees the sample and clears the release-when-finished mark; always true.
    bool Release();
    bool Play(bool loop, int volume, bool releaseWhenFinished);
    // Stops every duplicate where it is; a later play goes on from there.
    bool Stop();
    bool StopSubBuffer(int index);
    bool Pause();
    // Plays again with the stored loop flag and volume.
    bool Resume();
    // Rewinds every duplicate.
    bool Reset();
    bool ResetSubBuffer(int index);
    bool SetVolume(int volume);
    // Adds to the stored volume, kept within -10000 to 0.
    bool AddVolume(int volume);
    bool IsPlaying();
    int  GetLastSubBuffer();
    bool Set3DParams(int index, const cVector3& position, const cVector3& velocity, float minDistance, float maxDistance);

    bool        IsLoaded() const { return m_loaded; }
    bool        IsPaused() const { return m_paused; }
    bool        IsReleaseWhenFinished() const { return m_releaseWhenFinished; }
    int         GetVolume() const { return m_volume; }
    const char* GetName() const { return m_name; }
    // Keeps at most 127 characters.
    void        SetName(const char* name);
    cDSoundSample* GetSample() { return m_pSample; }

private:
    bool           m_loop                = false;
    bool           m_paused              = false;
    bool           m_loaded              = false;
    bool           m_releaseWhenFinished = false;
    int            m_volume              = 0;       // hundredths of a decibel
    char           m_name[128]           = {};
    cDSoundSample* m_pSample             = nullptr;
};
