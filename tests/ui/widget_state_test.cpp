// The widgets' state machines over sequences of pointer positions and mouse
// events, one update a step, with the test's clock: clicks, states, the
// surfaces shown and the sounds played through the real sound player.
#include "widget_fixture.h"

#include "named_case.h"

#include "ui_widgets.h"

#include <math.h>

#include <vector>

namespace {

// A button at the screen's centre (0.4 to 0.6 across, 0.46 to 0.54 down), a
// toggle at (0.25, 0.75) and a slider track from 0.25 to 0.75 at y 0.9.
const float k_overX = 0.5f, k_overY = 0.5f;
const float k_awayX = 0.1f, k_awayY = 0.1f;
const float k_toggleX = 0.25f, k_toggleY = 0.75f;
const float k_trackY = 0.9f;

// The tables name a place, not coordinates: each test maps OVER to a point on its own widget and
// AWAY to the shared point (0.1, 0.1).
enum Where { AWAY, OVER };

// One update's input and what must hold right after it. The sounds are compared with the whole
// string from Played(), so "" asserts silence.
struct ButtonStep {
    Where       where;
    int         event;
    const char* sounds;
    bool        clicked;
    int         state;
};

struct ButtonCase : NamedCase {
    bool                    disabled;
    std::vector<ButtonStep> steps;
};

const int N = BUTTON_STATE_NORMAL, H = BUTTON_STATE_HOVER, P = BUTTON_STATE_PRESSED, D = BUTTON_STATE_DISABLED;
const int PRESS = WIDGET_EVENT_PRESSED, HOLD = WIDGET_EVENT_HELD, RELEASE = WIDGET_EVENT_RELEASED, MOVE = 1;

class ButtonStateTest : public WidgetTest, public ::testing::WithParamInterface<ButtonCase> {
protected:
    // The array is indexed by the state's value, so its order must stay that of the BUTTON_STATE_
    // constants: disabled, normal, hover, pressed.
    int SurfaceOf(int state)
    {
        const int surfaces[] = {m_slots.buttonDisabled, m_slots.buttonNormal, m_slots.buttonHover,
                                m_slots.buttonPressed};
        return surfaces[state];
    }
};

} // namespace

TEST_P(ButtonStateTest, StepsThroughItsStates)
{
    cUIButton button;
    button.Init(0.5f, 0.5f, m_slots.buttonDisabled, m_slots.buttonNormal, m_slots.buttonHover, m_slots.buttonPressed,
                m_leave, m_enter, m_click, false);
    // Disabled before the first update, so the whole sequence runs on a disabled button.
    if (GetParam().disabled) button.Enable(false);
    int n = 0;
    for (const ButtonStep& s : GetParam().steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        bool over = button.Update(s.where == OVER ? k_overX : k_awayX, s.where == OVER ? k_overY : k_awayY, s.event);
        // Update reports whether the pointer is on an enabled button; a disabled one gives false
        // even with the pointer at its centre.
        EXPECT_EQ(over, s.where == OVER && s.state != D);
        // Played() also stops what it reports, so one call a step keeps a sound from being counted
        // again in the next step.
        EXPECT_EQ(Played(), s.sounds);
        EXPECT_EQ(button.IsClicked(), s.clicked);
        EXPECT_EQ(button.GetState(), s.state);
        EXPECT_EQ(button.GetSurface(), SurfaceOf(s.state));
    }
}

// A click needs a press and then a release on the button; leaving while it is held drops to
// normal, so the later release outside does nothing. A press in the same update as the pointer's
// arrival plays the enter sound alone, while a press after hovering plays the click sound.
INSTANTIATE_TEST_SUITE_P(Sequences, ButtonStateTest, ::testing::Values(
    ButtonCase{{"ClicksOnTheReleaseAfterThePress"}, false, {
        {AWAY, 0, "", false, N},
        {OVER, MOVE, "enter", false, H},
        {OVER, PRESS, "click", false, P},
        {OVER, HOLD, "", false, P},
        {OVER, RELEASE, "", true, H},
        {OVER, 0, "", false, H}}},
    ButtonCase{{"PressedBeforeHoverPlaysTheEnterSound"}, false, {
        {OVER, PRESS, "enter", false, P},
        {OVER, RELEASE, "", true, H}}},
    ButtonCase{{"LeftWhilePressedDoesNotClick"}, false, {
        {OVER, 0, "enter", false, H},
        {OVER, PRESS, "click", false, P},
        {AWAY, HOLD, "leave", false, N},
        {AWAY, RELEASE, "", false, N},
        {OVER, 0, "enter", false, H},
        {AWAY, 0, "leave", false, N}}},
    ButtonCase{{"DisabledNeverClicks"}, true, {
        {OVER, 0, "", false, D},
        {OVER, PRESS, "", false, D},
        {OVER, RELEASE, "", false, D},
        {AWAY, RELEASE, "", false, D}}}), CaseName());

