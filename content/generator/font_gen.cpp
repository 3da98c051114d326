/*
 * Turns a font description into the text of its font file and the pixels of its glyph page. Both
 * take the grid and the first character from the same description, so a cell found through the
 * text holds the glyph painted for it. Painting loads the face into memory, works out one scale
 * for the whole page and visits the cells in character order, choosing a code point and colour
 * before drawing each glyph's coverage. A false result can leave the page partly painted, so it
 * must not be used.
 */
#include "font_gen.h"

#include "palette.h"

#include <stb_truetype.h>

#include <math.h>
#include <stdio.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Glyphs fill this share of their cell's smaller side; the rest keeps
// filtering from reaching a neighbouring cell.
const float k_glyphHeight = 0.8f;

std::string PageName(const char* page)
{
    std::string name = std::string("resource\\") + page;
    for (char& c : name)
        if (c == '/') c = '\\';
    return name;
}

bool ReadFace(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An existing but empty file counts as a failure, so stb_truetype is not handed a buffer
    // without bytes.
    return !bytes.empty();
}

void Glyph(const FontSpec& spec, int code, unsigned& codePoint, Rgba& colour)
{
    codePoint = (unsigned)code;
    colour    = k_white;
    // The list may be null or end at code 0. The loop does not stop at a match, so the last of
    // several entries for one character wins.
    for (const GlyphOverride* o = spec.overrides; o && o->code; ++o) {
        if (o->code == code) {
            codePoint = o->codePoint;
            colour    = o->colour;
        }
    }
}

// The glyph's coverage, centred in the cell at (cellX, cellY), taken as alpha.
void DrawGlyph(const stbtt_fontinfo& face, float scale, unsigned codePoint, Rgba colour, int cellX, int cellY,
               int cellWidth, int cellHeight, RgbaPixels& page)
{
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&face, (int)codePoint, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;   // a blank
    std::vector<unsigned char> coverage((size_t)w * h);
    stbtt_MakeCodepointBitmap(&face, coverage.data(), w, h, w, scale, scale, (int)codePoint);

    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&face, &ascent, &descent, &gap);
    const float lineHeight = (ascent - descent) * scale;
    // Centring the line height, not the glyph's own box, puts all glyphs on one baseline. A square
    // cell of 32 has a line of 25.6 pixels, so 3.2 pixels stay free above the ascent.
    const int   baseline   = cellY + (int)lroundf((cellHeight - lineHeight) * 0.5f + ascent * scale);
    const int   left       = cellX + (cellWidth - w) / 2;
    for (int y = 0; y < h; ++y) {
        const int py = baseline + y0 + y;
        // Leaves the cell's outermost rows transparent, as the test on px does for the columns; it
        // also keeps an oversized glyph inside its cell.
        if (py <= cellY || py >= cellY + cellHeight - 1) continue;
        for (int x = 0; x < w; ++x) {
            const int px = left + x;
            if (px <= cellX || px >= cellX + cellWidth - 1) continue;
            uint8_t* p = &page.rgba[((size_t)py * page.width + px) * 4];
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            p[3] = (uint8_t)(coverage[(size_t)y * w + x] * colour.a / 255);
        }
    }
}

} // namespace

std::string FontFileText(const FontSpec& spec)
{
    char text[512];
    snprintf(text, sizeof(text),
             "** The \"%s\" font: %d x %d cells of its glyph page from character %d on.\n"
             "struct font = {\n"
             "    string name = \"%s\";\n"
             "    string texture = \"%s\";\n"
             "    uv uv_size = (%g, %g);\n"
             "    uv uv_start = (0.0, 0.0);\n"
             "    int start_char = %d;\n"
             "}\n",
             spec.name, spec.columns, spec.rows, spec.startChar, spec.name, PageName(spec.page).c_str(),
             1.0 / spec.columns, 1.0 / spec.rows, spec.startChar);
    return text;
}

bool PaintFontPage(const FontSpec& spec, const std::string& faceFolder, RgbaPixels& page)
{
    std::vector<unsigned char> bytes;
    // stb_truetype keeps a pointer into the face's bytes, so they must outlive this structure and
    // stay unchanged.
    stbtt_fontinfo             face;
    const std::string          path = faceFolder + "/" + spec.face;
    if (!ReadFace(path, bytes) || !stbtt_InitFont(&face, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0))) {
        fprintf(stderr, "cannot read the face %s\n", path.c_str());
        return false;
    }
    page.width  = spec.columns * spec.cellWidth;
    page.height = spec.rows * spec.cellHeight;
    page.rgba.assign((size_t)page.width * page.height * 4, 0);
    // Transparent pixels are white too, so filtering at a glyph's edge does not mix in black.
    for (size_t i = 0; i < page.rgba.size(); i += 4) page.rgba[i] = page.rgba[i + 1] = page.rgba[i + 2] = 255;

    const int   side  = spec.cellWidth < spec.cellHeight ? spec.cellWidth : spec.cellHeight;
    const float scale = stbtt_ScaleForPixelHeight(&face, side * k_glyphHeight);
    for (int i = 0; i < spec.cells && i < spec.columns * spec.rows; ++i) {
        const int code = spec.startChar + i;
        unsigned  codePoint;
        Rgba      colour;
        Glyph(spec, code, codePoint, colour);
        // A missing glyph fails the page, but a space passes because it has nothing to draw.
        if (codePoint != ' ' && !stbtt_FindGlyphIndex(&face, (int)codePoint)) {
            fprintf(stderr, "%s has no glyph U+%04X for %s\n", spec.face, codePoint, spec.name);
            return false;
        }
        DrawGlyph(face, scale, codePoint, colour, (i % spec.columns) * spec.cellWidth,
                  (i / spec.columns) * spec.cellHeight, spec.cellWidth, spec.cellHeight, page);
    }
    return true;
}
