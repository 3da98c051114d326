// Engine start-up and shut-down: the singletons exist exactly between them.
#include "test_folder.h"

#include "arc_main.h"
#include "dbg_win.h"
#include "eng_main.h"
#include "fs_main.h"
#include "in_maindx.h"
#include "in_mapdx.h"
#include "mem_main.h"
#include "r_maindx.h"
#include "r_model.h"
#include "r_shader.h"
#include "rndr_light.h"
#include "rndr_material.h"
#include "rndr_mesh.h"
#include "rndr_texture.h"
#include "snd_main.h"
#include "sys_win.h"
#include "tmr_win.h"

namespace {

bool NoEngineSingletons()
{
    return !Debug() && !MemoryMgr() && !FileSystem() && !ArchiveManager() && !Timer() && !Input() &&
           !InputMap() && !SoundPlayer() && !Renderer() && !LightManager() && !TextureManager() &&
           !MaterialManager() && !ShaderManager() && !MeshManager() && !ModelManager();
}

bool AllEngineSingletons()
{
    return Debug() && MemoryMgr() && FileSystem() && ArchiveManager() && Timer() && Input() && InputMap() &&
           SoundPlayer() && Renderer() && LightManager() && TextureManager() && MaterialManager() &&
           ShaderManager() && MeshManager() && ModelManager();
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
              "display format: D3DFMT_X8R8G8B8\n"
              "texture format found: D3DFMT_A8R8G8B8\n"
              "texture format found: D3DFMT_A4R4G4B4\n"
              "texture format found: D3DFMT_A1R5G5B5\n"
              "texture format: D3DFMT_A8R8G8B8\n"
              "Vorlane Engine: Initializing Complete\n"
              "Vorlane Engine: Shutdown...\n"
              "Vorlane Engine: Shutdown Complete\n");
}
