// The history screen: its three pages, the 39 entries with their text and
// marker pictures, the step skipped after every change, the way back to the
// menu, and the hidden cheat and hell switches of the last page.
#include "screens_fixture.h"

#include "ui_surface.h"

#include <stdio.h>

namespace {

// Colours of the pictures the history reloads, apart from the slots' own.
DWORD TimelineColour(int page) { return 0xFF200000u | (DWORD)(40 * page) << 8 | 0x30u; }
// Entries run from 1 to 39, so 3 * entry stays at 117 or less and changes the low byte alone:
// entry 18 gives 0xFF30A036.
DWORD EntryColour(int entry) { return 0xFF30A000u | (DWORD)(3 * entry); }
DWORD MarkerColour(int entry) { return 0xFFA03000u | (DWORD)(3 * entry); }

std::string Numbered(const char* format, int n)
{
    char name[64];
    snprintf(name, sizeof(name), format, n);
    return name;
}

// Runs StepHistory directly instead of a whole game update and judges the result by rendered
// pixels. Each timeline, entry and marker has a colour of its own, so one pixel tells which of
// them is on the screen.
class HistoryTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        if (HasFatalFailure()) return;
        for (int page = 1; page <= 3; ++page)
            WritePicture(Numbered("resource/ui/hist/timeline-%02d.bmp", page), 40, 200, TimelineColour(page));
        for (int entry = 1; entry <= 39; ++entry) {
            WritePicture(Numbered("resource/ui/hist/ui_hist_info_%02d.bmp", entry), 100, 100, EntryColour(entry));
            WritePicture(Numbered("resource/ui/hist/ui_hist_sel_%02d.bmp", entry), 20, 20, MarkerColour(entry));
        }
        g_interfaceState = INTERFACE_STATE_HISTORY;
    }

    void Step() { m_ui->StepHistory(); }
    void ClickOn(float x, float y) { Click(x, y, [&] { Step(); }); }
    void ClickOn(int surface) { ClickOn(k_fixturePictures[surface].x, k_fixturePictures[surface].y); }
    // Rows are counted from 0 and lie 35 pixels apart on a screen 600 high: row 4 is clicked at y
    // = 35 * 4 + 31 = 171, row 12 at 451.
    void ClickEntryRow(int row) { ClickOn(0.1525f, (35.0f * row + 31.0f) / 600.0f); }
    // The pointer elsewhere for a step: the step after a change passes.
    void PassHold() { StepWith(0.99f, 0.01f, 0, [&] { Step(); }); }

    // Takes fractions of the 800 by 600 screen, so y = 0.396667 reads pixel row 238. The top byte
    // is forced to 0xFF because the expected colours carry it.
    DWORD PixelAt(float x, float y)
    {
        Screen screen = RenderState(INTERFACE_STATE_HISTORY);
        return screen.At((int)(x * 800), (int)(y * 600)) | 0xFF000000;
    }
};

} // namespace

TEST_F(HistoryTest, NextAndPreviousTurnThePagesWithinOneToThree)
{
    PassHold();
    EXPECT_FALSE(m_ui->m_historyPrev.IsEnabled()) << "page 1";
    EXPECT_TRUE(m_ui->m_historyNext.IsEnabled());

    s_now = 7000;
    ClickOn(SURF_HISTORY_NEXT_HL);
    EXPECT_EQ(m_ui->m_historyPage, 2);
    EXPECT_EQ(m_ui->m_historyHold, 10);
    EXPECT_EQ(m_ui->m_tickStamp, 7000u) << "stamped at the change";
    EXPECT_EQ(PixelAt(0.1525f, 0.396667f), TimelineColour(2));

    // The step after the change does nothing: the press there is lost, so
    // the release clicks nothing.
    ClickOn(SURF_HISTORY_NEXT_HL);
    EXPECT_EQ(m_ui->m_historyPage, 2);
    // The hold is 10 after a change and 0 once the skipped step has passed, so the 0 also shows
    // that this click made no change of its own.
    EXPECT_EQ(m_ui->m_historyHold, 0);

    ClickOn(SURF_HISTORY_NEXT_HL);
    EXPECT_EQ(m_ui->m_historyPage, 3);
    EXPECT_EQ(PixelAt(0.1525f, 0.396667f), TimelineColour(3));
    // The first of these steps is the one lost to the hold, so the buttons' states for page 3 can
    // be checked only after the second.
    PassHold();
    PassHold();
    EXPECT_FALSE(m_ui->m_historyNext.IsEnabled()) << "page 3";
    EXPECT_TRUE(m_ui->m_historyPrev.IsEnabled());
    ClickOn(SURF_HISTORY_NEXT_HL);
    EXPECT_EQ(m_ui->m_historyPage, 3) << "no page 4";
    EXPECT_EQ(m_ui->m_historyHold, 0);

    ClickOn(SURF_HISTORY_PREV_HL);
    EXPECT_EQ(m_ui->m_historyPage, 2);
    EXPECT_EQ(PixelAt(0.1525f, 0.396667f), TimelineColour(2));
}

