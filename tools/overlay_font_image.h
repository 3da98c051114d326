// The overlay's font image: the GB2312 code page as a grid of 94 x 94 square
// cells (row: first byte - 0xA1, column: second byte - 0xA1), white glyphs
// whose alpha is their coverage; row 9, which GB2312 leaves empty, holds the
// ASCII glyphs 0x21 to 0x7F in the left half of their cells.
#pragma once

#include "image_writer.h"

#include <string>

constexpr int   kFontImageCells = 94;
constexpr char  kFontImageName[] = "黑体 标准 20x20(16).tga";   // UTF-8 on disk

// Renders the grid with cells of cellSize pixels from the TrueType face (a
// font collection's first face); empty on failure, with a message.
RgbaPixels PaintFontImage(const std::string& facePath, int cellSize);
