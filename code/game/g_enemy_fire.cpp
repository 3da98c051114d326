// An enemy's fire: the bursts of its two weapons, and during a burst one look
// over the entity table per weapon for friendly ships and structures, by the
// weapon class of its description: 1 fire along the flight path, 2 the same
// with a secondary that keeps the plane's pitch and fires only over water,
// 3 bombs over a lead point, 4 ship guns that scatter with distance. Formation
// leaders also pick attack points, and badly hit attackers dive at ships.
#include "g_enemy.h"

#include "g_entity_mngr.h"
#include "g_game.h"

#include <math.h>
#include <stdlib.h>

#include <algorithm>

namespace {

const double k_degreesPerRadian = 57.29577791868205;
const int    k_forcedLookAfter  = 750;      // looks without a shot before a leader is sent at a gun
const float  k_attackNear       = 10000.0f; // squared distances inside which no attack point is set
const float  k_bombAttackNear   = 40000.0f;
const float  k_bombGravity      = 0.04f;
const float  k_bombRelease      = 75.0f;    // distance of a target from the lead point
const float  k_attackCeiling    = 500.0f;
const float  k_scatterScale     = 25000.0f;
const int    k_scatterLimit     = 1 << 20;  // keeps a file's huge range within int

bool IsTarget(const cEntity& e)
{
    return e.GetState() == ENT_STATE_ACTIVE &&
           (e.GetType() == ENT_TYPE_FRIEND_SHIP || e.GetType() == ENT_TYPE_FRIEND_STRUCTURE);
}

// trunc(v), at least 1.
int ScatterSpan(float v)
{
    if (!(v < (float)k_scatterLimit)) return k_scatterLimit;
    return std::max((int)v, 1);
}

} // namespace

// What one target look knows before it visits the table.
struct cEnemy::cLook {
    cVector3 p;          // the enemy's position
    cVector3 forward;    // its normalised forward axis
    float    distMin;
    float    distMax;
    cVector3 lead;       // class 3: where a bomb released now would land
    bool     forced;     // sent at the carrier of gun position gunPos
    int      gunPos;
};

void cEnemy::UpdateAI()
{
    cWeapon* const weapons[AI_WEAPONS] = {&m_weapons[0], &m_weapons[1]};
    if (AiFireEnabled(weapons)) UpdateFire();
}

void cEnemy::UpdateFire()
{
    cWeapon* const weapons[AI_WEAPONS] = {&m_weapons[0], &m_weapons[1]};
    UpdateAiBurst(weapons, m_burst, [this](cWeapon& weapon, int slot) { FireWeapon(weapon, slot); });
}

void cEnemy::FireWeapon(cWeapon& weapon, int slot)
{
    ++m_aiUpdates;
    if (weapon.GetState() != ENT_STATE_ACTIVE) return;
    cEntityManager* entities = EntityManager();
    if (!entities) return;

    const cWeaponDesc& desc = weapon.GetDesc();
    cLook look;
    look.p = GetPosition();
    look.forward = VectorNormalize(cVector3(m_world(2, 0), m_world(2, 1), m_world(2, 2)));
    look.distMin = desc.aiFireDistMin;
    look.distMax = desc.aiFireDistMax;
    if (m_weaponClass == 3) {
        const cVector3 v(GetVelocity().x, 0.0f, GetVelocity().z);
        const float ground = (float)std::max(Game()->GetHeight(look.p), 0);
        // Below the ground the bomb would land where it is.
        const float t = sqrtf(std::max((look.p.y - ground) / k_bombGravity, 0.0f));
        look.lead = look.p + v * t;
        look.lead.y = ground;
    }
    look.gunPos = -1;
    if (m_weaponClass != 4 && m_move.IsLeader() && !m_move.IsDiverted() && m_aiUpdates > k_forcedLookAfter)
        look.gunPos = ForcedGunPos();
    look.forced = look.gunPos >= 0;

    for (int i = 0; i < entities->GetCapacity(); ++i) {
        cEntity* target = entities->GetEntityAt(i);
        if (!target) continue;
        if (look.forced && target->GetGunPosIndex() != look.gunPos) continue;
        if (!IsTarget(*target)) continue;
        switch (m_weaponClass) {
        case 1:
        case 2: LookClass12(look, weapon, slot, *target); break;
        case 3: LookClass3(look, weapon, *target); break;
        case 4: LookClass4(look, weapon, slot, *target); break;
        default: break;
        }
    }
}

// A random living gun position, or -1 when all are dead.
int cEnemy::ForcedGunPos()
{
    const cGunPos* guns = Game()->m_gunPos;
    if (std::none_of(guns, guns + GAME_GUN_POSITIONS, [](const cGunPos& g) { return g.m_alive; })) return -1;
    int k;
    do {
        k = rand() % GAME_GUN_POSITIONS;
    } while (!guns[k].m_alive);
    return k;
}