TEST_F(WidgetTest, AButtonsEdgesAreOnIt)
{
    cUIButton button;
    button.Init(0.5f, 0.5f, 0, m_slots.buttonNormal, m_slots.buttonHover, m_slots.buttonPressed, 0, 0, 0, false);
    float left, right, top, bottom;
    button.Update(k_awayX, k_awayY, 0);
    ASSERT_TRUE(g_surfaceManager.GetRect(m_slots.buttonNormal, left, right, top, bottom));
    for (auto [x, y] : {std::pair<float, float>{left, top}, {right, bottom}, {left, bottom}, {right, top}}) {
        EXPECT_TRUE(button.Update(x, y, 0)) << x << " " << y;
        // nextafterf moves x by one representable float, towards 0 on the left edge and towards 1
        // on the right, so the edge itself counts as on the button and the very next value does
        // not.
        EXPECT_FALSE(button.Update(nextafterf(x, x < 0.5f ? 0.0f : 1.0f), y, 0)) << x << " " << y;
    }
}

TEST_F(WidgetTest, ADisabledButtonComesBackNormal)
{
    cUIButton button;
    button.Init(0.5f, 0.5f, m_slots.buttonDisabled, m_slots.buttonNormal, m_slots.buttonHover, m_slots.buttonPressed,
                m_leave, m_enter, m_click, false);
    // Disabling and enabling again resets the state to normal, whereas the Enable(true) further
    // down meets an enabled button in hover and must leave it there.
    button.Enable(false);
    EXPECT_FALSE(button.IsEnabled());
    button.Enable(true);
    EXPECT_EQ(button.GetState(), BUTTON_STATE_NORMAL);
    button.Update(k_overX, k_overY, 0);
    button.Enable(true);   // an enabled button keeps its state
    EXPECT_EQ(button.GetState(), BUTTON_STATE_HOVER);
}

// Held for a second, one update every 16 ms: a click on the press, then on
// every update after the first 200 ms.
TEST_F(WidgetTest, AnAutoRepeatButtonClicksOnThePressThenEveryUpdateAfter200ms)
{
    cUIButton button;
    button.Init(0.5f, 0.5f, 0, m_slots.buttonNormal, m_slots.buttonHover, m_slots.buttonPressed, m_leave, m_enter,
                m_click, true);
    // Times are taken relative to the clock's present value, so the test doesn't depend on where
    // the clock starts.
    const DWORD start = s_now;
    std::string clicks, expected;
    // The updates fall at 0, 16, ... 992, which makes 63. The press clicks, the twelve from 16 to
    // 192 don't, and the fifty from 208 on do.
    for (DWORD t = 0; t <= 1000; t += 16) {
        s_now = start + t;
        button.Update(k_overX, k_overY, t == 0 ? PRESS : HOLD);
        clicks += button.IsClicked() ? '1' : '0';
        expected += t == 0 || t > 200 ? '1' : '0';
    }
    EXPECT_EQ(clicks, expected);
    s_now += 16;
    button.Update(k_overX, k_overY, RELEASE);
    EXPECT_TRUE(button.IsClicked());   // still pressed at this update's start
    button.Update(k_overX, k_overY, 0);
    EXPECT_FALSE(button.IsClicked());
    // A new press repeats 200 ms after itself.
    button.Update(k_overX, k_overY, PRESS);
    EXPECT_TRUE(button.IsClicked());
    // Exactly 200 ms after the press is still too early; the limit is strict, so 201 ms is the
    // first time that repeats.
    s_now += 200;
    button.Update(k_overX, k_overY, HOLD);
    EXPECT_FALSE(button.IsClicked());
    s_now += 1;
    button.Update(k_overX, k_overY, HOLD);
    EXPECT_TRUE(button.IsClicked());
}

namespace {

// Unlike a button step, this gives the expected result of Update on its own, because a disabled
// toggle returns false with the pointer over it. The state is also the index of the toggle surface
// shown.
struct ToggleStep {
    Where       where;
    int         event;
    const char* sounds;
    bool        over;
    int         state;
};

struct ToggleCase : NamedCase {
    int                     start;
    std::vector<ToggleStep> steps;
};

class ToggleStateTest : public WidgetTest, public ::testing::WithParamInterface<ToggleCase> {};

} // namespace

