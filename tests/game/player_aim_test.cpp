// The player's input step over the real world: the mouse and arrows aim
// within the settings' and the mount's limits, the zoom, gun switching,
// firing, the cheat keys and the loss of the manned gun position.
#include "player_fixture.h"

#include "named_case.h"

#include <gtest/gtest.h>

#include <math.h>

namespace {

// Key numbers as the tests send them to the player. Letters and digits are sent as their
// characters instead.
enum {
    KEY_SPACE      = 32,
    KEY_LEFTCTRL   = 130,
    KEY_LEFTALT    = 132,
    KEY_LEFTARROW  = 134,
    KEY_UPARROW    = 136,
};

// A read-only view for checks. Tests that change a position write to the game's table directly.
const cGunPos& GunPos(int i)
{
    return Game()->m_gunPos[i];
}

// Moving the mouse left or up makes the offset grow, so -5 gives a yaw of 5 and 3 a pitch of -3.
// The offset is kept between steps, which is why the gun goes on turning by 2 a step once the
// mouse is still.
TEST_F(PlayerTest, TheMouseMovesTheAimWithinItsLimitsAndPastTheBandTurnsTheGun)
{
    Mount(GUN_20MM, cVector3(0.0f, 5.0f, 0.0f));
    // 5 counts left: inside the band, the gun stays.
    MoveMouse(-5, 3);
    Step();
    EXPECT_FLOAT_EQ(m_player.GetViewYaw(), 5.0f);
    EXPECT_FLOAT_EQ(m_player.GetViewPitch(), -3.0f);
    EXPECT_FLOAT_EQ(m_player.GetAimYaw(), 0.0f);
    // Far left: the offset stops at 30 and turns the gun by (30 - 10) x 0.1.
    MoveMouse(-500, -500);
    Step();
    EXPECT_FLOAT_EQ(m_player.GetViewYaw(), 30.0f);
    EXPECT_FLOAT_EQ(m_player.GetViewPitch(), 20.0f);
    EXPECT_FLOAT_EQ(m_player.GetAimYaw(), 2.0f);
    EXPECT_FLOAT_EQ(m_player.GetAimPitch(), 2.0f);
    Step(2);
    EXPECT_FLOAT_EQ(m_player.GetAimYaw(), 6.0f) << "still turning without more movement";
    // The gun position keeps the gun's angles; the camera is on it.
    EXPECT_FLOAT_EQ(GunPos(0).m_angles.y, 6.0f);
    EXPECT_FLOAT_EQ(GunPos(0).m_angles.x, 6.0f);
    EXPECT_EQ(Game()->m_cameraPos.y, 5.0f);
    // Far right and down.
    MoveMouse(1000, 1000);
    Step();
    EXPECT_FLOAT_EQ(m_player.GetViewYaw(), -30.0f);
    EXPECT_FLOAT_EQ(m_player.GetViewPitch(), -20.0f);
    // From 6 the opposite limit takes the gun back by the same 2 a step.
    EXPECT_FLOAT_EQ(m_player.GetAimYaw(), 4.0f);
    EXPECT_FLOAT_EQ(m_player.GetAimPitch(), 4.0f);
    // The elevation stops at the settings' limits.
    Step(200);
    // 200 steps of 2 down from 4 would pass far below -10, so the gun rests on the limit here and
    // is not just passing it.
    EXPECT_FLOAT_EQ(m_player.GetAimPitch(), -10.0f);
}

// Each arrow is pressed once and gets no held messages, so the player remembers that it is down
// until the release. Three steps of 2 degrees give 6, and the steps after the release add nothing.
TEST_F(PlayerTest, AHeldArrowTurnsAndRaisesTheGunEveryStep)
{
    Mount(GUN_20MM, cVector3(0.0f));
    Send(INPUT_KEY_PRESSED, KEY_LEFTARROW);
    Send(INPUT_KEY_PRESSED, KEY_UPARROW);
    Step(3);
    EXPECT_FLOAT_EQ(m_player.GetAimYaw(), 6.0f);
    EXPECT_FLOAT_EQ(m_player.GetAimPitch(), 6.0f);
    Send(INPUT_KEY_RELEASED, KEY_LEFTARROW);
    Send(INPUT_KEY_RELEASED, KEY_UPARROW);
    Step(3);
    EXPECT_FLOAT_EQ(m_player.GetAimYaw(), 6.0f);
    EXPECT_FLOAT_EQ(m_player.GetAimPitch(), 6.0f);
}

// One gun mount, the yaw it starts from and the yaw expected after a single step.
struct MountCase : NamedCase {
    int   emplacement;
    bool  mirrored;
    bool  zoomed;      // held at the settings' 0.5
    float startYaw;
    float yaw;         // after one step
};

class MountLimitTest : public PlayerTest, public ::testing::WithParamInterface<MountCase> {};

TEST_P(MountLimitTest, TheGunTurnsWithinTheMountsArcWidenedByTheZoom)
{
    const MountCase& c = GetParam();
    Mount(GUN_20MM, cVector3(0.0f), c.emplacement, c.mirrored);
    if (c.zoomed) {
        Send(INPUT_KEY_HELD, KEY_MOUSE2);
        // The zoom closes by 0.02 a step, so it needs 25 steps from 1 to 0.5. This has to be over
        // before the start yaw is set, or these steps would already limit it.
        Step(30);
        ASSERT_FLOAT_EQ(m_player.GetZoom(), 0.5f);
    }
    // Goes straight into the gun position, from which the next step takes the angle and limits it.
    // That reaches yaws the mouse would need many steps for.
    Game()->m_gunPos[0].m_angles.y = c.startYaw;
    Step();
    EXPECT_NEAR(m_player.GetAimYaw(), c.yaw, 1e-4f);
}

// Emplacement 1 allows -65 to 65, and a zoom of 0.5 widens each end by 7.5 to 72.5. The flipped
// emplacement 3 runs from -110 to -245: a start at 0 stops at the front end, one at -300 at the
// far end, and -180 lies inside. Emplacement 0 leaves even 500 alone.
INSTANTIATE_TEST_SUITE_P(Player, MountLimitTest,
                         ::testing::Values(MountCase{{"LeftEnd"}, 1, false, false, 500, 65},
                                           MountCase{{"RightEnd"}, 1, false, false, -500, -65},
                                           MountCase{{"Inside"}, 1, false, false, 20, 20},
                                           MountCase{{"ZoomWidensLeft"}, 1, false, true, 500, 72.5f},
                                           MountCase{{"ZoomWidensRight"}, 1, false, true, -500, -72.5f},
                                           MountCase{{"FlippedFront"}, 3, true, false, 0, -110},
                                           MountCase{{"FlippedBehind"}, 3, true, false, -300, -245},
                                           MountCase{{"FlippedInside"}, 3, true, false, -180, -180},
                                           MountCase{{"NoLimits"}, 0, false, false, 500, 500}),
                         CaseName());

TEST_F(PlayerTest, ThePitchCapIsHighestAtTheArcsCentreAndTheLowLimitHolds)
{
    Mount(GUN_20MM, cVector3(0.0f), 1);   // low -1.5, edge 7, centre 43 over -65 to 65
    cGunPos& gunPos = Game()->m_gunPos[0];
    // 80 is above the highest cap, so the pitch after the step is the cap itself.
    gunPos.m_angles = cVector3(80.0f, 0.0f, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(m_player.GetAimPitch(), 43.0f);
    // At the end of the arc the weight is 15 / 160 from each side: 0.1875.
    gunPos.m_angles = cVector3(80.0f, 65.0f, 0.0f);
    Step();
    // 36 is the difference between centre and edge, 43 - 7. At a weight of 0.1875 it adds 6.75, so
    // the cap is 13.75.
    EXPECT_NEAR(m_player.GetAimPitch(), 7.0f + 36.0f * 0.1875f, 1e-4f);
    gunPos.m_angles = cVector3(-20.0f, 0.0f, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(m_player.GetAimPitch(), -1.5f);
}

// The press only marks the button, and the held message starts the zoom. Closing in takes 0.02 a
// step and returning 0.01, so ten steps give 0.8, while 49 steps after the release bring 0.5 back
// to 0.99.
TEST_F(PlayerTest, HoldingTheRightButtonZoomsToTheLimitAndReleasingReturns)
{
    Mount(GUN_20MM, cVector3(0.0f));
    Send(INPUT_KEY_PRESSED, KEY_MOUSE2);
    Step();
    EXPECT_FLOAT_EQ(m_player.GetZoom(), 1.0f) << "the press alone does not zoom";
    EXPECT_FALSE(Game()->m_zoomed);
    Send(INPUT_KEY_HELD, KEY_MOUSE2);
    Step(10);
    EXPECT_NEAR(m_player.GetZoom(), 0.8f, 1e-4f);
    EXPECT_TRUE(Game()->m_zoomed);
    // The aim offset's limits narrow with the zoom.
    MoveMouse(-500, 0);
    Step();
    // The limit comes from 0.8, the zoom before this step, although the same step moves the zoom
    // on.
    EXPECT_NEAR(m_player.GetViewYaw(), 30.0f * 0.8f, 1e-3f);
    Step(40);
    EXPECT_FLOAT_EQ(m_player.GetZoom(), 0.5f);
    Send(INPUT_KEY_RELEASED, KEY_MOUSE2);
    Step(49);
    EXPECT_NEAR(m_player.GetZoom(), 0.99f, 1e-4f);
    // More steps than the one still needed, to show that the zoom stops at exactly 1 and the
    // zoomed flag clears.
    Step(5);
    EXPECT_FLOAT_EQ(m_player.GetZoom(), 1.0f);
    EXPECT_FALSE(Game()->m_zoomed);
}

TEST_F(PlayerTest, TheViewAndProjectionFollowTheMannedGunAndTheZoom)
{
    Mount(GUN_20MM, cVector3(0.0f));
    Mount(GUN_20MM, cVector3(100.0f, 10.0f, 50.0f));
    // Turned before the gun is manned, so the view has to take its heading from the gun position.
    Game()->m_gunPos[1].m_angles = cVector3(0.0f, 90.0f, 0.0f);
    Send(INPUT_KEY_PRESSED, '2');
    Step(2);
    ASSERT_EQ(m_player.GetCurSlot(), 1);
    // The eye at the gun position, looking along the heading: -x at 90
    // degrees (headings turn to the left). A point ahead and above shows
    // above the centre.
    const cVector3 ahead = Project(cVector3(0.0f, 10.0f, 50.0f));
    // The eye is at (100, 10, 50) and the point lies 100 units along -x at the same height, so it
    // falls on the centre of the 800 x 600 picture.
    EXPECT_NEAR(ahead.x, 400.0f, 0.5f);
    EXPECT_NEAR(ahead.y, 300.0f, 0.5f);
    // Screen y grows downwards. Ten units up at a distance of 100 is about 55 pixels above the
    // centre, near 245.
    EXPECT_LT(Project(cVector3(0.0f, 20.0f, 50.0f)).y, 250.0f);
    cMatrix projection;
    m_renderer->GetProjectionXForm(projection);
    // Without zoom the vertical field of view is one radian, and the projection takes the tangent
    // of its half.
    EXPECT_NEAR(projection(1, 1), 1.0f / tanf(0.5f), 1e-4f);
    // The reticle sits at the camera, facing the aim.
    const cMatrix& reticle = m_player.GetReticleTransform();
    // The third row of the matrix is the reticle's forward axis, which points along -x like the
    // view.
    EXPECT_NEAR(reticle(2, 0), -1.0f, 1e-4f);
    EXPECT_EQ(reticle.GetTranslation().x, 100.0f);
}

// A digit mans the slot one below it, so '2' means slot 1, and '0' stands for the tenth gun, slot
// 9. A key for an empty slot leaves the current gun manned.
TEST_F(PlayerTest, GunKeysManMountedPositionsOnly)
{
    Mount(GUN_20MM, cVector3(0.0f));
    Mount(GUN_20MM, cVector3(0.0f));
    Send(INPUT_KEY_PRESSED, '5');   // slot 4: nothing there
    Step(2);
    EXPECT_EQ(m_player.GetCurSlot(), 0);
    Send(INPUT_KEY_RELEASED, '5');
    Send(INPUT_KEY_PRESSED, '2');
    Step(2);
    EXPECT_EQ(m_player.GetCurSlot(), 1);
    // Fills the remaining slots, so that slot 9 has a gun when '0' is pressed.
    for (int i = 2; i < PLAYER_GUN_SLOTS; ++i) Mount(GUN_20MM, cVector3(0.0f));
    Send(INPUT_KEY_RELEASED, '2');
    Send(INPUT_KEY_PRESSED, '0');
    Step(2);
    EXPECT_EQ(m_player.GetCurSlot(), 9);
}

TEST_F(PlayerTest, NextAndPreviousGoRoundTheMountedSlotsOncePerPress)
{
    for (int i = 0; i < 6; ++i) Mount(GUN_20MM, cVector3(0.0f));
    // Leaves gaps at both ends and in the middle, so next and previous have to skip empty slots
    // and wrap round: next from 5 finds 2, and previous from 2 finds 5.
    for (int i : {0, 1, 3, 4}) Game()->RemoveGunPos(i);   // slots 2 and 5 stay
    Send(INPUT_KEY_PRESSED, '6');
    Step(2);
    Send(INPUT_KEY_RELEASED, '6');
    ASSERT_EQ(m_player.GetCurSlot(), 5);

    Send(INPUT_KEY_PRESSED, KEY_LEFTALT);   // next
    Step(2);
    EXPECT_EQ(m_player.GetCurSlot(), 2);
    Send(INPUT_KEY_RELEASED, KEY_LEFTALT);
    Send(INPUT_KEY_PRESSED, KEY_LEFTCTRL);   // previous, held
    Step(10);
    // With two guns left, an even number of switches would end where it began. Ten steps that each
    // switched would give slot 2, not 5.
    EXPECT_EQ(m_player.GetCurSlot(), 5) << "held: one switch";
    Send(INPUT_KEY_RELEASED, KEY_LEFTCTRL);
    Step();
    Send(INPUT_KEY_PRESSED, KEY_LEFTCTRL);
    Step(2);
    EXPECT_EQ(m_player.GetCurSlot(), 2);
    // 120 is one notch of the wheel.
    MoveMouse(0, 0, 120);
    Step(2);
    EXPECT_EQ(m_player.GetCurSlot(), 5) << "the wheel up is next";
    MoveMouse(0, 0, -120);
    Step(2);
    EXPECT_EQ(m_player.GetCurSlot(), 2);
}

TEST_F(PlayerTest, TheLeftButtonFiresWhileHeldAndAnEmptyGunClicksOncePerPress)
{
    Mount(GUN_20MM, cVector3(0.0f, 0.0f, 0.0f));
    // Two rounds into slot 0: one for the press and one for the held shot, after which the gun is
    // empty.
    Game()->AddAmmo(0, 2, false);
    Send(INPUT_KEY_PRESSED, KEY_MOUSE1);
    Step();
    EXPECT_EQ(Named("shell").size(), 1u) << Log();
    EXPECT_EQ(m_player.GetAmmo(0), 1);
    EXPECT_EQ(m_player.GetShots(), 1);
    EXPECT_FLOAT_EQ(m_player.GetShake(), 0.1f);
    // Held: the next shot when the gun is ready (every 30 steps).
    Send(INPUT_KEY_HELD, KEY_MOUSE1);
    Step(30);
    EXPECT_EQ(m_player.GetAmmo(0), 0);
    EXPECT_EQ(m_player.GetShots(), 2);

    const int empty = SoundHandle("audio\\g_empty.wav");
    // Longer than the 30 steps between shots, so the gun is ready again and the silence is due to
    // the held button, not to the reload.
    Step(40);
    EXPECT_FALSE(m_sound->IsPlaying(empty)) << "held on an empty gun: silent";
    Send(INPUT_KEY_RELEASED, KEY_MOUSE1);
    Step();
    Send(INPUT_KEY_PRESSED, KEY_MOUSE1);
    Step();
    EXPECT_TRUE(m_sound->IsPlaying(empty));
    // The click of an empty gun does not count as a shot.
    EXPECT_EQ(m_player.GetShots(), 2);
}

TEST_F(PlayerTest, SpaceFiresWhileItsKeyIsDown)
{
    Mount(GUN_20MM, cVector3(0.0f));
    Game()->AddAmmo(0, 10, false);
    Send(INPUT_KEY_PRESSED, KEY_SPACE);
    // Shots fall on steps 1, 31 and 61, which makes three. A single press is enough, unlike the
    // mouse button above, for which the test sends held messages.
    Step(61);
    EXPECT_EQ(m_player.GetShots(), 3);
    Send(INPUT_KEY_RELEASED, KEY_SPACE);
    Step(60);
    EXPECT_EQ(m_player.GetShots(), 3);
}

// The line is compared with its line break. Without it, "AMMO CHEAT." would also be found in the
// refusal, which goes on after the full stop.
struct CheatCase : NamedCase {
    int         key;
    bool        cheatMode;
    const char* line;
};

class CheatTest : public PlayerTest, public ::testing::WithParamInterface<CheatCase> {};

TEST_P(CheatTest, ACheatKeyWorksOnlyInCheatModeAndOtherwiseOnlyLogs)
{
    const CheatCase& c = GetParam();
    Mount(GUN_20MM, cVector3(0.0f));
    cGame* game = Game();
    game->m_cheatMode = c.cheatMode;
    // The kill request goes to the entity manager; the step is the player's alone.
    Send(INPUT_KEY_PRESSED, c.key);
    m_player.Update();
    // A second step with the key still down: the line must be in the log once, so a press acts a
    // single time.
    m_player.Update();
    EXPECT_EQ(Occurrences(c.line), 1) << Log();
    const bool on = c.cheatMode;
    // Each of the four effects is checked for every key, so a cheat that also set off another one
    // would fail.
    EXPECT_EQ(m_player.GetAmmo(0), on && c.key == 'a' ? 999 : 0);
    EXPECT_EQ(game->m_LevelWon, on && c.key == 'w');
    EXPECT_EQ(game->m_killRequest, on && c.key == 'k');
    EXPECT_EQ(game->m_LevelLost, on && c.key == 'l');
}

INSTANTIATE_TEST_SUITE_P(
    Player, CheatTest,
    ::testing::Values(
        CheatCase{{"Ammo"}, 'a', true, "cPlayer::UpdateInput() - AMMO CHEAT.\n"},
        CheatCase{{"Win"}, 'w', true, "cPlayer::UpdateInput() - CHEAT WIN - you're such a wimp.\n"},
        CheatCase{{"Kill"}, 'k', true, "cPlayer::UpdateInput() - CHEAT KILL.\n"},
        CheatCase{{"Lose"}, 'l', true, "cPlayer::UpdateInput() - CHEAT LOSE - you're such a wimp.\n"},
        CheatCase{{"AmmoOff"}, 'a', false, "cPlayer::UpdateInput() - AMMO CHEAT. - ha ha, it doesn't work anymore!!!\n"},
        CheatCase{{"WinOff"}, 'w', false, "cPlayer::UpdateInput() - CHEAT WIN. - ha ha, it doesn't work anymore!!!\n"},
        CheatCase{{"KillOff"}, 'k', false, "cPlayer::UpdateInput() - CHEAT KILL. - ha ha, it doesn't work anymore!!!\n"},
        CheatCase{{"LoseOff"}, 'l', false, "cPlayer::UpdateInput() - CHEAT LOSE. - ha ha, it doesn't work anymore!!!\n"}),
    CaseName());

TEST_F(PlayerTest, ALostGunPositionGoesRedForTwoSecondsThenTheLowestGunIsManned)
{
    Mount(GUN_20MM, cVector3(0.0f));
    Mount(GUN_20MM, cVector3(0.0f));
    Mount(GUN_20MM, cVector3(0.0f));
    // Rounds in the slot about to be lost, so the 0 expected below shows that the loss took them
    // away.
    Game()->AddAmmo(2, 50, false);
    Send(INPUT_KEY_PRESSED, '3');
    Step(2);
    Send(INPUT_KEY_RELEASED, '3');
    ASSERT_EQ(m_player.GetCurSlot(), 2);
    Game()->m_gunPos[2].m_health = 0.0f;   // its carrier sank
    // With slot 0 gone, the lowest mounted gun is slot 1, and the player must not simply go back
    // to the first slot.
    Game()->RemoveGunPos(0);
    Step();
    EXPECT_TRUE(m_player.IsDying());
    // The loss sets the shake to 2, and the same step already takes off its own 1/60 of a second.
    EXPECT_FLOAT_EQ(m_player.GetShake(), 2.0f - 1.0f / 60.0f) << "less the step's own";
    EXPECT_TRUE(Game()->m_bloodMode);
    EXPECT_FALSE(m_player.HasWeapon(2));
    EXPECT_FALSE(GunPos(2).m_alive);
    EXPECT_EQ(m_player.GetAmmo(2), 0);
    EXPECT_TRUE(m_sound->IsPlaying(SoundHandle("audio\\f_texp_01.wav")));
    EXPECT_TRUE(m_sound->IsPlaying(GAME_SOUND_VOICE)) << "one of the 20 mm's loss voices";

    // The aim still answers while the view stays.
    Send(INPUT_KEY_PRESSED, KEY_LEFTARROW);
    Step(100);
    // 101 steps after the loss, still short of the 2 x 60 = 120 that two seconds take, so the lost
    // position keeps the view.
    EXPECT_EQ(m_player.GetCurSlot(), 2);
    // The held arrow turns the gun by 2 a step, about 200 degrees over the hundred steps.
    EXPECT_GT(m_player.GetAimYaw(), 150.0f);
    // Brings the count to 131 steps, past the two seconds, and only then is the next gun manned.
    Step(30);
    EXPECT_EQ(m_player.GetCurSlot(), 1);
    EXPECT_FALSE(m_player.IsDying());
    EXPECT_FALSE(Game()->m_bloodMode);
    EXPECT_FALSE(Game()->m_LevelLost);
}

TEST_F(PlayerTest, LosingTheLastGunPositionLosesTheBattle)
{
    Mount(GUN_20MM, cVector3(0.0f));
    Step();
    // Below zero, where the test before used exactly 0: both count as a lost position.
    Game()->m_gunPos[0].m_health = -5.0f;
    // Past the 120 steps of the dying time, since the battle is lost when no other gun can be
    // manned and not at the moment of the hit.
    Step(130);
    EXPECT_TRUE(Game()->m_LevelLost);
    EXPECT_EQ(Game()->m_lossReason, 4);
    // With no gun to change to, the slot stays where it was.
    EXPECT_EQ(m_player.GetCurSlot(), 0);
}

} // namespace

#include "in_maindx.h"
#include "sdl_events.h"
#include "sys_win.h"

namespace {

// The engine's main window, made once per process as the program makes it.
HWND MainWindow()
{
    // The static runs the creation on the first call only. Later tests share the window, and a
    // failure is remembered too, so each later call then returns null.
    static bool made = System()->CreateMainWindow(SW_SHOWNORMAL, 800, 600, false);
    return made ? System()->GetWindow() : nullptr;
}

// The real input object and key map on the main window of SDL's offscreen
// driver, the player's callback installed as the front end installs it.
class PlayerKeyMapTest : public PlayerTest {
protected:
    // The window has to exist before the input object, which reads its devices. The callback goes
    // in last, once the devices are ready to deliver.
    void SetUp() override
    {
        PlayerTest::SetUp();
        if (HasFatalFailure()) return;
        m_window = MainWindow();
        ASSERT_NE(m_window, nullptr) << "SDL offscreen video is needed";
        ASSERT_TRUE(m_input.Create());
        // The call returns the devices it could open, so both bits have to come back.
        ASSERT_EQ(m_input.InitDevices(INPUT_DEVICE_KEYBOARD | INPUT_DEVICE_MOUSE),
                  INPUT_DEVICE_KEYBOARD | INPUT_DEVICE_MOUSE);
        m_map.SetCallback(cPlayer::OnInput);
    }
    void TearDown() override
    {
        // The callback is taken out first, so no input can reach the player while the devices and
        // then the player's own fixture are taken down.
        m_map.SetCallback(nullptr);
        m_input.Release();
        PlayerTest::TearDown();
    }
    // The window layer drains SDL's queue, then the play steps, whose player
    // step polls the devices and the key map.
    void Deliver(int steps)
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        // Runs after the queue is empty, so the first of these steps already finds all the events
        // that were pushed.
        Step(steps);
    }

    HWND        m_window = nullptr;
    cDXInput    m_input;
    cDXInputMap m_map;
};

TEST_F(PlayerKeyMapTest, KeysMouseAndWheelFromTheDevicesReachThePlayer)
{
    for (int i = 0; i < 4; ++i) Mount(GUN_20MM, cVector3(0.0f));
    Game()->AddAmmo(0, 10, false);
    // The key labelled 3 arrives as '3' and mans slot 2, which shows the key map at work between
    // the scan code and the player.
    PushKey(m_window, SDL_SCANCODE_3, true);
    Deliver(2);
    EXPECT_EQ(m_player.GetCurSlot(), 2);
    PushKey(m_window, SDL_SCANCODE_3, false);
    PushWheel(m_window, 1);
    Deliver(2);
    EXPECT_EQ(m_player.GetCurSlot(), 3) << "the wheel up: next";
    PushMotion(m_window, -7, 4);
    Deliver(1);
    // The same signs as in the tests that send messages directly: 7 counts to the left give a yaw
    // of 7, and 4 down a pitch of -4.
    EXPECT_FLOAT_EQ(m_player.GetViewYaw(), 7.0f);
    EXPECT_FLOAT_EQ(m_player.GetViewPitch(), -4.0f);
    // Back to slot 0, the one slot that was given ammunition, or the button below would find an
    // empty gun.
    PushKey(m_window, SDL_SCANCODE_1, true);
    Deliver(2);
    PushButton(m_window, SDL_BUTTON_LEFT, true);
    Deliver(1);
    EXPECT_EQ(m_player.GetShots(), 1);
    EXPECT_EQ(m_player.GetAmmo(0), 9);
}

} // namespace
