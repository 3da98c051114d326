/*
 * Steps the pause and burst countdowns of a carrier's two weapons and rolls the chance to open
 * fire when a pause runs out.
 */
#include "g_ai_burst.h"

#include "g_game.h"

#include <stdlib.h>

namespace {

const float kStep = (float)(1.0 / GAME_STEP_RATE);

// A new pause of half to one and a half times the description's.
float NextPause(const cWeaponDesc& desc)
{
    // The factor runs from 0.5 to 0.995, so a timer of 2 gives 1 to 1.99.
    return (0.5f + (float)(rand() % 100) * 0.005f) * desc.aiFireTimer;
}

} // namespace

bool AiFireEnabled(cWeapon* const weapons[AI_WEAPONS])
{
    for (int i = 0; i < AI_WEAPONS; ++i)
        if (weapons[i]->GetDesc().aiEnable != 0) return true;
    return false;
}

void UpdateAiBurst(cWeapon* const weapons[AI_WEAPONS], bool& burst,
                   const std::function<void(cWeapon& weapon, int slot)>& look)
{
    for (int i = 0; i < AI_WEAPONS; ++i) {
        cWeapon& weapon = *weapons[i];
        cWeaponDesc& desc = weapon.GetDesc();
        if (weapon.GetState() != ENT_STATE_ACTIVE || desc.aiEnable == 0) continue;
        if (burst) {
            look(weapon, i);
            desc.burstLeft -= kStep;
            // The first weapon to run out closes the burst for both; the other keeps the rest of
            // its countdown.
            if (desc.burstLeft < 0.0f) {
                desc.burstLeft = desc.aiFireBurstTimer;
                desc.pauseLeft = NextPause(desc);
                burst = false;
            }
            continue;
        }
        desc.pauseLeft -= kStep;
        if (desc.pauseLeft < 0.0f) {
            // The percent is a fraction: 0.3 beats the rolls 0 to 29, 0 never fires and 1 always
            // does.
            if (desc.aiFirePercent * 100.0f > (float)(rand() % 100))
                burst = true;
            else
                desc.pauseLeft = NextPause(desc);
        }
    }
}
