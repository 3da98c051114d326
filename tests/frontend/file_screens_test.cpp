// The load and save screens' steps over the real persisted files: choosing a
// slot, the one-frame steps in between, the caption and score a save gives a
// slot, a save loaded back onto the map, and failures that say so.
#include "options_fixture.h"

#include "game_list.h"
#include "named_case.h"

#include <string.h>

#include <filesystem>
#include <functional>
#include <regex>

namespace {

// Ten slots, slot 5 marked saved without its campaign file.
GameSlot Slot(int i)
{
    // Slot 5 is marked saved but gets no campaign file, so it can be chosen on the load screen and
    // then fails.
    return i == 5 ? GameSlot{"Lost", true, 55} : GameSlot{"Empty", false, 0};
}

class FileScreenTest : public FrontEndStepTest {
protected:
    void SetUp() override
    {
        FrontEndStepTest::SetUp();
        WriteFile("resource/data/games.dat", GameList(Slot));
        // The steps work from the list in memory, so it is read here, and the two marks the tests
        // build on are checked at once.
        ASSERT_TRUE(m_ui->LoadGameList());
        ASSERT_TRUE(m_ui->m_slotSaved[5]);
        ASSERT_FALSE(m_ui->m_slotSaved[3]);
    }

    // Press and release on the slot's button: the screen's step 1 follows.
    void Choose(int slot, bool save)
    {
        // The choice needs both events, a press and then a release on the same point.
        const ScreenPoint at = SlotPoint(slot, save);
        Step(at.x, at.y, WIDGET_EVENT_PRESSED);
        Step(at.x, at.y, WIDGET_EVENT_RELEASED);
    }
    // A step with the pointer on nothing.
    void Idle() { Step(0.99f, 0.01f, WIDGET_EVENT_RELEASED); }

    // Saves the campaign in the slot from the battle map's save screen,
    // checking each step's one frame.
    void Save(int slot)
    {
        // Set directly, without going through the map. An ASSERT that fails in here leaves only
        // this helper, and the calling test goes on.
        g_interfaceState = INTERFACE_STATE_SAVEGAME;
        Choose(slot, true);
        ASSERT_EQ(m_ui->m_fileStep, 1) << "saving: one frame";
        ASSERT_EQ(m_ui->m_fileSlot, slot);
        Idle();
        ASSERT_EQ(m_ui->m_fileStep, 2);
        Idle();
        ASSERT_EQ(m_ui->m_fileStep, 3) << "saved: one frame";
        // The save is done by now, but the screen stays one more frame so that its result can be
        // read.
        ASSERT_EQ(g_interfaceState, INTERFACE_STATE_SAVEGAME);
        Idle();
        // The way back is the same for a failed save, so callers look at m_fileFailed to tell the
        // two apart.
        EXPECT_EQ(g_interfaceState, INTERFACE_STATE_BATTLEMAP);
        EXPECT_EQ(m_ui->m_fileStep, 0);
    }
};

} // namespace

TEST_F(FileScreenTest, TheLoadScreenOffersOnlyTheSavedSlots)
{
    g_interfaceState = INTERFACE_STATE_LOADGAME;
    Choose(3, false);
    // One more step gives a load wrongly started by the click the chance to show itself.
    Idle();
    EXPECT_EQ(m_ui->m_fileStep, 0) << "an empty slot does nothing";
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_LOADGAME);

    // What counts is the mark in games.dat: the slot is offered although its campaign file is
    // missing, and that is found out only by the load.
    Choose(5, false);
    EXPECT_EQ(m_ui->m_fileStep, 1);
    EXPECT_EQ(m_ui->m_fileSlot, 5);
}

