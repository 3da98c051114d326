// What the load and save screens write, read back from the frames' glyph
// quads: each slot's number and caption, and the heading of every frame from
// the slot's choice to the return to the map, a failure's among them.
#include "screens_fixture.h"

#include "game_list.h"
#include "named_case.h"

#include <stdio.h>

#include <filesystem>
#include <functional>

namespace {

// Ten slots, slot 5 marked saved without its campaign file, slot 6 saved.
GameSlot Slot(int i)
{
    return {std::string("Slot ") + (char)('A' + i), i == 5 || i == 6, 60};
}

class FileScreenTextTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from there, so without this check the
        // lines below would go on with a fixture that is not ready.
        if (HasFatalFailure()) return;
        WriteFile("resource/data/games.dat", GameList(Slot));
        // Slot 6 gets its campaign file and slot 5 does not, which is what makes the one load and
        // the other fail.
        WriteFile("resource/data/game6.dat", "[skil] 2\n[tlos] 1\n");
        ASSERT_TRUE(m_ui->LoadGameList());
    }

    // The heading is the first text a file screen draws; a frame without text gives an empty
    // string.
    std::string Heading(int state)
    {
        const std::vector<DrawnText> texts = TextsOf(state);
        return texts.empty() ? "" : texts[0].text;
    }
};

// A slot to choose, what to break beforehand (null for nothing), and the headings that must
// follow.
struct HeadingCase : NamedCase {
    bool                     save;
    int                      slot;
    std::function<void()>    breakFiles;
    std::vector<std::string> headings;   // one a frame, from the choice on
};

class FileHeadingTest : public FileScreenTextTest, public ::testing::WithParamInterface<HeadingCase> {};

// Slots stand in two columns of five. The result is a fraction of the 800-pixel width: slot 7 on
// the load screen is in the right column, 551 / 800 = 0.689.
float SlotX(int slot, bool save)
{
    return (slot < 5 ? (save ? 248.0f : 259.0f) : (save ? 540.0f : 551.0f)) / 800.0f;
}

float SlotY(int slot, bool save)
{
    return ((slot % 5) * 40.2f + (save ? 207.0f : 208.0f)) / 600.0f;
}

} // namespace

TEST_P(FileHeadingTest, EachFrameSaysWhereTheLoadOrSaveIs)
{
    const HeadingCase& c     = GetParam();
    const int          state = c.save ? INTERFACE_STATE_SAVEGAME : INTERFACE_STATE_LOADGAME;
    auto step = [&] { c.save ? m_ui->StepSaveGame() : m_ui->StepLoadGame(); };
    m_ui->m_returnState = INTERFACE_STATE_START;
    g_interfaceState    = state;
    EXPECT_EQ(Heading(state), c.save ? "Select a location to save your game:" : "Select a game to load:");
    // The files break only now, after SetUp has read the slot list, so the screen still offers its
    // slots and the failure comes from the load or save itself.
    if (c.breakFiles) c.breakFiles();

    Click(SlotX(c.slot, c.save), SlotY(c.slot, c.save), step);
    std::vector<std::string> shown;
    // The loop ends when a step leaves the screen; the limit of 6 keeps a screen that never leaves
    // from hanging the test, and the extra headings then fail the comparison.
    for (int frame = 0; frame < 6 && g_interfaceState == state; ++frame) {
        shown.push_back(Heading(state));
        // The step must find this screen's state whatever drawing the heading did to it.
        g_interfaceState = state;
        // The pointer is in the top right corner, off the buttons, so only the screen's own
        // progress moves it on.
        StepWith(0.99f, 0.01f, WIDGET_EVENT_RELEASED, step);
    }
    EXPECT_EQ(shown, c.headings);
}

// Saving shows its first heading for two frames and loading for one. A failure takes as many
// frames as a success and differs only in the last heading.
INSTANTIATE_TEST_SUITE_P(Screens, FileHeadingTest, ::testing::Values(
    HeadingCase{{"Saved"}, true, 2, nullptr, {"Saving game...", "Saving game...", "Game saved."}},
    HeadingCase{{"SaveFailed"}, true, 2,
                [] {
                    // With a plain file where the folder was, no path below resource/data can be
                    // created.
                    std::filesystem::remove_all("resource/data");
                    WriteFile("resource/data", "not a folder");
                },
                {"Saving game...", "Saving game...", "Could not save the game."}},
    HeadingCase{{"Loaded"}, false, 6, nullptr, {"Loading game...", "Game loaded."}},
    HeadingCase{{"LoadFailed"}, false, 5, nullptr, {"Loading game...", "Could not load the game."}}));

TEST_F(FileScreenTextTest, EverySlotHasItsNumberAndCaption)
{
    // Glyphs 20 pixels wide advance 11: the last quad reaches 9 past the pen.
    const float overhang = 0.025f * 800.0f * (1.0f - 0.55f);
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "load");
        const std::vector<DrawnText> texts = TextsOf(save ? INTERFACE_STATE_SAVEGAME : INTERFACE_STATE_LOADGAME);
        // The heading comes first, then a number and a caption for each slot, so ten slots make 21
        // texts, and slot i has them at 1 + 2i and 2 + 2i.
        ASSERT_EQ(texts.size(), 1u + 2 * INTERFACE_SLOTS);
        // The last quad's right edge is 9 pixels beyond the pen, 20 x 0.45, and has to come off
        // before the middle is taken.
        EXPECT_NEAR((texts[0].left + texts[0].right - overhang) / 2, 400.0f, 1.0f) << "the heading, centred";
        EXPECT_NEAR(texts[0].y, 150.0f, 1.0f);
        for (int i = 0; i < INTERFACE_SLOTS; ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            const DrawnText& number  = texts[1 + 2 * i];
            const DrawnText& caption = texts[2 + 2 * i];
            char expected[8];
            // Numbers are shown from 1 and with two digits: slot 0 is "01." and slot 9 is "10.".
            snprintf(expected, sizeof expected, "%02d.", i + 1);
            EXPECT_EQ(number.text, expected);
            // The number ends here and its caption starts 5 pixels on: 161 and 166 in the load
            // screen's left column.
            const float right = i < 5 ? (save ? 150.0f : 161.0f) : (save ? 440.0f : 451.0f);
            EXPECT_NEAR(number.right - overhang, right, 1.0f) << "right-aligned";
            EXPECT_NEAR(number.y, (i % 5) * 40.2f + (save ? 205.0f : 206.0f), 1.0f);
            EXPECT_EQ(caption.text, std::string("Slot ") + (char)('A' + i));
            EXPECT_NEAR(caption.left, right + 5.0f, 1.0f);
            EXPECT_NEAR(caption.y, (i % 5) * 40.2f + 205.0f, 1.0f);
            EXPECT_EQ(caption.colour, k_white);
        }
    }
}