TEST_F(HistoryTest, AnEntryShowsItsTextAndMarkerFromTheStepAfterItsChoice)
{
    m_ui->m_historyPage = 2;
    s_now               = 9000;
    ClickEntryRow(4);
    // A page has 13 entries, numbered on from the page before: row 4 of page 2 is 13 + 4 + 1 = 18,
    // and row 12 is 26.
    const int entry = 13 + 4 + 1;
    EXPECT_EQ(m_ui->m_historyEntry, entry);
    EXPECT_EQ(m_ui->m_historyHold, 10);
    EXPECT_EQ(m_ui->m_tickStamp, 9000u);
    const float markerY = (35.0f * 4 + 31.0f) / 600.0f;

    Screen held = RenderState(INTERFACE_STATE_HISTORY);
    EXPECT_NE(held.At(467, 238) | 0xFF000000, EntryColour(entry)) << "nothing of the entry during the hold";
    EXPECT_NE(held.At(122, (int)(markerY * 600)) | 0xFF000000, MarkerColour(entry));

    PassHold();
    EXPECT_EQ(PixelAt(0.58375f, 0.396667f), EntryColour(entry));
    EXPECT_EQ(PixelAt(0.1525f, markerY), MarkerColour(entry)) << "the marker beside its button";

    ClickEntryRow(4);
    EXPECT_EQ(m_ui->m_historyHold, 0) << "the same entry again changes nothing";
    ClickEntryRow(12);
    EXPECT_EQ(m_ui->m_historyEntry, 26);
    PassHold();
    EXPECT_EQ(PixelAt(0.58375f, 0.396667f), EntryColour(26));
    EXPECT_EQ(PixelAt(0.1525f, (35.0f * 12 + 31.0f) / 600.0f), MarkerColour(26));
}

TEST_F(HistoryTest, ReturnGoesToTheMenuAndTheNextVisitStartsOnPageOne)
{
    // Both start away from 0, so that the zeros expected after the click must come from the return
    // itself.
    m_ui->m_historyPage  = 3;
    m_ui->m_historyEntry = 30;
    ClickOn(SURF_HISTORY_RETURN_HL);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_START);
    EXPECT_EQ(m_ui->m_historyPage, 0);
    EXPECT_EQ(g_prevHistoryPage, 0);
    EXPECT_EQ(m_ui->m_historyEntry, 0);
    // Page 0 already draws the first timeline, although the page number becomes 1 only at the next
    // step.
    EXPECT_EQ(PixelAt(0.1525f, 0.396667f), TimelineColour(1));

    PassHold();
    EXPECT_EQ(m_ui->m_historyPage, 1);
    EXPECT_EQ(m_ui->m_historyHold, 10) << "coming back is a change of page";
}

// The hidden button works on the last page only: at entry 37 it turns the
// cheat mode on, and then at entry 38 the hell mode; only the cheat switch
// shows its highlight.
TEST_F(HistoryTest, TheHiddenButtonSwitchesCheatThenHellMode)
{
    // shown tells whether the hidden picture is drawn while the pointer rests on it, before the
    // click. logged is null where the click must change nothing.
    struct Case {
        const char* name;
        int         page, entry;
        bool        cheatBefore;
        bool        shown, cheatAfter, hellAfter;
        const char* logged;
    } cases[] = {
        {"cheat switch", 3, 37, false, true, true, false, "Cheat mode ENABLED.\n"},
        {"hell switch", 3, 38, true, false, true, true, "Hell mode ENABLED.\n"},
        {"hell switch without cheat mode", 3, 38, false, false, false, false, nullptr},
        {"cheat switch once on", 3, 37, true, false, true, false, nullptr},
        {"another page", 2, 24, false, false, false, false, nullptr},
    };
    const FixturePicture& hidden = k_fixturePictures[SURF_HISTORY_HIDDEN];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A switch replaces one of the music handles, so each case begins with the interface
        // loaded again and not with the handles the case before it left.
        LoadInterface();
        ClearLog();
        Game()->m_cheatMode = c.cheatBefore;
        Game()->m_hellMode  = false;
        m_ui->m_historyPage  = c.page;
        m_ui->m_historyEntry = c.entry;
        // No button is pressed in this step: it only brings the pointer over the hidden button, so
        // the highlight is judged apart from the click.
        StepWith(hidden.x, hidden.y, 0, [&] { Step(); });
        EXPECT_EQ(PicturesShown(RenderState(INTERFACE_STATE_HISTORY)).count(SURF_HISTORY_HIDDEN), c.shown ? 1u : 0u);

        ClickOn(SURF_HISTORY_HIDDEN);
        EXPECT_EQ(Game()->m_cheatMode, c.cheatAfter);
        EXPECT_EQ(Game()->m_hellMode, c.hellAfter);
        // A case that logs has turned on cheat mode if that was off before, and hell mode
        // otherwise. Cheat replaces the campaign music and hell the menu music, while the other
        // handle must stay as loaded.
        const bool cheat = c.logged && !c.cheatBefore, hell = c.logged && c.cheatBefore;
        // Asking for the same file again has to return the handle the interface already holds, or
        // the unchanged cases could not be compared this way.
        EXPECT_EQ(m_ui->m_sndCampaignMusic, cheat ? m_ui->m_sndAnalog : m_sounds->LoadSound("audio\\m_round.wav", 0, 0));
        EXPECT_EQ(m_ui->m_sndMenuMusic, hell ? m_ui->m_sndAnalog : m_sounds->LoadSound("audio\\m_interface.wav", 0, 0));
        if (c.logged) {
            EXPECT_EQ(Occurrences(c.logged), 1);
        }
        // Counts both messages by their common part, so a switch logs its own message and not the
        // other one too.
        EXPECT_EQ(Occurrences("mode ENABLED"), c.logged ? 1 : 0);
    }
}
