/*
 * Drives a CD audio device through MCI commands, nearly all of them sent by one helper that
 * reports failures. Init has to succeed first: it opens the device and selects the track, minute,
 * second, frame format in which play positions are built. Play checks the disc, the track number
 * and the track's type before it starts anything, and Stop, Pause and Resume then act on the state
 * it leaves. The playing and paused flags follow the commands sent; the device is not asked for
 * them.
 */
#include "snd_cdplayer.h"

#include "dbg_win.h"

namespace {

const char k_sourceFile[] = "Code\\Engine\\snd_cdplayer";

} // namespace

cCDPlayer::~cCDPlayer() = default;

cWinCDPlayer::cWinCDPlayer() = default;

// MCI answers zero for success, so the test turns that into true. The command goes to m_device,
// which Init fills in from the answer to MCI_OPEN.
bool cWinCDPlayer::Command(UINT message, DWORD flags, void* params, const char* function, const char* failure, int line)
{
    if (mciSendCommand(m_device, message, flags, (DWORD_PTR)params) == 0) return true;
    ErrorBanner(function, failure, k_sourceFile, line);
    return false;
}

bool cWinCDPlayer::Init(HWND window)
{
    m_window = window;
    MCI_OPEN_PARMS open = {};
    open.lpstrDeviceType = "cdaudio";
    if (!Command(MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_SHAREABLE, &open, "cWinCDPlayer::Init()", "MCI_OPEN failed.", __LINE__))
        return false;
    m_device = open.wDeviceID;

    MCI_SET_PARMS set = {};
    set.dwTimeFormat = MCI_FORMAT_TMSF;
    if (!Command(MCI_SET, MCI_SET_TIME_FORMAT, &set, "cWinCDPlayer::Init()", "MCI_SET_TIME_FORMAT failed.", __LINE__)) {
        // Closed directly, because m_open is not set yet and Shutdown would return without closing
        // the device.
        mciSendCommand(m_device, MCI_CLOSE, 0, 0);
        m_device = 0;
        return false;
    }
    // Each track maps to itself at first. Entry 0 stays 0, which Play refuses.
    for (int i = 0; i < k_trackMapSize; ++i) m_trackMap[i] = (BYTE)i;
    m_open = m_enabled = true;
    // A missing disc does not fail Init. Play calls CheckDisc again while m_ready is false, so a
    // disc put in later is still found.
    if (!CheckDisc()) {
        ErrorBanner("cWinCDPlayer::Init()", "No audio cd in player.", k_sourceFile, __LINE__);
        m_ready = false;
    }
    return true;
}

bool cWinCDPlayer::CheckDisc()
{
    // Cleared first, so that each early return below leaves the drive marked not ready.
    m_ready = false;
    MCI_STATUS_PARMS status = {};
    status.dwItem = MCI_STATUS_READY;
    if (!Command(MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, &status, "cWinCDPlayer::Shutdown()", "MCI_STATUS failed.", __LINE__))
        return false;
    if (!status.dwReturn) {
        ErrorBanner("cWinCDPlayer::Shutdown()", "Drive not ready.", k_sourceFile, __LINE__);
        return false;
    }
    status.dwItem = MCI_STATUS_NUMBER_OF_TRACKS;
    if (!Command(MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, &status, "cWinCDPlayer::Shutdown()",
                 "MCI_STATUS_NUMBER_OF_TRACKS failed.", __LINE__))
        return false;
    if (status.dwReturn == 0) {
        ErrorBanner("cWinCDPlayer::Shutdown()", "No audio tracks found.", k_sourceFile, __LINE__);
        return false;
    }
    // The count covers data tracks as well, which is why Play asks for the type of the track it is
    // given.
    m_trackCount = (BYTE)status.dwReturn;
    m_ready = true;
    return true;
}

void cWinCDPlayer::Shutdown()
{
    if (!m_open) return;
    // Must come before the flags are cleared, as Stop sends its command only while m_enabled is
    // set.
    Stop();
    MCI_GENERIC_PARMS close = {};
    Command(MCI_CLOSE, MCI_WAIT, &close, "cWinCDPlayer::Shutdown()", "MCI_CLOSE failed.", __LINE__);
    m_open = m_enabled = m_ready = false;
    m_device = 0;
}

void cWinCDPlayer::OpenDoor()
{
    MCI_SET_PARMS set = {};
    Command(MCI_SET, MCI_SET_DOOR_OPEN, &set, "cWinCDPlayer::Shutdown()", "MCI_SET_DOOR_OPEN failed.", __LINE__);
}

void cWinCDPlayer::CloseDoor()
{
    MCI_SET_PARMS set = {};
    Command(MCI_SET, MCI_SET_DOOR_CLOSED, &set, "cWinCDPlayer::Shutdown()", "MCI_SET_DOOR_CLOSED failed.", __LINE__);
}

