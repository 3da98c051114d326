// The input object and the key map over the real DirectInput stand-in: SDL
// events in, the installed callback's events out.
#include "sdl_events.h"
#include "logged_folder_test.h"

#include "in_maindx.h"
#include "in_mapdx.h"
#include "sys_win.h"
#include "tmr_win.h"

#include <vector>

namespace {

// Shared by the callback and Step. The callback is a plain function with no context argument, so
// it cannot reach the fixture and needs a global to write to.
std::vector<cInputEvent> g_events;

// Copies the event instead of keeping the pointer, so the tests can look at it after the callback
// has returned.
void Record(cInputEvent* event)
{
    g_events.push_back(*event);
}

// The engine's main window, made once per process as the program makes it.
HWND MainWindow()
{
    // The static runs the creation on the first call only. A failure is remembered too: later
    // calls return null without another try.
    static bool made = System()->CreateMainWindow(SW_SHOWNORMAL, 800, 600, false);
    return made ? System()->GetWindow() : nullptr;
}

struct Expected {
    int type;
    int key;
};

// Gives each test its own timer, input object and key map, so cursor position, key states and
// buffered input start afresh; only the window is shared. Tests push SDL events, call Step once
// per game step and compare the returned events.
class InputTest : public LoggedFolderTest {
protected:
    void SetUp() override
    {
        LoggedFolderTest::SetUp();
        m_timer.Init();
        m_window = MainWindow();
        // A failed assertion here leaves SetUp before the two objects are made and skips the test
        // body, but TearDown still runs.
        ASSERT_NE(m_window, nullptr) << "SDL offscreen video is needed (SDL_VIDEODRIVER=offscreen)";
        m_input = new cDXInput;
        m_map   = new cDXInputMap;
        ASSERT_TRUE(m_input->Create());
        ASSERT_EQ(m_input->InitDevices(INPUT_DEVICE_KEYBOARD | INPUT_DEVICE_MOUSE),
                  INPUT_DEVICE_KEYBOARD | INPUT_DEVICE_MOUSE);   // the joystick never starts
        m_map->SetCallback(Record);
    }
    void TearDown() override
    {
        // The pointer is still null if SetUp stopped at the window check. The deletes below need
        // no such test, as deleting null does nothing.
        if (m_input) m_input->Release();
        delete m_input;
        delete m_map;
        LoggedFolderTest::TearDown();
    }

    // One game step: the window layer drains SDL's queue, then the input
    // object and the key map update; the events the callback received.
    std::vector<cInputEvent> Step()
    {
        // The queue must be emptied before the input object updates, or the events a test has just
        // pushed would not be seen in this step.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        // Clearing first limits the result to this step. It is returned by value, so a test can
        // hold the events of several steps side by side.
        g_events.clear();
        // Time moves on before input is read, so the events of this step carry the time a test
        // reads from the timer after Step returns.
        m_timer.Update();
        m_input->Update();
        // The map works from what the input object has just read, so it comes second; the other
        // way round events would lag a step behind.
        m_map->Update(m_input);
        return g_events;
    }

    static void ExpectKinds(const std::vector<cInputEvent>& events, const std::vector<Expected>& expected)
    {
        // The counts are compared first, so the loop cannot index past the end of the shorter
        // list. ASSERT_EQ returns from the function on failure, which is why this helper returns
        // void.
        ASSERT_EQ(events.size(), expected.size());
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].m_type, expected[i].type) << "event " << i;
            EXPECT_EQ(events[i].m_key, expected[i].key) << "event " << i;
        }
    }

    cWinTimer    m_timer;
    HWND         m_window = nullptr;
    cDXInput*    m_input  = nullptr;
    cDXInputMap* m_map    = nullptr;
};

} // namespace

