// The device's resources: textures, buffers and image surfaces, the copies
// between surfaces, and the back and depth buffers as surfaces.
#include "d3d8_device.h"

#include "d3d8_buffer.h"
#include "d3d8_format.h"
#include "d3d8_fvf.h"
#include "d3d8_log.h"
#include "d3d8_surface.h"
#include "d3d8_texture.h"

#include <algorithm>

namespace {

constexpr UINT k_maxTextureSize = 2048;   // as the caps say

// Counts the levels from full size down to 1 x 1. The longer side decides, halved and rounded down
// each time: 256 x 64 gives 9 levels (256, 128, 64, 32, 16, 8, 4, 2, 1), and 5 x 5 gives 3 (5, 2,
// 1).
UINT FullChainLevels(UINT width, UINT height)
{
    UINT levels = 1;
    for (UINT size = std::max(width, height); size > 1; size >>= 1) ++levels;
    return levels;
}

} // namespace

// The out pointer is checked first and then cleared, so that every later failure leaves the caller
// with null rather than an old pointer. The vertex buffer, index buffer and image surface creators
// follow the same order.
HRESULT D3D8Device::CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                  IDirect3DTexture8** ppTexture)
{
    const char* method = "IDirect3DDevice8::CreateTexture";
    if (!ppTexture) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no place for the texture");
    *ppTexture = nullptr;
    const PixelFormat* format = FindPixelFormat(Format);
    if (!format) return D3D8Misuse(method, D3DERR_INVALIDCALL, "format %d cannot be a texture", (int)Format);
    // Zero is refused as well as too large, so the chain computed below starts from a real size.
    // Sides need not be powers of two as far as this check goes.
    if (Width == 0 || Height == 0 || Width > k_maxTextureSize || Height > k_maxTextureSize)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "size %u x %u", Width, Height);
    if (Usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL))
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "textures cannot be render targets here");
    // The pools are numbered default, managed, system memory, so this one comparison refuses
    // whatever comes after system memory, such as the scratch pool.
    if (Pool > D3DPOOL_SYSTEMMEM) return D3D8Misuse(method, D3DERR_INVALIDCALL, "pool %d", (int)Pool);
    // Levels of 0 asks for the whole chain, and a smaller number stops it early. A 64 x 16 texture
    // has 7 levels, so 0 and 7 both make 7, 3 makes 3, and 8 is refused.
    UINT chain = FullChainLevels(Width, Height);
    if (Levels > chain)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "%u levels; a %u x %u texture has %u", Levels, Width, Height,
                          chain);
    *ppTexture = new D3D8Texture(this, Width, Height, Levels ? Levels : chain, Usage, *format, Pool);
    return D3D_OK;
}

HRESULT D3D8Device::CreateVolumeTexture(UINT, UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DVolumeTexture8**)
{
    // The out pointer is not written, here or in the other creators that only report Unsupported,
    // so a caller must go by the result and not by the pointer.
    return Unsupported("IDirect3DDevice8::CreateVolumeTexture");
}

HRESULT D3D8Device::CreateCubeTexture(UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DCubeTexture8**)
{
    return Unsupported("IDirect3DDevice8::CreateCubeTexture");
}

HRESULT D3D8Device::CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                       IDirect3DVertexBuffer8** ppVertexBuffer)
{
    const char* method = "IDirect3DDevice8::CreateVertexBuffer";
    if (!ppVertexBuffer) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no place for the buffer");
    *ppVertexBuffer = nullptr;
    if (Length == 0) return D3D8Misuse(method, D3DERR_INVALIDCALL, "an empty buffer");
    if (Pool > D3DPOOL_SYSTEMMEM) return D3D8Misuse(method, D3DERR_INVALIDCALL, "pool %d", (int)Pool);
    VertexLayout layout;
    // An FVF of 0 makes a buffer with no declared format and skips both format checks. A declared
    // one must decode, and the buffer must have room for at least one vertex: position and diffuse
    // colour take 16 bytes, so a Length of 12 is refused.
    if (FVF != 0 && !DecodeFvf(FVF, layout))
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "0x%lx is no vertex format", (unsigned long)FVF);
    if (FVF != 0 && Length < layout.size)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "%u bytes hold no %u-byte vertex", Length, layout.size);
    *ppVertexBuffer = new D3D8VertexBuffer(this, Length, Usage, FVF, Pool);
    return D3D_OK;
}

