// The test's battle, set up in place of the event script and the front end
// until they exist: the game's own set-up and battle start, ten gun
// positions (eight ashore, two on a friendly ship), enemy planes flying a path straight along the first gun's line of fire,
// friends and enemies that fight each other, the sea, in the play phase.
#pragma once

// Where the battle's things are, for the test and the host alike.
#define BATTLE_GUN_SHORE_Y   2.0f    // the move description "gun_shore"
#define BATTLE_AIM_PITCH     6.0f    // the first gun's start elevation, degrees
#define BATTLE_PLANES        10      // in a column along the first gun's aim
#define BATTLE_ROUNDS        400     // each gun's rounds at the start
#define BATTLE_GUN_HEALTH    400.0f

// After the engine's start: everything the battle needs, the input callback
// installed and the play phase entered.
void StartBattle();

// What the window does not show, as "key value" lines: the step, the manned
// gun's slot, angles, limits, rounds and health, the zoom, the shots, hits
// and score, and the enemies and friends by kind. Written to a side file and
// renamed over the named one, so a reader never sees half of it.
void WriteBattleState(const char* fileName);
