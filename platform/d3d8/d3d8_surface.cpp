/*
 * Gives the four kinds of surface one interface, with m_kind deciding who counts references, where
 * pixels live and what a write sets off. A lock checks its arguments, has Fetch bring the pixels
 * up to date and remembers the rectangle; the unlock passes that rectangle to Changed, which
 * forwards it to the mirror and then to the texture or the GL framebuffer. CPU copies use the same
 * Fetch and Changed pair. Image surfaces delete themselves at zero references, while the other
 * kinds leave counting to their texture or device.
 */
#include "d3d8_surface.h"

#include "d3d8_device.h"
#include "d3d8_log.h"
#include "d3d8_texture.h"

#include <string.h>

// Right and bottom are exclusive: (0,0)-(4,4) fits a 4 x 4 surface, and (2,0)-(2,4) fails as
// empty. The casts to UINT are reached only after left >= 0 and left < right have shown right to
// be positive, and likewise for bottom.
bool RectInside(const RECT& r, UINT width, UINT height)
{
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && (UINT)r.right <= width &&
           (UINT)r.bottom <= height;
}

namespace {

const ResourceLabels k_labels = D3D8_RESOURCE_LABELS("IDirect3DSurface8", "LockRect", "UnlockRect");

bool HasUnusedAlpha(D3DFORMAT format)
{
    return format == D3DFMT_X8R8G8B8;
}

} // namespace

D3D8Surface::D3D8Surface(Kind kind, D3D8Device* device, UINT width, UINT height, D3DFORMAT format,
                         UINT bytesPerPixel, D3DPOOL pool, DWORD usage)
    : DeviceChild(device, k_labels), m_kind(kind), m_width(width), m_height(height), m_format(format),
      m_bytesPerPixel(bytesPerPixel), m_pool(pool), m_usage(usage)
{
    // The depth buffer gets no CPU pixels, which is why Lock refuses it and Fetch returns null.
    if (kind != k_depthStencil) m_bytes.assign((size_t)width * height * bytesPerPixel, 0);
}

D3D8Surface::~D3D8Surface()
{
    // GL objects can be deleted only with their context current, so each branch makes it current
    // first.
    if (m_mirror.Made()) {
        m_device->MakeCurrent();
        m_mirror.Release(m_device->Pipeline());
    }
    if (m_copyProgram.Made()) {   // the device is going: its pipeline is gone, its context not
        m_device->MakeCurrent();
        m_copyProgram.Release();
    }
    // Comes last because the steps above still use m_device, and this gives up the image's
    // reference on it.
    if (m_hold) m_hold->Release();
}

D3D8Surface* D3D8Surface::MakeImage(D3D8Device* device, UINT width, UINT height, const PixelFormat& format)
{
    auto* surface = new D3D8Surface(k_image, device, width, height, format.format, format.bytesPerPixel,
                                    D3DPOOL_SYSTEMMEM, 0);
    // m_refs starts at 1, so the caller owns the returned pointer and ends it with Release. The
    // hold keeps the device alive for as long as the image exists.
    surface->m_hold = std::make_unique<DeviceHold>(device);
    return surface;
}

std::unique_ptr<D3D8Surface> D3D8Surface::MakeLevel(D3D8Texture* texture, D3D8Device* device, UINT level,
                                                    UINT width, UINT height, const PixelFormat& format,
                                                    DWORD usage, D3DPOOL pool)
{
    std::unique_ptr<D3D8Surface> surface(
        new D3D8Surface(k_level, device, width, height, format.format, format.bytesPerPixel, pool, usage));
    // No DeviceHold is made here: Retain and Release go to the texture, so m_texture must be set
    // before the level is handed out.
    surface->m_texture = texture;
    surface->m_level   = level;
    return surface;
}

