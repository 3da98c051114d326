// The player's settings file: the input is "resource\data\player.dat", read
// by the player's start-up, then the settings drive a few aiming steps with
// the mouse moved, the view zoomed and the gun turned on a flipped mount.
#include "fuzz_files.h"
#include "fuzz_folder.h"
#include "g_game.h"
#include "g_player.h"
#include "in_mapdx.h"

namespace {

void Send(int type, int key, int dx, int dy, int dz)
{
    cInputEvent event = {};
    event.m_type = type;
    event.m_key = key;
    event.m_deltaX = dx;
    event.m_deltaY = dy;
    event.m_deltaZ = dz;
    cPlayer::OnInput(&event);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Taking a member's address links the unit that holds the static game
    // object, which nothing else here calls into.
    volatile auto linkGame = &cGame::PreInit;
    (void)linkGame;
    WriteInputFile("resource/data/player.dat", data, size);
    cFuzzFiles f;
    cPlayer    player;
    Game()->m_pPlayer = &player;
    player.Startup();
    player.ReStart();
    player.AddWeapon(2, cVector3(0.0f), cVector3(0.0f), 100.0f, true, 3);
    player.AddWeapon(6, cVector3(10.0f, 0.0f, 0.0f), cVector3(0.0f), 100.0f, false, 9);
    Send(INPUT_KEY_HELD, KEY_MOUSE2, 0, 0, 0);
    for (int step = 0; step < 8; ++step) {
        Send(INPUT_MOUSE_MOVED, 0, step % 2 ? 400 : -250, step % 3 ? -90 : 120, step == 5 ? 120 : 0);
        player.Update();
    }
    player.ClearAllWeapons();
    Game()->m_pPlayer = nullptr;
    return 0;
}
