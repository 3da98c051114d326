// The widgets drawn from the demo content's pictures into the back buffer: a
// button in its four states, a slider's knob at its snapped steps (also at
// the screen's edge), and the cursor's image at the pointer.
#include "widget_fixture.h"

#include "ui_widgets.h"

#include <functional>

namespace {

struct Face {
    DWORD face, frame;
};

// The colours of the demo's widget pictures.
const Face k_buttonNormal   = {0xFF284678, 0xFF141E3C};
const Face k_buttonHover    = {0xFF4678C8, 0xFFE6C83C};
const Face k_buttonPressed  = {0xFF142850, 0xFFE6C83C};
const Face k_buttonDisabled = {0xFF5A5A5A, 0xFF3C3C3C};
const DWORD k_knobFace      = 0xFFDCB428;

// Pixels of a box of the frame close to the colour (each channel within 40).
int CountNear(const EffectFrame& frame, int left, int top, int right, int bottom, DWORD colour)
{
    int n = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            DWORD p = frame.At(x, y);
            bool near = true;
            for (int shift : {16, 8, 0}) near = near && abs(Channel(p, shift) - Channel(colour, shift)) <= 40;
            n += near;
        }
    }
    return n;
}

// The columns that row y covers, as [first, last + 1); (0, 0) for none.
std::pair<int, int> RowSpan(const EffectFrame& frame, int y)
{
    int first = -1, last = -1;
    for (int x = 0; x < 800; ++x) {
        if (frame.IsClear(x, y)) continue;
        if (first < 0) first = x;
        last = x;
    }
    return first < 0 ? std::pair<int, int>{0, 0} : std::pair<int, int>{first, last + 1};
}

} // namespace

TEST_F(WidgetTest, AButtonShowsThePictureOfEachState)
{
    cUIButton button;
    button.Init(0.5f, 0.5f, m_slots.buttonDisabled, m_slots.buttonNormal, m_slots.buttonHover, m_slots.buttonPressed,
                0, 0, 0, false);
    struct Case {
        const char*           name;
        std::function<void()> bring;
        Face                  colours;
    } cases[] = {
        {"normal", [&] { button.Update(0.1f, 0.1f, 0); }, k_buttonNormal},
        {"hover", [&] { button.Update(0.5f, 0.5f, 0); }, k_buttonHover},
        {"pressed", [&] { button.Update(0.5f, 0.5f, WIDGET_EVENT_PRESSED); }, k_buttonPressed},
        {"disabled", [&] { button.Enable(false), button.Update(0.5f, 0.5f, 0); }, k_buttonDisabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.bring();
        EffectFrame frame = Draw(k_clearColour, [&] { button.Render(m_renderer.get()); });
        EXPECT_EQ(frame.left, 320);
        EXPECT_EQ(frame.top, 276);
        EXPECT_EQ(frame.right, 480);
        EXPECT_EQ(frame.bottom, 324);
        EXPECT_EQ(frame.At(320, 276), c.colours.frame);
        EXPECT_EQ(frame.At(479, 323), c.colours.frame);
        EXPECT_EQ(frame.At(326, 282), c.colours.face);
        // The label: a good share of the face is neither face nor frame.
        int plain = CountNear(frame, 324, 280, 476, 320, c.colours.face);
        EXPECT_GT(152 * 40 - plain, 600);
        EXPECT_LT(152 * 40 - plain, 152 * 40 / 2);
    }
    EXPECT_EQ(Log(), "");
}

struct KnobCase {
    float x;          // the track's centre
    float pointer;
    int   knobLeft;   // columns of the knob drawn, [left, right)
    int   knobRight;
};

// A 400-pixel track of five steps at 0.25 to 0.75 of the screen; the knob is
// 16 pixels wide and reaches above the track.
TEST_F(WidgetTest, ASlidersKnobSnapsToItsSteps)
{
    const KnobCase cases[] = {
        {0.5f, 0.30f, 192, 208},   // nearer the first step
        {0.5f, 0.33f, 292, 308},   // nearer the second
        {0.5f, 0.45f, 392, 408},
        {0.5f, 0.90f, 592, 608},   // past the end
        {0.75f, 0.99f, 792, 800},  // the last step at the screen's edge: the visible half
    };
    for (const KnobCase& c : cases) {
        SCOPED_TRACE(c.pointer);
        cUISlider slider;
        slider.Init(c.x, 0.5f, m_slots.track, m_slots.knob, 5, 0.0f, 0.0f);
        slider.Update(c.x, 0.5f, WIDGET_EVENT_PRESSED);
        slider.Update(c.pointer, 0.5f, WIDGET_EVENT_HELD);
        EffectFrame frame = Draw(k_clearColour, [&] { slider.Render(m_renderer.get()); });
        EXPECT_EQ(RowSpan(frame, 288), std::make_pair(c.knobLeft, c.knobRight));
        EXPECT_EQ(frame.At(c.knobLeft + 4, 300), k_knobFace);
        EXPECT_EQ(frame.bottom, 316);
    }
}

TEST_F(WidgetTest, ASliderStartsHalfway)
{
    cUISlider slider;
    slider.Init(0.5f, 0.5f, m_slots.track, m_slots.knob, 5, 0.0f, 0.0f);
    EffectFrame frame = Draw(k_clearColour, [&] { slider.Render(m_renderer.get()); });
    EXPECT_EQ(RowSpan(frame, 288), std::make_pair(392, 408));
    EXPECT_EQ(RowSpan(frame, 300), std::make_pair(200, 600));
}
