// The player for the audio tracks of a CD, over the MCI "cdaudio" device.
// cCDPlayer registers as a singleton; nothing in the game creates one.
#pragma once

#include "vorlane.h"

#include <windows.h>
#include <mmsystem.h>

class cCDPlayer : public cSingleton<cCDPlayer> {
public:
    virtual ~cCDPlayer();
    virtual void Shutdown() = 0;
    virtual void Play(BYTE track, bool loop) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

class cWinCDPlayer : public cCDPlayer {
public:
    static const int k_trackMapSize = 100;

    cWinCDPlayer();

    // Opens the device with time format TMSF; true once that worked, whether
    // or not a disc with audio tracks is in the drive. MCI notifications go
    // to window.
    bool Init(HWND window);
    // Whether the drive is ready with audio tracks; sets the track count.
    bool CheckDisc();
    void OpenDoor();
    void CloseDoor();

    void Shutdown() override;
    // Plays the disc track the track map gives for track (1 to the track
    // count); the track already playing goes on.
    void Play(BYTE track, bool loop) override;
    void Stop() override;
    void Pause() override;
    // Goes on from the paused position to the end of the track.
    void Resume() override;

    bool IsReady() const { return m_ready; }
    bool IsPlaying() const { return m_playing; }
    bool IsPaused() const { return m_paused; }
    BYTE GetCurrentTrack() const { return m_currentTrack; }
    BYTE GetTrackCount() const { return m_trackCount; }

private:
    // The banner for a failed command; whether it succeeded.
    bool Command(UINT message, DWORD flags, void* params, const char* function, const char* failure, int line);

    bool        m_ready        = false;
    bool        m_playing      = false;
    bool        m_paused       = false;
    bool        m_open         = false;
    bool        m_enabled      = false;
    bool        m_loop         = false;
    float       m_volume       = 1.0f;   // Play pauses at once when it is 0
    BYTE        m_trackMap[k_trackMapSize] = {};
    BYTE        m_currentTrack = 0;
    BYTE        m_trackCount   = 0;
    HWND        m_window       = nullptr;
    MCIDEVICEID m_device       = 0;
};