HRESULT D3D8Device::CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                      IDirect3DIndexBuffer8** ppIndexBuffer)
{
    const char* method = "IDirect3DDevice8::CreateIndexBuffer";
    if (!ppIndexBuffer) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no place for the buffer");
    *ppIndexBuffer = nullptr;
    // A size of 0 marks a format that cannot hold indices. DrawIndexedPrimitiveUP applies the same
    // test to the format it is given.
    if (!IndexSize(Format)) return D3D8Misuse(method, D3DERR_INVALIDCALL, "format %d is no index format", (int)Format);
    if (Length == 0) return D3D8Misuse(method, D3DERR_INVALIDCALL, "an empty buffer");
    if (Pool > D3DPOOL_SYSTEMMEM) return D3D8Misuse(method, D3DERR_INVALIDCALL, "pool %d", (int)Pool);
    *ppIndexBuffer = new D3D8IndexBuffer(this, Length, Usage, Format, Pool);
    return D3D_OK;
}

HRESULT D3D8Device::CreateRenderTarget(UINT, UINT, D3DFORMAT, D3DMULTISAMPLE_TYPE, BOOL, IDirect3DSurface8**)
{
    return Unsupported("IDirect3DDevice8::CreateRenderTarget");
}

HRESULT D3D8Device::CreateDepthStencilSurface(UINT, UINT, D3DFORMAT, D3DMULTISAMPLE_TYPE, IDirect3DSurface8**)
{
    return Unsupported("IDirect3DDevice8::CreateDepthStencilSurface");
}

HRESULT D3D8Device::CreateImageSurface(UINT Width, UINT Height, D3DFORMAT Format, IDirect3DSurface8** ppSurface)
{
    const char* method = "IDirect3DDevice8::CreateImageSurface";
    if (!ppSurface) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no place for the surface");
    *ppSurface = nullptr;
    const PixelFormat* format = FindPixelFormat(Format);
    if (!format) return D3D8Misuse(method, D3DERR_INVALIDCALL, "format %d cannot be an image", (int)Format);
    // Images may be larger than textures: 0x4000 is 16384 pixels a side, against k_maxTextureSize
    // for a texture.
    if (Width == 0 || Height == 0 || Width > 0x4000 || Height > 0x4000)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "size %u x %u", Width, Height);
    *ppSurface = D3D8Surface::MakeImage(this, Width, Height, *format);
    return D3D_OK;
}

HRESULT D3D8Device::CopyRects(IDirect3DSurface8* pSourceSurface, const RECT* pSourceRectsArray, UINT cRects,
                              IDirect3DSurface8* pDestinationSurface, const POINT* pDestPointsArray)
{
    // The cast gives null both for a null pointer and for a surface that is some other
    // implementation's, so the one test below refuses both.
    auto* source      = dynamic_cast<D3D8Surface*>(pSourceSurface);
    auto* destination = dynamic_cast<D3D8Surface*>(pDestinationSurface);
    if (!source || !destination)
        return D3D8Misuse("IDirect3DDevice8::CopyRects", D3DERR_INVALIDCALL, "a surface is missing");
    // A surface's GL mirror lives in its own device's context.
    if (&source->Device() != this || &destination->Device() != this)
        return D3D8Misuse("IDirect3DDevice8::CopyRects", D3DERR_INVALIDCALL, "a surface of another device");
    // The copy may touch the surfaces' GL mirrors, so the context they live in must be current
    // first.
    MakeCurrent();
    return CopySurfaceRects(*source, pSourceRectsArray, cRects, *destination, pDestPointsArray);
}

