// The front end's file readers' setting, fresh for each input: a silent log
// and a value-initialised interface object with its defaults.
#pragma once

#include "dbg_win.h"
#include "fuzz_folder.h"
#include "g_game.h"
#include "g_interface.h"

#include <memory>

struct cFuzzInterface {
    cFuzzInterface() : ui(new cInterface())
    {
        // Taking a member's address links the unit that holds the game object.
        volatile auto linkGame = &cGame::PreInit;
        (void)linkGame;
        debug.Init(DEBUG_OUTPUT_NULL);
        ui->SetDefaults();
    }
    ~cFuzzInterface() { debug.Shutdown(); }

    cWinDebug                   debug;
    std::unique_ptr<cInterface> ui;
};

// A slot list whose slots name "resource\data\save<i>.dat".
inline void WriteShippedSlotList()
{
    std::string text;
    for (int i = 0; i < INTERFACE_SLOTS; ++i)
        text += "[game] " + std::to_string(i) + "\nname: empty slot\nsaved: FALSE\nscore: 0\nfile: resource\\data\\save" +
                std::to_string(i) + ".dat\n\n";
    WriteInputFile("resource/data/games.dat", (const uint8_t*)text.data(), text.size());
}