void cEnemy::LookClass12(const cLook& look, cWeapon& weapon, int slot, cEntity& target)
{
    const cVector3 q3 = target.GetPosition();
    const cVector3 d = q3 - look.p;
    const float q = VectorLengthSq(d);
    const float along = VectorDot(d, look.forward);
    if (!look.forced && (along <= 0.0f || q <= look.distMin * look.distMin)) return;

    const bool ship = target.GetType() == ENT_TYPE_FRIEND_SHIP;
    const bool shipRules = m_weaponClass == 2 && ship;
    const int  fnum = m_move.GetFnum();
    const bool mayAttack = (q < 2.0f * look.distMax * look.distMax || look.forced) && !m_move.IsDiverted() &&
                           m_move.IsLeader() && fnum != 0 && q > k_attackNear;
    if (mayAttack && (!shipRules || m_type == ENT_TYPE_ENEMY_PLANE)) {
        if (!shipRules) {
            m_move.SetTarget(cVector3(q3.x, q3.y + target.GetBoxTop() + 30.0f, q3.z), true);
        } else {
            const float h = q3.y + target.GetBoxTop() + 40.0f;
            const float a = std::min((look.p.y + Game()->m_formationPoint[fnum].y) / 2.0f, k_attackCeiling);
            if (h > a)
                m_move.SetTarget(cVector3(q3.x, h, q3.z), true);
            else
                m_move.SetTarget(cVector3(q3.x, a, q3.z), false);
        }
        if (look.forced) m_aiUpdates = 0;
    }

    if (!(q < look.distMax * look.distMax)) return;
    bool slotFires = m_weaponClass == 1 || slot == ENEMY_WEAPON_PRIMARY;
    if (shipRules && slot == ENEMY_WEAPON_SECONDARY) slotFires = Game()->GetHeight(look.p) <= 0;
    if (!slotFires) return;
    const float u = along / sqrtf(q);
    if (!(u >= -1.0f && u <= 1.0f) || !(weapon.GetDesc().aiFireAng > acos(u) * k_degreesPerRadian)) return;

    if (weapon.GetState() == ENT_STATE_ACTIVE) {
        cVector3 dir = (3.0f * look.forward + VectorNormalize(d)) / 4.0f;
        // The secondary's shot leaves along the plane's own pitch.
        if (shipRules && slot == ENEMY_WEAPON_SECONDARY) dir.y = look.forward.y;
        weapon.Fire(VectorNormalize(dir));
        m_aiUpdates = 0;
    }
    Dive(target);
}

// A badly hit attacker leaves its formation and heads for the ship.
void cEnemy::Dive(cEntity& target)
{
    const int fnum = m_move.GetFnum();
    if (m_type != ENT_TYPE_ENEMY_PLANE || target.GetType() != ENT_TYPE_FRIEND_SHIP ||
        !(m_life < 0.25f * m_desc.life) || fnum == 0)
        return;
    cGame* game = Game();
    if (m_move.IsLeader()) game->m_formationTaken[fnum] = false;
    game->m_formationTaken[0] = true;
    m_move.SetFnum(0);
    m_move.SetLeader(true);
    m_move.SetDestination(target.GetPosition() + cVector3(0.0f, 20.0f, 0.0f));
}

void cEnemy::LookClass3(const cLook& look, cWeapon& weapon, cEntity& target)
{
    const cVector3 q3 = target.GetPosition();
    const cVector3 velocity = GetVelocity();
    // A bomber at rest has no direction to drop along.
    if (VectorLength(q3 - look.lead) < k_bombRelease && weapon.GetState() == ENT_STATE_ACTIVE &&
        VectorLengthSq(velocity) > 0.0f) {
        weapon.Fire(VectorNormalize(velocity));
        m_aiUpdates = 0;
    }

    const cVector3 d = cVector3(q3.x, look.p.y, q3.z) - look.p;
    const float q = VectorLengthSq(d);
    if (!look.forced && q <= look.distMin * look.distMin) return;
    const int fnum = m_move.GetFnum();
    if ((q < 2.0f * look.distMax * look.distMax || look.forced) && !m_move.IsDiverted() && m_move.IsLeader() &&
        fnum != 0 && q > k_bombAttackNear) {
        const float h = q3.y + target.GetBoxTop() + 300.0f;
        const float a = std::max((look.p.y + Game()->m_formationPoint[fnum].y) / 2.0f, h);
        m_move.SetTarget(cVector3(q3.x, a, q3.z), false);
        if (look.forced) m_aiUpdates = 0;
    }
}

// The scatter grows with the squared distance, twice as wide for the
// secondary guns, which at the high level of detail fire in every direction.
void cEnemy::LookClass4(const cLook& look, cWeapon& weapon, int slot, cEntity& target)
{
    const cVector3 q3 = target.GetPosition();
    const cVector3 d = q3 - look.p;
    const float q = VectorLengthSq(d);
    const bool considered = slot == ENEMY_WEAPON_PRIMARY ? VectorDot(d, look.forward) > 0.0f
                                                         : Game()->GetLod() == INTERFACE_LOD_HIGH;
    if (!considered || !(look.distMax * look.distMax > q) || weapon.GetState() != ENT_STATE_ACTIVE) return;

    const int m = slot == ENEMY_WEAPON_PRIMARY ? 1 : 2;
    const float s = q / k_scatterScale;
    const int a = ScatterSpan(2.0f * s);
    const int b = ScatterSpan(s / 4.0f);
    const float x = (float)(rand() % (a * m)) - (float)m * s;
    const float y = (float)(rand() % b);
    const float z = (float)(rand() % (a * m)) - (float)m * s;
    weapon.Fire(VectorNormalize(q3 + cVector3(x, y, z) - look.p));
    m_aiUpdates = 0;
}
