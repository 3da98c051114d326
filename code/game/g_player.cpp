#include "g_player.h"

#include "g_game.h"

#include "../engine/dbg_win.h"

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