TEST_F(InputTest, KeysArriveOncePressedAndOnceReleasedWithTheirTimes)
{
    PushKey(m_window, SDL_SCANCODE_A, true);
    PushKey(m_window, SDL_SCANCODE_A, true, true);   // auto-repeat makes nothing
    std::vector<cInputEvent> pressed = Step();
    ExpectKinds(pressed, {{INPUT_KEY_PRESSED, 'a'}});
    float pressTime = (float)Timer()->GetElapsed();
    // m_time runs from the key's own last change, taken as 0 for a key not used before. A press at
    // 0.5 s gives 0.5, and a release at 0.8 s gives 0.3, the same as its hold time.
    EXPECT_FLOAT_EQ(pressed[0].m_time, pressTime);
    EXPECT_EQ(pressed[0].m_holdTime, 0.0f);
    EXPECT_EQ(pressed[0].m_flags, 0);

    PushKey(m_window, SDL_SCANCODE_A, true, true);
    ExpectKinds(Step(), {});   // a held key makes no events
    PushKey(m_window, SDL_SCANCODE_A, false);
    std::vector<cInputEvent> released = Step();
    ExpectKinds(released, {{INPUT_KEY_RELEASED, 'a'}});
    float held = (float)Timer()->GetElapsed() - pressTime;
    EXPECT_FLOAT_EQ(released[0].m_holdTime, held);
    EXPECT_FLOAT_EQ(released[0].m_time, held);
    ExpectKinds(Step(), {});
}

TEST_F(InputTest, PhysicalKeysGiveTheirEngineCodes)
{
    // Letters give their lower-case ASCII code, and Escape and Return their control codes 27 and
    // 13. Keys with no character of their own, and the keypad, have codes above 127.
    const std::pair<SDL_Scancode, int> keys[] = {
        {SDL_SCANCODE_ESCAPE, 27},  {SDL_SCANCODE_1, '1'},       {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_Q, 'q'},      {SDL_SCANCODE_M, 'm'},       {SDL_SCANCODE_SLASH, '/'},
        {SDL_SCANCODE_RETURN, 13},  {SDL_SCANCODE_SPACE, ' '},   {SDL_SCANCODE_GRAVE, '`'},
        {SDL_SCANCODE_RCTRL, 131},  {SDL_SCANCODE_UP, 136},      {SDL_SCANCODE_F12, 149},
        {SDL_SCANCODE_KP_7, 169},   {SDL_SCANCODE_KP_DIVIDE, 156}, {SDL_SCANCODE_DELETE, 151},
        {SDL_SCANCODE_PRINTSCREEN, 175},
    };
    std::vector<Expected> expected;
    // All the presses go into one step and must come out in the order pushed. With the two extra
    // keys below that is 18 changes, within the keyboard's 32-record buffer.
    for (const auto& k : keys) {
        PushKey(m_window, k.first, true);
        expected.push_back({INPUT_KEY_PRESSED, k.second});
    }
    // Neither key is added to the expected list, so an event from either one would fail the count.
    PushKey(m_window, SDL_SCANCODE_PAUSE, true);   // no scan code gives PAUSE
    PushKey(m_window, SDL_SCANCODE_LGUI, true);    // ignored
    ExpectKinds(Step(), expected);
}

TEST_F(InputTest, ModifiersFlagTheKeysPressedWithThem)
{
    PushKey(m_window, SDL_SCANCODE_LSHIFT, true);
    PushKey(m_window, SDL_SCANCODE_A, true);
    PushKey(m_window, SDL_SCANCODE_RALT, true);
    PushKey(m_window, SDL_SCANCODE_LCTRL, true);
    PushKey(m_window, SDL_SCANCODE_LSHIFT, false);
    std::vector<cInputEvent> events = Step();
    ExpectKinds(events, {{INPUT_KEY_PRESSED, 128}, {INPUT_KEY_PRESSED, 'a'}, {INPUT_KEY_PRESSED, 133},
                         {INPUT_KEY_PRESSED, 130}, {INPUT_KEY_RELEASED, 128}});
    // Flags follow the order of the events, not the state at the end of the step: 'a' has SHIFT
    // alone although Alt and Ctrl go down later in the same step. A modifier's press already
    // includes its own flag, and its release no longer does, so the last entry is ALT and CTRL.
    // The right Alt key sets the same flag as any ALT.
    const int flags[] = {INPUT_FLAG_SHIFT, INPUT_FLAG_SHIFT, INPUT_FLAG_SHIFT | INPUT_FLAG_ALT,
                         INPUT_FLAG_SHIFT | INPUT_FLAG_ALT | INPUT_FLAG_CTRL, INPUT_FLAG_ALT | INPUT_FLAG_CTRL};
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].m_flags, flags[i]) << "event " << i;
}

