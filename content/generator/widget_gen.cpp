/*
 * Draws single lines of text into RGBA pictures with stb_truetype and builds framed, labelled
 * widgets on top of PaintImage. PaintText and TextWidth fetch the font through FaceOf and measure
 * with the same UnitsWide, so a measured width matches what is painted. The fonts sit in a static
 * map without a lock, so calls must not overlap between threads.
 */
#include "widget_gen.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace {

const char k_labelFace[] = "DejaVuSans-Bold.ttf";

// info points into bytes, so the buffer must stay unchanged for as long as the face is used.
struct Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo             info;
};

// Each face is read once: the screens draw hundreds of lines.
const Face* FaceOf(const std::string& faceFolder, const char* name)
{
    static std::map<std::string, std::unique_ptr<Face>> faces;
    const std::string path = faceFolder + "/" + name;
    auto found = faces.find(path);
    if (found != faces.end()) return found->second.get();
    auto face = std::make_unique<Face>();
    std::ifstream in(path, std::ios::binary);
    face->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (face->bytes.empty() ||
        !stbtt_InitFont(&face->info, face->bytes.data(), stbtt_GetFontOffsetForIndex(face->bytes.data(), 0)))
        face.reset();
    // A face that failed is stored as null, so later calls fail at once without reading the file
    // again.
    return (faces[path] = std::move(face)).get();
}

// Mixes by coverage: 0 keeps the picture, 255 gives pure ink, 128 of white over black gives 128.
// Pixels outside are dropped, so text may run over an edge. The picture's alpha stays and the
// ink's is ignored.
void Blend(RgbaPixels& image, int x, int y, Rgba ink, unsigned coverage)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    uint8_t* p = &image.rgba[((size_t)y * image.width + x) * 4];
    const uint8_t c[] = {ink.r, ink.g, ink.b};
    for (int i = 0; i < 3; ++i) p[i] = (uint8_t)((c[i] * coverage + p[i] * (255 - coverage)) / 255);
}

// In font units: the character's advance and its kerning with the next.
int AdvanceOf(const stbtt_fontinfo& info, const char* c)
{
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, (unsigned char)*c, &advance, &bearing);
    // The last character is followed by the terminator and gets no kerning. The unsigned casts
    // keep bytes above 127 from becoming negative code points; each byte counts as one character.
    return advance + (c[1] ? stbtt_GetCodepointKernAdvance(&info, (unsigned char)c[0], (unsigned char)c[1]) : 0);
}

float UnitsWide(const stbtt_fontinfo& info, const std::string& text)
{
    int width = 0;
    for (const char* c = text.c_str(); *c; ++c) width += AdvanceOf(info, c);
    return (float)width;
}

} // namespace

float TextWidth(const std::string& faceFolder, const TextStyle& style, const std::string& text)
{
    const Face* face = FaceOf(faceFolder, style.face);
    if (!face) return 0;
    return UnitsWide(face->info, text) * stbtt_ScaleForPixelHeight(&face->info, (float)style.pixelHeight);
}

bool PaintText(RgbaPixels& image, const std::string& faceFolder, const TextStyle& style, const std::string& text,
               float x, float y, Align align)
{
    const Face* face = FaceOf(faceFolder, style.face);
    if (!face) return false;
    const stbtt_fontinfo& info = face->info;
    float scale = stbtt_ScaleForPixelHeight(&info, (float)style.pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);

    float width    = UnitsWide(info, text) * scale;
    float pen      = align == Align::Left ? x : align == Align::Centre ? x - width * 0.5f : x - width;
    // descent is negative, so ascent - descent is the full line height. For 20 pixels split 16
    // above and 4 below, y = 50 puts the baseline at 50 - 10 + 16 = 56.
    int   baseline = (int)(y - (ascent - descent) * scale * 0.5f + ascent * scale);
    for (const char* c = text.c_str(); *c; ++c) {
        const int code = (unsigned char)*c;
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBox(&info, code, scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        // A space has an empty box: nothing is drawn, but the pen still advances.
        if (w > 0 && h > 0) {
            std::vector<unsigned char> glyph((size_t)w * h);
            stbtt_MakeCodepointBitmap(&info, glyph.data(), w, h, w, scale, scale, code);
            for (int gy = 0; gy < h; ++gy)
                for (int gx = 0; gx < w; ++gx)
                    Blend(image, (int)pen + x0 + gx, baseline + y0 + gy, style.ink, glyph[(size_t)gy * w + gx]);
        }
        pen += AdvanceOf(info, c) * scale;
    }
    return true;
}

RgbaPixels PaintWidget(const WidgetSpec& s, const std::string& faceFolder)
{
    // The frame width travels as the pattern's cell, and noise 0 keeps the face flat.
    RgbaPixels image =
        PaintImage(ImageSpec{s.path, s.width, s.height, Pattern::Framed, s.face, s.frame, s.frameWidth, 0});
    // An empty label skips the font, so such a widget succeeds even when the face cannot be read.
    if (s.label[0] && !PaintText(image, faceFolder, TextStyle{k_labelFace, s.labelHeight, s.ink}, s.label,
                                 s.width * 0.5f, s.height * 0.5f, Align::Centre))
        return RgbaPixels{};
    return image;
}
