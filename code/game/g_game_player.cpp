// The game's forwarders to the player. Without a player they do nothing and
// the getters answer 0, or -1 for the gun position.
#include "g_game.h"
#include "g_move_desc.h"
#include "g_player.h"

// Passes calls on the game object to the player, which holds the score, the gun slots and the
// ammunition. Two functions do more than forward: SetGunPos also ends the dying state and blood
// mode, and AddWeapon turns the name of a move description into a mounting point. The player
// exists only from InitGame to Shutdown, hence the test in each function.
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
    // When the player refuses the slot, the dying state and the red scene stay as they are.
    if (!m_pPlayer || !m_pPlayer->SetCurSlot(n)) return;
    m_pPlayer->ClearDying();
    ClearBloodMode();
}

int cGame::GetCurrentGunPos()
{
    // 0 is a real gun position, so no player needs a different answer.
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

int cGame::AddWeapon(int kind, const std::string& moveName, cVector3 offset, float life, bool mirrored,
                     int emplacement)
{
    if (!m_pPlayer || !MoveManager()) return -1;
    // A missing description is logged by the manager and mounts nothing.
    const cMoveDesc* desc = MoveManager()->GetMoveDesc(moveName);
    // The pointer and the count are both tested before the first point is read.
    if (!desc || !desc->m_points || desc->m_count < 1) return -1;
    return m_pPlayer->AddWeapon(kind, desc->m_points[0], offset, life, mirrored, emplacement);
}

void cGame::AddAmmo(int slot, int amount, bool repair)
{
    if (m_pPlayer) m_pPlayer->AddAmmo(slot, amount, repair);
}

int cGame::GetAmmo(int slot)
{
    return m_pPlayer ? m_pPlayer->GetAmmo(slot) : 0;
}

bool cGame::HasWeapon(int slot)
{
    return m_pPlayer && m_pPlayer->HasWeapon(slot);
}

cVector3 cGame::GetGunPosLocation(int n)
{
    // Without a player this is the origin, which a caller cannot tell from a position that lies
    // there.
    return m_pPlayer ? m_pPlayer->GetGunPosLocation(n) : cVector3(0.0f);
}

void cGame::RemoveGunPos(int n)
{
    if (m_pPlayer) m_pPlayer->RemoveWeapon(n);
}
