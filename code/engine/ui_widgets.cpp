/*
 * Turns the pointer position and the left button's event into the state, picture, sounds and
 * result of each front-end control. Update settles the state and Render draws from it, so Init has
 * to come first. Button and toggle surfaces are moved to the control's own place before every hit
 * test and every draw, because the position lives in the shared surface manager and not in the
 * picture the control holds. The cursor differs: it asks Windows for the pointer itself and draws
 * an interface image.
 */
#include "ui_widgets.h"

#include "rndr_ui.h"
#include "sys_win.h"
#include "ui_surface.h"
#include "ui_text.h"
#include "../game/g_game.h"
#include "../game/g_interface_input.h"

#include <math.h>

#include <algorithm>

DWORD (*g_widgetClock)() = GetTickCount;

namespace {

const DWORD k_repeatDelay = 200;   // milliseconds between auto-repeat clicks
// A knob at the right end therefore reads 1.00005 and one at the left end 0.00005; code that reads
// the value must accept a little more than 1.
const float k_valueOffset = 0.00005f;   // added to every value a drag sets

void PlaySound(int handle)
{
    if (handle != 0 && Game()) Game()->PlaySfx(handle, false, 1.0f);
}

bool IsDown(int event)
{
    // Held counts as down, so a pointer that slides onto a control with the button already down
    // presses it too.
    return event == WIDGET_EVENT_PRESSED || event == WIDGET_EVENT_HELD;
}

// Moves a surface's centre to the widget's position; -1.0 on an axis keeps
// the surface's own value there.
void PlaceSurface(int slot, float x, float y)
{
    float ownX = 0.0f, ownY = 0.0f;
    g_surfaceManager.GetPos(slot, ownX, ownY);
    g_surfaceManager.SetPos(slot, x == -1.0f ? ownX : x, y == -1.0f ? ownY : y);
}

// Whether the pointer lies on the surface's rectangle, edges included; never
// on a slot that holds nothing.
bool IsOver(int slot, float px, float py)
{
    float left, right, top, bottom;
    if (!g_surfaceManager.GetRect(slot, left, right, top, bottom)) return false;
    return left <= px && px <= right && top <= py && py <= bottom;
}

bool IsOverPlaced(int slot, float x, float y, float px, float py)
{
    // Without a surface there is no rectangle to hit, so such a control never sees the pointer.
    // The move below is lasting: the surface stays where this control put it.
    if (slot == 0) return false;
    PlaceSurface(slot, x, y);
    return IsOver(slot, px, py);
}

void RenderPlaced(int slot, float x, float y, cRenderer* renderer)
{
    if (slot == 0) return;
    PlaceSurface(slot, x, y);
    g_surfaceManager.DrawSurface(slot, renderer);
}

} // namespace

void cUIButton::Init(float x, float y, int disabledSurface, int normalSurface, int hoverSurface, int pressedSurface,
                     int leaveSound, int enterSound, int clickSound, bool autoRepeat)
{
    m_state           = BUTTON_STATE_NORMAL;
    m_clicked         = false;
    m_autoRepeat      = autoRepeat;
    m_pointerOver     = false;
    m_repeatTime      = g_widgetClock();
    m_x               = x;
    m_y               = y;
    m_normalSurface   = normalSurface;
    m_hoverSurface    = hoverSurface;
    m_pressedSurface  = pressedSurface;
    m_disabledSurface = disabledSurface;
    m_surface         = normalSurface;
    m_leaveSound      = leaveSound;
    m_enterSound      = enterSound;
    m_clickSound      = clickSound;
}

void cUIButton::SetPos(float x, float y)
{
    m_x = x;
    m_y = y;
}

// Enabling a button that is already hovered or pressed leaves that state alone. The picture
// follows only at the next Update.
void cUIButton::Enable(bool enable)
{
    if (!enable) m_state = BUTTON_STATE_DISABLED;
    else if (m_state == BUTTON_STATE_DISABLED) m_state = BUTTON_STATE_NORMAL;
}

