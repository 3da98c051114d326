#include "widget_gen.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

const char k_labelFace[] = "DejaVuSans-Bold.ttf";

std::vector<unsigned char> ReadFontFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Blend(RgbaPixels& image, int x, int y, Rgba ink, unsigned coverage)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    uint8_t* p = &image.rgba[((size_t)y * image.width + x) * 4];
    const uint8_t c[] = {ink.r, ink.g, ink.b};
    for (int i = 0; i < 3; ++i) p[i] = (uint8_t)((c[i] * coverage + p[i] * (255 - coverage)) / 255);
}

// The label centred on the picture, anti-aliased over what is there.
bool PaintLabel(RgbaPixels& image, const std::string& faceFolder, const char* text, int pixelHeight, Rgba ink)
{
    std::vector<unsigned char> font = ReadFontFile(faceFolder + "/" + k_labelFace);
    stbtt_fontinfo info;
    if (font.empty() || !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0)))
        return false;
    float scale = stbtt_ScaleForPixelHeight(&info, (float)pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);

    // In font units: the character's advance and its kerning with the next.
    auto advanceOf = [&](const char* c) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, *c, &advance, &bearing);
        return advance + (c[1] ? stbtt_GetCodepointKernAdvance(&info, c[0], c[1]) : 0);
    };
    int width = 0;
    for (const char* c = text; *c; ++c) width += advanceOf(c);
    float pen      = (image.width - width * scale) * 0.5f;
    int   baseline = (int)((image.height - (ascent - descent) * scale) * 0.5f + ascent * scale);
    for (const char* c = text; *c; ++c) {
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBox(&info, *c, scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0) {
            std::vector<unsigned char> glyph((size_t)w * h);
            stbtt_MakeCodepointBitmap(&info, glyph.data(), w, h, w, scale, scale, *c);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    Blend(image, (int)pen + x0 + x, baseline + y0 + y, ink, glyph[(size_t)y * w + x]);
        }
        pen += advanceOf(c) * scale;
    }
    return true;
}

} // namespace

RgbaPixels PaintWidget(const WidgetSpec& s, const std::string& faceFolder)
{
    RgbaPixels image =
        PaintImage(ImageSpec{s.path, s.width, s.height, Pattern::Framed, s.face, s.frame, s.frameWidth, 0});
    if (s.label[0] && !PaintLabel(image, faceFolder, s.label, s.labelHeight, s.ink)) return RgbaPixels{};
    return image;
}