TEST_F(InputTest, HeldMouseButtonsGiveHeldEventsEveryStep)
{
    PushButton(m_window, SDL_BUTTON_LEFT, true);
    ExpectKinds(Step(), {{INPUT_KEY_PRESSED, KEY_MOUSE1}});
    float pressTime = (float)Timer()->GetElapsed();

    PushMotion(m_window, 5, -2);
    std::vector<cInputEvent> moved = Step();
    ExpectKinds(moved, {{INPUT_MOUSE_MOVED, 0}, {INPUT_KEY_HELD, KEY_MOUSE1}});
    EXPECT_EQ(moved[1].m_deltaX, 5);   // since the button's previous event
    EXPECT_EQ(moved[1].m_deltaY, -2);
    // Hold time counts from the press, while the deltas above count from the button's previous
    // event.
    EXPECT_FLOAT_EQ(moved[1].m_holdTime, (float)Timer()->GetElapsed() - pressTime);

    std::vector<cInputEvent> still = Step();
    // Unlike a key, a held button reports in each step, even when the mouse has not moved.
    ExpectKinds(still, {{INPUT_KEY_HELD, KEY_MOUSE1}});
    // The movement of 5 and -2 went out with the last held event, so the count has started again
    // from zero.
    EXPECT_EQ(still[0].m_deltaX, 0);
    EXPECT_EQ(still[0].m_deltaY, 0);

    PushButton(m_window, SDL_BUTTON_RIGHT, true);
    PushButton(m_window, SDL_BUTTON_MIDDLE, true);
    PushButton(m_window, SDL_BUTTON_LEFT, false);
    // The buttons were pushed as right, middle, left but are reported in the order of their codes.
    // A button pressed in this step gives its press only; its held events begin with the next
    // step.
    ExpectKinds(Step(), {{INPUT_KEY_RELEASED, KEY_MOUSE1}, {INPUT_KEY_PRESSED, KEY_MOUSE2},
                         {INPUT_KEY_PRESSED, KEY_MOUSE3}});
    // The left button, released in the step before, gives nothing more.
    ExpectKinds(Step(), {{INPUT_KEY_HELD, KEY_MOUSE2}, {INPUT_KEY_HELD, KEY_MOUSE3}});
}

TEST_F(InputTest, TheCursorStaysOnTheScreenWhileTheMouseGoesOn)
{
    PushMotion(m_window, -5000, 0);
    std::vector<cInputEvent> left = Step();
    ExpectKinds(left, {{INPUT_MOUSE_MOVED, 0}});
    // The cursor's lowest position is 1 on both axes: y reads 1 although the mouse did not move
    // vertically. The raw m_mouseX has no such limit and goes to -5000.
    EXPECT_EQ(left[0].m_cursorX, 1);
    EXPECT_EQ(left[0].m_cursorY, 1);
    EXPECT_EQ(left[0].m_mouseX, -5000);
    EXPECT_EQ(left[0].m_deltaX, -5000);   // this step's movement

    PushMotion(m_window, 10000, 700);
    PushWheel(m_window, 3);
    std::vector<cInputEvent> right = Step();
    // Motion and wheel in one step are joined into a single moved event.
    ExpectKinds(right, {{INPUT_MOUSE_MOVED, 0}});
    // The cursor goes from 1 towards 10001 and stops at 799, one less than the window's width of
    // 800. The raw position adds up freely: -5000 + 10000 = 5000.
    EXPECT_EQ(right[0].m_cursorX, 799);
    EXPECT_EQ(right[0].m_cursorY, 599);
    EXPECT_EQ(right[0].m_cursorZ, 360);   // the wheel is not clamped
    EXPECT_EQ(right[0].m_mouseX, 5000);
    EXPECT_EQ(right[0].m_mouseY, 700);
    // One wheel notch counts 120, so three give 360.
    EXPECT_EQ(right[0].m_mouseZ, 360);
    EXPECT_EQ(right[0].m_deltaX, 10000);
    EXPECT_EQ(right[0].m_deltaZ, 360);
}

