// Conversion of RGBA images into the pixel formats textures and surfaces are
// created in: A8R8G8B8, X8R8G8B8, R5G6B5, X1R5G5B5, A1R5G5B5, A4R4G4B4.
// Channels are rounded to their width; the X bits are written as ones.
#pragma once

#include "rgba_image.h"

#include <d3d8types.h>

// Bytes a pixel of the format takes; 0 for a format the loaders cannot write.
UINT PixelBytes(D3DFORMAT format);

// Writes the image into locked memory of a writable format, pitch bytes from
// one row to the next (negative for rows stored bottom-up from bits).
void PackImage(D3DFORMAT format, const RgbaImage& image, void* bits, INT pitch);
