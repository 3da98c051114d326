/*
 * Starts the engine and the game for a test, then drives the interface one game update at a time.
 * SetUp loads one full-screen picture whose slot Cover later gives to a widget, so that the
 * pointer at the centre lies over it. The interface takes its clock, state and mouse button from
 * globals, which SetUp sets before the first update and TearDown puts back for the next test.
 */
#include "frontend_fixture.h"

#include "image_files.h"

#include "g_interface_input.h"
#include "g_player.h"
#include "sys_win.h"
#include "ui_surface.h"

#include <win32_hwnd.h>

#include <SDL.h>

void FrontEndTest::SetUp()
{
    StartEngine();
    // A fatal failure inside StartEngine returns only from that function, so it has to be asked
    // for here before the game is touched.
    if (HasFatalFailure()) return;
    s_now            = 1000;
    g_interfaceClock = Clock;
    g_interfaceState = INTERFACE_STATE_LOGOS;
    g_interfaceMouseButton = 0;
    Game()->m_paused = false;
    Game()->UpdateFrame();
    ASSERT_NE(Face(), nullptr);

    WriteFile("resource/ui/test_full.bmp", EncodeBmp(TestImage::Numbered(800, 600)));
    // Slot 0 is no picture for a button.
    for (int tries = 0; tries < 2 && m_full <= 0; ++tries)
        m_full = g_surfaceManager.LoadSurface("resource\\ui\\test_full.bmp", 0.5f, 0.5f);
    ASSERT_GT(m_full, 0);

    // The headless driver reports the pointer against the window's corner.
    SDL_Window* window = Win32GetSDLWindow(System()->GetWindow());
    SDL_SetWindowPosition(window, 0, 0);
    SDL_WarpMouseInWindow(window, 400, 300);
}

void FrontEndTest::TearDown()
{
    GameTest::TearDown();
    g_surfaceManager       = cSurfaceManager();   // empty, as at program start
    g_interfaceClock       = GetTickCount;
    g_interfaceState       = INTERFACE_STATE_LOGOS;
    g_interfaceMouseButton = 0;
    Game()->m_paused       = false;
    SetCharHandler(nullptr);
}

void FrontEndTest::Step(int count)
{
    for (int i = 0; i < count; ++i) Game()->UpdateFrame();
}

void FrontEndTest::ClickStep()
{
    g_interfaceMouseButton = 2;
    Step();
    // The release is only set here and is seen by the next step, which is why Click steps once
    // more before it clears the button.
    g_interfaceMouseButton = 4;
}

void FrontEndTest::Cover(cUIButton& button)
{
    button.Init(0.5f, 0.5f, 0, m_full, m_full, m_full, 0, 0, 0, false);
}

void FrontEndTest::Click(cUIButton& button)
{
    Cover(button);
    ClickStep();
    Step();
    g_interfaceMouseButton = 0;
}

void FrontEndTest::StartBattle()
{
    cGame* game = Game();
    game->InitGame();
    game->StartGame();
    // A gun mounted: the loss check keeps the battle going.
    game->m_pPlayer->AddWeapon(0, cVector3(0.0f), cVector3(0.0f), 100.0f, false, 0);
    Face()->SetActive(false, false, INTERFACE_STATE_NULL, true);
    game->m_phase  = GAME_PHASE_PLAY;
    game->m_paused = false;
}
