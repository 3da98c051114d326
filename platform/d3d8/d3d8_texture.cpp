/*
 * Keeps a texture as a chain of CPU level surfaces and copies it into one GL texture only when a
 * draw asks for it. Locks go straight to the level's surface. LevelChanged flags a level and
 * SetLOD flags a new level of detail, neither touching GL. GlTextureForDraw then creates the GL
 * texture if there is none, applies what is flagged and clears the flags, so the device's context
 * must be current there. Level surfaces are owned by the texture, and one handed out keeps the
 * whole texture alive.
 */
#include "d3d8_texture.h"

#include "d3d8_device.h"
#include "d3d8_log.h"
#include "d3d8_pipeline.h"

#include <algorithm>
#include <utility>

namespace {

const ResourceLabels k_labels = D3D8_RESOURCE_LABELS("IDirect3DTexture8", "LockRect", "UnlockRect");

} // namespace

D3D8Texture::D3D8Texture(D3D8Device* device, UINT width, UINT height, UINT levels, DWORD usage,
                         const PixelFormat& format, D3DPOOL pool)
    : D3D8Resource(device, k_labels), m_format(format), m_pool(pool)
{
    // Each level halves both sides but stops at 1: an 8 x 2 texture with four levels gets 8 x 2, 4
    // x 1, 2 x 1 and 1 x 1.
    for (UINT level = 0; level < levels; ++level) {
        m_levels.push_back(D3D8Surface::MakeLevel(this, device, level, std::max(width >> level, 1u),
                                                  std::max(height >> level, 1u), format, usage, pool));
    }
    m_dirty.assign(levels, true);
}

D3D8Texture::~D3D8Texture()
{
    // GL deletes names in whatever context is current, so the device's must be current first.
    m_device->MakeCurrent();
    if (m_gl) {
        // GL may hand a deleted name out again, so the pipeline has to drop it before the
        // deletion.
        m_device->Pipeline().ForgetTexture(m_gl);
        glDeleteTextures(1, &m_gl);
    }
    m_device->Forget(this);
}

HRESULT D3D8Texture::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject) return E_POINTER;
    if (!AnswersTo(riid, {&IID_IDirect3DTexture8, &IID_IDirect3DBaseTexture8, &IID_IDirect3DResource8})) {
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    *ppvObject = static_cast<IDirect3DTexture8*>(this);
    Retain();
    return S_OK;
}

D3DRESOURCETYPE D3D8Texture::GetType()
{
    return D3DRTYPE_TEXTURE;
}

// A managed texture's level of detail is the largest level drawn; other
// pools have none.
DWORD D3D8Texture::SetLOD(DWORD LODNew)
{
    if (m_pool != D3DPOOL_MANAGED) return 0;
    // Clamped to the smallest level: with five levels, a request for 9 stores 4.
    DWORD old = std::exchange(m_lod, std::min<DWORD>(LODNew, LevelCount() - 1));
    // The GL parameter waits for the next GlTextureForDraw, so this call needs no context.
    if (m_lod != old) m_lodChanged = true;
    return old;
}

DWORD D3D8Texture::GetLOD()
{
    return m_lod;
}

DWORD D3D8Texture::GetLevelCount()
{
    return LevelCount();
}

HRESULT D3D8Texture::GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc)
{
    if (Level >= LevelCount())
        return D3D8Misuse("IDirect3DTexture8::GetLevelDesc", D3DERR_INVALIDCALL, "no level %u of %u", Level,
                          LevelCount());
    if (!pDesc) return D3D8Misuse("IDirect3DTexture8::GetLevelDesc", D3DERR_INVALIDCALL, "no description");
    return m_levels[Level]->D3D8Surface::GetDesc(pDesc);
}

HRESULT D3D8Texture::GetSurfaceLevel(UINT Level, IDirect3DSurface8** ppSurfaceLevel)
{
    if (!ppSurfaceLevel)
        return D3D8Misuse("IDirect3DTexture8::GetSurfaceLevel", D3DERR_INVALIDCALL, "no place for the surface");
    if (Level >= LevelCount()) {
        *ppSurfaceLevel = nullptr;
        return D3D8Misuse("IDirect3DTexture8::GetSurfaceLevel", D3DERR_INVALIDCALL, "no level %u of %u", Level,
                          LevelCount());
    }
    Retain();   // a level counts through its texture
    *ppSurfaceLevel = m_levels[Level].get();
    return D3D_OK;
}

HRESULT D3D8Texture::LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags)
{
    if (Level >= LevelCount())
        return D3D8Misuse("IDirect3DTexture8::LockRect", D3DERR_INVALIDCALL, "no level %u of %u", Level,
                          LevelCount());
    return m_levels[Level]->Lock(m_labels.lock, pLockedRect, pRect, Flags);
}

HRESULT D3D8Texture::UnlockRect(UINT Level)
{
    if (Level >= LevelCount())
        return D3D8Misuse("IDirect3DTexture8::UnlockRect", D3DERR_INVALIDCALL, "no level %u of %u", Level,
                          LevelCount());
    return m_levels[Level]->Unlock(m_labels.unlock);
}

// UpdateTexture copies every level whole, so there is nothing to track.
HRESULT D3D8Texture::AddDirtyRect(const RECT*)
{
    return D3D_OK;
}

// Tests the same conditions as GlTextureForDraw; state added to one must be added to the other, or
// a change could miss its upload.
bool D3D8Texture::GlUpToDate() const
{
    return m_gl && !m_lodChanged && std::find(m_dirty.begin(), m_dirty.end(), true) == m_dirty.end();
}

GLuint D3D8Texture::GlTextureForDraw()
{
    if (!m_gl) {
        glGenTextures(1, &m_gl);
        glBindTexture(GL_TEXTURE_2D, m_gl);
        // GL's default maximum level is 1000, which would make a chain that stops before 1 x 1
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, (GLint)LevelCount() - 1);
        m_dirty.assign(LevelCount(), true);
        m_lodChanged = true;
    } else {
        glBindTexture(GL_TEXTURE_2D, m_gl);
    }
    if (m_lodChanged) {
        // Levels larger than m_lod are still uploaded below, so lowering the LOD later needs only
        // this parameter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, (GLint)m_lod);
        m_lodChanged = false;
    }
    if (std::find(m_dirty.begin(), m_dirty.end(), true) == m_dirty.end()) return m_gl;
    // Makes GL read rows without padding; with its default alignment of 4, a row of 6 bytes would
    // be read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (UINT i = 0; i < LevelCount(); ++i) {
        if (!m_dirty[i]) continue;
        D3D8Surface& level = *m_levels[i];
        // Respecifies the whole level, however small the change was.
        glTexImage2D(GL_TEXTURE_2D, (GLint)i, (GLint)m_format.internalFormat, (GLsizei)level.Width(),
                     (GLsizei)level.Height(), 0, m_format.glFormat, m_format.glType, level.Fetch());
        m_dirty[i] = false;
    }
    return m_gl;
}
