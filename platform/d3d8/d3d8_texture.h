// 2D textures with mip levels. Each level is a surface with a CPU copy of
// its pixels; the GL texture receives the levels changed since the last
// draw that used it.
#pragma once

#include "d3d8_format.h"
#include "d3d8_resource.h"
#include "d3d8_surface.h"

#include <d3d8.h>
#include <epoxy/gl.h>

#include <memory>
#include <vector>

class D3D8Texture final : public D3D8Resource<IDirect3DTexture8> {
public:
    // levels 0 means the full chain down to 1 x 1.
    D3D8Texture(D3D8Device* device, UINT width, UINT height, UINT levels, DWORD usage, const PixelFormat& format,
                D3DPOOL pool);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
    D3DRESOURCETYPE STDMETHODCALLTYPE GetType() override;
    DWORD STDMETHODCALLTYPE   SetLOD(DWORD LODNew) override;
    DWORD STDMETHODCALLTYPE   GetLOD() override;
    DWORD STDMETHODCALLTYPE   GetLevelCount() override;
    HRESULT STDMETHODCALLTYPE GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) override;
    HRESULT STDMETHODCALLTYPE GetSurfaceLevel(UINT Level, IDirect3DSurface8** ppSurfaceLevel) override;
    HRESULT STDMETHODCALLTYPE LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect,
                                       DWORD Flags) override;
    HRESULT STDMETHODCALLTYPE UnlockRect(UINT Level) override;
    HRESULT STDMETHODCALLTYPE AddDirtyRect(const RECT* pDirtyRect) override;

    // ---- For the layer's own objects. ----
    UINT         LevelCount() const { return (UINT)m_levels.size(); }
    D3D8Surface& Level(UINT level) { return *m_levels[level]; }
    // A level's pixels changed (every lock counts, READONLY too: the caller
    // may still have written).
    void LevelChanged(UINT level) { m_dirty[level] = true; }

    // The GL texture with every level up to date, bound to the active
    // texture unit. Needs the device's context.
    GLuint GlTextureForDraw();
    // GlTextureForDraw would only bind GlName().
    bool   GlUpToDate() const;
    GLuint GlName() const { return m_gl; }

private:
    ~D3D8Texture() override;

    const PixelFormat& m_format;
    D3DPOOL     m_pool;
    DWORD       m_lod        = 0;       // the largest level drawn (managed textures)
    bool        m_lodChanged = false;   // m_lod has not reached the GL texture
    std::vector<std::unique_ptr<D3D8Surface>> m_levels;
    std::vector<bool> m_dirty;
    GLuint      m_gl = 0;
};
