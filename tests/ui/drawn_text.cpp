#include "drawn_text.h"

#include "ui_text.h"

#include <math.h>

namespace {

// The character whose glyph cell starts at (u, v), '\x01' when none does.
char GlyphOf(const cFont* font, float u, float v)
{
    for (int c = 1; font && c < 128; ++c) {
        float ua, va, ub, vb;
        font->GetGlyphUV((char)c, ua, va, ub, vb);
        if (fabsf(ua - u) < 1e-5f && fabsf(va - v) < 1e-5f) return (char)c;
    }
    return '\x01';
}

// Glyph cells of one font can match another's, so the font is told by the
// glyph height each use draws it with.
const char* FontOf(float height, const std::vector<FontHeight>& heights, const char* otherwise)
{
    for (const FontHeight& f : heights)
        if (fabsf(height - f.height) < 0.5f) return f.name;
    return otherwise;
}

} // namespace

std::vector<DrawnText> DrawnTexts(const std::vector<HookedCall>& calls, cFontManager& fonts,
                                  const std::vector<FontHeight>& heights, const char* otherwise)
{
    std::vector<DrawnText> texts;
    const std::string* vertices = nullptr;
    for (const HookedCall& call : calls) {
        if (call.kind == HookedCall::Unlock) vertices = &call.vertices;
        if (call.kind != HookedCall::Draw || !vertices || call.a != D3DPT_TRIANGLELIST) continue;
        const size_t glyphs = call.c / 2;
        if (glyphs == 0 || vertices->size() < glyphs * 6 * sizeof(cTextVertex)) continue;
        // A glyph's quad: top left, top right, bottom left, bottom left, top right, bottom right.
        const cTextVertex* v = (const cTextVertex*)vertices->data();
        DrawnText drawn      = {"", v[0].x, v[6 * glyphs - 1].x, (v[0].y + v[2].y) / 2, v[2].y - v[0].y,
                                v[0].diffuse, nullptr, {}};
        drawn.font        = FontOf(drawn.height, heights, otherwise);
        const cFont* font = drawn.font ? fonts.GetFont(drawn.font) : nullptr;
        for (size_t g = 0; g < glyphs; ++g, v += 6) {
            drawn.x.push_back((v[0].x + v[5].x) / 2);
            drawn.text += GlyphOf(font, v[0].u, v[0].v);
        }
        texts.push_back(drawn);
    }
    return texts;
}
