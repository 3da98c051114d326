/*
 * Draws one frame of the front end. Render sets up blending and passes on to RenderState, which
 * chooses by g_interfaceState and either draws a simple screen itself or calls the method of a
 * larger one. With depth testing off the order of the calls decides what covers what, so
 * backgrounds come first, then the widgets, and the cursor last on the screens that have one.
 */
#include "g_interface.h"

#include "g_game.h"

#include "../engine/r_maindx.h"
#include "../engine/ui_surface.h"

#include <initializer_list>

// The index goes straight into m_surface without a check, so callers that compute one must keep it
// in range.
void cInterface::DrawPicture(int surface, cRenderer* renderer)
{
    g_surfaceManager.DrawSurface(m_surface[surface], renderer);
}

void cInterface::Render(cRenderer* renderer)
{
    // Texts and the cursor are blended over the pictures, never depth-tested,
    // whatever the frame drew before (the game's messages drawn after a pause
    // screen want the same).
    renderer->SetRenderState(D3DRS_ZENABLE, FALSE);
    renderer->SetRenderState(D3DRS_LIGHTING, FALSE);
    renderer->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    // New pixels are weighted by their alpha: at 0.25 a quarter of the picture mixes with three
    // quarters of what is already there. The states are not put back afterwards, so later drawing
    // inherits them.
    renderer->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    renderer->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    RenderState(renderer);
}

void cInterface::RenderState(cRenderer* renderer)
{
    switch (g_interfaceState) {
    case INTERFACE_STATE_LOGOS:
        DrawPicture(SURF_LOGO_KQ, renderer);
        // The index picks one of two surfaces that must follow each other from SURF_LOGO_ZP on;
        // any other value leaves only the first logo.
        if (m_logoIndex >= 0 && m_logoIndex < 2) DrawPicture(SURF_LOGO_ZP + m_logoIndex, renderer);
        break;
    case INTERFACE_STATE_SPLASH:
        DrawPicture(SURF_SPLASH, renderer);
        break;
    // Three states share the menu's picture, so it stays on screen while the state moves among
    // them.
    case INTERFACE_STATE_START:
    case INTERFACE_STATE_LEVEL_CLEAR:
    case INTERFACE_STATE_START0:
        DrawPicture(SURF_MENU, renderer);
        for (cUIButton* button : {&m_menuStart, &m_menuOptions, &m_menuLoad, &m_menuHistory, &m_menuHiscores,
                                  &m_menuQuit})
            button->Render(renderer);
        m_cursor.Render(renderer);
        break;
    case INTERFACE_STATE_OPTIONS:
        RenderOptions(renderer);
        break;
    case INTERFACE_STATE_HISCORE:
        RenderHiscores(renderer);
        break;
    case INTERFACE_STATE_HISTORY:
        RenderHistory(renderer);
        break;
    case INTERFACE_STATE_QUIT:
        // The same box and buttons serve the battle map's question, which draws them over the map
        // by itself.
        DrawPicture(SURF_CONFIRM, renderer);
        m_confirmYes.Render(renderer);
        m_confirmNo.Render(renderer);
        m_cursor.Render(renderer);
        break;
    case INTERFACE_STATE_PAUSED:
        DrawPicture(SURF_PAUSE_BOX, renderer);
        DrawPicture(SURF_LOCATION_POPUP, renderer);
        m_pauseReturn.Render(renderer);
        m_pauseOptions.Render(renderer);
        m_pauseQuit.Render(renderer);
        m_cursor.Render(renderer);
        break;
    case INTERFACE_STATE_START_AREA1:
    case INTERFACE_STATE_START_AREA2:
    case INTERFACE_STATE_START_AREA3:
        DrawPicture(SURF_AREA_TITLE, renderer);
        break;
    // StartBattle enters this state, so the title lies over the captured map here, while the three
    // area states above draw no background of their own.
    case INTERFACE_STATE_START_AREA0:
        DrawPicture(SURF_MAP_DIM, renderer);
        DrawPicture(SURF_AREA_TITLE, renderer);
        break;
    case INTERFACE_STATE_GAME_OVER:
    case INTERFACE_STATE_GAME_OVER2:
    case INTERFACE_STATE_GAME_WON:
    case INTERFACE_STATE_LOST_LEVEL:
        RenderReport(renderer);
        break;
    case INTERFACE_STATE_CREDITS1:
    case INTERFACE_STATE_CREDITS2:
    case INTERFACE_STATE_CREDITS3:
        DrawPicture(SURF_CREDITS, renderer);
        break;
    case INTERFACE_STATE_BATTLEMAP:
        RenderBattleMap(renderer);
        break;
    case INTERFACE_STATE_LOADGAME:
    // One method draws both screens, and the state tells it which of the two is meant.
    case INTERFACE_STATE_SAVEGAME:
        RenderFileScreen(g_interfaceState == INTERFACE_STATE_SAVEGAME, renderer);
        break;
    // The captured map serves as the backdrop here too, so it must be drawn before the logo.
    case INTERFACE_STATE_BATTLEINTRO:
    case INTERFACE_STATE_BATTLEINTRO2:
        DrawPicture(SURF_MAP_DIM, renderer);
        DrawPicture(SURF_LOGO_ZP, renderer);
        m_cursor.Render(renderer);
        break;
    case INTERFACE_STATE_FINALWIN:
        DrawPicture(SURF_LOGO_ZP, renderer);
        m_cursor.Render(renderer);
        break;
    case INTERFACE_STATE_WAVE:
        DrawPicture(SURF_WAVE_COMPLETE, renderer);
        break;
    case INTERFACE_STATE_MEDALS:
        RenderMedals(renderer);
        break;
    default:   // NULL, CREDITS: nothing
        break;
    }
}

void cInterface::RenderOptions(cRenderer* renderer)
{
    DrawPicture(SURF_OPTIONS, renderer);
    m_optionsMusic.Render(renderer);
    m_optionsVoice.Render(renderer);
    m_optionsSubtitles.Render(renderer);
    // The three buttons come before the highlight, which is laid over the chosen one. Its surface
    // is found by adding the level to SURF_OPTIONS_LOW_HL, so the levels and the highlight
    // surfaces must keep the same order.
    m_optionsLow.Render(renderer);
    m_optionsMedium.Render(renderer);
    m_optionsHigh.Render(renderer);
    // The chosen level of detail stays lit.
    if (m_pendingLod >= INTERFACE_LOD_LOW && m_pendingLod <= INTERFACE_LOD_HIGH)
        DrawPicture(SURF_OPTIONS_LOW_HL + m_pendingLod, renderer);
    m_sfxSlider.Render(renderer);
    m_musicSlider.Render(renderer);
    m_voSlider.Render(renderer);
    // This has to follow the same flag as StepOptions, or the button on screen would not be the
    // one that reacts.
    if (m_fromGame) m_optionsReturnToGame.Render(renderer);
    else m_optionsReturn.Render(renderer);
    m_cursor.Render(renderer);
}
