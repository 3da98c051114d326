/*
 * Draws textured rectangles on the screen, each with its own material, frame list and four-vertex
 * buffer. Positions are fractions of the screen: RectAt works out the rectangle from texture size,
 * scale and anchor, and Fill turns it into pixels. CreateFromTexture builds an image step by step
 * and backs out through Abandon when a step fails. Render recomputes and refills everything, so a
 * change of position, scale, alpha or frame shows at the next draw. The manager's release calls
 * only clear the active flag, leaving the image's resources for CreateFromTexture to drop on
 * reuse.
 */
#include "rndr_ui.h"

#include "dbg_win.h"
#include "mem_win.h"
#include "r_maindx.h"
#include "rndr_material.h"
#include "rndr_texture.h"

#include <limits.h>
#include <string.h>

namespace {

const char     k_sourceFile[] = "Code\\Engine\\rndr_ui";
const UINT     k_bufferBytes  = 4 * sizeof(cScreenVertex);
const cUIFrame k_wholeTexture = {0.0f, 0.0f, 1.0f, 1.0f};

// The texture manager gives out a slot whether or not it is loaded, so the active flag is tested
// too. Id 0 means no texture and is answered without a lookup.
cTexture* LoadedTexture(int id)
{
    cTexture* texture = id && TextureManager() ? TextureManager()->GetTexture(id) : nullptr;
    return texture && texture->IsActive() ? texture : nullptr;
}

// Alpha, red, green and blue all trunc(alpha x 255): fading also darkens.
DWORD FadeColour(float alpha)
{
    // Clamped first, since a value over 255 would spill into the neighbouring channel. An alpha of
    // 0.5 gives 127 in each, 0x7F7F7F7F.
    alpha     = alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha;
    DWORD c   = (DWORD)(alpha * 255.0f);
    return c << 24 | c << 16 | c << 8 | c;
}

} // namespace

cUIElement::cUIElement()
{
    m_kind = BASE_OBJECT_INTERFACE;
}

cUIElement::~cUIElement()
{
    FreeFrames();
}

bool cUIElement::Activate(std::string name)
{
    m_active = 1;
    m_name   = std::move(name);
    return true;
}

// Replaces the frame list with count copies of one rectangle, which SetFrameUV can then change one
// by one. A count below 1 is taken as 1.
void cUIElement::SetFrames(int count, const cUIFrame& uv)
{
    FreeFrames();
    if (count < 1) count = 1;
    // Worked out in 64 bits, because the allocator takes an int and a large count would overflow
    // one before it could be checked.
    long long bytes = (long long)count * (long long)sizeof(cUIFrame);
    m_frames        = bytes <= INT_MAX ? (cUIFrame*)SafeMalloc((int)bytes) : nullptr;
    // The list stays null and the count 0, which CreateFromTexture takes as a failure.
    if (!m_frames) return;
    for (int i = 0; i < count; ++i) m_frames[i] = uv;
    m_frameCount = count;
    m_frame      = 1;
    m_animated   = count > 1;
}

// The current frame number is left alone; SetFrames puts it back to 1 with the next list.
void cUIElement::FreeFrames()
{
    if (m_frames) SafeFree((void**)&m_frames);
    m_frames     = nullptr;
    m_frameCount = 0;
    m_animated   = false;
}

cUIImage::cUIImage()
{
    m_frame      = 1;
    m_frameCount = 1;
}

bool cUIImage::CreateRect(float left, float top, float right, float bottom, int count, bool active)
{
    m_left   = left;
    m_top    = top;
    m_right  = right;
    m_bottom = bottom;
    SetFrames(count, k_wholeTexture);
    m_active = active;
    return true;
}

bool cUIImage::CreateUV(float, float, float ua, float va, float ub, float vb, int count, bool active)
{
    SetFrames(count, {ua, va, ub, vb});
    m_active = active;
    return true;
}

void cUIImage::SetFrameUV(float ua, float va, float ub, float vb, int n)
{
    // Frames count from 1. The list is tested as well as the range, because a new image has a
    // frame count of 1 but no list yet.
    if (m_frames && n >= 1 && n <= m_frameCount) m_frames[n - 1] = {ua, va, ub, vb};
}

void cUIImage::GetRect(float& left, float& right, float& top, float& bottom)
{
    left   = m_left;
    right  = m_right;
    top    = m_top;
    bottom = m_bottom;
}

void cUIImage::Update(float elapsed)
{
    if (!m_active || !m_frame || !m_animated) return;
    m_timeLeft -= elapsed;
    // At most one frame a call. Adding the frame time keeps the overrun: with 0.02 left, 0.05
    // elapsed and 0.1 a frame, the next frame has 0.07 to go.
    if (m_timeLeft < 0.0f) {
        m_timeLeft += m_frameTime;
        m_frame = m_frame >= m_frameCount ? 1 : m_frame + 1;
    }
}

