/*
 * Draws one camera-facing quad and steps it through the frames of its texture. Create copies a
 * description and makes a four-vertex buffer, Update advances the frame by a fixed time step, and
 * Render rewrites all four vertices from the current position, camera and frame. Update and Render
 * do nothing until Create has succeeded.
 */
#include "rndr_sprite.h"

#include "../game/g_game.h"
#include "r_maindx.h"
#include "rndr_billboard.h"
#include "rndr_texture.h"

#include <string.h>

namespace {

const char  k_sourceFile[] = "CODE\\ENGINE\\rndr_sprite";
const UINT  k_bufferBytes  = 4 * sizeof(cWorldVertex);
const float k_step         = 1.0f / 60.0f;
const DWORD k_white        = 0xFFFFFFFF;

} // namespace

cSprite::~cSprite()
{
    ReleaseBuffer();
}

void cSprite::ReleaseBuffer()
{
    if (m_pVertices) m_pVertices->Release();
    // Nulled so that a second call, from Create or the destructor, does not release the buffer
    // twice.
    m_pVertices = nullptr;
}

bool cSprite::Create(const cSpriteDesc* desc, const cVector3& position)
{
    ReleaseBuffer();
    // Cleared before anything can fail, so a failed second Create leaves nothing to draw.
    m_made = false;
    if (!desc) return false;
    m_desc     = *desc;
    m_position = position;
    m_frame    = 1;
    m_timer    = 0.0f;
    // The id is stored in the sprite's own copy; the caller's description is not changed.
    if (m_desc.texture != "none" && TextureManager()) m_desc.texId = TextureManager()->LoadTexture(m_desc.texture, 1);
    if (ShaderManager()) m_shader.Create(ShaderManager()->GetShaderDesc("sprite"));

    m_pVertices = CreateQuadBuffer(k_bufferBytes, "cSprite::Create()", k_sourceFile);
    m_made      = m_pVertices != nullptr;
    return m_made;
}

// A rate of 0 or less would never use up the timer: such a sprite holds its frame.
void cSprite::Update()
{
    if (!m_made || m_desc.numFrames <= 1 || m_desc.animRate <= 0.0f) return;
    m_timer += k_step;
    // A loop, since a step can span several frames: at 0.01 seconds a frame the first step
    // advances one frame and the second two. The remainder is kept, so the average rate holds.
    while (m_timer > m_desc.animRate) {
        m_timer -= m_desc.animRate;
        m_frame = m_frame >= m_desc.numFrames ? 1 : m_frame + 1;
    }
}

bool cSprite::Render(cRenderer* renderer)
{
    if (!m_visible || !m_made || !renderer || !renderer->GetDevice()) return false;
    IDirect3DDevice8* device = renderer->GetDevice();
    m_shader.Set();
    device->SetVertexShader(WORLD_VERTEX_FVF);
    device->SetStreamSource(0, m_pVertices, sizeof(cWorldVertex));
    cTexture* texture = m_desc.texId && TextureManager() ? TextureManager()->GetTexture(m_desc.texId) : nullptr;
    if (texture) texture->Set(renderer, TEXTURE_OWN_STAGE);
    cQuadAxes axes = CameraAxes(renderer, "cSprite::Render()", k_sourceFile);

    BYTE* data = nullptr;
    if (FAILED(m_pVertices->Lock(0, k_bufferBytes, &data, 0))) return false;
    // Frame 0, which Reset leaves, is drawn as frame 1. Frame 3 reads uv pairs 4 and 5.
    int frame = m_frame >= 1 && m_frame <= SPRITE_MAX_FRAMES ? m_frame : 1;
    const float* a = m_desc.uv[2 * frame - 2];
    const float* b = m_desc.uv[2 * frame - 1];
    cVector3 c[4];
    QuadCorners(m_position, axes, m_desc.size.x, m_desc.size.y, c);
    // Top left, top right, bottom left, bottom right: the order in which a strip makes two
    // triangles of the quad.
    const cWorldVertex strip[4] = {
        WorldVertex(c[0], k_white, a[0], a[1]),
        WorldVertex(c[1], k_white, b[0], a[1]),
        WorldVertex(c[2], k_white, a[0], b[1]),
        WorldVertex(c[3], k_white, b[0], b[1]),
    };
    memcpy(data, strip, sizeof(strip));
    m_pVertices->Unlock();
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    if (Game()) Game()->SetDefaultShader();
    return true;
}

void cSprite::Reset()
{
    m_frame = 0;
    m_timer = 0.0f;
}
