/*
 * Paints a square sheet of GB2312 characters from a font face, the pair's first byte choosing the
 * row and the second the column. PaintFontImage finds each cell's code point through iconv, and
 * DrawGlyph writes the glyph's coverage into the alpha channel alone, over pixels that start white
 * and transparent. One row holds half-width ASCII instead. If the face or the conversion can't be
 * opened, the image comes back with empty rgba, which the caller has to test for.
 */
#include "overlay_font_image.h"

#include <stb_truetype.h>

#include <fstream>
#include <iconv.h>
#include <iterator>
#include <math.h>
#include <stdio.h>
#include <vector>

namespace {

constexpr int   kAsciiRow    = 9;      // first byte 0xAA
constexpr float kGlyphHeight = 0.9f;   // of the cell: the rest keeps neighbours apart

// The Unicode code point of a GB2312 pair, 0 where the pair is unassigned.
unsigned CodePointOf(iconv_t convert, int first, int second)
{
    char   pair[2] = {(char)first, (char)second};
    char*  in      = pair;
    size_t inLeft  = 2;
    unsigned char out[4];
    char*  outAt   = (char*)out;
    size_t outLeft = sizeof(out);
    // Returns the shared descriptor to its initial state, so a pair that failed earlier can't
    // affect this one.
    iconv(convert, nullptr, nullptr, nullptr, nullptr);
    if (iconv(convert, &in, &inLeft, &outAt, &outLeft) == (size_t)-1 || outLeft != 0) return 0;
    return out[0] | out[1] << 8 | out[2] << 16 | (unsigned)out[3] << 24;
}

// The glyph's coverage centred in the box (x, y, width x height) of the image.
void DrawGlyph(const stbtt_fontinfo& face, float scale, unsigned codePoint, int x, int y, int width, int height,
               RgbaPixels& image)
{
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&face, (int)codePoint, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    std::vector<unsigned char> coverage((size_t)w * h);
    stbtt_MakeCodepointBitmap(&face, coverage.data(), w, h, w, scale, scale, (int)codePoint);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&face, &ascent, &descent, &gap);
    // The descent is negative, so ascent - descent is the full line height. In a 20-pixel cell
    // that is 18 pixels, which leaves 1 above, and the baseline lies the scaled ascent below that.
    const int baseline = y + (int)lroundf((height - (ascent - descent) * scale) * 0.5f + ascent * scale);
    const int left     = x + (width - w) / 2;
    for (int row = 0; row < h; ++row) {
        const int py = baseline + y0 + row;
        // Rows and columns outside the box are dropped, so a large glyph can't write into its
        // neighbours or past the image.
        if (py < y || py >= y + height) continue;
        for (int column = 0; column < w; ++column) {
            const int px = left + column;
            if (px < x || px >= x + width) continue;
            image.rgba[((size_t)py * image.width + px) * 4 + 3] = coverage[(size_t)row * w + column];
        }
    }
}

} // namespace

RgbaPixels PaintFontImage(const std::string& facePath, int cellSize)
{
    RgbaPixels image;
    std::ifstream in(facePath, std::ios::binary);
    // The face keeps pointing into these bytes, so they must outlive all drawing.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo face;
    if (bytes.empty() || !stbtt_InitFont(&face, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0))) {
        fprintf(stderr, "overlay data: cannot read the face %s\n", facePath.c_str());
        return image;
    }
    iconv_t convert = iconv_open("UTF-32LE", "GB2312");
    if (convert == (iconv_t)-1) {
        fprintf(stderr, "overlay data: no GB2312 conversion\n");
        return image;
    }
    image.width = image.height = kFontImageCells * cellSize;
    image.rgba.assign((size_t)image.width * image.height * 4, 255);
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 0;

    const float scale = stbtt_ScaleForPixelHeight(&face, cellSize * kGlyphHeight);
    for (int row = 0; row < kFontImageCells; ++row) {
        for (int column = 0; column < kFontImageCells; ++column) {
            const int x = column * cellSize, y = row * cellSize;
            if (row == kAsciiRow) {
                // Columns 0 to 93 take 0x21 to 0x7E, each in the left half of its cell.
                if (column <= 0x7E - 0x21) DrawGlyph(face, scale, 0x21 + column, x, y, cellSize / 2, cellSize, image);
                continue;
            }
            const unsigned codePoint = CodePointOf(convert, 0xA1 + row, 0xA1 + column);
            if (codePoint) DrawGlyph(face, scale, codePoint, x, y, cellSize, cellSize, image);
        }
    }
    iconv_close(convert);
    return image;
}
