// D3DX8's image loading: textures and surfaces filled from BMP and TGA files
// through the device's own tables.
#pragma once

#include <d3d8.h>

#define D3DX_FILTER_NONE     (1 << 0)
#define D3DX_FILTER_POINT    (2 << 0)
#define D3DX_FILTER_LINEAR   (3 << 0)
#define D3DX_FILTER_TRIANGLE (4 << 0)
#define D3DX_FILTER_BOX      (5 << 0)
#define D3DX_FILTER_MIRROR_U (1 << 16)
#define D3DX_FILTER_MIRROR_V (2 << 16)
#define D3DX_FILTER_MIRROR_W (4 << 16)
#define D3DX_FILTER_MIRROR   (7 << 16)
#define D3DX_FILTER_DITHER   (8 << 16)

typedef enum _D3DXIMAGE_FILEFORMAT {
    D3DXIFF_BMP         = 0,
    D3DXIFF_JPG         = 1,
    D3DXIFF_TGA         = 2,
    D3DXIFF_PNG         = 3,
    D3DXIFF_DDS         = 4,
    D3DXIFF_PPM         = 5,
    D3DXIFF_DIB         = 6,
    D3DXIFF_FORCE_DWORD = 0x7fffffff
} D3DXIMAGE_FILEFORMAT;

// What the file held (Direct3D 8.1 layout).
typedef struct _D3DXIMAGE_INFO {
    UINT                 Width;
    UINT                 Height;
    UINT                 Depth;
    UINT                 MipLevels;
    D3DFORMAT            Format;
    D3DRESOURCETYPE      ResourceType;
    D3DXIMAGE_FILEFORMAT ImageFileFormat;
} D3DXIMAGE_INFO;

// Creates a texture from a BMP or TGA file (relative to the working folder).
// Width and Height 0 or D3DX_DEFAULT take the file's size rounded up to
// powers of two (resampled unless already so, and halved while above the
// device's limit); MipLevels 0 or D3DX_DEFAULT make the full chain, others
// at most that many, each level the box-filtered half of the one above.
// Format A8R8G8B8, X8R8G8B8, R5G6B5, X1R5G5B5, A1R5G5B5 or A4R4G4B4
// (D3DFMT_UNKNOWN: 8 bits a channel). Filter NONE places the image unscaled
// at the top-left; any other filter resamples with a triangle filter; dither
// is not done. Colour keys and palettes are not supported (ColorKey must be
// 0). Every level is written through GetSurfaceLevel and the surface's
// LockRect and UnlockRect.
HRESULT WINAPI D3DXCreateTextureFromFileExA(LPDIRECT3DDEVICE8 pDevice, LPCSTR pSrcFile, UINT Width, UINT Height,
                                            UINT MipLevels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                            DWORD Filter, DWORD MipFilter, D3DCOLOR ColorKey,
                                            D3DXIMAGE_INFO* pSrcInfo, PALETTEENTRY* pPalette,
                                            LPDIRECT3DTEXTURE8* ppTexture);

// Fills a whole surface from a whole BMP or TGA file, in the surface's format
// (one of the above): Filter NONE copies the image unscaled to the top-left,
// cut at the surface's edges, the rest transparent black; other filters
// resample to the surface's size. Rectangles and colour keys are not
// supported (must be null and 0).
HRESULT WINAPI D3DXLoadSurfaceFromFileA(LPDIRECT3DSURFACE8 pDestSurface, const PALETTEENTRY* pDestPalette,
                                        const RECT* pDestRect, LPCSTR pSrcFile, const RECT* pSrcRect,
                                        DWORD Filter, D3DCOLOR ColorKey, D3DXIMAGE_INFO* pSrcInfo);

#define D3DXCreateTextureFromFileEx D3DXCreateTextureFromFileExA
#define D3DXLoadSurfaceFromFile     D3DXLoadSurfaceFromFileA
