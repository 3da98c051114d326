// The player's step and draw: the camera at the manned gun position, the aim
// and fire of its gun, the zoom's return, the reticle, the console, the sound
// listener and the rounds' top-up.
#include "g_player.h"

#include "g_entity_mngr.h"
#include "g_game.h"
#include "g_player_input.h"

#include "../engine/dbg_win.h"
#include "../engine/in_mapdx.h"
#include "../engine/r_maindx.h"
#include "../engine/rndr_mesh.h"
#include "../engine/snd_main.h"
#include "../engine/ui_font.h"

#include <math.h>
#include <stdlib.h>

namespace {

const char  k_sourceFile[] = "code\\game\\g_player";
const float k_step = 1.0f / 60.0f;
const float k_degrees = 3.14159265f / 180.0f;

// The device's transform; a failure writes the banner and drawing goes on.
void SetDeviceTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX& m, const char* function, const char* message,
                        int line)
{
    IDirect3DDevice8* device = Renderer() ? Renderer()->GetDevice() : nullptr;
    if (!device || FAILED(device->SetTransform(state, &m))) ErrorBanner(function, message, k_sourceFile, line);
}

D3DXVECTOR3 ToD3D(const cVector3& v)
{
    return D3DXVECTOR3(v.x, v.y, v.z);
}

cVector3 Row(const cMatrix& m, int row)
{
    return cVector3(m(row, 0), m(row, 1), m(row, 2));
}

// The unit direction of a heading and elevation in degrees.
cVector3 Direction(float yaw, float pitch)
{
    return VectorNormalize(VectorFromAngles(yaw * k_degrees, pitch * k_degrees));
}

}  // namespace

void cPlayer::Update()
{
    if (m_state != ENT_STATE_ACTIVE) return;
    UpdateInput();
    cGame*         game = Game();
    const cGunPos& gunPos = game->m_gunPos[m_curSlot];
    m_move.SetPosition(gunPos.m_pos);

    const cVector3 dir = Direction(m_turretYaw, m_turretPitch);
    PlaceCamera(gunPos, dir);

    // The gun aims by the turret's angles plus the view's, while the camera follows the turret
    // alone: at turret yaw 30 and view yaw 5 the camera looks along 30 and a shot leaves along 35.
    const cVector3 aim = Direction(m_turretYaw + m_viewYaw, m_turretPitch + m_viewPitch);
    cMatrix aimFrame;
    aimFrame.SetTranslation(game->m_cameraPos);
    // The weapon is placed before FireGun runs, because Fire takes the muzzle from the barrel
    // transform set here; the other way round a shot would start where the barrel stood a step
    // ago.
    m_slots[m_curSlot].m_weapon.UpdateWeapon(aimFrame, aim);
    FireGun(aim);
    // Must come before SetProjection, which builds the projection from this step's m_zoom.
    ReturnZoom();
    SetProjection();

    m_reticleXForm.SetOrientation(aim, Row(gunPos.m_transform, 1));
    m_reticleXForm *= aimFrame;

    // The radar follows every step, with or without a player ship.
    if (EntityManager())
        if (const cEntity* ship = EntityManager()->FindEntity("player_ship")) m_life = ship->GetLife();
    m_console.Update((int)(m_life * 0.1f), m_turretYaw);
    m_emitters[0].Update();
    if (SoundPlayer()) {
        SoundPlayer()->SetListenerPosition(gunPos.m_pos);
        SoundPlayer()->SetListenerOrientation(dir, cVector3(0.0f, 1.0f, 0.0f));
    }
    TopUpRounds();
}

