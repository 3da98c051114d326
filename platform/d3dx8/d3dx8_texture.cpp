// D3DXCreateTextureFromFileExA and D3DXLoadSurfaceFromFileA: images decoded,
// sized and converted here, written through the device's tables (texture
// levels through GetSurfaceLevel, every surface through LockRect/UnlockRect).
#include <d3dx8.h>

#include "d3dx8_log.h"
#include "entry_guard.h"
#include "file_bytes.h"
#include "pixel_format.h"
#include "rgba_image.h"

namespace {

const char kTextureCaller[] = "D3DXCreateTextureFromFileExA";
const char kSurfaceCaller[] = "D3DXLoadSurfaceFromFileA";

// Reads and decodes the file: D3DERR_NOTFOUND or D3DXERR_INVALIDDATA, logged.
HRESULT LoadImageFile(const char* caller, const char* name, RgbaImage& image, ImageFileFacts& facts)
{
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(caller, name, bytes)) return D3DERR_NOTFOUND;
    return DecodeImage(caller, name, bytes, image, facts) ? D3D_OK : D3DXERR_INVALIDDATA;
}

// Describes the image file, not the texture or surface made from it; a null info is allowed. Both
// loaders call this last, so a failed load leaves the caller's structure untouched.
void FillImageInfo(const ImageFileFacts& facts, D3DXIMAGE_INFO* info)
{
    if (!info) return;
    static const D3DFORMAT formatOfChannels[5] = {D3DFMT_UNKNOWN, D3DFMT_L8, D3DFMT_A8L8, D3DFMT_R8G8B8,
                                                  D3DFMT_A8R8G8B8};
    info->Width = facts.width;
    info->Height = facts.height;
    info->Depth = 1;
    info->MipLevels = 1;
    // Channel counts index the table directly, 3 giving R8G8B8; anything outside 1 to 4 falls to
    // entry 0, the unknown format.
    info->Format = formatOfChannels[facts.channels >= 1 && facts.channels <= 4 ? facts.channels : 0];
    info->ResourceType = D3DRTYPE_TEXTURE;
    info->ImageFileFormat = facts.kind == ImageFileKind::Bitmap ? D3DXIFF_BMP : D3DXIFF_TGA;
}

// Zero and D3DX_DEFAULT both leave the choice to the loader, for sizes and mip counts alike.
bool IsDefault(UINT value) { return value == 0 || value == D3DX_DEFAULT; }

// The low byte holds the filter kind and higher bits hold modifiers, which are masked off.
// D3DX_DEFAULT leaves 0xFF here and therefore scales.
bool ScalesImage(DWORD filter) { return (filter & 0xFF) != D3DX_FILTER_NONE; }

// The image at the given size, by the filter's rule.
RgbaImage FitImage(const RgbaImage& image, UINT width, UINT height, DWORD filter)
{
    return ScalesImage(filter) ? ResizeImage(image, width, height) : PlaceImage(image, width, height);
}

// Writes an image of the surface's size, in the surface's format, through its lock.
HRESULT WriteSurface(const char* caller, IDirect3DSurface8* surface, const D3DSURFACE_DESC& desc,
                     const RgbaImage& image)
{
    // Tested before the lock, so that refusing a format leaves nothing locked.
    if (PixelBytes(desc.Format) == 0) {
        D3DXLog("%s: cannot write pixels of format %d", caller, (int)desc.Format);
        return D3DERR_INVALIDCALL;
    }
    D3DLOCKED_RECT locked;
    HRESULT hr = surface->LockRect(&locked, nullptr, 0);
    if (FAILED(hr)) {
        D3DXLog("%s: the surface cannot be locked (0x%08x)", caller, (unsigned)hr);
        return hr;
    }
    // Pitch is passed on because rows in a locked surface may be longer than width times pixel
    // size.
    PackImage(desc.Format, image, locked.pBits, locked.Pitch);
    return surface->UnlockRect();
}

