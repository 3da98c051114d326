// The campaign map's step over the widgets the screens prepare: each button
// answers at its highlight picture's place, and a flag of the recomputed map
// stands on its location and leads to the battle.
#include "screens_fixture.h"

namespace {

// Drives StepBattleMap directly. ClickPicture takes its point from the fixture's picture table,
// indexed by surface, so a button is found only if the screen placed it where its highlight
// picture lies.
class MapWidgetsTest : public ScreensTest {
protected:
    void Step() { m_ui->StepBattleMap(); }
    void ClickPicture(int surface)
    {
        Click(k_fixturePictures[surface].x, k_fixturePictures[surface].y, [&] { Step(); });
    }
};

TEST_F(MapWidgetsTest, TheButtonsAnswerAtTheirPictures)
{
    const struct {
        const char* name;
        int         surface;
        int         state;
        bool        confirm;
    } cases[] = {
        {"save", SURF_MAP_SAVE_HL, INTERFACE_STATE_SAVEGAME, false},
        {"load", SURF_MAP_LOAD_HL, INTERFACE_STATE_BATTLEMAP, true},
        {"options", SURF_MAP_OPTIONS_HL, INTERFACE_STATE_OPTIONS, false},
        {"exit", SURF_MAP_EXIT_HL, INTERFACE_STATE_BATTLEMAP, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loads a new interface for each case, so that a confirm box left open by one button
        // cannot take the click meant for the next.
        LoadInterface();
        g_interfaceState = INTERFACE_STATE_BATTLEMAP;
        ClickPicture(c.surface);
        EXPECT_EQ(g_interfaceState, c.state);
        EXPECT_EQ(m_ui->m_confirmBox != 0, c.confirm);
        // Load and exit only open the box and stay on the map; the state changes when yes is
        // clicked.
        if (!c.confirm) continue;
        ClickPicture(SURF_YES_HL);
        EXPECT_EQ(g_interfaceState, c.surface == SURF_MAP_LOAD_HL ? INTERFACE_STATE_LOADGAME : INTERFACE_STATE_START);
    }
}

TEST_F(MapWidgetsTest, AFlagOfTheRecomputedMapLeadsToTheBattle)
{
    LoadInterface([](cInterface& ui) {
        // -1 means no route. A slot holding 0 would be a route to location 0.
        for (cLocation& at : ui.location)
            for (int j = 0; j < LOCATION_ROUTES; ++j) at.route[j] = -1;
        ui.location[3].playable = 1;
        ui.location[4].won      = 1;
        ui.location[3].route[0] = 4;
        ui.location[4].route[0] = 3;
        // Makes the next step recompute the map, which puts location 3's flag in slot 0.
        ui.m_mapDirty           = 1;
    });
    g_interfaceState = INTERFACE_STATE_BATTLEMAP;
    Step();
    ASSERT_TRUE(m_ui->m_clickable[0]);
    EXPECT_FALSE(m_ui->m_clickable[1]);

    const cLocation& at = m_ui->location[3];
    // mapX and mapY are pixels of an 800 x 600 screen, while Click takes fractions. The point lies
    // 10 pixels right of the location and 10 above it, on the flag.
    Click((at.mapX + 10) / 800, (at.mapY - 10) / 600, [&] { Step(); });
    EXPECT_EQ(m_ui->m_selected, 3);
    ASSERT_TRUE(m_ui->m_panelOpen);
    // The panel opens on the click but is shown by a later step, and accept is clicked only after
    // that.
    Step();
    EXPECT_TRUE(m_ui->m_panelShown);

    ClickPicture(SURF_MAP_ACCEPT_HL);
    EXPECT_EQ(g_interfaceState, INTERFACE_STATE_START_AREA0);
    // Accepting marks the location as won and friendly at once, along with the change of state.
    EXPECT_TRUE(m_ui->location[3].won && m_ui->location[3].friendly);
}

} // namespace
