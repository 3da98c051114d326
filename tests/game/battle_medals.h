// The medals the last battle earned, as the list of their kinds.
#pragma once

#include "g_game.h"

#include <vector>

inline std::vector<int> BattleMedals()
{
    std::vector<int> medals;
    for (int k = 0; k < GAME_MEDALS; ++k)
        if (Game()->m_record.m_battleMedal[k]) medals.push_back(k);
    return medals;
}
