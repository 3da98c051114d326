// A font image for the overlay's string renderer whose every cell of the
// 94 x 94 grid is one colour, told by its place: a glyph drawn from it shows
// where it came from. Its colours are never pure green.
#pragma once

#include <d3d8.h>

#include <string>

D3DCOLOR CellColour(int row, int column);

// An uncompressed 32-bit TGA of 94 x 94 cells of `cell` pixels, rows stored
// from the bottom up.
std::string CellFontImage(int cell);