// The view from the gun position along the turret's direction, shaken while
// the shake lasts.
void cPlayer::PlaceCamera(const cGunPos& gunPos, const cVector3& dir)
{
    // FireGun sets m_shake to 0.1 after the camera is placed, so the shake starts on the next step
    // and lasts about five, until the countdown reaches 0.
    m_shake -= k_step;
    cVector3 jitter(0.0f);
    if (m_shake > 0.0f) {
        jitter.x = 0.01f - (float)(rand() % 100) * 0.0002f;
        jitter.y = 0.01f - (float)(rand() % 100) * 0.0002f;
    }
    const D3DXVECTOR3 eye = ToD3D(gunPos.m_pos + m_eyeOffset + jitter);
    // The target leaves the jitter out, so the eye moves while the point one unit ahead stays put:
    // an offset of 0.01 turns the view by about half a degree.
    const D3DXVECTOR3 at = ToD3D(gunPos.m_pos + m_eyeOffset + dir);
    const D3DXVECTOR3 up = ToD3D(Row(gunPos.m_transform, 1));
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    SetDeviceTransform(D3DTS_VIEW, view, "cDXRenderer::SetTransform()", "Error setting view transform.", __LINE__);
}

void cPlayer::FireGun(const cVector3& aim)
{
    const cPlayerInput& input = PlayerInput();
    // The mouse button goes on firing while held, at the pace of the weapon's own timer; SPACE
    // fires in its pressed state alone.
    const bool button = input.m_fire == INPUT_KEY_PRESSED || input.m_fire == INPUT_KEY_HELD;
    if (!button && input.m_fireKey != INPUT_KEY_PRESSED) return;
    cGunSlot& slot = m_slots[m_curSlot];
    if (slot.m_ammo > 0) {
        // Fire refuses while its timer still runs; leaving here then keeps the round, the shot
        // count and the shake as they were.
        if (!slot.m_weapon.Fire(aim)) return;
        --slot.m_ammo;
        ++m_shots;
        m_shake = 0.1f;
    } else if (input.m_fire == INPUT_KEY_PRESSED) {
        // Played for the press alone, since a held button would start the sound again on every
        // step.
        Game()->PlaySfx(m_emptySound, false, 1.0f);
    }
}

void cPlayer::ReturnZoom()
{
    // m_zoom is the vertical field of view in radians, so a smaller value looks closer. It widens
    // each step up to 1.0, about 57 degrees: from 0.5 at a return speed of 0.01 that takes about
    // 50 steps.
    m_zoom += m_settings.m_zoomReturnSpeed;
    if (m_zoom > 1.0f) m_zoom = 1.0f;
    if (m_zoom < m_settings.m_limitZoom) m_zoom = m_settings.m_limitZoom;
    Game()->m_zoomed = m_zoom < 1.0f;
}

void cPlayer::SetProjection()
{
    const cRenderer* renderer = Renderer();
    // The casts keep the fraction, 1.33 for 800 by 600 instead of 1, and a height of 0 gives 1
    // rather than a division by zero.
    const float aspect =
        renderer && renderer->GetHeight() > 0 ? (float)renderer->GetWidth() / (float)renderer->GetHeight() : 1.0f;
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, m_zoom, aspect, 1.0f, 18000.0f);
    SetDeviceTransform(D3DTS_PROJECTION, projection, "cDXRenderer::SetTransform()", "Error setting view transform.",
                       __LINE__);
}

void cPlayer::Render(cRenderer* renderer)
{
    if (m_state != ENT_STATE_ACTIVE) return;
    m_slots[m_curSlot].m_weapon.Render(renderer);
    SetDeviceTransform(D3DTS_WORLD, *(const D3DXMATRIX*)m_reticleXForm, "cPlayer::Render()",
                       "Error setting world transform.", __LINE__);
    m_reticleShader.Set();
    if (m_reticleMesh > 0 && MeshManager()) MeshManager()->RenderMesh(m_reticleMesh, renderer);
    if (FontManager()) FontManager()->SetFont("game_console", 0.025f, 0.0332f, 1.0f, 1.0f, 1.0f, 0.5f);
}

void cPlayer::RenderConsole(cRenderer* renderer)
{
    m_console.Render(renderer);
}
