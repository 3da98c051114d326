// An enemy's damage and its ends: hits, the life check with its smoke and
// fire, destruction by kind, the surface under it (water, ground, a landing
// craft running aground) and the sinking of a ship.
#include "g_enemy.h"

#include "../engine/snd_main.h"
#include "g_game.h"
#include "g_move_desc.h"
#include "g_sink.h"

#include <math.h>

#include <cmath>
#include <stdlib.h>

namespace {

const float k_smokeFraction = 0.5f;   // life fractions below which smoke, then fire, shows
const float k_fireFraction  = 0.25f;
const float k_sunkSpeed     = 0.01f;  // a wreck this slow below -10 has settled
const float k_sunkSettled   = -10.0f;
const float k_sunkDeep      = -100.0f;

} // namespace

void cEnemy::Hit(cEntity* other)
{
    const bool playerShell = other->GetType() == ENT_TYPE_PLAYER_AMMO;
    if (playerShell) Game()->AddHit();
    const float d = other->GetDamage();
    m_life -= d + d * Game()->m_friendSupply * 0.01f;
    m_collideState = ENT_COLLIDE_HIT;
    CheckLife();
    if (!m_destroyed) return;
    m_onRadar = false;
    // A part or a burning wreck keeps its description's life, so finishing
    // it off scores that again.
    if (playerShell) Game()->AddScore((int)(m_maxLife * 10.0f));
}

void cEnemy::CheckLife()
{
    const float f = m_life / m_desc.life;
    // A description without life gives no factor the controller could use.
    if (f > 0.0f && std::isfinite(f)) m_move.SetLifeFactor(f);
    m_destroyed = false;
    m_maxLife = m_desc.life;

    if (m_life > 0.0f) {
        const bool structure = m_type == ENT_TYPE_ENEMY_STRUCTURE;
        const char* smoke = f < k_fireFraction ? "plane_smoke2" : f < k_smokeFraction ? "plane_smoke" : nullptr;
        if (!smoke) return;
        if (!structure) {
            StartEmitter(0, smoke, cVector3(6.0f * (float)(rand() % 3 - 1), 0.0f, 0.0f));
            return;
        }
        StartEmitter(0, smoke, cVector3(0.0f, 10.0f, 0.0f));
        if (f < k_fireFraction) StartEmitter(1, "plane_fire", cVector3(0.0f, 10.0f, 0.0f));
        return;
    }
    Destroy();
}

// Zero life by the description's type word, counted as the game's enemies
// destroyed.
void cEnemy::Destroy()
{
    cGame* game = Game();
    const std::string& word = m_desc.type;
    const bool lcs = m_name == "j_lcs";
    if (word == "ENT_TYPE_PARTS") {
        Kill(ENT_KILL_CONTACT);
    } else if (word == "ENT_TYPE_ENEMY") {
        if (lcs) {
            ++game->m_enemyDestroyed[GAME_STAT_LANDING_CRAFT];
            StopEngineSound();
        }
        Kill(ENT_KILL_CONTACT);
    } else if (word == "ENT_TYPE_ENEMY_SHIP") {
        if (lcs) {
            ++game->m_enemyDestroyed[GAME_STAT_LANDING_CRAFT];
            StopEngineSound();
        } else {
            ++game->m_enemyDestroyed[GAME_STAT_SHIPS];
        }
        m_onRadar = false;
        Kill(ENT_KILL_CONTACT);
    } else if (word == "ENT_TYPE_ENEMY_STRUCTURE") {
        ++game->m_enemyDestroyed[GAME_STAT_STRUCTURES];
        Kill(ENT_KILL_CONTACT);
    } else if (word == "ENT_TYPE_ENEMY_PLANE") {
        ++game->m_enemyDestroyed[GAME_STAT_PLANES];
        StopWeapons();
        LeaveFormationSlot();
        BreakUp();
    } else {
        return;
    }
    m_destroyed = true;
}

void cEnemy::LeaveFormationSlot()
{
    const int fnum = m_move.GetFnum();
    if (m_move.IsLeader() && fnum > 0 && fnum < GAME_FORMATIONS) Game()->m_formationTaken[fnum] = false;
}

void cEnemy::PlayImpact(const std::string& descName, const cVector3& position)
{
    if (!IsNameSet(descName) || !ImpactManager()) return;
    m_impact.SetState(ENT_STATE_ACTIVE);
    m_impact.Init(ImpactManager()->GetImpactDesc(descName), position, nullptr, false, false);
}

