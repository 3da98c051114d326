// The front end's controls: push buttons, check boxes (toggles), sliders and
// the software mouse cursor. Plain records embedded in the front-end object,
// which initialises them, updates each every step with the pointer (fractions
// of the 800 x 600 screen) and the left button's event type, reads their
// results and renders them. Buttons, toggles and sliders are drawn from the
// front end's surfaces and hit-tested against them; for buttons and toggles
// surface slot 0 is none. The cursor is an interface image. A sound handle of
// 0 plays nothing.
#pragma once

#include <windows.h>

class cRenderer;

// Mouse-event arguments of the Update operations: the input event types.
enum {
    WIDGET_EVENT_PRESSED  = 2,
    WIDGET_EVENT_HELD     = 3,
    WIDGET_EVENT_RELEASED = 4,
};

enum {
    BUTTON_STATE_DISABLED = 0,
    BUTTON_STATE_NORMAL   = 1,
    BUTTON_STATE_HOVER    = 2,
    BUTTON_STATE_PRESSED  = 3,
};

// Toggle states: value 2 is enabled, value 1 is on.
enum {
    TOGGLE_STATE_DISABLED_OFF = 0,
    TOGGLE_STATE_DISABLED_ON  = 1,
    TOGGLE_STATE_ENABLED_OFF  = 2,
    TOGGLE_STATE_ENABLED_ON   = 3,
};

// The system's millisecond clock, which auto-repeat and the toggle's time
// stamp read; GetTickCount unless a test sets its own.
extern DWORD (*g_widgetClock)();

class cUIButton {
public:
    void Init(float x, float y, int disabledSurface, int normalSurface, int hoverSurface, int pressedSurface,
              int leaveSound, int enterSound, int clickSound, bool autoRepeat);
    // -1.0 on an axis keeps the surface's own position there.
    void SetPos(float x, float y);
    // true turns a disabled button normal; false disables it.
    void Enable(bool enable);
    // Whether the pointer is over the button. An ordinary button clicks on
    // the update after it was pressed over it, when the button goes up; an
    // auto-repeat one on the press, then every update after 200 ms held.
    bool Update(float px, float py, int event);
    void Render(cRenderer* renderer);
    // A one-letter label of the current font at the button's position,
    // centred: "I" ("J" when hovered or pressed) for the first kind, else "K"
    // ("L").
    void RenderGlyph(bool firstKind, cRenderer* renderer);

    bool IsClicked() const { return m_clicked; }
    bool IsEnabled() const { return m_state != BUTTON_STATE_DISABLED; }
    int  GetState() const { return m_state; }
    int  GetSurface() const { return m_surface; }

private:
    int   m_state;
    bool  m_clicked;
    bool  m_autoRepeat;
    bool  m_pointerOver;
    DWORD m_repeatTime;    // clock time of the next auto-repeat click
    float m_x, m_y;
    int   m_normalSurface, m_hoverSurface, m_pressedSurface;
    int   m_disabledSurface;
    int   m_surface;       // what Render draws
    int   m_leaveSound, m_enterSound, m_clickSound;
};

class cUIToggle {
public:
    void Init(float x, float y, int surface0, int surface1, int surface2, int surface3, int thirdSound,
              int enterSound, int clickSound);
    // Whether the pointer is over it. It flips when the button goes up over
    // it after going down over it.
    bool Update(float px, float py, int event);
    void Render(cRenderer* renderer);

    bool IsEnabled() const { return m_state >= TOGGLE_STATE_ENABLED_OFF; }
    bool IsChecked() const { return m_state & 1; }
    // Whether the pointer was over it at the last update.
    bool IsPointerOver() const { return m_pointerOver; }
    // Whether this update's event was a release.
    bool IsReleased() const { return m_released; }
    int  GetState() const { return m_state; }
    int  GetSurface() const { return m_surface; }
    void SetState(int state);
    void SetChecked(bool checked);
    void Enable(bool enable);

private:
    int   m_state;
    bool  m_pointerOver;
    bool  m_latch;         // pressed over it, not yet released
    bool  m_released;
    DWORD m_timeStamp;
    float m_x, m_y;
    int   m_surfaces[4];   // by state
    int   m_surface;
    int   m_thirdSound, m_enterSound, m_clickSound;
};

class cUISlider {
public:
    // The insets are the track's ends, as fractions of the screen width, that
    // the knob does not enter. steps 0 is continuous.
    void Init(float x, float y, int trackSurface, int knobSurface, int steps, float leftInset, float rightInset);
    void  SetValue(float value) { m_value = value; }
    float GetValue() const { return m_value; }
    // Whether the pointer is over the track. A press on the track drags the
    // knob until a release anywhere.
    bool Update(float px, float py, int event);
    void Render(cRenderer* renderer);

private:
    // The knob's span along the track: a and b, as fractions.
    void KnobSpan(float& a, float& b);

    bool  m_dragging;
    float m_x, m_y;        // the track's centre
    float m_knobX;
    float m_leftInset, m_rightInset;
    float m_value;         // 0 to 1, plus 0.00005 once dragged
    int   m_steps;
    int   m_trackSurface, m_knobSurface;
};

class cUICursor {
public:
    // The image for modes other than 1, then mode 1's images with the button
    // up and down; the hot spot is added to the pointer position.
    void Init(int image, int upImage, int downImage, float hotX, float hotY);
    void SetMode(unsigned char mode) { m_mode = mode; }
    // Reads the front end's mouse button and the pointer. Over the caption of
    // a window the system cursor shows instead of the software one.
    void Update();
    void Render(cRenderer* renderer);
    // Shows the system cursor if the cursor hid it; the front end calls it
    // when it closes.
    void ShowSystemCursor();

    // The pointer as fractions of the window's client area.
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    int   GetImage() const { return m_image; }
    bool  IsSystemCursorShown() const { return m_systemCursorShown; }

private:
    void HideSystemCursor();

    unsigned char m_mode;
    bool          m_buttonDown;
    bool          m_systemCursorShown;
    int           m_images[3];   // other modes, mode 1 up, mode 1 down
    int           m_image;       // 0 is none
    float         m_x, m_y;
    float         m_hotX, m_hotY;
};
