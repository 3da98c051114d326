#include "g_game.h"

#include "../engine/eng_main.h"
#include "../engine/r_maindx.h"
#include "../engine/rndr_light.h"
#include "../engine/sys_win.h"
#include "../engine/tmr_win.h"

namespace {
cGame g_game;
}

// The game object lives in static storage, which starts zero-filled; the vectors start at zero too.
cGame::cGame()
    : m_clearColor(0.0f), m_levelClearColor(0.0f), m_sunDir(0.0f), m_sunColor(0.0f), m_ambient(0.0f),
      m_explosionPos(0.0f), m_cameraPos(0.0f)
{
    for (cVector3& p : m_formationPoint) p = 0.0f;
    for (cMatrix& m : m_formationXForm) m.Identity();
    for (cVector3& t : m_pathTargets) t = 0.0f;
}

cGame::~cGame() = default;

void cGame::PreInit()
{
}

void cGame::MainLoop()
{
    m_pEngine = new cEngine;
    Engine()->Init();
    Timer()->Reset();
    for (;;) RunPass();
}

void cGame::RunPass()
{
    Timer()->Update();
    int steps = 0;
    while (Timer()->IsFrameDue(GAME_STEP_RATE) && steps < GAME_STEPS_PER_PASS) {
        Timer()->CountFrame();
        UpdateFrame();
        System()->PumpMessages();
        ++steps;
    }
    if (steps > 0) RenderFrame();
}

void cGame::UpdateFrame()
{
    switch (m_phase) {
    case GAME_PHASE_CREATE:
        m_phase = GAME_PHASE_INTERFACE;
        break;
    default:
        break;
    }
}

void cGame::RenderFrame()
{
    switch (m_phase) {
    case GAME_PHASE_INTERFACE:
        // No clear: the front-end screens cover the whole screen.
        Timer()->UpdateFPS();
        Renderer()->StartScene();
        Renderer()->EndScene();
        ShowSceneOrQuit();
        break;
    case GAME_PHASE_PLAY:
        Timer()->UpdateFPS();
        Renderer()->ClearScene((int)m_clearColor.x, (int)m_clearColor.y, (int)m_clearColor.z);
        Renderer()->StartScene();
        LightManager()->ApplyLights(Renderer());
        Renderer()->EndScene();
        ShowSceneOrQuit();
        break;
    default:
        break;
    }
}

// A frame that cannot be shown ends the game as the quit path does.
void cGame::ShowSceneOrQuit()
{
    if (!Renderer()->ShowScene()) System()->Quit();
}

void cGame::Shutdown()
{
    if (Engine()) Engine()->Shutdown();
    delete m_pEngine;
    m_pEngine = nullptr;
}
