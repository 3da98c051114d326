// Surfaces: image surfaces (system memory), texture levels, and the device's
// back buffer and depth buffer. Image surfaces and levels keep their pixels
// on the CPU, tight pitch, rows top-down; the back buffer's pixels are the
// GL framebuffer's, read on lock and written back on unlock.
#pragma once

#include "d3d8_format.h"
#include "d3d8_resource.h"
#include "d3d8_surface_copy.h"

#include <d3d8.h>

#include <memory>
#include <vector>

class D3D8Texture;

class D3D8Surface final : public DeviceChild<IDirect3DSurface8> {
public:
    enum Kind { k_image, k_level, k_backBuffer, k_depthStencil };

    // An image surface holds its own count and a reference on the device.
    static D3D8Surface* MakeImage(D3D8Device* device, UINT width, UINT height, const PixelFormat& format);
    // A level counts through its texture and lives as long as it.
    static std::unique_ptr<D3D8Surface> MakeLevel(D3D8Texture* texture, D3D8Device* device, UINT level,
                                                  UINT width, UINT height, const PixelFormat& format,
                                                  DWORD usage, D3DPOOL pool);
    // The device's own surfaces count through the device.
    static std::unique_ptr<D3D8Surface> MakeBackBuffer(D3D8Device* device, UINT width, UINT height,
                                                       D3DFORMAT format);
    static std::unique_ptr<D3D8Surface> MakeDepthStencil(D3D8Device* device, UINT width, UINT height,
                                                         D3DFORMAT format);
    ~D3D8Surface();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG STDMETHODCALLTYPE   AddRef() override;
    ULONG STDMETHODCALLTYPE   Release() override;
    HRESULT STDMETHODCALLTYPE GetContainer(REFIID riid, void** ppContainer) override;
    HRESULT STDMETHODCALLTYPE GetDesc(D3DSURFACE_DESC* pDesc) override;
    HRESULT STDMETHODCALLTYPE LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
    HRESULT STDMETHODCALLTYPE UnlockRect() override;

    // ---- For the layer's own objects. ----
    ULONG Retain();

    Kind      SurfaceKind() const { return m_kind; }
    UINT      Width() const { return m_width; }
    UINT      Height() const { return m_height; }
    D3DFORMAT Format() const { return m_format; }
    UINT      Pitch() const { return m_width * m_bytesPerPixel; }
    UINT      BytesPerPixel() const { return m_bytesPerPixel; }
    bool      IsLocked() const { return m_locked; }
    // LockRect and UnlockRect, for this surface's slots and its texture's.
    HRESULT Lock(const char* method, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT Unlock(const char* method);
    // The pixels, current in rect (the whole surface when null): the back
    // buffer's are read from GL first. Null for the depth buffer.
    BYTE* Fetch(const RECT* rect = nullptr);
    // The pixels as the CPU holds them, without a read-back.
    BYTE*       Pixels() { return m_bytes.data(); }
    const BYTE* Pixels() const { return m_bytes.data(); }
    // The pixels in rect were written through Pixels' or Fetch's pointer.
    void Changed(const RECT& rect);
    // The GL mirror copies onto the back buffer draw from.
    SurfaceMirror& Mirror() { return m_mirror; }
    // The back buffer's: what copies onto it draw with.
    CopyProgram& BackBufferProgram() { return m_copyProgram; }
    // The device resizes its back buffer on Reset.
    void Resize(UINT width, UINT height);

private:
    D3D8Surface(Kind kind, D3D8Device* device, UINT width, UINT height, D3DFORMAT format, UINT bytesPerPixel,
                D3DPOOL pool, DWORD usage);

    Kind        m_kind;
    std::unique_ptr<DeviceHold> m_hold;   // image surfaces only
    D3D8Texture* m_texture = nullptr;     // levels only
    UINT        m_level    = 0;
    UINT        m_width, m_height;
    D3DFORMAT   m_format;
    UINT        m_bytesPerPixel;
    D3DPOOL     m_pool;
    DWORD       m_usage;
    std::vector<BYTE> m_bytes;
    SurfaceMirror m_mirror;        // image surfaces and levels copied onto the back buffer
    CopyProgram   m_copyProgram;   // the back buffer
    ULONG       m_refs      = 1;   // image surfaces only
    bool        m_locked    = false;
    RECT        m_lockRect  = {};
    DWORD       m_lockFlags = 0;
};

// A non-empty rectangle wholly inside a width x height surface.
bool RectInside(const RECT& rect, UINT width, UINT height);