bool cUIButton::Update(float px, float py, int event)
{
    m_clicked = false;
    if (m_state == BUTTON_STATE_DISABLED) {
        m_surface = m_disabledSurface;
        return false;
    }
    // One surface serves as the hit area in every state, so the area does not change with the
    // picture. The fallbacks let a button without a normal picture still be hit.
    int hitSurface = m_normalSurface ? m_normalSurface : m_hoverSurface ? m_hoverSurface : m_pressedSurface;
    DWORD now = g_widgetClock();
    // Judged from the state the previous update left, before this update's hit test changes it. An
    // auto-repeat button pressed at clock 1000 gets the time 1200 and clicks again at the first
    // update past that; the time is not moved on, so each later update that finds it pressed
    // clicks as well.
    if (m_state == BUTTON_STATE_PRESSED)
        m_clicked = m_autoRepeat ? m_repeatTime < now : event == WIDGET_EVENT_RELEASED;

    m_pointerOver = IsOverPlaced(hitSurface, m_x, m_y, px, py);
    if (m_pointerOver) {
        if (IsDown(event)) {
            // The click sound needs a hover first. A pointer that arrives with the button already
            // down gets the enter sound instead.
            if (m_state == BUTTON_STATE_HOVER) PlaySound(m_clickSound);
            else if (m_state != BUTTON_STATE_PRESSED) PlaySound(m_enterSound);
            // The first update of a press clicks at once and starts the delay.
            if (m_state != BUTTON_STATE_PRESSED && m_autoRepeat) {
                m_repeatTime = now + k_repeatDelay;
                m_clicked    = true;
            }
            m_state   = BUTTON_STATE_PRESSED;
            m_surface = m_pressedSurface;
        } else {
            // Coming back from pressed to hover is silent, since the pointer never left.
            if (m_state != BUTTON_STATE_HOVER && m_state != BUTTON_STATE_PRESSED) PlaySound(m_enterSound);
            m_state   = BUTTON_STATE_HOVER;
            m_surface = m_hoverSurface;
        }
        return true;
    }
    // Leaving also drops a press, so an ordinary button does not click when the mouse button goes
    // up later somewhere else.
    if (m_state != BUTTON_STATE_NORMAL) PlaySound(m_leaveSound);
    m_state   = BUTTON_STATE_NORMAL;
    m_surface = m_normalSurface;
    return false;
}

void cUIButton::Render(cRenderer* renderer)
{
    RenderPlaced(m_surface, m_x, m_y, renderer);
}

void cUIButton::RenderGlyph(bool firstKind, cRenderer* renderer)
{
    bool lit = m_state == BUTTON_STATE_HOVER || m_state == BUTTON_STATE_PRESSED;
    const char* glyph = firstKind ? (lit ? "J" : "I") : (lit ? "L" : "K");
    if (TextManager()) TextManager()->DrawString(glyph, m_x, m_y, renderer, TEXT_CENTRE);
}

// The four surfaces are indexed by state value, so surface2 is the picture for enabled and off,
// the state a toggle starts in.
void cUIToggle::Init(float x, float y, int surface0, int surface1, int surface2, int surface3, int thirdSound,
                     int enterSound, int clickSound)
{
    m_state       = TOGGLE_STATE_ENABLED_OFF;
    m_pointerOver = false;
    m_latch       = false;
    m_released    = false;
    m_timeStamp   = g_widgetClock();
    m_x           = x;
    m_y           = y;
    m_surfaces[0] = surface0;
    m_surfaces[1] = surface1;
    m_surfaces[2] = surface2;
    m_surfaces[3] = surface3;
    m_surface     = surface2;
    m_thirdSound  = thirdSound;
    m_enterSound  = enterSound;
    m_clickSound  = clickSound;
}

