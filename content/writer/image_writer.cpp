/*
 * Encodes an RgbaPixels as the bytes of an uncompressed BMP or TGA file, in memory; saving is left
 * to the caller. Each function writes its header field by field in little-endian order and then
 * the pixels, turning RGB into the blue, green, red order of both formats. The fields must keep
 * their order and sizes, since readers find them by offset.
 */
#include "image_writer.h"

#include "file_bytes.h"

namespace {

const uint32_t k_bmpHeaderBytes = 14 + 40;   // file header, BITMAPINFOHEADER
const uint32_t k_pixelsPerMetre = 2835;      // 72 dots an inch
const uint8_t  k_tgaTrueColour  = 2;
const uint8_t  k_tgaAlphaBits   = 8;
const uint8_t  k_tgaTopLeftFlag = 0x20;

} // namespace

std::string BmpBytes(const RgbaPixels& image)
{
    // Rows are padded to a multiple of four bytes: a width of 5 has 15, and (15 + 3) & ~3 makes
    // 16; a width of 4 stays at 12.
    const uint32_t rowBytes = (uint32_t)(image.width * 3 + 3) & ~3u;
    const uint32_t pixels   = rowBytes * (uint32_t)image.height;
    std::string out = "BM";
    PutLittleEndian(out, k_bmpHeaderBytes + pixels, 4);
    PutLittleEndian(out, 0, 4);                    // reserved
    PutLittleEndian(out, k_bmpHeaderBytes, 4);     // offset of the pixels
    PutLittleEndian(out, 40, 4);                   // BITMAPINFOHEADER
    PutLittleEndian(out, (uint32_t)image.width, 4);
    PutLittleEndian(out, (uint32_t)image.height, 4);
    PutLittleEndian(out, 1, 2);                    // planes
    PutLittleEndian(out, 24, 2);                   // bits a pixel
    PutLittleEndian(out, 0, 4);                    // BI_RGB
    PutLittleEndian(out, pixels, 4);
    PutLittleEndian(out, k_pixelsPerMetre, 4);
    PutLittleEndian(out, k_pixelsPerMetre, 4);
    PutLittleEndian(out, 0, 4);                    // colours used
    PutLittleEndian(out, 0, 4);                    // colours important
    out.reserve(out.size() + pixels);
    // A positive height in the header means the bottom row comes first, so the loop counts down.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            out += (char)p[2];
            out += (char)p[1];
            out += (char)p[0];
        }
        out.append(rowBytes - (uint32_t)image.width * 3, '\0');
    }
    return out;
}

std::string TgaBytes(const RgbaPixels& image, TgaOrigin origin)
{
    const bool topDown = origin == TgaOrigin::TopLeft;
    std::string out;
    out += '\0';                                   // no image id
    out += '\0';                                   // no colour map
    out += (char)k_tgaTrueColour;
    out.append(5, '\0');                           // colour map spec
    PutLittleEndian(out, 0, 2);                    // x origin
    PutLittleEndian(out, 0, 2);                    // y origin
    PutLittleEndian(out, (uint32_t)image.width, 2);
    PutLittleEndian(out, (uint32_t)image.height, 2);
    out += (char)32;
    // The low bits hold the number of alpha bits and 0x20 marks the top row as first: 0x28
    // top-down, 0x08 bottom-up.
    out += (char)(k_tgaAlphaBits | (topDown ? k_tgaTopLeftFlag : 0));
    out.reserve(out.size() + image.rgba.size());
    for (int row = 0; row < image.height; ++row) {
        // Must agree with the flag above, or the picture appears upside down. Bottom-up with
        // height 3 writes rows 2, 1, 0.
        const int y = topDown ? row : image.height - 1 - row;
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            out += (char)p[2];
            out += (char)p[1];
            out += (char)p[0];
            out += (char)p[3];
        }
    }
    return out;
}
