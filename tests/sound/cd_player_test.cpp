// The CD player against a drive with a disc in it. No machine here has one,
// so this program brings its own MCI "cdaudio" device in place of the
// platform's: a disc of five tracks, track 3 data, that records the commands.
#include "logged_folder_test.h"

#include "snd_cdplayer.h"

#include <vector>

namespace {

// Defines mciSendCommandA in the test program, so that the calls cWinCDPlayer makes arrive here
// and not at a real drive. Questions about the disc are answered from the constants below, while
// the other accepted commands are appended to g_commands. The tests drive the player through its
// public methods and compare that list, command by command, with what they expect. The list is
// global and outlives each test, so the fixture has to empty it.
const MCIDEVICEID k_deviceId = 7;
const BYTE        k_tracks   = 5;
const BYTE        k_dataTrack = 3;

// One recorded command; from and to are filled for MCI_PLAY and stay 0 for the others.
struct Command {
    UINT  message;
    DWORD flags;
    DWORD from, to;
};

std::vector<Command> g_commands;

// Gives every track a different length, so an end position taken from the wrong track shows up.
// Track 2 lasts 2 minutes, 12 seconds and 22 frames.
DWORD TrackLength(DWORD track)
{
    return MCI_MAKE_MSF(track, 10 + track, 20 + track);
}

} // namespace

// Name, C linkage and calling convention have to match the platform's declaration, or the player's
// calls would not bind to this function.
extern "C" MCIERROR WINAPI mciSendCommandA(MCIDEVICEID id, UINT message, DWORD_PTR flags, DWORD_PTR params)
{
    Command c = {message, (DWORD)flags, 0, 0};
    // Handled before the id check, because a caller has no device id until the open has given it
    // one.
    if (message == MCI_OPEN) {
        reinterpret_cast<MCI_OPEN_PARMS*>(params)->wDeviceID = k_deviceId;
        g_commands.push_back(c);
        return 0;
    }
    if (id != k_deviceId) return MCIERR_INVALID_DEVICE_ID;
    // Returns before the recording below, so the tests' expected sequences need not list the
    // player's questions.
    if (message == MCI_STATUS) {
        auto* status = reinterpret_cast<MCI_STATUS_PARMS*>(params);
        switch (status->dwItem) {
        case MCI_STATUS_READY:            status->dwReturn = TRUE; break;
        case MCI_STATUS_NUMBER_OF_TRACKS: status->dwReturn = k_tracks; break;
        case MCI_STATUS_LENGTH:           status->dwReturn = TrackLength(status->dwTrack); break;
        case MCI_CDA_STATUS_TYPE_TRACK:
            status->dwReturn = status->dwTrack == k_dataTrack ? MCI_CDA_TRACK_OTHER : MCI_CDA_TRACK_AUDIO;
            break;
        // An item not handled here fails, so the caller is not left reading a dwReturn that was
        // never set.
        default: return MCIERR_UNRECOGNIZED_COMMAND;
        }
        return 0;
    }
    if (message == MCI_PLAY) {
        auto* play = reinterpret_cast<MCI_PLAY_PARMS*>(params);
        c.from = play->dwFrom;
        c.to   = play->dwTo;
    }
    g_commands.push_back(c);
    return 0;
}

namespace {

class CdPlayerTest : public LoggedFolderTest {
protected:
    void SetUp() override
    {
        LoggedFolderTest::SetUp();
        // Drops what the previous test and its TearDown left behind.
        g_commands.clear();
        ASSERT_TRUE(m_player.Init(nullptr));
        ASSERT_TRUE(m_player.IsReady());
        // Drops the commands Init sent, such as the open, so that g_commands[0] is the first
        // command of the test itself.
        g_commands.clear();
    }
    void TearDown() override
    {
        m_player.Shutdown();
        LoggedFolderTest::TearDown();
    }

    std::vector<UINT> Messages() const
    {
        std::vector<UINT> m;
        for (const Command& c : g_commands) m.push_back(c.message);
        return m;
    }
    bool Logged(const std::string& message) { return Count(message) > 0; }
    // Reads the log from disk at each call and counts every occurrence, so a test can tell a new
    // report from an earlier one with the same text.
    int Count(const std::string& message)
    {
        const std::string log = ReadFile("debug.txt");
        int n = 0;
        for (size_t at = log.find(message); at != std::string::npos; at = log.find(message, at + 1)) ++n;
        return n;
    }