TEST_F(InputTest, EventsCarryAllSixteenFields)
{
    PushKey(m_window, SDL_SCANCODE_RSHIFT, true);
    PushMotion(m_window, 30, 40);
    // This step puts the mouse at 30, 40 before 'd' goes down. The last step adds 7 and 9, which
    // gives the positions 37 and 49 checked below.
    Step();
    PushKey(m_window, SDL_SCANCODE_D, true);
    Step();
    // Read after the step that delivered the press of 'd' and before the next one moves the time
    // on.
    float pressTime = (float)Timer()->GetElapsed();
    PushMotion(m_window, 7, 9);
    PushWheel(m_window, -1);
    PushKey(m_window, SDL_SCANCODE_D, false);
    std::vector<cInputEvent> events = Step();
    float now = (float)Timer()->GetElapsed();
    // Fatal on a mismatch, because the references below need both elements to exist.
    ASSERT_EQ(events.size(), 2u);

    // Mouse moved: this step's movement; the previous event's m_time is kept.
    const cInputEvent& moved = events[0];
    EXPECT_EQ(moved.m_type, INPUT_MOUSE_MOVED);
    EXPECT_EQ(moved.m_key, 0);
    // A moved event carries no modifier flags, even with the right Shift key held down.
    EXPECT_EQ(moved.m_flags, 0);
    EXPECT_EQ(moved.m_cursorX, 37);
    EXPECT_EQ(moved.m_cursorY, 49);
    EXPECT_EQ(moved.m_cursorZ, -120);
    EXPECT_EQ(moved.m_mouseX, 37);
    EXPECT_EQ(moved.m_mouseY, 49);
    EXPECT_EQ(moved.m_mouseZ, -120);
    EXPECT_EQ(moved.m_deltaX, 7);
    EXPECT_EQ(moved.m_deltaY, 9);
    EXPECT_EQ(moved.m_deltaZ, -120);
    EXPECT_EQ(moved.m_holdTime, 0.0f);
    EXPECT_FLOAT_EQ(moved.m_time, pressTime);   // set by the press of d
    EXPECT_FLOAT_EQ(moved.m_timeStamp, now);

    // Released d: movement and time since its press, SHIFT still down.
    const cInputEvent& released = events[1];
    EXPECT_EQ(released.m_type, INPUT_KEY_RELEASED);
    EXPECT_EQ(released.m_key, 'd');
    EXPECT_EQ(released.m_flags, INPUT_FLAG_SHIFT);
    EXPECT_EQ(released.m_sequence, moved.m_sequence + 1);
    EXPECT_EQ(released.m_cursorX, 37);
    EXPECT_EQ(released.m_cursorY, 49);
    EXPECT_EQ(released.m_cursorZ, -120);
    EXPECT_EQ(released.m_mouseX, 37);
    EXPECT_EQ(released.m_mouseY, 49);
    EXPECT_EQ(released.m_mouseZ, -120);
    // Counted from the press of 'd', so the earlier movement of 30, 40 is left out.
    EXPECT_EQ(released.m_deltaX, 7);
    EXPECT_EQ(released.m_deltaY, 9);
    EXPECT_EQ(released.m_deltaZ, -120);
    EXPECT_FLOAT_EQ(released.m_holdTime, now - pressTime);
    EXPECT_FLOAT_EQ(released.m_time, now - pressTime);
    EXPECT_FLOAT_EQ(released.m_timeStamp, now);
}

TEST_F(InputTest, MouseEventsComeFirstAndNumbersRunOnWithoutACallback)
{
    // The key is pushed first and yet reported last, after both mouse events.
    PushKey(m_window, SDL_SCANCODE_A, true);
    PushButton(m_window, SDL_BUTTON_LEFT, true);
    PushMotion(m_window, 1, 1);
    std::vector<cInputEvent> events = Step();
    ExpectKinds(events, {{INPUT_MOUSE_MOVED, 0}, {INPUT_KEY_PRESSED, KEY_MOUSE1}, {INPUT_KEY_PRESSED, 'a'}});
    // Numbers are compared with the first event's, so the test does not depend on where the count
    // starts.
    EXPECT_EQ(events[1].m_sequence, events[0].m_sequence + 1);
    EXPECT_EQ(events[2].m_sequence, events[0].m_sequence + 2);

    m_map->SetCallback(nullptr);
    Step();   // the button's held event, unseen
    m_map->SetCallback(Record);
    std::vector<cInputEvent> later = Step();
    ExpectKinds(later, {{INPUT_KEY_HELD, KEY_MOUSE1}});
    // If the last event seen was number n, the unseen held event took n + 1 and this one has n +
    // 2.
    EXPECT_EQ(later[0].m_sequence, events[2].m_sequence + 2);
}

