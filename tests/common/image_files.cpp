#include "image_files.h"

namespace {

void Put16(std::string& s, uint32_t v)
{
    s += (char)(v & 0xFF);
    s += (char)(v >> 8 & 0xFF);
}

void Put32(std::string& s, uint32_t v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

} // namespace

TestImage TestImage::Numbered(int width, int height)
{
    TestImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.rgba.insert(image.rgba.end(), {(uint8_t)(10 * x), (uint8_t)(10 * y), 200, (uint8_t)(100 + x + y)});
    return image;
}

std::string EncodeBmp(const TestImage& image)
{
    const uint32_t rowBytes = (image.width * 3 + 3) / 4 * 4;
    std::string s = "BM";
    Put32(s, 54 + rowBytes * image.height);
    Put32(s, 0);
    Put32(s, 54);
    Put32(s, 40);
    Put32(s, image.width);
    Put32(s, image.height);
    Put16(s, 1);
    Put16(s, 24);
    Put32(s, 0);
    Put32(s, rowBytes * image.height);
    Put32(s, 2835);
    Put32(s, 2835);
    Put32(s, 0);
    Put32(s, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            row += (char)p[2];
            row += (char)p[1];
            row += (char)p[0];
        }
        row.resize(rowBytes, '\0');
        s += row;
    }
    return s;
}

std::string EncodeTga(const TestImage& image)
{
    std::string s(18, '\0');
    s[2] = 2;   // uncompressed true colour
    s[12] = (char)(image.width & 0xFF);
    s[13] = (char)(image.width >> 8);
    s[14] = (char)(image.height & 0xFF);
    s[15] = (char)(image.height >> 8);
    s[16] = 32;
    s[17] = 8;   // eight alpha bits, origin bottom left
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            s += (char)p[2];
            s += (char)p[1];
            s += (char)p[0];
            s += (char)p[3];
        }
    return s;
}
