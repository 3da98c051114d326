/*
 * Compares what the devices read this step with the key state of the previous event and sends the
 * differences to the callback. Update handles the mouse first, so keyboard events carry this
 * step's positions. UpdateMouse and ApplyKeyRecord store a key's new state in m_keysNow,
 * DispatchKey picks the event from it and m_keysBefore, and Send numbers it and calls the callback
 * at once. They all fill the same m_event, so a field that one step does not set keeps its value
 * from an earlier one.
 */
#include "in_mapdx.h"

#include "in_devicedx.h"
#include "in_maindx.h"
#include "tmr_win.h"

#include <string.h>

namespace {

// Scan codes the keyboard's own records carry are below this.
const unsigned k_scanCodes = 256;

// Keypad keys whose state is copied onto their main-keyboard twins.
const int k_keypadTwins[][2] = {
    {160, 13},   // NUMENTER onto ENTER
    {158, 45},   // NUM- onto -
    {159, 43},   // NUM+ onto +
    {161, 46},   // NUM. onto .
};

float TimerTime()
{
    return Timer() ? (float)Timer()->GetElapsed() : 0.0f;
}

} // namespace

// The scan map is filled by the derived constructor, because a virtual call from here would not
// reach the derived class.
cInputMap::cInputMap()
{
    InitShiftTable();
}

// Keys that were down are forgotten without a released event. Positions, the callback and the
// event number are kept.
void cInputMap::ClearState()
{
    memset(m_keysNow, 0, sizeof(m_keysNow));
    memset(m_keysBefore, 0, sizeof(m_keysBefore));
    memset(m_pressTimes, 0, sizeof(m_pressTimes));
    m_keyQueueCount = 0;
}

void cInputMap::QueueKey(int key, int character)
{
    // When the queue is full the new pair is dropped and the older ones stay.
    if (m_keyQueueCount >= (int)(sizeof(m_keyQueue) / sizeof(m_keyQueue[0]))) return;
    m_keyQueue[m_keyQueueCount++] = {key, character};
}

cDXInputMap::cDXInputMap()
{
    InitScanMap();
}

bool cDXInputMap::Update(cInput* input)
{
    // Taken once, so the events of one update share the same time stamp.
    float now = TimerTime();
    // The cast is unchecked: input must be null or really a cDXInput.
    cDXInput* dx = static_cast<cDXInput*>(input);   // the only implementation
    cDXMouse* mouse = dx ? dx->GetMouse() : nullptr;
    if (mouse && mouse->IsRead()) UpdateMouse(*mouse, now);
    // Repeated here for steps in which the mouse was not read, since keyboard events need
    // positions and a time stamp too.
    CopyPositions(now);
    cDXKeyboard* keyboard = dx ? dx->GetKeyboard() : nullptr;
    if (keyboard && keyboard->IsRead()) UpdateKeyboard(*keyboard, now);
    return true;
}

void cDXInputMap::UpdateMouse(const cDXMouse& mouse, float now)
{
    const DIMOUSESTATE& state = mouse.GetState();
    float s = mouse.GetSensitivity();
    int oldX = m_mouseX, oldY = m_mouseY, oldZ = m_mouseZ;
    // The sum is cut to a whole number: at position 10 with sensitivity 0.5, a movement of 3 gives
    // 11.5, stored as 11.
    m_mouseX  = (int)(s * state.lX + m_mouseX);
    m_mouseY  = (int)(s * state.lY + m_mouseY);
    m_mouseZ  = (int)(s * state.lZ + m_mouseZ);
    m_cursorX = (int)(s * state.lX + m_cursorX);
    m_cursorY = (int)(s * state.lY + m_cursorY);
    m_cursorZ = (int)(s * state.lZ + m_cursorZ);

    // The cursor stays strictly inside the rectangle; the wheel is not clamped.
    const RECT& r = mouse.GetClampRect();
    // With the rectangle 0 to 800, x ends up between 1 and 799. The left and top tests run last,
    // so they win if the rectangle is too narrow for both.
    if (m_cursorX >= r.right) m_cursorX = r.right - 1;
    if (m_cursorY >= r.bottom) m_cursorY = r.bottom - 1;
    if (m_cursorX <= r.left) m_cursorX = r.left + 1;
    if (m_cursorY <= r.top) m_cursorY = r.top + 1;

    CopyPositions(now);
    m_event.m_deltaX = m_event.m_deltaY = m_event.m_deltaZ = 0;
    m_event.m_holdTime = 0.0f;
    m_event.m_key      = 0;
    // Button events keep these zero flags, because DispatchKey does not set them.
    m_event.m_flags    = 0;
    if (m_mouseX != oldX || m_mouseY != oldY || m_mouseZ != oldZ) {
        m_event.m_type   = INPUT_MOUSE_MOVED;
        m_event.m_deltaX = m_mouseX - oldX;
        m_event.m_deltaY = m_mouseY - oldY;
        m_event.m_deltaZ = m_mouseZ - oldZ;
        Send();
    }
    for (int i = 0; i < 3; ++i) {
        int code = m_mouseButtons[i];
        // Store and dispatch one button at a time: DispatchKey copies the whole key array, so a
        // change stored early for another button would be lost.
        m_keysNow[code] = state.rgbButtons[i] & 0x80;
        DispatchKey(code, now);
    }
}

