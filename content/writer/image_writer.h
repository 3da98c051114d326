// Image files of RGBA pixels in the two formats the game's textures and
// pictures come in: 24-bit BMP and 32-bit TGA with alpha. The same pixels
// always give the same bytes.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

// Rows top-down, four bytes a pixel: red, green, blue, alpha.
struct RgbaPixels {
    int                  width = 0;
    int                  height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* At(int x, int y) const { return &rgba[((size_t)y * width + x) * 4]; }
};

// The corner of the picture a TGA's first stored row starts at.
enum class TgaOrigin { BottomLeft, TopLeft };

// A Windows 24-bit BMP (alpha dropped), rows bottom-up and padded to four bytes.
std::string BmpBytes(const RgbaPixels& image);
// An uncompressed true-colour TGA, 32 bits with eight of alpha.
std::string TgaBytes(const RgbaPixels& image, TgaOrigin origin);
