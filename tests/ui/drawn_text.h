// The strings a frame drew, read back from the glyph quads of its text draws
// as the translation overlay reads them: each glyph's texture cell decoded
// through the font the string's glyph height tells.
#pragma once

#include "draw_hooks.h"

#include "ui_font.h"

#include <string>
#include <vector>

// One draw call's string, in pixels of the 800 x 600 screen.
struct DrawnText {
    std::string        text;          // '\x01' where a glyph matches no cell of the font
    float              left, right;   // outer edges of the first and last glyph
    float              y;             // vertical centre
    float              height;        // glyph height
    DWORD              colour;        // the first glyph's, 0xAARRGGBB
    const char*        font;          // the font told by the height, nullptr when none
    std::vector<float> x;             // each glyph's horizontal centre
};

// A font and the glyph height its strings are drawn with.
struct FontHeight {
    const char* name;
    float       height;
};

// The strings of the recorded calls' triangle-list draws, in order. A string
// is decoded through the font of its height, else through otherwise.
std::vector<DrawnText> DrawnTexts(const std::vector<HookedCall>& calls, cFontManager& fonts,
                                  const std::vector<FontHeight>& heights, const char* otherwise = nullptr);
