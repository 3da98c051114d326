// A friend's own fire (bursts and the look over the entity table for enemy
// planes, ships and structures ahead) and its link to the gun position it
// carries.
#include "g_friend.h"

#include "../engine/dbg_win.h"
#include "g_ai_burst.h"
#include "g_entity_mngr.h"
#include "g_game.h"

#include <math.h>

namespace {

const float k_minRange2      = 3000.0f;   // squared: nothing closer is fired at
const float k_degreesPerRad  = 57.29577791868205f;
const float k_aimRisePerDist = 1.0f / 25000.0f / 2.0f;   // of the squared distance

bool IsEnemyTarget(const cEntity* e)
{
    const uint16_t type = e->GetType();
    return e->GetState() == ENT_STATE_ACTIVE &&
           (type == ENT_TYPE_ENEMY_PLANE || type == ENT_TYPE_ENEMY_STRUCTURE || type == ENT_TYPE_ENEMY_SHIP);
}

} // namespace

void cFriend::SetGunPosIndex(int index)
{
    if (index < 0 || index >= GAME_GUN_POSITIONS) {
        if (Debug())
            Debug()->Printf("\n<< cFriend::SetGunPosIndex() - %s: gun position %d is not one of 0 to %d >>\n",
                            m_name.c_str(), index, GAME_GUN_POSITIONS - 1);
        return;
    }
    m_gunPos = index;
}

bool cFriend::IsCurrentGunPos()
{
    return CarriesGunPos() && m_gunPos == Game()->GetCurrentGunPos();
}

void cFriend::Repair()
{
    StopEmitters();
}

void cFriend::UpdateAI()
{
    cWeapon* const weapons[AI_WEAPONS] = {&m_primary, &m_secondary};
    if (AiFireEnabled(weapons)) UpdateFire();
}

void cFriend::UpdateFire()
{
    // The player fires the manned gun himself.
    if (IsCurrentGunPos()) return;
    cWeapon* const weapons[AI_WEAPONS] = {&m_primary, &m_secondary};
    UpdateAiBurst(weapons, m_burst, [this](cWeapon& weapon, int) { FireWeapon(weapon); });
}

void cFriend::FireWeapon(cWeapon& weapon)
{
    cEntityManager* entities = EntityManager();
    if (Game()->GetLod() != INTERFACE_LOD_HIGH || !entities) return;
    const cVector3 p       = GetPosition();
    const cVector3 forward = VectorNormalize(cVector3(m_world(2, 0), m_world(2, 1), m_world(2, 2)));
    const cWeaponDesc& desc = weapon.GetDesc();
    const float maxRange2   = desc.aiFireDistMax * desc.aiFireDistMax;

    for (int slot = 0; slot < entities->GetCapacity(); ++slot) {
        cEntity* target = entities->GetEntityAt(slot);
        if (!target || !IsEnemyTarget(target)) continue;
        const cVector3 q     = target->GetPosition();
        const cVector3 d     = q - p;
        const float    dist2 = VectorLengthSq(d);
        const float    ahead = VectorDot(d, forward);
        if (ahead <= 0.0f || dist2 <= k_minRange2 || dist2 >= maxRange2) continue;
        // Rounding may put a target dead ahead just outside acos's domain.
        const float cosine = fminf(ahead / sqrtf(dist2), 1.0f);
        if (!(desc.aiFireAng > acosf(cosine) * k_degreesPerRad) || weapon.GetState() != ENT_STATE_ACTIVE) continue;
        const cVector3 aim(q.x, q.y + dist2 * k_aimRisePerDist, q.z);
        weapon.Fire(VectorNormalize(aim - p));
    }
}
