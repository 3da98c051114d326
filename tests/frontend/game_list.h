// The games.dat the file screens read: a block for each of the slots.
#pragma once

#include "g_interface.h"

#include <functional>
#include <string>

struct GameSlot {
    std::string name;
    bool        saved;
    int         score;
};

// A games.dat of every slot, slot i's campaign file "resource\data\game<i>.dat".
inline std::string GameList(const std::function<GameSlot(int)>& slot)
{
    std::string list;
    for (int i = 0; i < INTERFACE_SLOTS; ++i) {
        const GameSlot s = slot(i);
        const std::string n = std::to_string(i);
        list += "[game] " + n + "\nname: " + s.name + "\nsaved: " + (s.saved ? "TRUE" : "FALSE") +
                "\nscore: " + std::to_string(s.score) + "\nfile: resource\\data\\game" + n + ".dat\n\n";
    }
    return list;
}
