/*
 * Keeps the latest state of the keys and the mouse for the player's input step. cPlayer::OnInput
 * passes each event to Record, which stores its type in the byte KeyByte finds for the key, and
 * UpdateInput reads the bytes later through the one shared PlayerInput(). A key's byte stays until
 * another event or a clearing call changes it, while the movement is wiped at the end of each
 * input step.
 */
#include "g_player_input.h"

#include "../engine/in_mapdx.h"

#include <initializer_list>

namespace {

cPlayerInput g_playerInput;

// Engine key codes of the named keys the player reads.
enum {
    KEY_SPACE      = 32,
    KEY_LEFTCTRL   = 130,
    KEY_RIGHTCTRL  = 131,
    KEY_LEFTALT    = 132,
    KEY_RIGHTALT   = 133,
    KEY_LEFTARROW  = 134,
    KEY_RIGHTARROW = 135,
    KEY_UPARROW    = 136,
    KEY_DOWNARROW  = 137,
};

// The byte a key's events go to; null for a key the player ignores.
uint8_t* KeyByte(cPlayerInput& input, int key)
{
    // Key '4' goes to gun key 3, and '0' stands for the tenth, index 9.
    if (key >= '1' && key <= '9') return &input.m_gunKeys[key - '1'];
    switch (key) {
    case '0':            return &input.m_gunKeys[9];
    case KEY_MOUSE1:     return &input.m_fire;
    case KEY_MOUSE2:     return &input.m_zoom;
    case KEY_SPACE:      return &input.m_fireKey;
    case KEY_LEFTARROW:  return &input.m_turnLeft;
    case KEY_RIGHTARROW: return &input.m_turnRight;
    case KEY_UPARROW:    return &input.m_raise;
    case KEY_DOWNARROW:  return &input.m_lower;
    // Two keys share one byte, so the last event of either decides its state.
    case KEY_LEFTCTRL:
    case KEY_RIGHTALT:   return &input.m_prevGun;
    case KEY_LEFTALT:
    case KEY_RIGHTCTRL:  return &input.m_nextGun;
    case 'a':            return &input.m_cheatAmmo;
    case 'w':            return &input.m_cheatWin;
    case 'k':            return &input.m_cheatKill;
    case 'l':            return &input.m_cheatLose;
    default:             return nullptr;
    }
}

}  // namespace

cPlayerInput& PlayerInput()
{
    return g_playerInput;
}

void cPlayerInput::Record(const cInputEvent& event)
{
    if (event.m_type == INPUT_MOUSE_MOVED) {
        m_mouseX = (float)event.m_deltaX;
        m_mouseY = (float)event.m_deltaY;
        m_mouseZ = (float)event.m_deltaZ;
    }
    if (uint8_t* byte = KeyByte(*this, event.m_key)) *byte = (uint8_t)event.m_type;
}

void cPlayerInput::ClearMovement()
{
    // Without this the last movement would go on turning the aim in steps where no mouse event
    // arrives.
    m_mouseX = m_mouseY = m_mouseZ = 0.0f;
}

void cPlayerInput::ClearMouseButtons()
{
    m_fire = m_zoom = 0;
}

void cPlayerInput::Release()
{
    // Written as if each key had sent its release. The gun keys and the previous and next keys are
    // not in the list and keep their state.
    for (uint8_t* byte : {&m_fire, &m_zoom, &m_fireKey, &m_turnLeft, &m_turnRight, &m_raise, &m_lower,
                          &m_cheatAmmo, &m_cheatWin, &m_cheatKill, &m_cheatLose})
        *byte = INPUT_KEY_RELEASED;
}
