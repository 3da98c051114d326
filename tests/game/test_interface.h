// The interface the game reads its volumes, detail and battle record from:
// a value-initialised one the game holds for the test, at full volumes and
// high detail.
#pragma once

#include "g_game.h"
#include "g_interface.h"

inline cInterface& TestInterface()
{
    cGame* game = Game();
    if (!game->m_pInterface) {
        game->m_pInterface = new cInterface();
        game->m_pInterface->m_sfxLevel = game->m_pInterface->m_voLevel = game->m_pInterface->m_musicLevel = 1.0f;
        game->m_pInterface->m_lod = INTERFACE_LOD_HIGH;
    }
    return *game->m_pInterface;
}

// Back to full volumes, high detail, an empty battle record, and closed over
// a running battle.
inline void ResetTestInterface()
{
    cInterface& face = TestInterface();
    face.m_active    = 0;
    g_interfaceState = INTERFACE_STATE_NULL;
    face.m_sfxLevel = face.m_voLevel = face.m_musicLevel = 1.0f;
    face.m_lod = INTERFACE_LOD_HIGH;
    for (int k = 0; k < INTERFACE_MEDALS; ++k) face.m_medalCount[k] = face.m_battleMedal[k] = 0;
    face.m_losses = face.m_shipsSunk = 0;
    face.m_selected = 0;
}

// The player leaves the screen the level flow opened over the battle: the
// interface closes and the battle runs on.
inline void ResumeBattle()
{
    cInterface& face = TestInterface();
    if (face.IsActive()) face.SetActive(false, false, INTERFACE_STATE_NULL, true);
    Game()->m_paused = false;
}