// The full mip chain's length for a size: down to 1 x 1.
UINT ChainLength(UINT width, UINT height)
{
    // Each side halves, rounding down, and stays at 1 while the other catches up: 8 x 2 goes to 4
    // x 1, 2 x 1 and 1 x 1, so 4 levels.
    UINT levels = 1;
    while (width > 1 || height > 1) {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        ++levels;
    }
    return levels;
}

// Each level is made from the one before, so levels must be filled in order from 0; the image
// carries over between passes.
HRESULT FillLevels(IDirect3DTexture8* texture, const RgbaImage& top)
{
    RgbaImage image = top;
    const DWORD levels = texture->GetLevelCount();
    for (DWORD level = 0; level < levels; ++level) {
        IDirect3DSurface8* levelSurface = nullptr;
        HRESULT hr = texture->GetSurfaceLevel(level, &levelSurface);
        if (FAILED(hr)) return hr;
        // Drops the reference GetSurfaceLevel added at the end of each pass, early returns
        // included.
        const ComOwner<IDirect3DSurface8> surface(levelSurface);
        D3DSURFACE_DESC desc;
        hr = surface->GetDesc(&desc);
        if (FAILED(hr)) return hr;
        if (level > 0) image = HalveImage(image);
        // The device's own level size decides; an image that disagrees is resized to it before the
        // copy.
        if (image.width != desc.Width || image.height != desc.Height)
            image = ResizeImage(image, desc.Width, desc.Height);
        hr = WriteSurface(kTextureCaller, surface.get(), desc, image);
        if (FAILED(hr)) return hr;
    }
    return D3D_OK;
}

HRESULT CreateTextureFromFile(LPDIRECT3DDEVICE8 pDevice, LPCSTR pSrcFile, UINT Width, UINT Height, UINT MipLevels,
                              DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, DWORD Filter, D3DCOLOR ColorKey,
                              D3DXIMAGE_INFO* pSrcInfo, LPDIRECT3DTEXTURE8* ppTexture)
{
    if (!pDevice || !pSrcFile || !ppTexture) {
        D3DXLog("%s: no device, file name or output pointer", kTextureCaller);
        return D3DERR_INVALIDCALL;
    }
    if (ColorKey != 0) {
        D3DXLog("%s: colour keys are not supported", kTextureCaller);
        return D3DERR_INVALIDCALL;
    }
    RgbaImage image;
    ImageFileFacts facts;
    HRESULT hr = LoadImageFile(kTextureCaller, pSrcFile, image, facts);
    if (FAILED(hr)) return hr;

    // Only defaulted sizes are rounded; explicit ones are kept unless the device limit is lower. A
    // default for an image 300 wide gives 512, and a limit of 256 halves that to 256. If the caps
    // cannot be read, the size goes unclamped.
    UINT width = IsDefault(Width) ? RoundUpToPowerOfTwo(image.width) : Width;
    UINT height = IsDefault(Height) ? RoundUpToPowerOfTwo(image.height) : Height;
    D3DCAPS8 caps;
    if (SUCCEEDED(pDevice->GetDeviceCaps(&caps)) && caps.MaxTextureWidth > 0 && caps.MaxTextureHeight > 0) {
        while (width > caps.MaxTextureWidth) width /= 2;
        while (height > caps.MaxTextureHeight) height /= 2;
    }
    // Even channel counts, 2 and 4, carry alpha, so they get the format with an alpha channel; 1
    // and 3 get the one without.
    if (Format == D3DFMT_UNKNOWN) Format = (facts.channels % 2 == 0) ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    if (PixelBytes(Format) == 0) {
        D3DXLog("%s: \"%s\": cannot write pixels of format %d", kTextureCaller, pSrcFile, (int)Format);
        return D3DERR_INVALIDCALL;
    }
    const UINT chain = ChainLength(width, height);
    // A count above the full chain is cut to it: asking for 10 levels at 8 x 8 gives 4.
    const UINT levels = IsDefault(MipLevels) || MipLevels > chain ? chain : MipLevels;

    const RgbaImage top = FitImage(image, width, height, Filter);
    IDirect3DTexture8* created = nullptr;
    hr = pDevice->CreateTexture(width, height, levels, Usage, Format, Pool, &created);
    if (FAILED(hr)) {
        D3DXLog("%s: \"%s\": the device refused a %u x %u texture (0x%08x)", kTextureCaller, pSrcFile, width,
                height, (unsigned)hr);
        return hr;
    }
    // The owner releases the texture if filling fails or throws; release() passes the reference on
    // at success.
    ComOwner<IDirect3DTexture8> texture(created);
    hr = FillLevels(texture.get(), top);
    if (FAILED(hr)) {
        D3DXLog("%s: \"%s\": the texture's levels could not be written (0x%08x)", kTextureCaller, pSrcFile,
                (unsigned)hr);
        return hr;
    }
    FillImageInfo(facts, pSrcInfo);
    *ppTexture = texture.release();
    return D3D_OK;
}