    cWinCDPlayer m_player;
};

TEST_F(CdPlayerTest, PlaysATrackToItsEnd)
{
    m_player.Play(2, true);
    ASSERT_EQ(Messages(), std::vector<UINT>{MCI_PLAY});
    EXPECT_EQ(g_commands[0].flags, (DWORD)(MCI_FROM | MCI_TO | MCI_NOTIFY));
    EXPECT_EQ(g_commands[0].from, MCI_MAKE_TMSF(2, 0, 0, 0));
    // The end is the track's own length counted from its start, with the track number put in
    // front: 2:12:22 within track 2.
    EXPECT_EQ(g_commands[0].to, MCI_MAKE_TMSF(2, 2, 12, 22));
    EXPECT_TRUE(m_player.IsPlaying());
    EXPECT_EQ(m_player.GetCurrentTrack(), 2);
}

TEST_F(CdPlayerTest, TheSameTrackGoesOnAndAnotherStopsTheFirst)
{
    m_player.Play(2, false);
    m_player.Play(2, false);
    // The second Play finds track 2 already playing and sends nothing, not even a stop.
    EXPECT_EQ(Messages(), std::vector<UINT>{MCI_PLAY});
    m_player.Play(4, false);
    EXPECT_EQ(Messages(), (std::vector<UINT>{MCI_PLAY, MCI_STOP, MCI_PLAY}));
    EXPECT_EQ(m_player.GetCurrentTrack(), 4);
}

TEST_F(CdPlayerTest, ResumeGoesOnFromThePauseToTheNextTrack)
{
    m_player.Play(1, false);
    m_player.Pause();
    EXPECT_TRUE(m_player.IsPaused());
    EXPECT_FALSE(m_player.IsPlaying());
    m_player.Resume();
    ASSERT_EQ(Messages(), (std::vector<UINT>{MCI_PLAY, MCI_PAUSE, MCI_PLAY}));
    EXPECT_EQ(g_commands[2].flags & MCI_FROM, 0u) << "from where it paused";
    // Track 1 ends where track 2 begins, so the start of track 2 serves as the stopping point.
    EXPECT_EQ(g_commands[2].to, MCI_MAKE_TMSF(2, 0, 0, 0));
    EXPECT_TRUE(m_player.IsPlaying());
}

TEST_F(CdPlayerTest, TheLastTrackResumesToTheEndOfTheDisc)
{
    // There is no track after it to stop at; asking for one would fail.
    m_player.Play(k_tracks, false);
    m_player.Pause();
    m_player.Resume();
    ASSERT_EQ(Messages(), (std::vector<UINT>{MCI_PLAY, MCI_PAUSE, MCI_PLAY}));
    // Compared as a whole, so neither MCI_FROM nor MCI_TO may be set: play starts at the pause and
    // runs until the disc ends.
    EXPECT_EQ(g_commands[2].flags, (DWORD)MCI_NOTIFY);
    EXPECT_TRUE(m_player.IsPlaying());
}

TEST_F(CdPlayerTest, TracksOffTheDiscOrOffTheMapAreInvalid)
{
    m_player.Play(4, false);
    // The map has 100 entries: a higher track is refused, not looked up past
    // the map (where the current track would make it "already playing").
    int reports = 0;
    // The edges of both limits: 0 is below the first track, 6 is just past the disc, 99 is the
    // map's last entry, 100 is the first beyond it, and 255 is the largest BYTE. Each must add
    // exactly one report.
    for (BYTE track : {0, 6, 99, 100, 101, 255}) {
        m_player.Play(track, false);
        EXPECT_EQ(Count("Function: cWinCDPlayer::Play()\n      Message: Invalid track number.\n"), ++reports)
            << "track " << (int)track;
    }
    // The refused requests must not disturb track 4: no stop was sent.
    EXPECT_EQ(Messages(), std::vector<UINT>{MCI_PLAY});
    EXPECT_EQ(m_player.GetCurrentTrack(), 4);
}

TEST_F(CdPlayerTest, ADataTrackIsNotPlayed)
{
    m_player.Play(k_dataTrack, false);
    EXPECT_TRUE(Logged("Message: Track is not a audio track.\n"));
    // The track's type is asked before anything is stopped or played, and that question is not
    // recorded.
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(CdPlayerTest, ShutdownStopsAndClosesTheDevice)
{
    m_player.Play(5, false);
    m_player.Shutdown();
    EXPECT_EQ(Messages(), (std::vector<UINT>{MCI_PLAY, MCI_STOP, MCI_CLOSE}));
    EXPECT_FALSE(m_player.IsPlaying());
    m_player.Play(5, false);
    // Still the three commands from above; the Play after Shutdown added none.
    EXPECT_EQ(g_commands.size(), 3u) << "closed, it does nothing";
}

} // namespace