cDXUIImage::cDXUIImage() = default;

cDXUIImage::~cDXUIImage()
{
    if (m_pVertices) m_pVertices->Release();
}

// Pointer and id are cleared as they are given back, so calling this again is harmless. The active
// flag is left to the caller.
void cDXUIImage::Release()
{
    if (m_pVertices) m_pVertices->Release();
    m_pVertices = nullptr;
    if (m_materialId && MaterialManager()) MaterialManager()->ReleaseMaterial(m_materialId);
    m_materialId = 0;
    FreeFrames();
}

// The way out of each failed step in CreateFromTexture. It frees whatever had been made so far and
// clears the active flag, so Render refuses the image.
void cDXUIImage::Abandon(const char* why)
{
    if (Debug()) Debug()->Printf("\n<< cDXUIImage::CreateFromTexture() - %s [texId %d], no UI Image. >>\n", why,
                                 m_textureId);
    Release();
    m_active = 0;
}

bool cDXUIImage::CreateFromTexture(int textureId, float x, float y, float ua, float va, float ub, float vb, int count)
{
    // A slot used before keeps its buffer and material until now.
    Release();
    m_active    = 1;
    m_x         = x;
    m_y         = y;
    m_textureId = textureId;
    // Checked before anything is made, since the rectangle depends on the texture's size.
    if (!LoadedTexture(textureId)) {
        Abandon("No texture");
        return false;
    }
    m_materialId = MaterialManager() ? MaterialManager()->CreateMaterial() : 0;
    if (!m_materialId) {
        Abandon("No material");
        return false;
    }
    cMaterial* material = MaterialManager()->GetMaterial(m_materialId);
    material->SetAmbient(1.0f, 1.0f, 1.0f, 0.0f);
    material->SetDiffuse(1.0f, 1.0f, 1.0f, 0.0f);
    material->SetEmissive(1.0f, 1.0f, 1.0f, 0.0f);

    SetFrames(count, {ua, va, ub, vb});
    // Fill reads these members, so they must be set before it runs. The scale is left at 1 here;
    // Render applies the real one.
    RectAt(1.0f, 1.0f, m_left, m_right, m_top, m_bottom);
    IDirect3DDevice8* device = Renderer() ? Renderer()->GetDevice() : nullptr;
    // Fill uses the frames, the renderer and the buffer without testing them, so all three are
    // settled here.
    if (!m_frames || !device ||
        FAILED(device->CreateVertexBuffer(k_bufferBytes, 0, SCREEN_VERTEX_FVF, D3DPOOL_DEFAULT, &m_pVertices))) {
        m_pVertices = nullptr;
        Abandon("No vertex buffer");
        return false;
    }
    if (!Fill(FadeColour(m_alpha))) {
        Abandon("Vertex buffer not filled");
        return false;
    }
    return true;
}

void cDXUIImage::RectAt(float scaleX, float scaleY, float& left, float& right, float& top, float& bottom)
{
    // Zeroed first, so without a loaded texture or a screen size the caller gets an empty
    // rectangle and nothing is divided by zero.
    left = right = top = bottom = 0.0f;
    cTexture* texture = LoadedTexture(m_textureId);
    if (!texture || !Renderer() || Renderer()->GetWidth() <= 0 || Renderer()->GetHeight() <= 0) return;
    // As a share of the screen: a texture 256 wide on a screen 1024 wide gives 0.25.
    float w = (float)texture->GetWidth() * scaleX / (float)Renderer()->GetWidth();
    float h = (float)texture->GetHeight() * scaleY / (float)Renderer()->GetHeight();
    // The anchors run in opposite senses: anchor x 1 puts the left edge at x,
    // anchor y 0 puts the top edge at y.
    left   = m_x - w * 0.5f + w * (m_anchorX - 0.5f);
    right  = m_x + w * 0.5f + w * (m_anchorX - 0.5f);
    top    = m_y - h * 0.5f + h * (0.5f - m_anchorY);
    bottom = m_y + h * 0.5f + h * (0.5f - m_anchorY);
}

// Needs the frame list and the buffer to exist, which both callers check first.
bool cDXUIImage::Fill(DWORD colour)
{
    // A frame number outside the list falls back to the first frame, so the index stays in range.
    const cUIFrame& f = m_frames[m_frame >= 1 && m_frame <= m_frameCount ? m_frame - 1 : 0];
    float W = (float)Renderer()->GetWidth();
    float H = (float)Renderer()->GetHeight();
    // In pixels: a left edge of 0.25 on a screen 640 wide lies at 160. The corners run left to
    // right, top row first, as the two-triangle strip needs.
    const cScreenVertex corners[4] = {
        {m_left * W, m_top * H, 0.0f, 1.0f, colour, f.ua, f.va},
        {m_right * W, m_top * H, 0.0f, 1.0f, colour, f.ub, f.va},
        {m_left * W, m_bottom * H, 0.0f, 1.0f, colour, f.ua, f.vb},
        {m_right * W, m_bottom * H, 0.0f, 1.0f, colour, f.ub, f.vb},
    };
    BYTE* data = nullptr;
    if (FAILED(m_pVertices->Lock(0, k_bufferBytes, &data, 0))) return false;
    memcpy(data, corners, sizeof(corners));
    return SUCCEEDED(m_pVertices->Unlock());
}