std::unique_ptr<D3D8Surface> D3D8Surface::MakeBackBuffer(D3D8Device* device, UINT width, UINT height,
                                                         D3DFORMAT format)
{
    // The back buffer is fixed at 4 bytes a pixel, and Fetch and Changed rely on that in their
    // offsets.
    return std::unique_ptr<D3D8Surface>(
        new D3D8Surface(k_backBuffer, device, width, height, format, 4, D3DPOOL_DEFAULT, D3DUSAGE_RENDERTARGET));
}

std::unique_ptr<D3D8Surface> D3D8Surface::MakeDepthStencil(D3D8Device* device, UINT width, UINT height,
                                                           D3DFORMAT format)
{
    // With no pixels stored, the 2 bytes a pixel only feed Pitch and the size GetDesc reports.
    return std::unique_ptr<D3D8Surface>(new D3D8Surface(k_depthStencil, device, width, height, format, 2,
                                                        D3DPOOL_DEFAULT, D3DUSAGE_DEPTHSTENCIL));
}

HRESULT D3D8Surface::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject) return E_POINTER;
    if (!AnswersTo(riid, {&IID_IDirect3DSurface8})) {
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    *ppvObject = static_cast<IDirect3DSurface8*>(this);
    Retain();
    return S_OK;
}

ULONG D3D8Surface::AddRef()
{
    return Retain();
}

ULONG D3D8Surface::Release()
{
    // The count returned is the owner's for shared kinds, so releasing a level reports its
    // texture's references. Only an image reaches the decrement and the delete.
    switch (m_kind) {
    case k_level: return m_texture->Drop();
    case k_backBuffer:
    case k_depthStencil: return m_device->Drop();
    case k_image: break;
    }
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

ULONG D3D8Surface::Retain()
{
    switch (m_kind) {
    case k_level: return m_texture->Retain();
    case k_backBuffer:
    case k_depthStencil: return m_device->Retain();
    case k_image: break;
    }
    return ++m_refs;
}

HRESULT D3D8Surface::GetContainer(REFIID riid, void** ppContainer)
{
    if (!ppContainer) return D3D8Misuse("IDirect3DSurface8::GetContainer", D3DERR_INVALIDCALL, "no place for it");
    *ppContainer = nullptr;
    // Only a texture level reports a container; the other kinds answer E_NOINTERFACE whatever is
    // asked for.
    if (m_kind != k_level ||
        !AnswersTo(riid, {&IID_IDirect3DTexture8, &IID_IDirect3DBaseTexture8, &IID_IDirect3DResource8}))
        return E_NOINTERFACE;
    // The caller receives a counted reference and has to release it.
    m_texture->Retain();
    *ppContainer = static_cast<IDirect3DTexture8*>(m_texture);
    return D3D_OK;
}

HRESULT D3D8Surface::GetDesc(D3DSURFACE_DESC* pDesc)
{
    if (!pDesc) return D3D8Misuse("IDirect3DSurface8::GetDesc", D3DERR_INVALIDCALL, "no description");
    pDesc->Format          = m_format;
    pDesc->Type            = D3DRTYPE_SURFACE;
    pDesc->Usage           = m_usage;
    pDesc->Pool            = m_pool;
    pDesc->Size            = m_width * m_height * m_bytesPerPixel;
    pDesc->MultiSampleType = D3DMULTISAMPLE_NONE;
    pDesc->Width           = m_width;
    pDesc->Height          = m_height;
    return D3D_OK;
}

HRESULT D3D8Surface::LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags)
{
    return Lock(m_labels.lock, pLockedRect, pRect, Flags);
}

HRESULT D3D8Surface::UnlockRect()
{
    return Unlock(m_labels.unlock);
}

