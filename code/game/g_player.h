// The player: the crew that mans one of the ten gun positions at a time. It
// keeps the manned slot, the aim's heading, the camera shake, the dying state
// of a lost gun position and the score.
#pragma once

#include "g_entity.h"

#include <stdint.h>

class cPlayer : public cEntity {
public:
    // A shake of damage / 10 seconds, held between 0.1 and 2.
    void  SetShake(float damage);
    float GetShake() const { return m_shake; }
    void  SetAimYaw(float degrees) { m_turretYaw = degrees; }
    float GetAimYaw() const { return m_turretYaw; }

    // The score never falls below 0.
    void AddScore(int points);
    void SetScore(int score) { m_score = score; }
    int  GetScore() const { return m_score; }
    void AddHit() { ++m_hits; }
    int  GetHits() const { return m_hits; }
    int  GetShots() const { return m_shots; }
    // A supply unit has arrived; the guns top up on their own timer.
    void Resupply(float) {}

    int  GetCurSlot() const { return m_curSlot; }
    // Mans slot n (0 to 9); a different slot starts without camera shake.
    // Any other n is refused with a log line and false.
    bool SetCurSlot(int n);

    // Leaving a destroyed gun position after the given seconds.
    void  StartDying(float seconds);
    void  ClearDying();
    bool  IsDying() const { return m_dying; }
    float GetDyingTimer() const { return m_dyingTimer; }

private:
    float   m_turretYaw = 0.0f;    // degrees
    float   m_shake = 0.0f;        // seconds of camera shake left
    int32_t m_curSlot = 0;
    float   m_dyingTimer = 0.0f;   // seconds
    bool    m_dying = false;
    int32_t m_score = 0;
    int32_t m_shots = 0;
    int32_t m_hits = 0;
};