bool cUIToggle::Update(float px, float py, int event)
{
    m_released = false;
    if (!IsEnabled()) {
        m_surface = m_surfaces[m_state];
        return false;
    }
    int hitSurface = m_surfaces[3] ? m_surfaces[3] : m_surfaces[2];
    if (event == WIDGET_EVENT_RELEASED) m_released = true;

    if (IsOverPlaced(hitSurface, m_x, m_y, px, py)) {
        if (!m_pointerOver) {
            m_pointerOver = true;
            PlaySound(m_enterSound);
        }
        if (IsDown(event)) {
            // The latch makes a long press count once: it is set on the first down update over the
            // toggle, and the flip waits for the first update over it with the button no longer
            // down.
            if (!m_latch) {
                m_latch = true;
                PlaySound(m_clickSound);
            }
        } else if (m_latch) {
            m_latch = false;
            SetState(m_state == TOGGLE_STATE_ENABLED_ON ? TOGGLE_STATE_ENABLED_OFF : TOGGLE_STATE_ENABLED_ON);
        }
        return true;
    }
    m_pointerOver = false;
    // Dragging off with the button held keeps the latch, so coming back and letting go still flips
    // it; letting go outside cancels.
    if (!IsDown(event)) m_latch = false;
    return false;
}

void cUIToggle::Render(cRenderer* renderer)
{
    RenderPlaced(m_surface, m_x, m_y, renderer);
}

void cUIToggle::SetState(int state)
{
    // The mask keeps the index inside m_surfaces: 6, for example, becomes 2.
    m_state   = state & 3;
    m_surface = m_surfaces[m_state];
}

void cUIToggle::SetChecked(bool checked)
{
    // Touches only the on bit, so a disabled toggle can be checked: 0 becomes 1 and stays
    // disabled.
    SetState(checked ? m_state | 1 : m_state & ~1);
}

void cUIToggle::Enable(bool enable)
{
    // The on bit survives disabling: 3 becomes 1, and enabling again gives 3.
    SetState(enable ? m_state | 2 : m_state & ~2);
}

void cUISlider::Init(float x, float y, int trackSurface, int knobSurface, int steps, float leftInset,
                     float rightInset)
{
    m_dragging     = false;
    m_x            = x;
    m_y            = y;
    m_knobX        = x;
    m_leftInset    = leftInset;
    m_rightInset   = rightInset;
    m_value        = 0.5f;
    m_steps        = steps;
    m_trackSurface = trackSurface;
    m_knobSurface  = knobSurface;
}

// Reads the track's current rectangle, so the callers place the track first. A track from 0.2 to
// 0.6 with insets of 0.05 gives 0.25 to 0.55.
void cUISlider::KnobSpan(float& a, float& b)
{
    float left, right, top, bottom;
    g_surfaceManager.GetRect(m_trackSurface, left, right, top, bottom);
    a = left + m_leftInset;
    b = right - m_rightInset;
}

bool cUISlider::Update(float px, float py, int event)
{
    g_surfaceManager.SetPos(m_trackSurface, m_x, m_y);
    bool over = IsOver(m_trackSurface, px, py);
    if (over && event == WIDGET_EVENT_PRESSED) m_dragging = true;
    // The release is handled before the knob moves, so the value stays as the last dragged update
    // left it.
    if (event == WIDGET_EVENT_RELEASED) m_dragging = false;
    if (!m_dragging) return over;

    float a, b;
    KnobSpan(a, b);
    if (b <= a) {
        // Insets that leave no span: the knob has one place.
        m_knobX = a;
        m_value = k_valueOffset;
        return over;
    }
    // During a drag the pointer may be far off the track; the knob then stops at the nearer end.
    m_knobX = std::clamp(px, a, b);
    // The step count includes both ends. With 5 steps from 0.25 to 0.65 the points lie 0.1 apart,
    // so a pointer at 0.47 snaps to 0.45 and the value becomes 0.50005.
    if (m_steps > 1) {
        // The nearest step point; the earlier one wins a tie.
        float step = (b - a) / (m_steps - 1);
        float best = a;
        for (int k = 1; k < m_steps; ++k) {
            float point = a + k * step;
            if (fabsf(m_knobX - point) < fabsf(m_knobX - best)) best = point;
        }
        m_knobX = best;
    } else if (m_steps == 1) {
        m_knobX = a;
    }
    m_value = (m_knobX - a) / (b - a) + k_valueOffset;
    return over;
}