TEST_P(ToggleStateTest, FlipsOnAReleaseOverItAfterAPressOverIt)
{
    cUIToggle toggle;
    toggle.Init(k_toggleX, k_toggleY, m_slots.toggle[0], m_slots.toggle[1], m_slots.toggle[2], m_slots.toggle[3],
                m_leave, m_enter, m_click);
    // Init leaves the toggle enabled and off, so the case's starting state has to be set after it.
    toggle.SetState(GetParam().start);
    int n = 0;
    for (const ToggleStep& s : GetParam().steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        bool over =
            toggle.Update(s.where == OVER ? k_toggleX : k_awayX, s.where == OVER ? k_toggleY : k_awayY, s.event);
        EXPECT_EQ(over, s.over);
        EXPECT_EQ(Played(), s.sounds);
        EXPECT_EQ(toggle.GetState(), s.state);
        EXPECT_EQ(toggle.GetSurface(), m_slots.toggle[s.state]);
        // IsReleased is expected on any release while the toggle is enabled, even one outside it
        // that flips nothing, so it can't be read as a change of state.
        EXPECT_EQ(toggle.IsReleased(), s.event == RELEASE && s.state >= TOGGLE_STATE_ENABLED_OFF);
    }
}

// States 2 and 3 are enabled off and on, 1 is disabled on. A press that arrives with the pointer
// plays both enter and click, unlike a button's. Dragging off while held is silent, and the
// release outside ends the press, so a later release over the toggle doesn't flip it.
INSTANTIATE_TEST_SUITE_P(Sequences, ToggleStateTest, ::testing::Values(
    ToggleCase{{"PressedAndReleasedOverIt"}, TOGGLE_STATE_ENABLED_OFF, {
        {OVER, MOVE, "enter", true, 2},
        {OVER, PRESS, "click", true, 2},
        {OVER, HOLD, "", true, 2},
        {OVER, RELEASE, "", true, 3},
        {OVER, PRESS, "click", true, 3},
        {OVER, RELEASE, "", true, 2}}},
    ToggleCase{{"PressedOverItReleasedOutside"}, TOGGLE_STATE_ENABLED_OFF, {
        {OVER, PRESS, "enter click", true, 2},
        {AWAY, HOLD, "", false, 2},
        {AWAY, RELEASE, "", false, 2},
        {OVER, MOVE, "enter", true, 2},
        {OVER, RELEASE, "", true, 2}}},
    ToggleCase{{"DisabledKeepsItsState"}, TOGGLE_STATE_DISABLED_ON, {
        {OVER, PRESS, "", false, 1},
        {OVER, RELEASE, "", false, 1},
        {AWAY, 0, "", false, 1}}}), CaseName());