HRESULT D3D8Surface::Lock(const char* method, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags)
{
    if (!pLockedRect) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no place for the lock");
    if (m_kind == k_depthStencil)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "the depth buffer's format cannot be locked");
    if (m_locked) return D3D8Misuse(method, D3DERR_INVALIDCALL, "the surface is already locked");
    RECT rect = pRect ? *pRect : RECT{0, 0, (LONG)m_width, (LONG)m_height};
    if (!RectInside(rect, m_width, m_height))
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "(%ld,%ld)-(%ld,%ld) is not inside %u x %u", (long)rect.left,
                          (long)rect.top, (long)rect.right, (long)rect.bottom, m_width, m_height);
    // Every check comes before this point, so a refused lock leaves the surface unlocked and
    // pLockedRect unwritten.
    BYTE* bytes = Fetch(&rect);
    m_locked    = true;
    // UnlockRect takes no rectangle, so this one is kept to tell Changed which pixels may have
    // been written.
    m_lockRect  = rect;
    m_lockFlags = Flags;
    pLockedRect->Pitch = (INT)Pitch();
    // pBits points at the rectangle's first pixel, while Pitch spans a full surface row. For a
    // surface 64 wide at 4 bytes, the pitch is 256 and a rectangle at left 3, top 2 starts at 2 *
    // 256 + 3 * 4 = 524.
    pLockedRect->pBits = bytes + (size_t)rect.top * Pitch() + (size_t)rect.left * m_bytesPerPixel;
    return D3D_OK;
}

HRESULT D3D8Surface::Unlock(const char* method)
{
    if (!m_locked) return D3D8Misuse(method, D3DERR_INVALIDCALL, "the surface is not locked");
    m_locked = false;
    // A READONLY lock leaves the back buffer as it is; a level counts as
    // changed all the same, since its pixels cost nothing to send again.
    if (m_kind != k_backBuffer || !(m_lockFlags & D3DLOCK_READONLY)) Changed(m_lockRect);
    return D3D_OK;
}

// The pointer returned is to the surface's first pixel, not the rectangle's, so callers add their
// own offset. For the back buffer only the rectangle is refreshed; bytes outside it may be older
// than the framebuffer.
BYTE* D3D8Surface::Fetch(const RECT* rect)
{
    if (m_kind == k_depthStencil) return nullptr;
    if (m_kind == k_backBuffer) {
        RECT r = rect ? *rect : RECT{0, 0, (LONG)m_width, (LONG)m_height};
        BYTE* first = m_bytes.data() + (size_t)r.top * Pitch() + (size_t)r.left * 4;
        m_device->Context().ReadPixels(r.left, r.top, r.right - r.left, r.bottom - r.top, (int)m_height, first,
                                       (int)Pitch());
        // The fourth byte has no meaning in this format, so whatever GL returned there is replaced
        // with 0xFF, which reads as opaque if taken for alpha.
        if (HasUnusedAlpha(m_format))
            for (LONG y = r.top; y < r.bottom; ++y)
                for (LONG x = r.left; x < r.right; ++x) m_bytes[(size_t)y * Pitch() + (size_t)x * 4 + 3] = 0xFF;
    }
    return m_bytes.data();
}

void D3D8Surface::Changed(const RECT& rect)
{
    m_mirror.Changed(rect);   // nothing until a copy onto the back buffer made the mirror
    if (m_kind == k_level) {
        // A level's new pixels stay on the CPU for now; the texture is only told which level
        // changed.
        m_texture->LevelChanged(m_level);
    } else if (m_kind == k_backBuffer) {
        const BYTE* from = m_bytes.data() + (size_t)rect.top * Pitch() + (size_t)rect.left * 4;
        m_device->Context().WritePixels(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                        (int)m_height, from, (int)Pitch());
    }
}

void D3D8Surface::Resize(UINT width, UINT height)
{
    m_width  = width;
    m_height = height;
    // The old contents are dropped and the new pixels start at zero. The storage may move, so
    // pointers obtained earlier from Pixels or Fetch must not be used afterwards.
    if (m_kind != k_depthStencil) m_bytes.assign((size_t)width * height * m_bytesPerPixel, 0);
}
