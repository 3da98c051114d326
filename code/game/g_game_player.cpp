// The game's forwarders to the player. Without a player they do nothing and
// the getters answer 0, or -1 for the gun position.
#include "g_game.h"
#include "g_player.h"

void cGame::AddScore(int points)
{
    if (m_pPlayer) m_pPlayer->AddScore(points);
}

void cGame::SetScore(int score)
{
    if (m_pPlayer) m_pPlayer->SetScore(score);
}

int cGame::GetScore()
{
    return m_pPlayer ? m_pPlayer->GetScore() : 0;
}

void cGame::SetGunPos(int n)
{
    if (!m_pPlayer || !m_pPlayer->SetCurSlot(n)) return;
    m_pPlayer->ClearDying();
    ClearBloodMode();
}

int cGame::GetCurrentGunPos()
{
    return m_pPlayer ? m_pPlayer->GetCurSlot() : -1;
}

void cGame::SetAimYaw(float degrees)
{
    if (m_pPlayer) m_pPlayer->SetAimYaw(degrees);
}

void cGame::ShakeCamera(float damage)
{
    if (m_pPlayer) m_pPlayer->SetShake(damage);
}

void cGame::AddHit()
{
    if (m_pPlayer) m_pPlayer->AddHit();
}

void cGame::ResupplyPlayer()
{
    if (m_pPlayer) m_pPlayer->Resupply(100.0f);
}
