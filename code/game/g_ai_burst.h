// The computer-controlled fire of enemies and friends comes in bursts: a
// pause, a chance to open fire, a burst of fixed length, a new pause. The
// timing is each weapon's own (its description's ai fields and countdowns);
// the burst flag is the carrier's, one for both of its weapons.
#pragma once

#include "g_weapon.h"

#include <functional>

#define AI_WEAPONS 2

// Whether the description of either weapon lets the fire logic use it.
bool AiFireEnabled(cWeapon* const weapons[AI_WEAPONS]);

// One step of the bursts over every active weapon with "ai_enable" set, in
// slot order. While the burst is open, look (weapon, slot) runs for the
// weapon before its burst counts down; a weapon that opens the burst lets a
// weapon visited later in the same step fire at once.
void UpdateAiBurst(cWeapon* const weapons[AI_WEAPONS], bool& burst,
                   const std::function<void(cWeapon& weapon, int slot)>& look);
