// Image files written by the tests: Windows BMP and TGA encoders of RGBA
// pixels (rows top-down, four bytes a pixel).
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

struct TestImage {
    int                  width = 0;
    int                  height = 0;
    std::vector<uint8_t> rgba;

    // Every pixel a different colour: red = 10 x, green = 10 y, blue 200, alpha 100 + x + y.
    static TestImage Numbered(int width, int height);
    const uint8_t* At(int x, int y) const { return &rgba[((size_t)y * width + x) * 4]; }
};

// A 24-bit BMP (alpha dropped), rows bottom-up and padded to four bytes.
std::string EncodeBmp(const TestImage& image);
// An uncompressed 32-bit TGA, origin at the bottom left.
std::string EncodeTga(const TestImage& image);
