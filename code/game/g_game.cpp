#include "g_game.h"

#include "g_entity.h"
#include "g_entity_mngr.h"
#include "g_event_mngr.h"
#include "g_interface.h"
#include "g_lens_flare.h"
#include "g_player.h"
#include "g_player_input.h"
#include "g_trail.h"

#include "../engine/dbg_win.h"
#include "../engine/eng_main.h"
#include "../engine/r_maindx.h"
#include "../engine/rndr_light.h"
#include "../engine/rndr_prtcl.h"
#include "../engine/snd_main.h"
#include "../engine/sys_win.h"
#include "../engine/tmr_win.h"
#include "../engine/ui_font.h"
#include "../engine/ui_text.h"

namespace {
cGame g_game;
cLensFlare g_lensFlare;

// At high detail, while the manned gun position shows the sun's flare.
bool ShowsLensFlare(cGame* game)
{
    const int gun = game->GetCurrentGunPos();
    return game->GetLod() == INTERFACE_LOD_HIGH && gun >= 0 && gun < GAME_GUN_POSITIONS &&
           game->m_gunPos[gun].m_lensFlare;
}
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

cLensFlare& cGame::LensFlare()
{
    return g_lensFlare;
}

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
        // The game's own set-up waits for the front end's splash screen.
        m_pInterface = new cInterface();
        m_pInterface->Startup();
        m_pInterface->SetActive(true, false, INTERFACE_STATE_LOGOS, true);
        SetCharHandler(OnChar);
        m_phase = GAME_PHASE_INTERFACE;
        break;
    case GAME_PHASE_INTERFACE:
        if (!m_pInterface) break;
        m_pInterface->Update();
        if (!m_pInterface->IsActive()) {
            StartGame();
            m_phase  = GAME_PHASE_PLAY;
            m_paused = false;
        }
        break;
    case GAME_PHASE_PLAY:
        if (m_pInterface) m_pInterface->SetActive(m_paused, true, INTERFACE_STATE_PAUSED, true);
        if (!m_paused) {
            PlayStep();
        } else if (m_pInterface) {
            m_pInterface->Update();
            if (!m_pInterface->IsActive()) {
                PlayerInput().ClearMouseButtons();
                m_paused = false;
            }
        }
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
        if (m_pInterface && m_pInterface->IsActive()) m_pInterface->Render(Renderer());
        Renderer()->EndScene();
        ShowSceneOrQuit();
        break;
    case GAME_PHASE_PLAY:
        Timer()->UpdateFPS();
        Renderer()->ClearScene((int)m_clearColor.x, (int)m_clearColor.y, (int)m_clearColor.z);
        Renderer()->StartScene();
        LightManager()->ApplyLights(Renderer());
        EntityManager()->Render(Renderer());
        if (ShowsLensFlare(this)) g_lensFlare.DrawGlow(Renderer());
        UpdateSceneLights();
        if (m_pPlayer) m_pPlayer->Render(Renderer());
        ParticleSystem()->Render(Renderer());
        m_defaultShader.Set();
        TrailSystem()->Render(Renderer());
        m_defaultShader.Set();
        if (ShowsLensFlare(this)) g_lensFlare.DrawFlares(Renderer());
        if (m_pPlayer) m_pPlayer->RenderConsole(Renderer());
        if (m_paused && m_pInterface) m_pInterface->Render(Renderer());
        FontManager()->SetFont("game_text", 0.025f, 0.033f, 1.0f, 1.0f, 1.0f, 0.6f);
        TextManager()->Render(Renderer());
        Renderer()->EndScene();
        ShowSceneOrQuit();
        break;
    default:
        break;
    }
}

void cGame::OnChar(char c)
{
    cGame* game = Game();
    if (c == 27 && (g_interfaceState == INTERFACE_STATE_NULL || g_interfaceState == INTERFACE_STATE_PAUSED))
        game->m_paused = !game->m_paused;
    if (game->m_pInterface) game->m_pInterface->OnChar(c);
}

void cGame::PlayStep()
{
    ParticleSystem()->Update();
    TrailSystem()->Update();
    TextManager()->Update();
    if (EventManager()) EventManager()->Update();
    EntityManager()->Update();
    EntityManager()->CollideAll();
    if (m_pPlayer) m_pPlayer->Update();
    if (ShowsLensFlare(this)) g_lensFlare.Render(m_sunDir + m_cameraPos);
    SoundPlayer()->CommitDeferredSettings();
    SoundPlayer()->Update();
    // The script may have ended the battle in this step: judging it again
    // would count the loss twice.
    if (m_phase != GAME_PHASE_PLAY) return;
    // A lost battle is cleared away: the win check has nothing left to judge.
    if (CheckGameLost()) {
        if (Debug()) Debug()->Printf("cGame::UpdateFrame() - CheckGameLost() == true\n");
        SetGameOver();
    } else if (CheckGameWon()) {
        if (Debug()) Debug()->Printf("cGame::UpdateFrame() - CheckGameWon() == true\n");
        SetGameWon();
    }
}

// At high detail the explosion light fades and each tracer light follows its
// shell; below it they are turned off at once, so that none stays lit once the
// detail is lowered.
void cGame::UpdateSceneLights()
{
    const bool high = GetLod() == INTERFACE_LOD_HIGH;
    if (m_gunFlash) ClearGunFlash();

    if (m_explosionLight) {
        m_explosionIntensity -= 5.0f;
        if (!high || m_explosionIntensity <= 0.0f) {
            m_explosionLight = false;
            TurnOffLight("explode");
        } else if (cLight* light = LightManager()->GetLight("explode")) {
            float attenuation = (170.0f - m_explosionIntensity) / 90.0f;
            if (attenuation < 0.0f) attenuation = 0.0f;
            light->CreatePoint(D3DCOLORVALUE{0.0f, 0.0f, 0.0f, 0.0f}, D3DCOLORVALUE{1.0f, 1.0f, 0.5f, 2.0f},
                               D3DCOLORVALUE{0.5f, 0.5f, 0.5f, 1.0f}, m_explosionPos, attenuation,
                               m_explosionIntensity * 10.0f);
        }
    }

    for (int i = 0; i < 2; ++i) {
        if (!m_tracerLight[i]) continue;
        cEntity* shell = EntityManager()->GetTracerOwner(i);
        if (high && shell && shell->GetState() == ENT_STATE_ACTIVE) {
            cEntityManager::LightTracer(i, shell->GetPosition());
            continue;
        }
        TurnOffLight(i == 0 ? "tracer0" : "tracer1");
        m_tracerLight[i] = false;
        EntityManager()->ClearTracerOwner(i);
    }
}

// A frame that cannot be shown ends the game as the quit path does.
void cGame::ShowSceneOrQuit()
{
    if (!Renderer()->ShowScene()) System()->Quit();
}
