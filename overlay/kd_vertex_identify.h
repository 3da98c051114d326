// Glyph tables: the box each character byte of a game font occupies in
// texture coordinates, and the signatures of the font's pages. With them a
// textured quad of a game text draw becomes the character it shows.
#pragma once

#include "kd_texture_identify.h"
#include "kd_try.h"

#include <cstdint>

// Points per table line are given by the settings script; a line of N points
// is N * 18 + 2 characters before its line end.
constexpr int KD_GLYPH_LINE_HEAD  = 2;
constexpr int KD_GLYPH_POINT_SIZE = 18;
// How many glyph tables the settings script can name.
constexpr int KD_MAX_GLYPH_TABLES = 32;

struct KDGlyphBox {
    float uMin, vMin, uMax, vMax;   // empty until a point widens it: 10000, 10000, 0, 0
};

class KDCDXVertexIdentify {
public:
    KDCDXVertexIdentify();

    // Reads the table file; lines of another length are skipped. Returns the
    // lines taken, 0 for a missing or empty file or no line of the right
    // length (or points per line outside 1 .. 255).
    int Initialize_vertex_tab(const char* tablePath, int pointsPerLine);
    // The table's page signatures: its path without the last three characters
    // followed by "_000.ti" to "_255.ti"; missing files are skipped, so pages
    // are numbered in the order found. Returns the pages loaded.
    int LoadPageSignatures(const char* tablePath);

    // The lowest character byte of the page's range (byte 255 never) whose box
    // holds both corners; 0 for none, a null corner or no such page.
    int FindGlyph(const float* uvMin, const float* uvMax, int page) const;

    const KDGlyphBox&     GetBox(uint8_t character) const { return m_boxes[character]; }
    KDCDXTextureIdentify& GetPages() { return m_pages; }
    const KDCDXTextureIdentify& GetPages() const { return m_pages; }

private:
    KDGlyphBox           m_boxes[256];
    KDCDXTextureIdentify m_pages;
    KD_Try               m_try;   // reports to the table's folder
};
