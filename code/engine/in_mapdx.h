// The key map: turns what the input devices read each step into input events
// and hands each one to the one installed callback. It keeps 259 engine keys
// (characters, named keys, three mouse buttons) now and at their previous
// event, when each went down, a cursor clamped to the screen and the raw
// mouse position.
#pragma once

#include "vorlane.h"

class cInput;
class cDXKeyboard;
class cDXMouse;

// Event types.
#define INPUT_MOUSE_MOVED  1
#define INPUT_KEY_PRESSED  2
#define INPUT_KEY_HELD     3
#define INPUT_KEY_RELEASED 4

// Modifier bits of keyboard events.
#define INPUT_FLAG_SHIFT 1
#define INPUT_FLAG_ALT   2
#define INPUT_FLAG_CTRL  4

// Engine key codes: printable characters are their (unshifted, lower-case)
// ASCII codes, named keys 128 to 176, then the mouse buttons.
#define KEY_MOUSE1    256
#define KEY_MOUSE2    257
#define KEY_MOUSE3    258
#define KEY_MAP_COUNT 259

// One event. The record lives in the key map and is rewritten for each event:
// a callback that keeps one copies it.
struct cInputEvent {
    int   m_type;                          // INPUT_MOUSE_MOVED .. INPUT_KEY_RELEASED
    int   m_key;                           // engine key code; 0 for mouse moved
    int   m_flags;                         // INPUT_FLAG_*, keyboard events only
    int   m_sequence;                      // the key map's running event number
    int   m_cursorX, m_cursorY, m_cursorZ; // clamped cursor (Z, the wheel, unclamped)
    int   m_mouseX, m_mouseY, m_mouseZ;    // unclamped accumulated mouse position
    int   m_deltaX, m_deltaY, m_deltaZ;    // movement since this key's previous event; mouse moved: this step's
    float m_holdTime;                      // seconds down; 0 for pressed
    float m_time;                          // pressed: time of the press; held, released: seconds down
    float m_timeStamp;                     // timer time at the start of the update
};
static_assert(sizeof(cInputEvent) == 64, "sixteen 32-bit fields");

typedef void (*cInputCallback)(cInputEvent* event);

class cInputMap : public cSingleton<cInputMap> {
public:
    // Makes this step's events from the devices' reads; true.
    virtual bool Update(cInput* input) = 0;
    // Fills the scan map: device scan code to engine key code.
    virtual void InitScanMap() = 0;

    // Replaces the callback; null for none. The key state is kept.
    void SetCallback(cInputCallback fn) { m_callback = fn; }
    // Zeroes keys now, keys before, press times and the key queue.
    void ClearState();
    // The key's name ("ENTER"), or for a character without one its (shifted)
    // one-character text, in a buffer the next call overwrites; null for none.
    const char* GetKeyName(int code);
    // The first code from 0 to 258 whose name is name in any case; 0 for none.
    int GetKeyCode(const char* name);
    // The character with SHIFT held (a gives A, 1 gives !); the code itself
    // when SHIFT changes nothing.
    int GetShiftedChar(int code);
    // Appends to the key queue while it holds fewer than 128 pairs.
    void QueueKey(int key, int character);

protected:
    cInputMap();
    ~cInputMap() = default;   // deleted by its implementation's own type

private:
    void InitShiftTable();

protected:

    struct QueuedKey {
        int key;
        int character;
    };

    cInputCallback m_callback = nullptr;
    cInputEvent    m_event    = {};
    int            m_eventCounter = 0;
    int            m_mouseButtons[3] = {KEY_MOUSE1, KEY_MOUSE2, KEY_MOUSE3};
    int            m_scanMap[256]    = {};            // 0: ignored
    unsigned char  m_keysNow[KEY_MAP_COUNT]    = {};  // 0x80 down
    unsigned char  m_keysBefore[KEY_MAP_COUNT] = {};  // at the key's previous event
    float          m_pressTimes[KEY_MAP_COUNT] = {};
    QueuedKey      m_keyQueue[128] = {};
    int            m_keyQueueCount = 0;
    int            m_shiftTable[256] = {};            // 0: the same character
    int            m_cursorX = 0, m_cursorY = 0, m_cursorZ = 0;
    int            m_mouseX = 0, m_mouseY = 0, m_mouseZ = 0;
    int            m_pressPositions[KEY_MAP_COUNT][3] = {};   // mouse position at the key's latest event
};

// The key map over DirectInput scan codes.
class cDXInputMap final : public cInputMap {
public:
    cDXInputMap();
    ~cDXInputMap() = default;

    // The mouse (moved, then its buttons, which repeat as held events every
    // step), then the keyboard's changes (pressed and released only).
    bool Update(cInput* input) override;
    void InitScanMap() override;

private:
    void UpdateMouse(const cDXMouse& mouse, float now);
    void UpdateKeyboard(const cDXKeyboard& keyboard, float now);
    // One keyboard change: the key's new state, its event when it changed.
    void ApplyKeyRecord(unsigned scanCode, unsigned data, float now);
    void MirrorKeypad(unsigned data);
    int  ModifierFlags() const;
    void CopyPositions(float now);
    // Makes the key's pressed, held or released event from its state now and before.
    void DispatchKey(int code, float now);
    void Send();
};

inline cInputMap* InputMap() { return cInputMap::m_singleton; }