TEST_F(FileScreenTest, ASavedCampaignLoadsOntoTheMapWithItsScore)
{
    m_ui->m_campaignScore  = 4321;
    m_ui->m_medalCount[2] = 3;
    Save(9);
    EXPECT_TRUE(m_ui->m_slotSaved[9]);
    EXPECT_EQ(m_ui->m_slotScore[9], 4321);
    const std::string caption = m_ui->m_slotName[9];
    // The caption is the date and time of the save, 17 characters such as 01/02/03 04:05:06.
    EXPECT_LE(caption.size(), 20u);
    EXPECT_TRUE(std::regex_match(caption, std::regex(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)"))) << caption;

    // What the save left in memory is wiped, so the values checked below can only have come back
    // from the files.
    m_ui->m_campaignScore  = 0;
    m_ui->m_medalCount[2] = 0;
    memset(m_ui->m_slotSaved, 0, sizeof m_ui->m_slotSaved);
    ASSERT_TRUE(m_ui->LoadGameList());
    ASSERT_TRUE(m_ui->m_slotSaved[9]) << "games.dat marks the slot saved";

    g_interfaceState    = INTERFACE_STATE_LOADGAME;
    // A load that succeeds goes to the map and not to this state, which is for cancelling and for
    // failure.
    m_ui->m_returnState = INTERFACE_STATE_START;
    Choose(9, false);
    ASSERT_EQ(m_ui->m_fileStep, 1) << "loading: one frame";
    Idle();
    // Loading goes from step 1 straight to 3; step 2 belongs to saving.
    ASSERT_EQ(m_ui->m_fileStep, 3) << "loaded: one frame";
    EXPECT_FALSE(m_ui->m_fileFailed);
    Idle();
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_BATTLEMAP);
    EXPECT_EQ(m_ui->m_fileStep, 0);
    EXPECT_EQ(m_ui->m_campaignScore, 4321);
    // The score has to reach both the interface and the game.
    EXPECT_EQ(Game()->GetScore(), 4321);
    EXPECT_EQ(m_ui->m_medalCount[2], 3);
    EXPECT_EQ(m_ui->m_music, m_ui->m_sndCampaignMusic) << "the campaign music plays";
}

TEST_F(FileScreenTest, TheSaveScreenTakesAnySlot)
{
    // Both ends of the left column and the start of the right one are tried. Slot 5 is already
    // marked saved and is simply written over.
    for (int slot : {0, 4, 5, 6}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        // A score of its own for each slot shows one that lands in the wrong place.
        m_ui->m_campaignScore = 100 + slot;
        Save(slot);
        EXPECT_FALSE(m_ui->m_fileFailed);
        EXPECT_EQ(m_ui->m_slotScore[slot], 100 + slot);
    }
}

TEST_F(FileScreenTest, CancelLeavesEitherScreenWithoutAFile)
{
    g_interfaceState    = INTERFACE_STATE_LOADGAME;
    // Cancelling a load goes back to m_returnState, so it has to be set first; cancelling a save
    // goes to the map whatever it holds.
    m_ui->m_returnState = INTERFACE_STATE_START;
    Step(k_loadCancel.x, k_loadCancel.y, WIDGET_EVENT_PRESSED);
    Step(k_loadCancel.x, k_loadCancel.y, WIDGET_EVENT_RELEASED);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_START);

    g_interfaceState = INTERFACE_STATE_SAVEGAME;
    Step(k_saveCancel.x, k_saveCancel.y, WIDGET_EVENT_PRESSED);
    Step(k_saveCancel.x, k_saveCancel.y, WIDGET_EVENT_RELEASED);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_BATTLEMAP);
    EXPECT_TRUE(m_ui->m_mapDirty);
    EXPECT_NE(LogFind("  User Canceled.\n"), std::string::npos);
    // The list on disk is still byte for byte what SetUp wrote.
    EXPECT_EQ(ReadFile("resource/data/games.dat"), GameList(Slot));
}

TEST_F(FileScreenTest, AFailedLoadSaysSoAndGoesBack)
{
    // Both scores start at 12, so a load that changes either of them before it fails is noticed
    // below.
    Game()->SetScore(12);
    m_ui->m_campaignScore = 12;
    g_interfaceState      = INTERFACE_STATE_LOADGAME;
    m_ui->m_returnState   = INTERFACE_STATE_START;
    Choose(5, false);   // its campaign file is missing
    Idle();
    ASSERT_EQ(m_ui->m_fileStep, 3);
    EXPECT_TRUE(m_ui->m_fileFailed) << "the heading says the load failed";
    Idle();
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_START) << "not onto the map";
    EXPECT_EQ(m_ui->m_fileStep, 0);
    EXPECT_EQ(m_ui->m_campaignScore, 12);
    EXPECT_EQ(Game()->GetScore(), 12);
}

namespace {

// A way to make the save fail, and the caption slot 3 must then have, or null when the list has
// gone with its folder.
struct SaveFailure : NamedCase {
    std::function<void()> breakFiles;
    const char*           caption;   // slot 3's afterwards, when games.dat is still there
};

class FailedSaveTest : public FileScreenTest, public ::testing::WithParamInterface<SaveFailure> {};

} // namespace

TEST_P(FailedSaveTest, SaysSoAndDoesNotMarkTheSlotSaved)
{
    GetParam().breakFiles();
    m_ui->m_campaignScore = 900;
    // The helper checks the same steps as for a good save: a failure neither shortens the screen
    // nor keeps the player on it.
    Save(3);
    EXPECT_TRUE(m_ui->m_fileFailed) << "the heading says the save failed";
    EXPECT_FALSE(m_ui->m_slotSaved[3]);
    if (GetParam().caption) {
        // A good save would have put the date here, so the old caption shows that the slot was
        // left as the list has it.
        EXPECT_STREQ(m_ui->m_slotName[3], GetParam().caption) << "its caption as on disk";
    }
}

// In the first case a folder stands where slot 3's file belongs, so that file cannot be opened for
// writing while games.dat beside it still can.
INSTANTIATE_TEST_SUITE_P(Files, FailedSaveTest, ::testing::Values(
    SaveFailure{{"TheSlotsFileCannotBeWritten"},
                [] { std::filesystem::create_directories("resource/data/game3.dat/x"); }, "Empty"},
    SaveFailure{{"NoDataFolder"},
                [] {
                    // Here games.dat goes as well, so there is no caption on disk to compare with.
                    std::filesystem::remove_all("resource/data");
                    WriteFile("resource/data", "not a folder");
                },
                nullptr}));
