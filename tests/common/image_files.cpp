/*
 * Fills test images with position-coded pixels and passes them to the image writer for BMP and TGA
 * bytes.
 */
#include "image_files.h"

TestImage TestImage::Numbered(int width, int height)
{
    TestImage image;
    image.width = width;
    image.height = height;
    // Red and green wrap past 255: x = 26 gives 260, stored as 4.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.rgba.insert(image.rgba.end(), {(uint8_t)(10 * x), (uint8_t)(10 * y), 200, (uint8_t)(100 + x + y)});
    return image;
}

std::string EncodeBmp(const TestImage& image)
{
    return BmpBytes(image);
}

std::string EncodeTga(const TestImage& image)
{
    return TgaBytes(image, TgaOrigin::BottomLeft);
}
