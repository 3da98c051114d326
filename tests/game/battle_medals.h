// The medals the last battle earned, as the list of their kinds.
#pragma once

#include "test_interface.h"

#include <vector>

inline std::vector<int> BattleMedals()
{
    std::vector<int> medals;
    for (int k = 0; k < INTERFACE_MEDALS; ++k)
        if (TestInterface().m_battleMedal[k]) medals.push_back(k);
    return medals;
}