TEST_F(WidgetTest, AToggleSetsItsValuesAndSurface)
{
    cUIToggle toggle;
    toggle.Init(k_toggleX, k_toggleY, m_slots.toggle[0], m_slots.toggle[1], m_slots.toggle[2], m_slots.toggle[3], 0, 0,
                0);
    EXPECT_EQ(toggle.GetState(), TOGGLE_STATE_ENABLED_OFF);
    EXPECT_EQ(toggle.GetSurface(), m_slots.toggle[2]);
    // The value's low bit is checked and the next is enabled, and each setter changes only its
    // own. From 2 (enabled, off), SetChecked(true) gives 3 and Enable(false) then gives 1.
    struct {
        int  from;
        bool checked;   // SetChecked, then Enable with enabled
        bool enabled;
        int  afterChecked, afterEnable;
    } cases[] = {
        {0, true, true, 1, 3}, {2, true, false, 3, 1}, {3, false, false, 2, 0}, {1, false, true, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        toggle.SetState(c.from);
        toggle.SetChecked(c.checked);
        EXPECT_EQ(toggle.GetState(), c.afterChecked);
        EXPECT_EQ(toggle.IsChecked(), c.checked);
        toggle.Enable(c.enabled);
        EXPECT_EQ(toggle.GetState(), c.afterEnable);
        EXPECT_EQ(toggle.IsEnabled(), c.enabled);
        EXPECT_EQ(toggle.GetSurface(), m_slots.toggle[c.afterEnable]);
    }
}

namespace {

// Zero steps means a continuous slider. The insets are fractions of the screen's width, taken off
// the track's ends at 0.25 and 0.75.
struct SliderCase : NamedCase {
    int   steps;
    float leftInset, rightInset;
    float pointer;   // dragged to, after a press at the track's centre
    float value;
};

class SliderValueTest : public WidgetTest, public ::testing::WithParamInterface<SliderCase> {};

} // namespace

TEST_P(SliderValueTest, TakesTheValueOfTheKnobsPlace)
{
    const SliderCase& c = GetParam();
    cUISlider slider;
    slider.Init(0.5f, k_trackY, m_slots.track, m_slots.knob, c.steps, c.leftInset, c.rightInset);
    // Only a press on the track starts a drag, so it must come before the held update that moves
    // the knob.
    EXPECT_TRUE(slider.Update(0.5f, k_trackY, PRESS));
    slider.Update(c.pointer, k_trackY, HOLD);
    // The value is the knob's share of its span plus 0.00005; the tolerance is fine enough to
    // check that offset too.
    EXPECT_NEAR(slider.GetValue(), c.value, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderValueTest, ::testing::Values(
    SliderCase{{"FirstStep"}, 5, 0, 0, 0.25f, 0.00005f},
    SliderCase{{"NearerTheFirstStep"}, 5, 0, 0, 0.30f, 0.00005f},
    SliderCase{{"NearerTheSecondStep"}, 5, 0, 0, 0.33f, 0.25005f},
    SliderCase{{"TieTakesTheLowerStep"}, 5, 0, 0, 0.3125f, 0.00005f},
    SliderCase{{"LaterTieTakesTheLowerStep"}, 5, 0, 0, 0.4375f, 0.25005f},
    SliderCase{{"MiddleStep"}, 5, 0, 0, 0.5f, 0.50005f},
    SliderCase{{"FourthStep"}, 5, 0, 0, 0.64f, 0.75005f},
    SliderCase{{"LastStep"}, 5, 0, 0, 0.75f, 1.00005f},
    SliderCase{{"PastTheLeftEnd"}, 5, 0, 0, 0.05f, 0.00005f},
    SliderCase{{"PastTheRightEnd"}, 5, 0, 0, 0.95f, 1.00005f},
    SliderCase{{"Continuous"}, 0, 0, 0, 0.4f, 0.30005f},
    SliderCase{{"ContinuousPastTheEnd"}, 0, 0, 0, 1.0f, 1.00005f},
    SliderCase{{"InsetsNarrowTheSpan"}, 3, 0.05f, 0.05f, 0.55f, 0.50005f},
    SliderCase{{"InsetsKeepTheKnobOffTheEnds"}, 0, 0.05f, 0.05f, 0.26f, 0.00005f},
    SliderCase{{"OneStepHasOnePlace"}, 1, 0, 0, 0.6f, 0.00005f},
    SliderCase{{"InsetsOverlappingLeaveOnePlace"}, 5, 0.3f, 0.3f, 0.6f, 0.00005f}), CaseName());

TEST_F(WidgetTest, ASliderDragsFromAPressOnItsTrackToAReleaseAnywhere)
{
    cUISlider slider;
    slider.Init(0.5f, k_trackY, m_slots.track, m_slots.knob, 0, 0.0f, 0.0f);
    EXPECT_FALSE(slider.Update(0.5f, 0.5f, PRESS));   // off the track
    slider.Update(0.3f, 0.5f, HOLD);
    // No drag began, so the starting value is untouched and is exactly one half, without the
    // drag's offset.
    EXPECT_EQ(slider.GetValue(), 0.5f);
    EXPECT_TRUE(slider.Update(0.5f, k_trackY, PRESS));
    EXPECT_FALSE(slider.Update(0.3f, 0.5f, HOLD));   // dragged off the track, still dragging
    EXPECT_NEAR(slider.GetValue(), 0.10005f, 1e-6);
    // The release ends the drag without moving the knob: 0.4 would have given about 0.3. The hold
    // that follows has no press before it, so it changes nothing even on the track.
    slider.Update(0.4f, 0.5f, RELEASE);
    EXPECT_NEAR(slider.GetValue(), 0.10005f, 1e-6);
    slider.Update(0.6f, k_trackY, HOLD);
    EXPECT_NEAR(slider.GetValue(), 0.10005f, 1e-6);
    // A value set directly comes back exactly as given, without the offset a drag adds.
    slider.SetValue(0.25f);
    EXPECT_EQ(slider.GetValue(), 0.25f);
}
