// The player over the real game world of the arms tests (renderer, sound
// player, entity table, the tests' weapons "20mm" and "8in" firing "shell"),
// started and restarted as the game does, with the tests' own aim settings.
// Input arrives as the key map hands it on: events through the callback.
#pragma once

#include "arms_fixture.h"
#include "game_state.h"

#include "g_player.h"
#include "g_player_input.h"
#include "in_mapdx.h"

#include <string>

// Gun kinds of AddWeapon.
#define GUN_20MM 2
#define GUN_8IN  6

// mouse 1 degree a count, arrows 2 a step; the aim offset within 30 either
// side and 20 up or down, turning the gun past 10 (8 up or down) at a tenth
// of the excess; elevation -10 to 60; zoom to 0.5 by 0.03 a step, back by 0.01.
extern const char k_playerSettings[];

class PlayerTest : public GameStateTest<ArmsTest> {
protected:
    void SetUp() override;
    void TearDown() override;

    // A gun of the kind on emplacement 0 (no turning limits) unless told.
    int Mount(int kind, const cVector3& position, int emplacement = 0, bool mirrored = false, float health = 100.0f);
    // One play step: the entity table (which serves the player's requests),
    // its collisions, then the player.
    void Step(int n = 1);
    static void Send(int type, int key);
    static void MoveMouse(int dx, int dy, int wheel = 0);
    int Occurrences(const std::string& text) const;
    int SoundHandle(const char* name) { return m_sound->LoadSound(name, 0, 0); }

    cPlayer m_player;
};
