#include "g_lens_flare.h"

#include "g_game.h"

#include "../engine/dbg_win.h"
#include "../engine/m_matrix.h"
#include "../engine/r_maindx.h"
#include "../engine/rndr_texture.h"
#include "../engine/rndr_ui.h"

#include <math.h>

namespace {

const char k_sourceFile[] = "code\\game\\g_lens_flare";

const float k_screenWidth  = 800.0f;
const float k_screenHeight = 600.0f;
// Flares fade out over three quarters of the half diagonal of a 640 x 480
// screen: 300 pixels from the centre.
const float k_fadeDistance = 0.75f * 400.0f;

struct cFlareSpec {
    float scale;
    float offset;
    float ua, va, ub, vb;   // the quarter of the texture it shows
};

const cFlareSpec k_flareSpecs[LENS_FLARE_COUNT] = {
    {2.0f, 0.0f, 0.5f, 0.0f, 1.0f, 0.5f},     // the glow at the sun
    {0.6f, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f},
    {0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f},
    {0.3f, 0.3f, 0.5f, 0.0f, 1.0f, 0.5f},
    {0.5f, -0.35f, 0.0f, 0.5f, 0.5f, 1.0f},
    {0.75f, -0.5f, 0.5f, 0.5f, 1.0f, 1.0f},
    {0.2f, -1.0f, 0.0f, 0.0f, 0.5f, 0.5f},
};

cDXUIImage* Image(int id)
{
    return id && UIManager() ? UIManager()->GetUIImage(id) : nullptr;
}

} // namespace

void cLensFlare::Startup()
{
    m_visible  = false;
    m_cosLimit = cosf(3.14159265f / 2.0f);
    const int texture = TextureManager() ? TextureManager()->LoadTexture("resource\\textures\\f_lens.tga", 1) : 0;
    for (int k = 0; k < LENS_FLARE_COUNT; ++k) {
        const cFlareSpec& spec = k_flareSpecs[k];
        // Every image starts on the glow's quarter; its own is set as its frame.
        m_flares[k].m_image = UIManager() ? UIManager()->AddUIImage(texture, 0.5f, 0.5f, 0.5f, 0.0f, 1.0f, 0.5f, 1) : 0;
        m_flares[k].m_offset = spec.offset;
        if (cDXUIImage* image = Image(m_flares[k].m_image)) {
            image->SetScale(spec.scale, spec.scale);
            image->SetFrameUV(spec.ua, spec.va, spec.ub, spec.vb, 1);
        }
    }
    if (ShaderManager()) m_shader.Create(ShaderManager()->GetShaderDesc("lens_flare"));
}

// The sun is ahead when it lies within 90 degrees of the view direction, the
// view matrix's third column.
void cLensFlare::Render(cVector3 sun)
{
    cRenderer* renderer = Renderer();
    cGame*     game     = Game();
    if (!renderer || !game) return;
    cMatrix view, projection;
    if (!renderer->GetViewXForm(view))
        ErrorBanner("cLensFlare::Render()", "Error getting view transform.", k_sourceFile, __LINE__);
    renderer->GetProjectionXForm(projection);
    const cMatrix  world;
    const cVector3 look = VectorNormalize(cVector3(view(0, 2), view(1, 2), view(2, 2)));
    const int      gun  = game->GetCurrentGunPos();
    const cVector3 eye  = gun >= 0 && gun < GAME_GUN_POSITIONS ? game->m_gunPos[gun].m_pos : game->m_cameraPos;

    D3DXVECTOR3       onScreen;
    const D3DXVECTOR3 at(sun.x, sun.y, sun.z);
    D3DXVec3Project(&onScreen, &at, renderer->GetViewport(), projection, view, world);
    const cVector3 toSun = VectorNormalize(sun - eye);

    // From the screen's centre to the sun; no direction when it is at the centre.
    const float dx   = onScreen.x - k_screenWidth / 2;
    const float dy   = onScreen.y - k_screenHeight / 2;
    const float dist = sqrtf(dx * dx + dy * dy);
    const float dirX = dist > 0.0f ? dx / dist : 0.0f;
    const float dirY = dist > 0.0f ? dy / dist : 0.0f;
    const float fade = fminf(dist / k_fadeDistance, 1.0f);

    m_visible = VectorDot(look, toSun) >= m_cosLimit;
    for (int k = 0; m_visible && k < LENS_FLARE_COUNT; ++k) {
        cDXUIImage* image = Image(m_flares[k].m_image);
        if (!image) continue;
        const float along = dist * m_flares[k].m_offset;
        image->SetPos((along * dirX + onScreen.x) / k_screenWidth, (along * dirY + onScreen.y) / k_screenHeight);
        image->SetAlpha(1.0f - fade);
    }
    if (cDXUIImage* glow = Image(m_flares[0].m_image)) glow->SetAlpha(1.0f);
}

void cLensFlare::DrawGlow(cRenderer* renderer)
{
    Draw(renderer, 0, 0);
}

void cLensFlare::DrawFlares(cRenderer* renderer)
{
    Draw(renderer, 1, LENS_FLARE_COUNT - 1);
}

void cLensFlare::Draw(cRenderer* renderer, int first, int last)
{
    if (!m_visible) return;
    m_shader.Set();
    for (int k = first; k <= last; ++k)
        if (cDXUIImage* image = Image(m_flares[k].m_image)) image->Render(renderer);
    if (Game()) Game()->SetDefaultShader();
}