HRESULT LoadSurfaceFromFile(LPDIRECT3DSURFACE8 pDestSurface, const RECT* pDestRect, LPCSTR pSrcFile,
                            const RECT* pSrcRect, DWORD Filter, D3DCOLOR ColorKey, D3DXIMAGE_INFO* pSrcInfo)
{
    if (!pDestSurface || !pSrcFile) {
        D3DXLog("%s: no surface or file name", kSurfaceCaller);
        return D3DERR_INVALIDCALL;
    }
    // Only whole-surface loads are done, so partial requests are refused before the file is read.
    if (pDestRect || pSrcRect || ColorKey != 0) {
        D3DXLog("%s: rectangles and colour keys are not supported", kSurfaceCaller);
        return D3DERR_INVALIDCALL;
    }
    D3DSURFACE_DESC desc;
    HRESULT hr = pDestSurface->GetDesc(&desc);
    if (FAILED(hr)) return hr;
    RgbaImage image;
    ImageFileFacts facts;
    hr = LoadImageFile(kSurfaceCaller, pSrcFile, image, facts);
    if (FAILED(hr)) return hr;
    // The surface's size and format are fixed already, so the image is fitted to them rather than
    // the other way round.
    hr = WriteSurface(kSurfaceCaller, pDestSurface, desc, FitImage(image, desc.Width, desc.Height, Filter));
    if (FAILED(hr)) return hr;
    FillImageInfo(facts, pSrcInfo);
    return D3D_OK;
}

} // namespace

// The mip filter and palette arguments are unnamed and have no effect; Filter applies only to
// fitting the top level.
HRESULT WINAPI D3DXCreateTextureFromFileExA(LPDIRECT3DDEVICE8 pDevice, LPCSTR pSrcFile, UINT Width, UINT Height,
                                            UINT MipLevels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                            DWORD Filter, DWORD, D3DCOLOR ColorKey, D3DXIMAGE_INFO* pSrcInfo,
                                            PALETTEENTRY*, LPDIRECT3DTEXTURE8* ppTexture)
{
    // Nulled before the guard, so a caught exception also leaves no stale pointer.
    if (ppTexture) *ppTexture = nullptr;
    return GuardEntry(kTextureCaller, E_OUTOFMEMORY, [&] {
        return CreateTextureFromFile(pDevice, pSrcFile, Width, Height, MipLevels, Usage, Format, Pool, Filter,
                                     ColorKey, pSrcInfo, ppTexture);
    });
}

// The palette is ignored; a standard exception while decoding or fitting comes back as
// E_OUTOFMEMORY with a log line.
HRESULT WINAPI D3DXLoadSurfaceFromFileA(LPDIRECT3DSURFACE8 pDestSurface, const PALETTEENTRY*, const RECT* pDestRect,
                                        LPCSTR pSrcFile, const RECT* pSrcRect, DWORD Filter, D3DCOLOR ColorKey,
                                        D3DXIMAGE_INFO* pSrcInfo)
{
    return GuardEntry(kSurfaceCaller, E_OUTOFMEMORY, [&] {
        return LoadSurfaceFromFile(pDestSurface, pDestRect, pSrcFile, pSrcRect, Filter, ColorKey, pSrcInfo);
    });
}