// Keys that went up while the window was in the background are released once
// the devices are acquired again, and nothing is read in between.
TEST_F(InputTest, RegainingTheFocusReleasesWhatWentUpUnseen)
{
    PushKey(m_window, SDL_SCANCODE_A, true);
    PushButton(m_window, SDL_BUTTON_LEFT, true);
    ExpectKinds(Step(), {{INPUT_KEY_PRESSED, KEY_MOUSE1}, {INPUT_KEY_PRESSED, 'a'}});

    PushFocus(m_window, false);
    // The held button gives no held event here, since the devices are not read in the background.
    ExpectKinds(Step(), {});
    PushKey(m_window, SDL_SCANCODE_A, false);
    ExpectKinds(Step(), {});
    // The failed attempt to acquire a device has to appear in the log, with the text DIErrorName
    // gives for DIERR_OTHERAPPHASPRIO.
    EXPECT_NE(ReadFile("debug.txt").find("Function: cDXInput::AcquireDevice()\n"
                                         "      Message: OTHERAPPHASPRIO/HANDLEEXISTS/READONLY\n"),
              std::string::npos);

    PushFocus(m_window, true);
    // No button-up was pushed, yet MOUSE1 is released as well: after the focus is lost and
    // regained, the button reads as up.
    ExpectKinds(Step(), {{INPUT_KEY_RELEASED, KEY_MOUSE1}, {INPUT_KEY_RELEASED, 'a'}});
    ExpectKinds(Step(), {});
}

// A burst of changes the keyboard's 32-record buffer cannot hold: the keys
// are brought in line with what is really down.
TEST_F(InputTest, AKeyboardBufferOverflowLeavesNoKeyStuck)
{
    PushKey(m_window, SDL_SCANCODE_A, true);
    // This step empties the buffer, so the burst below starts with all 32 records free.
    ExpectKinds(Step(), {{INPUT_KEY_PRESSED, 'a'}});

    std::vector<Expected> expected;
    // Sixteen presses and sixteen releases make exactly 32 records, so the next change no longer
    // fits.
    for (int i = 0; i < 16; ++i) {
        PushKey(m_window, SDL_SCANCODE_B, true);
        PushKey(m_window, SDL_SCANCODE_B, false);
        expected.push_back({INPUT_KEY_PRESSED, 'b'});
        expected.push_back({INPUT_KEY_RELEASED, 'b'});
    }
    PushKey(m_window, SDL_SCANCODE_A, false);   // lost to the full buffer
    PushKey(m_window, SDL_SCANCODE_C, true);    // lost too
    // The 32 buffered changes come out first. The differences between the known and the real key
    // states follow as ordinary events: 'a' is up and 'c' is down, 34 events in all.
    expected.push_back({INPUT_KEY_RELEASED, 'a'});
    expected.push_back({INPUT_KEY_PRESSED, 'c'});
    ExpectKinds(Step(), expected);
    // Bringing the keys in line happens once; the states agree now and nothing is reported again.
    ExpectKinds(Step(), {});
}

TEST_F(InputTest, ReleasedDevicesAreNotRead)
{
    EXPECT_EQ(m_input->GetDevices(), INPUT_DEVICE_KEYBOARD | INPUT_DEVICE_MOUSE);
    EXPECT_TRUE(m_input->ReleaseDevices());
    EXPECT_EQ(m_input->GetDevices(), 0);
    PushKey(m_window, SDL_SCANCODE_A, true);
    PushMotion(m_window, 3, 3);
    // Updating must still work with no devices: the pushed input is dropped and no event is made.
    ExpectKinds(Step(), {});
    EXPECT_TRUE(m_input->Release());
    // Release can be repeated, and TearDown relies on this when it calls it once more.
    EXPECT_TRUE(m_input->Release());   // nothing left to release
}

TEST(InputErrorNames, ResultsHaveTheirBannerTexts)
{
    EXPECT_STREQ(DIErrorName(DI_OK), "OK");
    // These results share one numeric value in DirectInput and cannot be told apart, so the text
    // lists all their names. The same holds for OTHERAPPHASPRIO below.
    EXPECT_STREQ(DIErrorName(DI_BUFFEROVERFLOW), "NOTATTACHED/PROPNOEFFECT/BUFFEROVERFLOW");
    EXPECT_STREQ(DIErrorName(DIERR_NOTACQUIRED), "NOTACQUIRED");
    EXPECT_STREQ(DIErrorName(DIERR_INPUTLOST), "INPUTLOST");
    EXPECT_STREQ(DIErrorName(DIERR_OTHERAPPHASPRIO), "OTHERAPPHASPRIO/HANDLEEXISTS/READONLY");
    // A result without an entry gives this fixed text, not null.
    EXPECT_STREQ(DIErrorName(DIERR_NOTBUFFERED), "Unknown");
}