bool cDXUIImage::Render(cRenderer* renderer)
{
    // Looked up again for each draw, because the texture may have been released since the image
    // was created.
    cTexture* texture = LoadedTexture(m_textureId);
    if (!m_active || !m_pVertices || !m_frames || !texture || !renderer || !renderer->GetDevice()) return false;
    texture->Set(renderer, TEXTURE_OWN_STAGE);
    if (cMaterial* material = MaterialManager() ? MaterialManager()->GetMaterial(m_materialId) : nullptr)
        material->Apply(renderer);

    // Done before Fill, which builds the corners from these members.
    RectAt(m_scaleX, m_scaleY, m_left, m_right, m_top, m_bottom);
    if (!Fill(FadeColour(m_alpha))) return false;
    IDirect3DDevice8* device = renderer->GetDevice();
    device->SetStreamSource(0, m_pVertices, sizeof(cScreenVertex));
    device->SetVertexShader(SCREEN_VERTEX_FVF);
    return SUCCEEDED(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2));
}

// Gives the rectangle at scale 1 for the current position and anchor, not the scaled one last
// drawn. The stored rectangle is not touched.
void cDXUIImage::GetRect(float& left, float& right, float& top, float& bottom)
{
    RectAt(1.0f, 1.0f, left, right, top, bottom);
}

cUIManager::cUIManager() : m_pool(UI_IMAGE_POOL_SIZE, "\n<< cUIManager::GetUIImage() - uiId not valid. >>\n")
{
}

cUIManager::~cUIManager() = default;

bool cUIManager::InitSystem()
{
    if (!m_pool.Allocate()) {
        ErrorBanner("cUIManager::InitSystem", "Error creating memory for ui image pool.", k_sourceFile, __LINE__);
        return false;
    }
    return true;
}

void cUIManager::Shutdown()
{
    m_pool.ForEach([](cDXUIImage& image) { image.SetActive(0); });
    m_pool.Free();
}

int cUIManager::AddUIImage(int textureId, float x, float y, float ua, float va, float ub, float vb, int count)
{
    if (!m_pool.IsAllocated()) {
        if (Debug()) Debug()->Printf("\n<< Unable to create UI Image, system not initialized! >>\n");
        return 0;
    }
    int id = m_pool.FirstFree();
    if (!id) {
        if (Debug()) Debug()->Printf("\n<< Unable to create UI Image, Buffer full! >>\n");
        return 0;
    }
    // The caller sees only a full success: when creation fails the id is withheld, and Abandon has
    // already undone the slot.
    return m_pool.Slot(id)->CreateFromTexture(textureId, x, y, ua, va, ub, vb, count) ? id : 0;
}

cDXUIImage* cUIManager::GetUIImage(int id)
{
    return m_pool.Get(id);
}

// Returns 0, with a log line, when no image in use has the name.
int cUIManager::GetUIImageId(const std::string& name)
{
    int id = m_pool.FindUsed([&](const cDXUIImage& image) { return image.GetName() == name; });
    if (!id && Debug()) Debug()->Printf("\n<< cUIManager::GetUIImageId() - Couldn't Find <%s> >>\n", name.c_str());
    return id;
}

cDXUIImage* cUIManager::GetUIImage(const std::string& name)
{
    int id = GetUIImageId(name);
    return id ? m_pool.Slot(id) : nullptr;
}

// Only tells whether a slot is free: the 1 it returns is not an id, and no slot is taken.
// AddUIImage does the taking.
int cUIManager::CreateUIImage(const std::string& name)
{
    if (!m_pool.IsAllocated()) return 0;
    if (m_pool.FirstFree()) return 1;
    if (Debug()) Debug()->Printf("\n<< cUIManager::CreateUIImage() - No more available ui. [%s] >>\n", name.c_str());
    return 0;
}

// Buffer, material and frames stay with the slot; clearing the flag is enough to stop Update and
// Render.
void cUIManager::ReleaseUIImage(int id)
{
    if (cDXUIImage* image = m_pool.Slot(id)) image->SetActive(0);
}

void cUIManager::ReleaseUIImage(const std::string& name)
{
    // An unknown name has been logged by the lookup and arrives here as id 0.
    ReleaseUIImage(GetUIImageId(name));
}

void cUIManager::ReleaseAllUIImages()
{
    m_pool.ForEachUsed([](cDXUIImage& image) { image.SetActive(0); });
}
