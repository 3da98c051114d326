/*
 * Copies the content under VORLANE_GAME_DIR into a temporary folder, reuses or makes the window
 * and starts a new engine. SetUp then checks for a fatal failure, because an ASSERT leaves only
 * StartEngine, before it calls InitGame. TearDown shuts the game down before its folder goes.
 */
#include "game_fixture.h"
#include "test_interface.h"

#include "eng_main.h"
#include "sys_win.h"

#include <stdlib.h>

#include <filesystem>

void GameTest::SetUp()
{
    StartEngine();
    if (HasFatalFailure()) return;
    TestInterface();
    Game()->InitGame();
}

void GameTest::StartEngine()
{
    TempFolderTest::SetUp();
    const char* game = getenv("VORLANE_GAME_DIR");
    ASSERT_TRUE(game) << "VORLANE_GAME_DIR is not set";
    const std::filesystem::path from = std::filesystem::path(game) / "resource";
    ASSERT_TRUE(std::filesystem::exists(from / "data" / "shader.dat")) << "build the content target first: " << from;
    std::filesystem::copy(from, "resource", std::filesystem::copy_options::recursive);

    ASSERT_TRUE(System()->GetWindow() || System()->CreateMainWindow(SW_SHOWNORMAL, 800, 600, false));
    Game()->m_pEngine = new cEngine;
    Engine()->Init();
}

void GameTest::TearDown()
{
    Game()->Shutdown();
    Game()->m_phase = GAME_PHASE_CREATE;
    TempFolderTest::TearDown();
}