void cUISlider::Render(cRenderer* renderer)
{
    g_surfaceManager.SetPos(m_trackSurface, m_x, m_y);
    g_surfaceManager.DrawSurface(m_trackSurface, renderer);
    float a, b;
    KnobSpan(a, b);
    // Worked out from the value each time, so a SetValue shows without an Update.
    m_knobX = a + (b - a) * m_value;
    g_surfaceManager.SetPos(m_knobSurface, m_knobX, m_y);
    g_surfaceManager.DrawSurface(m_knobSurface, renderer);
}

void cUICursor::Init(int image, int upImage, int downImage, float hotX, float hotY)
{
    m_mode              = 0;
    m_buttonDown        = false;
    m_systemCursorShown = true;
    m_images[0]         = image;
    m_images[1]         = upImage;
    m_images[2]         = downImage;
    m_image             = 0;
    m_x                 = 0.5f;
    m_y                 = 0.5f;
    m_hotX              = hotX;
    m_hotY              = hotY;
}

void cUICursor::Update()
{
    // Only the two edges change the flag; a held event leaves it as it is.
    if (g_interfaceMouseButton == WIDGET_EVENT_PRESSED) m_buttonDown = true;
    if (g_interfaceMouseButton == WIDGET_EVENT_RELEASED) m_buttonDown = false;
    m_image = m_mode == 1 ? m_images[m_buttonDown ? 2 : 1] : m_images[0];

    // The pointer against the client area's place on the screen: the frame
    // and caption of a window lie outside it, a full-screen window has none.
    HWND  window = System() ? System()->GetWindow() : nullptr;
    POINT pointer = {0, 0}, origin = {0, 0};
    RECT  outer = {};
    if (!window || !GetCursorPos(&pointer) || !ClientToScreen(window, &origin) || !GetWindowRect(window, &outer))
        return;
    // The side border's width, taken to be the same on the right and at the bottom. With the
    // window from 100 to 908 and the client area starting at 104, the frame is 4 and the width
    // 800.
    LONG frame  = origin.x - outer.left;
    LONG width  = outer.right - outer.left - 2 * frame;
    LONG height = outer.bottom - origin.y - frame;
    // A window with no client area keeps the last position, and nothing is divided by zero.
    if (width > 0 && height > 0) {
        m_x = (float)(pointer.x - origin.x) / width;
        m_y = (float)(pointer.y - origin.y) / height;
    }
    // Everything above the client area's top edge counts, even beyond the window.
    bool onCaption = !System()->IsFullscreen() && pointer.y < origin.y;
    if (onCaption) {
        ShowSystemCursor();
        // Image 0 draws nothing, so the two cursors do not show together.
        m_image = 0;
    } else {
        HideSystemCursor();
    }
}

void cUICursor::Render(cRenderer* renderer)
{
    cUIImage* image = m_image && UIManager() ? UIManager()->GetUIImage(m_image) : nullptr;
    if (!image) return;
    image->SetPos(m_x + m_hotX, m_y + m_hotY);
    image->Render(renderer);
}

void cUICursor::ShowSystemCursor()
{
    // ShowCursor moves a display counter by one per call, so the flag keeps shows and hides
    // paired.
    if (m_systemCursorShown) return;
    ShowCursor(TRUE);
    m_systemCursorShown = true;
}

void cUICursor::HideSystemCursor()
{
    if (!m_systemCursorShown) return;
    ShowCursor(FALSE);
    m_systemCursorShown = false;
}
