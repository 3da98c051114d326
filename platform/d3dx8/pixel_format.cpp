/*
 * Packs RGBA rows into 16- or 32-bit pixels. PackImage asks PixelBytes for the pixel size, then
 * has PackPixel build each value in a DWORD, of which it stores the low two or all four bytes. The
 * two switches must list the same formats.
 */
#include "pixel_format.h"

#include <string.h>

namespace {

// An 8-bit channel at a width of bits, rounded.
inline DWORD Channel(unsigned char value, int bits)
{
    const DWORD top = (1u << bits) - 1;
    // Adding 127, half the divisor, rounds to nearest: 128 at 5 bits is (3968 + 127) / 255 = 16.
    return (value * top + 127) / 255;
}

DWORD PackPixel(D3DFORMAT format, const unsigned char* p)
{
    const unsigned char r = p[0], g = p[1], b = p[2], a = p[3];
    switch (format) {
    case D3DFMT_A8R8G8B8: return (DWORD)a << 24 | (DWORD)r << 16 | (DWORD)g << 8 | b;
    case D3DFMT_X8R8G8B8: return 0xFF000000u | (DWORD)r << 16 | (DWORD)g << 8 | b;
    case D3DFMT_R5G6B5:   return Channel(r, 5) << 11 | Channel(g, 6) << 5 | Channel(b, 5);
    case D3DFMT_X1R5G5B5: return 0x8000u | Channel(r, 5) << 10 | Channel(g, 5) << 5 | Channel(b, 5);
    // One alpha bit is left, set from the midpoint 128 upwards.
    case D3DFMT_A1R5G5B5: return (a >= 128 ? 0x8000u : 0u) | Channel(r, 5) << 10 | Channel(g, 5) << 5 | Channel(b, 5);
    case D3DFMT_A4R4G4B4: return Channel(a, 4) << 12 | Channel(r, 4) << 8 | Channel(g, 4) << 4 | Channel(b, 4);
    default:              return 0;
    }
}

} // namespace

UINT PixelBytes(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return 4;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
        return 2;
    default:
        return 0;
    }
}

void PackImage(D3DFORMAT format, const RgbaImage& image, void* bits, INT pitch)
{
    const UINT bytes = PixelBytes(format);
    if (bytes == 0) return;
    for (UINT y = 0; y < image.height; ++y) {
        // The cast keeps the product signed; unsigned y times a negative pitch would wrap.
        unsigned char* row = (unsigned char*)bits + (ptrdiff_t)y * pitch;
        const unsigned char* source = &image.pixels[(size_t)y * image.width * 4];
        for (UINT x = 0; x < image.width; ++x) {
            DWORD pixel = PackPixel(format, source + x * 4);
            if (bytes == 4) {
                memcpy(row + x * 4, &pixel, 4);
            } else {
                WORD half = (WORD)pixel;
                memcpy(row + x * 2, &half, 2);
            }
        }
    }
}
