// Bitmap fonts of the demo content: for each font its font file and its glyph
// page, a TGA grid of equal cells in character order rendered from a DejaVu
// face, written from one description so the two always agree.
#pragma once

#include "image_gen.h"

#include <string>

// A cell whose character is drawn as another code point, in its own colour.
struct GlyphOverride {
    int      code;        // the character of the cell
    unsigned codePoint;   // what is drawn in it
    Rgba     colour;
};

struct FontSpec {
    const char*          file;          // font file below the resource folder, '/' separated
    const char*          name;          // the font's name in its file
    const char*          page;          // glyph page below the resource folder
    const char*          face;          // a TTF of fonts-dejavu-core
    int                  columns;       // cells a row and rows of cells, each a power of two
    int                  rows;
    int                  cellWidth;     // pixels, each a power of two
    int                  cellHeight;
    int                  startChar;     // the first cell's character
    int                  cells;         // cells filled from startChar on
    const GlyphOverride* overrides;     // null or ended by code 0
};

// The font file's text.
std::string FontFileText(const FontSpec& spec);
// The page: every filled cell's glyph centred in it, white (or the override's
// colour) with the glyph's coverage as alpha, transparent elsewhere. False
// with a message when the face cannot be read or lacks a glyph.
bool PaintFontPage(const FontSpec& spec, const std::string& faceFolder, RgbaPixels& page);
