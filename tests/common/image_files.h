// Image files written by the tests, through the content's image writer.
#pragma once

#include "image_writer.h"

#include <string>

struct TestImage : RgbaPixels {
    // Every pixel a different colour: red = 10 x, green = 10 y, blue 200, alpha 100 + x + y.
    static TestImage Numbered(int width, int height);
};

// A 24-bit BMP (alpha dropped), rows bottom-up and padded to four bytes.
std::string EncodeBmp(const TestImage& image);
// An uncompressed 32-bit TGA, origin at the bottom left.
std::string EncodeTga(const TestImage& image);
