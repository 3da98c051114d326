// The campaign map's step: its four buttons and the confirmation box, the
// flags that open a location's panel, the panel's tabs with their pictures,
// and Accept and Decline. The widgets are the test's own, each on a small
// picture of its own place.
#include "map_screen_fixture.h"

#include "g_interface_input.h"

#include <filesystem>

namespace {

// Adds clickable widgets to the map screen and drives StepBattleMap through the pointer and mouse
// button. Loaded pictures are recognised by their widths, so every picture a test must tell apart
// has a different one.
class MapStepTest : public MapScreenTest {
protected:
    void SetUp() override
    {
        MapScreenTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so it has to be
        // checked here before its surfaces are used.
        if (HasFatalFailure()) return;
        // The panel's pictures, each its own width to tell which is loaded.
        std::filesystem::create_directories("resource/ui/bmpu");
        // Tab pictures are 10, 20, 30 and 40 pixels wide, and the popups below are 100 to 130 in
        // the order of the tabs: b, r, y, g.
        for (int tab = 1; tab <= 4; ++tab)
            ASSERT_TRUE(WriteBmp("resource/ui/i_map_info0" + std::to_string(tab) + ".bmp", 10 * tab, 10, 0x808080));
        const char* popups[] = {"b_tarn", "r_tarn", "y_tarn", "g_tarn"};
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(WriteBmp(std::string("resource/ui/bmpu/") + popups[i] + "_pop_up.bmp", 100 + 10 * i, 10, 0));
        ASSERT_TRUE(WriteBmp("resource/ui/bmpu/b_blank.bmp", 200, 10, 0));
        // The text and the popup get slots of their own because the step loads other pictures into
        // them. Both start 20 pixels wide, which is how an untouched slot is recognised.
        m_text  = g_surfaceManager.LoadSurface("flag.bmp", 0.5f, 0.5f);
        m_popup = g_surfaceManager.LoadSurface("flag.bmp", 0.5f, 0.5f);
        Widgets();
        g_interfaceState      = INTERFACE_STATE_BATTLEMAP;
        g_interfaceMouseButton = 0;
    }
    void Widgets()
    {
        // NewMap replaces the whole interface, so a test that calls it must call Widgets again
        // before clicking.
        m_ui->m_surface[SURF_MAP_TEXT]  = m_text;
        m_ui->m_surface[SURF_MAP_POPUP] = m_popup;
        cUIButton* buttons[] = {&m_ui->m_mapSave,   &m_ui->m_mapLoad,    &m_ui->m_mapOptions, &m_ui->m_mapExit,
                                &m_ui->m_mapAccept, &m_ui->m_mapDecline, &m_ui->m_confirmYes, &m_ui->m_confirmNo,
                                &m_ui->m_mapTab[0], &m_ui->m_mapTab[1],  &m_ui->m_mapTab[2],  &m_ui->m_mapTab[3]};
        // The centres are 60 pixels apart and the pictures 20 wide, so a click on one button
        // cannot touch the next.
        for (int i = 0; i < 12; ++i) buttons[i]->Init(0.05f + 0.075f * i, 0.05f, 0, 0, m_flag, m_flag, 0, 0, 0, false);
        // Save, Load, Options, Exit, Accept, Decline, Yes, No, the four
        // tabs, in a row along the top; location 3 flagged in the middle.
        m_ui->m_clickable[0]     = 1;
        m_ui->m_clickLocation[0] = 3;
        m_ui->m_flag[0].Init(0.5f, 0.5f, 0, 0, m_flag, m_flag, 0, 0, 0, false);
    }
    // Pressed and released over the point, a step each.
    void Click(float x, float y)
    {
        m_ui->m_pointerX = x, m_ui->m_pointerY = y;
        // A button needs to see the press in one step and the release in a later one, so the two
        // events cannot share a step.
        for (int event : {WIDGET_EVENT_PRESSED, WIDGET_EVENT_RELEASED}) {
            g_interfaceMouseButton = (unsigned char)event;
            m_ui->StepBattleMap();
        }
        // Without this, a later step taken on its own would see the release again.
        g_interfaceMouseButton = 0;
    }
    // The button of that index in Widgets' order.
    void ClickButton(int i) { Click(0.05f + 0.075f * i, 0.05f); }
    float Width(int slot)
    {
        float left, right, top, bottom;
        // The rectangle is in fractions of the screen, so the difference is scaled by 800 to get
        // pixels.
        g_surfaceManager.GetRect(slot, left, right, top, bottom);
        return (right - left) * 800;
    }
    void OpenPanel()
    {
        // The click only opens the panel; its pictures are loaded, and it counts as shown, on the
        // step after.
        Click(0.5f, 0.5f);
        m_ui->StepBattleMap();   // the fourth tab's pictures
    }

