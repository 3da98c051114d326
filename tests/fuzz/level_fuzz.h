// The level readers' setting, fresh for each input: the engine's file
// services, the game object's tables emptied, and a started path manager.
#pragma once

#include "fuzz_files.h"
#include "g_game.h"
#include "g_path_mngr.h"

#include <string.h>

struct cFuzzLevel {
    cFuzzLevel()
    {
        // Taking a member's address links the unit that holds the game object.
        volatile auto linkGame = &cGame::PreInit;
        (void)linkGame;
        memset(Game()->m_heightGrid, 0, sizeof(Game()->m_heightGrid));
        memset(Game()->m_paths, 0, sizeof(Game()->m_paths));
        for (cVector3& t : Game()->m_pathTargets) t = cVector3(0.0f);
        paths.Startup();
    }

    cFuzzFiles   files;
    cPathManager paths;
};
