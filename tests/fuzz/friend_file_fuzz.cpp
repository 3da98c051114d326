// A friend file: the input is "resource\data\friend.dat", loaded by the
// friend manager as the entity manager's start-up loads it; each friend the
// game builds by name is then made from what was read, stepped, damaged and
// destroyed, with no other manager present.
#include "fuzz_files.h"
#include "fuzz_folder.h"
#include "g_friend.h"
#include "g_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Taking a member's address links the unit that holds the game object.
    volatile auto linkGame = &cGame::PreInit;
    (void)linkGame;
    WriteInputFile("resource/data/friend.dat", data, size);
    cFuzzFiles     f;
    cFriendManager friends;
    friends.Startup();
    friends.LoadFriends("data\\friend.dat");
    for (const char* name : {"water", "a_battleship", "a_lcs", "resupply", "a_bunker_big", "a_bunker_small",
                             "P_oiltnk", "a_fighter", ""}) {
        const cFriendDesc* desc = friends.GetFriendDesc(name);
        if (!desc) continue;
        cFriend friendly;
        friendly.Init(desc, nullptr);
        friendly.Update();
        friendly.SetLife(friendly.GetMaxLife() * 0.2f);
        friendly.CheckLife();
        friendly.SetLife(0.0f);
        friendly.CheckLife();
        friendly.Update();
    }
    friends.Shutdown();
    return 0;
}
