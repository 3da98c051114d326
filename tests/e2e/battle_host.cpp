// The real program's start with a battle set up by the test instead of the
// front end and the event script, which do not exist yet: the platform
// object, the window, the engine and the game's own set-up and main-loop
// passes (battle_level.cpp).
// What the test cannot see in the window it reads from "battle_state.txt",
// rewritten whole a few times a second.
#include "battle_level.h"

#include "eng_main.h"
#include "g_game.h"
#include "sys_win.h"
#include "tmr_win.h"

#include <windows.h>

int main(int argc, char** argv)
{
    __argc = argc;
    __argv = argv;
    Game()->PreInit();
    System()->Init(GetModuleHandleA(nullptr));
    System()->CreateMainWindow(SW_SHOWDEFAULT, 800, 600, System()->FindSwitch("window", 0) == 0);
    return RunGuardedMainLoop([] {
        cGame* game     = Game();
        game->m_pEngine = new cEngine;
        Engine()->Init();
        StartBattle();
        Timer()->Reset();
        int reported = -1;
        for (;;) {
            game->RunPass();
            const int steps = Timer()->GetStepCount();
            if (steps / 6 != reported / 6) {
                WriteBattleState("battle_state.txt");
                reported = steps;
            }
        }
    });
}