void cDXInputMap::UpdateKeyboard(const cDXKeyboard& keyboard, float now)
{
    const DIDEVICEOBJECTDATA* records = keyboard.GetBuffer();
    // Applied in order, so a key pressed and released within one step still gives both events.
    for (DWORD i = 0; i < keyboard.GetCount(); ++i) ApplyKeyRecord(records[i].dwOfs, records[i].dwData, now);

    // Changes were lost: every key whose state differs from the device's
    // gets its change now, so no key stays down that went up unseen.
    if (!keyboard.HasKeyStates()) return;
    const BYTE* states = keyboard.GetKeyStates();
    for (unsigned scan = 0; scan < k_scanCodes; ++scan) {
        int code = m_scanMap[scan];
        if (code && (m_keysNow[code] & 0x80) != (states[scan] & 0x80)) ApplyKeyRecord(scan, states[scan], now);
    }
}

void cDXInputMap::ApplyKeyRecord(unsigned scanCode, unsigned data, float now)
{
    if (scanCode >= k_scanCodes) return;
    int code = m_scanMap[scanCode];
    if (!code) return;
    m_keysNow[code] = data & 0x80;
    // A record that repeats the known state makes no event, so keyboard keys never reach the held
    // case of DispatchKey.
    if (m_keysNow[code] == m_keysBefore[code]) return;
    // Worked out after the new state is stored: pressing LEFTSHIFT carries the SHIFT flag, and
    // releasing it does not unless RIGHTSHIFT is down.
    m_event.m_flags = ModifierFlags();
    MirrorKeypad(data);
    DispatchKey(code, now);
}

int cDXInputMap::ModifierFlags() const
{
    // Either side's key is enough: LEFTCTRL with RIGHTSHIFT gives 4 | 1 = 5.
    auto down = [this](int a, int b) { return ((m_keysNow[a] | m_keysNow[b]) & 0x80) != 0; };
    int flags = 0;
    if (down(128, 129)) flags |= INPUT_FLAG_SHIFT;
    if (down(130, 131)) flags |= INPUT_FLAG_CTRL;
    if (down(132, 133)) flags |= INPUT_FLAG_ALT;
    return flags;
}

void cDXInputMap::MirrorKeypad(unsigned data)
{
    for (const auto& twin : k_keypadTwins)
        if (m_keysNow[twin[0]] & 0x80) m_keysNow[twin[1]] = data & 0x80;
}

void cDXInputMap::CopyPositions(float now)
{
    m_event.m_cursorX   = m_cursorX;
    m_event.m_cursorY   = m_cursorY;
    m_event.m_cursorZ   = m_cursorZ;
    m_event.m_mouseX    = m_mouseX;
    m_event.m_mouseY    = m_mouseY;
    m_event.m_mouseZ    = m_mouseZ;
    m_event.m_timeStamp = now;
}

void cDXInputMap::DispatchKey(int code, float now)
{
    bool down   = (m_keysNow[code] & 0x80) != 0;
    bool before = (m_keysBefore[code] & 0x80) != 0;
    int* pressPosition = m_pressPositions[code];
    m_event.m_key = code;
    if (down && !before) {
        m_event.m_type   = INPUT_KEY_PRESSED;
        m_event.m_deltaX = m_event.m_deltaY = m_event.m_deltaZ = 0;
        m_event.m_holdTime = 0.0f;
        m_event.m_time     = now;
        Send();
        m_pressTimes[code] = now;
    } else if (before) {
        m_event.m_type   = down ? INPUT_KEY_HELD : INPUT_KEY_RELEASED;
        m_event.m_deltaX = m_mouseX - pressPosition[0];
        m_event.m_deltaY = m_mouseY - pressPosition[1];
        m_event.m_deltaZ = m_mouseZ - pressPosition[2];
        // A key pressed at 10.0 and released at 10.25 reports 0.25 in both fields.
        m_event.m_holdTime = m_event.m_time = now - m_pressTimes[code];
        Send();
    }
    // Moves along with each event while the key is down, so held deltas count from the last event:
    // pressed at x 100, then held at 104 and 107, gives 4 and 3.
    if (down) {
        pressPosition[0] = m_mouseX;
        pressPosition[1] = m_mouseY;
        pressPosition[2] = m_mouseZ;
    }
    memcpy(m_keysBefore, m_keysNow, sizeof(m_keysBefore));
}

// The sequence number advances whether or not a callback takes the event.
void cDXInputMap::Send()
{
    // Numbers start at 0.
    m_event.m_sequence = m_eventCounter++;
    if (m_callback) m_callback(&m_event);
}