    int m_text = -1, m_popup = -1;
};

TEST_F(MapStepTest, TheButtonsLeaveTheMapOrAskFirst)
{
    // Save and Options leave at once. Load and Exit stay on the map, raise the box and keep their
    // target in m_returnState until it is answered. Options also marks the map dirty and names the
    // map as the state to come back to.
    const struct {
        const char* name;
        int         button;   // save, load, options, exit
        int         state, returnState;
        bool        confirm, dirty;
    } cases[] = {
        {"save", 0, INTERFACE_STATE_SAVEGAME, 0, false, false},
        {"load", 1, INTERFACE_STATE_BATTLEMAP, INTERFACE_STATE_LOADGAME, true, false},
        {"options", 2, INTERFACE_STATE_OPTIONS, INTERFACE_STATE_BATTLEMAP, false, true},
        {"exit", 3, INTERFACE_STATE_BATTLEMAP, INTERFACE_STATE_START, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap();
        Widgets();
        g_interfaceState    = INTERFACE_STATE_BATTLEMAP;
        // The panel is set open beforehand so that the last check proves each of the four buttons
        // closes it.
        m_ui->m_panelOpen   = m_ui->m_panelShown = 1;
        ClickButton(c.button);
        EXPECT_EQ(g_interfaceState, c.state);
        EXPECT_EQ(m_ui->m_returnState, c.returnState);
        EXPECT_EQ(m_ui->m_confirmBox != 0, c.confirm);
        EXPECT_EQ(m_ui->m_mapDirty != 0, c.dirty);
        EXPECT_FALSE(m_ui->m_panelOpen || m_ui->m_panelShown);
    }
}

TEST_F(MapStepTest, TheConfirmationBoxGoesOnOrStays)
{
    // Yes moves to the stored state, marks the map dirty and sets m_returnState back to the map.
    // No just lowers the box and leaves the stored state as it was.
    const struct {
        const char* name;
        int         returnState;
        bool        yes;
        int         state;
    } cases[] = {
        {"yes to the main menu", INTERFACE_STATE_START, true, INTERFACE_STATE_START},
        {"yes to loading", INTERFACE_STATE_LOADGAME, true, INTERFACE_STATE_LOADGAME},
        {"no", INTERFACE_STATE_START, false, INTERFACE_STATE_BATTLEMAP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap();
        Widgets();
        g_interfaceState    = INTERFACE_STATE_BATTLEMAP;
        m_ui->m_confirmBox  = 1;
        m_ui->m_returnState = c.returnState;
        // In the order of Widgets, 6 is Yes and 7 is No.
        ClickButton(c.yes ? 6 : 7);
        EXPECT_FALSE(m_ui->m_confirmBox);
        EXPECT_EQ(g_interfaceState, c.state);
        EXPECT_EQ(m_ui->m_mapDirty != 0, c.yes);
        EXPECT_EQ(m_ui->m_returnState, c.yes ? INTERFACE_STATE_BATTLEMAP : c.returnState);
    }
}

TEST_F(MapStepTest, WhileTheBoxIsUpNothingElseAnswers)
{
    // With the box up, a click on Save and one on the flag must leave the state, the box and the
    // panel unchanged.
    m_ui->m_confirmBox = 1;
    ClickButton(0);   // save
    Click(0.5f, 0.5f);   // the flag
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_BATTLEMAP);
    EXPECT_EQ(m_ui->m_confirmBox, 1);
    EXPECT_FALSE(m_ui->m_panelOpen);
}

TEST_F(MapStepTest, ADirtyMapIsRecomputedAndNothingElse)
{
    // The click on Save is swallowed: the dirty flag is cleared and the state stays on the map,
    // although the release arrives in a step of its own.
    m_ui->m_mapDirty = 1;
    ClickButton(0);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_BATTLEMAP);
    EXPECT_EQ(m_ui->m_mapDirty, 0);
}

TEST_F(MapStepTest, AFlagOpensItsLocationsPanelOnTheFourthTab)
{
    m_ui->m_mapDirty = 0;
    Click(0.5f, 0.5f);
    // The selection is the location the flag stands for, 3, not the flag's slot, 0. The tab is
    // also 3, counted from 0, and a shown tab of -1 means no tab's pictures are loaded yet.
    EXPECT_EQ(m_ui->m_selected, 3);
    EXPECT_TRUE(m_ui->m_panelOpen);
    EXPECT_FALSE(m_ui->m_panelShown);
    EXPECT_EQ(m_ui->m_tab, 3);
    EXPECT_EQ(m_ui->m_shownTab, -1);

    m_ui->StepBattleMap();
    EXPECT_TRUE(m_ui->m_panelShown);
    EXPECT_EQ(m_ui->m_shownTab, 3);
    EXPECT_NEAR(Width(m_text), 40, 0.01f);    // i_map_info04
    EXPECT_NEAR(Width(m_popup), 130, 0.01f);  // g_tarn

    // With the panel already shown, the new tab's pictures are loaded within the click itself and
    // no extra step is needed.
    ClickButton(8);   // the first tab
    EXPECT_EQ(m_ui->m_tab, 0);
    EXPECT_NEAR(Width(m_text), 10, 0.01f);
    EXPECT_NEAR(Width(m_popup), 100, 0.01f);  // b_tarn
    EXPECT_NE(Log().find("[Battlemap] - User clicked TAB 0\n"), std::string::npos) << Log();
}

TEST_F(MapStepTest, ALocationWithoutPicturesKeepsThePreviousOne)
{
    // Location 1 has no picture code, so the popup slot keeps its first picture, 20 pixels wide,
    // while the text of the fourth tab is still loaded.
    m_ui->m_clickLocation[0] = 1;
    OpenPanel();
    EXPECT_TRUE(m_ui->m_panelShown);
    EXPECT_NEAR(Width(m_text), 40, 0.01f);
    EXPECT_NEAR(Width(m_popup), 20, 0.01f);   // as it was
}

TEST_F(MapStepTest, DeclineClosesThePanelAndAcceptStartsTheBattle)
{
    for (bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accept" : "decline");
        NewMap();
        Widgets();
        g_interfaceState = INTERFACE_STATE_BATTLEMAP;
        // Opening the panel loads the 130-pixel popup again, so the blank's width of 200 after
        // Accept is not left over from the Decline turn.
        OpenPanel();
        ClickButton(accept ? 4 : 5);
        EXPECT_FALSE(m_ui->m_panelOpen || m_ui->m_panelShown);
        EXPECT_NEAR(Width(m_popup), 200, 0.01f);   // b_blank
        EXPECT_EQ(g_interfaceState, accept ? INTERFACE_STATE_START_AREA0 : INTERFACE_STATE_BATTLEMAP);
        // Location 3 is the first battle, which is marked won as soon as it starts, so this tells
        // whether StartBattle ran.
        EXPECT_EQ(m_ui->location[3].won != 0, accept);
        const char* line = accept ? "User clicked ACCEPT" : "User clicked DECLINE";
        EXPECT_NE(Log().find(line), std::string::npos) << Log();
    }
}

} // namespace