HRESULT D3D8Device::UpdateTexture(IDirect3DBaseTexture8* pSourceTexture, IDirect3DBaseTexture8* pDestinationTexture)
{
    const char* method = "IDirect3DDevice8::UpdateTexture";
    auto* source      = dynamic_cast<D3D8Texture*>(pSourceTexture);
    auto* destination = dynamic_cast<D3D8Texture*>(pDestinationTexture);
    if (!source || !destination || source == destination)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "two different textures are needed");
    // Levels are copied as raw memory further down, without conversion, so both textures must
    // store pixels alike.
    if (source->Level(0).Format() != destination->Level(0).Format())
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "formats differ");
    // The destination's top level matches one of the source's; the levels
    // below follow it one to one.
    UINT first = 0;
    while (first < source->LevelCount() && source->Level(first).Width() > destination->Level(0).Width()) ++first;
    // With a 256 x 256 source of 9 levels and a 64 x 64 destination of 7, first is 2 and 2 + 7 = 9
    // just fits. The level count is tested first on purpose: if no source level is narrow enough,
    // first equals LevelCount, and the || stops before Level(first) is asked for.
    if (first + destination->LevelCount() > source->LevelCount() ||
        source->Level(first).Width() != destination->Level(0).Width() ||
        source->Level(first).Height() != destination->Level(0).Height())
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "the source has no levels matching the destination's");
    // A loop of its own, run before any copying, so that a locked level refuses the whole update
    // instead of leaving the destination half changed.
    for (UINT i = 0; i < destination->LevelCount(); ++i)
        if (source->Level(first + i).IsLocked() || destination->Level(i).IsLocked())
            return D3D8Misuse(method, D3DERR_INVALIDCALL, "a level is locked");
    for (UINT i = 0; i < destination->LevelCount(); ++i) {
        D3D8Surface& from = source->Level(first + i);
        D3D8Surface& to   = destination->Level(i);
        // The whole level is copied in one go, rows and padding alike. The size_t cast widens the
        // pitch before it is multiplied by the height.
        std::copy(from.Fetch(), from.Fetch() + (size_t)from.Pitch() * from.Height(), to.Fetch());
        // Has to follow the copy, since it tells the destination that this level's contents are
        // now different.
        destination->LevelChanged(i);
    }
    return D3D_OK;
}

HRESULT D3D8Device::GetFrontBuffer(IDirect3DSurface8*)
{
    return Unsupported("IDirect3DDevice8::GetFrontBuffer");
}

// The back buffer and the automatic depth buffer are the only targets.
HRESULT D3D8Device::SetRenderTarget(IDirect3DSurface8* pRenderTarget, IDirect3DSurface8* pNewZStencil)
{
    // A null target means keep the present one, which is the back buffer. Depth has no such
    // shorthand: null matches only when the device was made without a depth buffer. So nothing
    // ever changes here; the call just accepts what is already set.
    bool sameTarget = !pRenderTarget || pRenderTarget == m_backBuffer.get();
    bool sameDepth  = pNewZStencil == m_depthStencil.get();
    if (!sameTarget || !sameDepth)
        return D3D8Misuse("IDirect3DDevice8::SetRenderTarget", D3DERR_INVALIDCALL,
                          "only the back buffer and its depth buffer can be targets");
    return D3D_OK;
}

HRESULT D3D8Device::GetBackBuffer(UINT BackBuffer, D3DBACKBUFFER_TYPE Type, IDirect3DSurface8** ppBackBuffer)
{
    const char* method = "IDirect3DDevice8::GetBackBuffer";
    if (!ppBackBuffer) return D3D8Misuse(method, D3DERR_INVALIDCALL, "no place for the surface");
    *ppBackBuffer = nullptr;
    if (BackBuffer != 0 || Type != D3DBACKBUFFER_TYPE_MONO)
        return D3D8Misuse(method, D3DERR_INVALIDCALL, "no back buffer %u of type %d", BackBuffer, (int)Type);
    // The device keeps its own reference, so the caller gets an extra one and must release it.
    // GetRenderTarget and GetDepthStencilSurface do the same.
    m_backBuffer->Retain();
    *ppBackBuffer = m_backBuffer.get();
    return D3D_OK;
}

HRESULT D3D8Device::GetRenderTarget(IDirect3DSurface8** ppRenderTarget)
{
    if (!ppRenderTarget) return D3D8Misuse("IDirect3DDevice8::GetRenderTarget", D3DERR_INVALIDCALL, "no place");
    // Since SetRenderTarget accepts no other surface, the render target is the back buffer at all
    // times.
    m_backBuffer->Retain();
    *ppRenderTarget = m_backBuffer.get();
    return D3D_OK;
}

HRESULT D3D8Device::GetDepthStencilSurface(IDirect3DSurface8** ppZStencilSurface)
{
    if (!ppZStencilSurface)
        return D3D8Misuse("IDirect3DDevice8::GetDepthStencilSurface", D3DERR_INVALIDCALL, "no place");
    *ppZStencilSurface = nullptr;
    // Having no depth buffer is a normal answer, not a misuse, so it is returned without a
    // message; the caller's pointer is already null.
    if (!m_depthStencil) return D3DERR_NOTFOUND;
    m_depthStencil->Retain();
    *ppZStencilSurface = m_depthStencil.get();
    return D3D_OK;
}