void cWinCDPlayer::Play(BYTE track, bool loop)
{
    if (!m_enabled) return;
    if (!m_ready && !CheckDisc()) return;
    // A track of 100 or more lies outside the map and becomes 0, so the next test rejects it
    // together with unmapped tracks and those past the end of the disc.
    BYTE disc = track < k_trackMapSize ? m_trackMap[track] : 0;
    if (disc == 0 || disc > m_trackCount) {
        ErrorBanner("cWinCDPlayer::Play()", "Invalid track number.", k_sourceFile, __LINE__);
        return;
    }

    MCI_STATUS_PARMS status = {};
    status.dwItem  = MCI_CDA_STATUS_TYPE_TRACK;
    status.dwTrack = disc;
    if (!Command(MCI_STATUS, MCI_STATUS_ITEM | MCI_TRACK | MCI_WAIT, &status, "cWinCDPlayer::Play()",
                 "MCI_CDA_STATUS_TYPE_TRACK failed.", __LINE__))
        return;
    if (status.dwReturn != MCI_CDA_TRACK_AUDIO) {
        ErrorBanner("cWinCDPlayer::Play()", "Track is not a audio track.", k_sourceFile, __LINE__);
        return;
    }
    status.dwItem  = MCI_STATUS_LENGTH;
    status.dwTrack = disc;
    if (!Command(MCI_STATUS, MCI_STATUS_ITEM | MCI_TRACK | MCI_WAIT, &status, "cWinCDPlayer::Play()", "MCI_STATUS failed.", __LINE__))
        return;
    const DWORD length = (DWORD)status.dwReturn;

    if (m_playing) {
        // The same track goes on undisturbed. For another one, the old track is stopped only now,
        // after the new one has passed its checks.
        if (disc == m_currentTrack) return;
        Stop();
    }
    MCI_PLAY_PARMS play = {};
    play.dwCallback = (DWORD_PTR)m_window;
    play.dwFrom     = MCI_MAKE_TMSF(disc, 0, 0, 0);
    // The end is the track's own length counted from its start: track 4 with a length of 3:25:10
    // plays from 4:00:00:00 to 4:03:25:10.
    play.dwTo       = MCI_MAKE_TMSF(disc, MCI_MSF_MINUTE(length), MCI_MSF_SECOND(length), MCI_MSF_FRAME(length));
    if (!Command(MCI_PLAY, MCI_FROM | MCI_TO | MCI_NOTIFY, &play, "cWinCDPlayer::Play()", "MCI_PLAY failed.", __LINE__))
        return;
    m_loop         = loop;
    m_currentTrack = disc;
    m_playing      = true;
    // Needs m_playing set above, since Pause does nothing without it. The track is then held as
    // paused and Resume can start it.
    if (m_volume == 0.0f) Pause();
}

void cWinCDPlayer::Stop()
{
    if (m_enabled && m_playing) {
        MCI_GENERIC_PARMS stop = {};
        Command(MCI_STOP, MCI_WAIT, &stop, "cWinCDPlayer::Stop()", "MCI_STOP failed.", __LINE__);
    }
    // Cleared even when no command was sent. A paused track has m_playing false already, so for it
    // only the flags change.
    m_playing = false;
    m_paused  = false;
}

void cWinCDPlayer::Pause()
{
    if (!m_enabled || !m_playing) return;
    MCI_GENERIC_PARMS pause = {};
    pause.dwCallback = (DWORD_PTR)m_window;
    Command(MCI_PAUSE, MCI_NOTIFY, &pause, "cWinCDPlayer::Pause()", "MCI_PAUSE failed.", __LINE__);
    // The two flags swap here and swap back in Resume, which accepts only a paused track.
    m_paused  = true;
    m_playing = false;
}

// Plays up to the start of the next track; the last track plays to the end of
// the disc, as there is no next track to stop at.
void cWinCDPlayer::Resume()
{
    if (!m_enabled || !m_ready || !m_paused) return;
    MCI_PLAY_PARMS play = {};
    play.dwCallback = (DWORD_PTR)m_window;
    // Without MCI_FROM the device plays on from its current position. With track 4 of 9 the end is
    // 5:00:00:00.
    DWORD flags = MCI_NOTIFY;
    if (m_currentTrack < m_trackCount) {
        play.dwTo = MCI_MAKE_TMSF(m_currentTrack + 1, 0, 0, 0);
        flags |= MCI_TO;
    }
    if (!Command(MCI_PLAY, flags, &play, "cWinCDPlayer::Resume()", "MCI_PLAY failed.", __LINE__)) return;
    m_playing = true;
    m_paused  = false;
}
