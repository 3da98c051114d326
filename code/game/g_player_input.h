// What the key map's events leave for the player's input step: one record for
// the whole program. Each key keeps the type of its last event (2 pressed, 3
// held, 4 released; 0 before any event or after a cheat was served).
#pragma once

#include <stdint.h>

struct cInputEvent;

struct cPlayerInput {
    float   m_mouseX = 0.0f;   // this step's mouse movement
    float   m_mouseY = 0.0f;
    float   m_mouseZ = 0.0f;   // the wheel
    uint8_t m_fire      = 0;   // left mouse button
    uint8_t m_zoom      = 0;   // right mouse button
    uint8_t m_fireKey   = 0;   // SPACE
    uint8_t m_turnLeft  = 0;
    uint8_t m_turnRight = 0;
    uint8_t m_raise     = 0;
    uint8_t m_lower     = 0;
    uint8_t m_prevGun   = 0;   // LEFTCTRL or RIGHTALT
    uint8_t m_nextGun   = 0;   // LEFTALT or RIGHTCTRL
    uint8_t m_gunKeys[10] = {};   // by slot: "1" to "9", then "0"
    uint8_t m_cheatAmmo = 0;
    uint8_t m_cheatWin  = 0;
    uint8_t m_cheatKill = 0;
    uint8_t m_cheatLose = 0;
    uint8_t m_prevGunBefore = 0;   // at the last switching step
    uint8_t m_nextGunBefore = 0;

    // A mouse-moved event's movement, and the event's type for a key of the map.
    void Record(const cInputEvent& event);
    void ClearMovement();
    // Forgets the mouse buttons, so that a click that closed the pause
    // menu neither fires nor zooms.
    void ClearMouseButtons();
    // The fire, zoom, arrow, SPACE and cheat keys marked released.
    void Release();
};

cPlayerInput& PlayerInput();
