// Engine start-up and shut-down: the singletons exist exactly between them.
#include "test_folder.h"

#include "arc_main.h"
#include "dbg_win.h"
#include "eng_main.h"
#include "fs_main.h"
#include "in_maindx.h"
#include "in_mapdx.h"
#include "mem_main.h"
#include "snd_main.h"
#include "sys_win.h"
#include "tmr_win.h"

namespace {

bool NoEngineSingletons()
{
    return !Debug() && !MemoryMgr() && !FileSystem() && !ArchiveManager() && !Timer() && !Input() &&
           !InputMap() && !SoundPlayer();
}

bool AllEngineSingletons()
{
    return Debug() && MemoryMgr() && FileSystem() && ArchiveManager() && Timer() && Input() && InputMap() &&
           SoundPlayer();
}

} // namespace

using EngineTest = TempFolderTest;

TEST_F(EngineTest, SingletonsLiveFromInitToShutdown)
{
    // The program opens its window before the engine starts.
    ASSERT_TRUE(System()->CreateMainWindow(SW_SHOWNORMAL, 800, 600, false));
    EXPECT_TRUE(NoEngineSingletons());
    cEngine* engine = new cEngine;
    EXPECT_EQ(Engine(), engine);
    EXPECT_TRUE(NoEngineSingletons());

    engine->Init();
    EXPECT_TRUE(AllEngineSingletons());

    engine->Shutdown();
    EXPECT_TRUE(NoEngineSingletons());
    delete engine;
    EXPECT_EQ(Engine(), nullptr);

    EXPECT_EQ(ReadFile("debug.txt"),
              "Vorlane Engine: Initializing...\n"
              "Vorlane Engine: Initializing Complete\n"
              "Vorlane Engine: Shutdown...\n"
              "Vorlane Engine: Shutdown Complete\n");
}