void cEnemy::Kill(int kind)
{
    if (m_type == ENT_TYPE_PARTS) {
        m_state = ENT_STATE_DEAD;
        return;
    }
    if (m_state != ENT_STATE_ACTIVE) return;
    cGame* game = Game();
    const cVector3 at = GetPosition();

    if (m_type == ENT_TYPE_ENEMY_SHIP) {
        // A wreck left in place while it sinks.
        m_state = ENT_STATE_INACTIVE;
        m_flags = 0;
        m_move.Sink();
        m_onRadar = false;
        StartEmitter(0, "ship_destroyed_smoke", cVector3(0.0f));
        m_emitters[1].SetState(ENT_STATE_INACTIVE);
        StartEmitter(2, "sink_water", cVector3(0.0f));
        PlayImpact(m_desc.impactEntity, at);
        game->SetExplosionLight(at);
        return;
    }
    const bool bunker = m_name == "j_bunker_big" || m_name == "j_bunker_small";
    const bool sandbags = m_name == "j_sndbg1" || m_name == "j_sndbg2";
    if (bunker || sandbags) {
        // A wreck that stays for the rest of the level, no longer targeted
        // or counted.
        PlayImpact(m_desc.impactEntity, at);
        if (bunker) game->SetExplosionLight(at);
        SetModel(bunker ? "P_bnkrBg_k" : "P_bnkrSm_k");
        StopEmitters();
        StopWeapons();
        m_state = ENT_STATE_INACTIVE;
        m_flags = 0;
        m_type = ENT_TYPE_ENEMY;
        return;
    }
    m_state = ENT_STATE_DEAD;
    switch (kind) {
    case ENT_KILL_CONTACT: PlayImpact(m_desc.impactEntity, at); break;
    case ENT_KILL_WATER: PlayImpact(m_desc.impactWater, at); break;
    case ENT_KILL_LAND:
        PlayImpact(m_desc.impactLand, at);
        game->SetExplosionLight(at);
        break;
    default: break;
    }
}

void cEnemy::UpdateSurface()
{
    int surface = GetSurface();
    if (m_type == ENT_TYPE_ENEMY_STRUCTURE && surface == ENT_SURFACE_LAND) surface = ENT_SURFACE_AIR;
    if (surface == ENT_SURFACE_AIR) return;
    if (m_type == ENT_TYPE_ENEMY_PLANE) LeaveFormationSlot();

    if (surface == ENT_SURFACE_WATER) {
        if (m_type != ENT_TYPE_ENEMY_SHIP) Kill(ENT_KILL_WATER);
    } else if (surface == ENT_SURFACE_LAND && m_type == ENT_TYPE_ENEMY_SHIP &&
               m_move.GetType() == MOVE_TYPE_FLOAT && m_state == ENT_STATE_ACTIVE) {
        RunAground();
    } else if (m_name != "j_lcs") {
        Kill(surface);
    }
}

// A landing craft on the shore stays as a plain enemy; the one that still
// had its wake is counted ashore and goes silent and unarmed.
void cEnemy::RunAground()
{
    m_move.SetBeached();
    m_type = ENT_TYPE_ENEMY;
    if (m_emitters[2].GetState() != ENT_STATE_ACTIVE) return;
    StopEmitters();
    StopWeapons();
    ++Game()->m_lcsAshore;
    StopEngineSound();
    Game()->PlayVo(rand() % 2 == 0 ? "audio\\defend_01_06.wav" : "audio\\defend_02_06.wav", false, false);
}

void cEnemy::UpdateSinking()
{
    const cVector3 p = m_move.GetPosition();
    const bool sunk = (fabsf(m_move.GetVelocity().y) < k_sunkSpeed && p.y < k_sunkSettled) || p.y < k_sunkDeep;
    if (sunk) {
        StopEmitters();
        if (p.y < SINK_REMOVE_DEPTH) m_state = ENT_STATE_DEAD;
        return;
    }
    if (m_emitters[2].GetState() != ENT_STATE_ACTIVE) return;
    const cVector3 spray = SinkSprayOffset(m_desc.minBB[0], m_desc.maxBB[0]);
    m_emitters[2].SetOffset(spray);
    if (!m_sinkBlasts || m_isLCS || !SinkBlastDue(p.y)) return;
    if (rand() % 3 == 0) m_sinkBlasts = false;
    const cVector3 at = SinkBlastPoint(spray, m_world);
    PlayImpact(m_desc.impactEntity, at);
    if (p.y > SINK_LIGHT_DEPTH) Game()->SetExplosionLight(at);
}
