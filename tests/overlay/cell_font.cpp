/*
 * Builds an in-memory TGA font image in which the colour of a pixel gives the row and column of
 * its grid cell.
 */
#include "cell_font.h"

#include <string.h>

// At row or column 93 the value is 10 + 186 = 196, so it still fits its byte.
D3DCOLOR CellColour(int row, int column) { return 0xFF000000u | (10 + 2 * row) << 16 | (10 + 2 * column) << 8 | 0x55; }

std::string CellFontImage(int cell)
{
    const int   side = 94 * cell;
    std::string bytes(18 + (size_t)side * side * 4, '\0');
    bytes[2]  = 2;
    // Width and height are stored low byte first, in 16 bits each.
    bytes[12] = bytes[14] = (char)(side & 0xFF);
    bytes[13] = bytes[15] = (char)(side >> 8);
    bytes[16] = 32;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const D3DCOLOR c = CellColour(y / cell, x / cell);
            // TGA rows run bottom-up here, so picture row 0 goes last.
            memcpy(&bytes[18 + ((size_t)(side - 1 - y) * side + x) * 4], &c, 4);   // BGRA, little-endian
        }
    return bytes;
}
