#include "g_player.h"

#include "g_game.h"
#include "g_player_input.h"

#include "../engine/dbg_win.h"

cPlayer::cPlayer() : m_eyeOffset(0.0f) {}

cPlayer::~cPlayer()
{
    Shutdown();
}

void cPlayer::Startup() {}
void cPlayer::ReStart() {}
void cPlayer::Reset() {}

void cPlayer::Shutdown()
{
    m_console.Shutdown();
}

void cPlayer::Update() {}
void cPlayer::Render(cRenderer*) {}

void cPlayer::RenderConsole(cRenderer* renderer)
{
    m_console.Render(renderer);
}

void cPlayer::Hit(cEntity* other)
{
    (void)other;
}

void cPlayer::CheckLife()
{
    if (m_life < 0.0f) Die();
}

void cPlayer::OnInput(cInputEvent* event)
{
    if (event) PlayerInput().Record(*event);
}

void cPlayer::UpdateInput() {}

int cPlayer::AddWeapon(int, cVector3, cVector3, float, bool, int)
{
    return -1;
}

void cPlayer::ClearAllWeapons() {}
void cPlayer::RemoveWeapon(int) {}
void cPlayer::AddAmmo(int, int, bool) {}

int cPlayer::GetAmmo(int slot) const
{
    return slot >= 0 && slot < PLAYER_GUN_SLOTS ? m_slots[slot].m_ammo : 0;
}

bool cPlayer::HasWeapon(int slot) const
{
    return slot >= 0 && slot < PLAYER_GUN_SLOTS && m_slots[slot].m_mounted;
}

cVector3 cPlayer::GetGunPosLocation(int) const
{
    return cVector3(0.0f);
}

void cPlayer::SetShake(float damage)
{
    float shake = damage / 10.0f;
    if (!(shake > 0.1f)) shake = 0.1f;   // also NaN
    if (shake > 2.0f) shake = 2.0f;
    m_shake = shake;
}

void cPlayer::AddScore(int points)
{
    int64_t score = (int64_t)m_score + points;
    if (score < 0) score = 0;
    if (score > INT32_MAX) score = INT32_MAX;
    m_score = (int32_t)score;
}

void cPlayer::SetScore(int score)
{
    m_score = score;
}

void cPlayer::ResetStats() {}

bool cPlayer::SetCurSlot(int n)
{
    if (n < 0 || n >= GAME_GUN_POSITIONS) {
        if (Debug()) Debug()->Printf("\n<< cPlayer::SetCurSlot() - No gun position %d >>\n", n);
        return false;
    }
    if (n != m_curSlot) m_shake = 0.0f;
    m_curSlot = n;
    return true;
}

void cPlayer::StartDying(float seconds)
{
    m_dying = true;
    m_dyingTimer = seconds;
}

void cPlayer::ClearDying()
{
    m_dying = false;
    m_dyingTimer = 0.0f;
}
