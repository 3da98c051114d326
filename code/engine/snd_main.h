// The sound player: the engine's one interface to sound. WAV files load into
// 64 numbered slots (handles 1 to 64, 0 = none; 1 is the music's and 2 the
// voice's, loads without a handle take 3 to 64), each with 8 duplicate
// buffers so a sound can overlap itself. Volumes are linear factors from 0
// to 1. Every operation does nothing and returns false, 0 or null while the
// player is not initialised or for a handle outside 1 to 64.
#pragma once

#include "eng_pool.h"
#include "m_vector.h"
#include "snd_maindx.h"
#include "vorlane.h"

#include <string>

class cSoundPlayer : public cSingleton<cSoundPlayer> {
public:
    cSoundPlayer();
    virtual ~cSoundPlayer();

    // Starts DirectSound and makes the pool; false without a sound device.
    bool InitSystem(int channels, int rate, int bits);
    void Shutdown();

    // Loads "<working folder>\resource\<name>" and returns its handle, 0 on
    // failure or when no slot is free. A name already loaded keeps its
    // handle, unless another handle is asked for: then it is loaded there too.
    int  LoadSound(const std::string& name, int flags, int handle);
    bool ReleaseSound(int handle);
    void ReleaseAll();
    cDXSoundBuffer* GetBuffer(int handle);

    // Plays one free duplicate; releaseWhenFinished frees the slot at the
    // first Update after the sound has ended.
    bool Play(int handle, bool loop, float volume, bool releaseWhenFinished);
    bool Stop(int handle);
    bool StopSubBuffer(int handle, int index);
    bool Reset(int handle);
    // Rewinds one duplicate (0 to 7).
    bool ResetSubBuffer(int handle, int index);
    // Pause acts on a playing sound, Resume on a paused one.
    bool Pause(int handle);
    bool Resume(int handle);
    void PauseAll();
    void ResumeAll();
    // Also kept for later plays.
    bool SetVolume(int handle, float volume);
    bool AddVolume(int handle, int hundredths);
    bool IsPlaying(int handle);
    // The duplicate that the handle's latest play started.
    int  GetLastSubBuffer(int handle);

    // 3-D settings wait for CommitDeferredSettings; a sound loaded without
    // 3-D control only keeps them.
    bool Set3DParams(int handle, int index, cVector3 position, cVector3 velocity, float minDistance, float maxDistance);
    void SetListenerPosition(cVector3 position);
    void SetListenerOrientation(cVector3 front, cVector3 top);
    void SetDopplerRolloff(float doppler, float rolloff);
    void CommitDeferredSettings();
    // Frees every slot played with releaseWhenFinished whose sound has ended.
    void Update();

private:
    // The slot of a handle, or null (also while not initialised).
    cDXSoundBuffer* Slot(int handle) { return m_pool.Slot(handle); }

    cIdPool<cDXSoundBuffer, &cDXSoundBuffer::IsLoaded> m_pool;   // exists while initialised
    cDXSoundPlayer*                                     m_device = nullptr;
};

inline cSoundPlayer* SoundPlayer() { return cSoundPlayer::m_singleton; }

// A linear volume (0 silent, 1 full) in hundredths of a decibel, -10000 to 0:
// each halving costs 1000.
int VolumeToDecibels(float volume);
