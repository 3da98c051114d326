// Image surfaces filled with a pattern, and their pixels read back.
#pragma once

#include <d3d8.h>
#include <gtest/gtest.h>

#include <vector>

inline IDirect3DSurface8* Image(IDirect3DDevice8* device, UINT width, UINT height,
                                D3DFORMAT format = D3DFMT_X8R8G8B8)
{
    IDirect3DSurface8* surface = nullptr;
    EXPECT_EQ(device->CreateImageSurface(width, height, format, &surface), D3D_OK);
    return surface;
}

// Fills a 32-bit surface with colour = base + x + 256 * y: every pixel of
// an 800 x 600 surface differs from every other.
inline void Fill(IDirect3DSurface8* surface, DWORD base)
{
    D3DSURFACE_DESC desc;
    surface->GetDesc(&desc);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
    for (UINT y = 0; y < desc.Height; ++y)
        for (UINT x = 0; x < desc.Width; ++x)
            ((DWORD*)((BYTE*)locked.pBits + y * locked.Pitch))[x] = base + x + 256 * y;
    surface->UnlockRect();
}

inline DWORD At(IDirect3DSurface8* surface, int x, int y)
{
    D3DLOCKED_RECT locked;
    RECT           rect = {x, y, x + 1, y + 1};
    EXPECT_EQ(surface->LockRect(&locked, &rect, D3DLOCK_READONLY), D3D_OK);
    DWORD value = *(const DWORD*)locked.pBits;
    surface->UnlockRect();
    return value;
}

// Every pixel of a 32-bit surface, rows top-down.
inline std::vector<DWORD> AllPixels(IDirect3DSurface8* surface)
{
    D3DSURFACE_DESC desc;
    surface->GetDesc(&desc);
    std::vector<DWORD> pixels;
    D3DLOCKED_RECT     locked;
    EXPECT_EQ(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    if (!locked.pBits) return pixels;
    for (UINT y = 0; y < desc.Height; ++y) {
        const DWORD* row = (const DWORD*)((const BYTE*)locked.pBits + y * locked.Pitch);
        pixels.insert(pixels.end(), row, row + desc.Width);
    }
    surface->UnlockRect();
    return pixels;
}
