/*
 * Paints pictures pixel by pixel from an ImageSpec and hands them to the TGA or BMP writer.
 * PaintImage asks Pixel for the colour at every position, and Pixel picks a formula by pattern,
 * with Jitter, ValueNoise and GlowFalloff as building blocks. No state is kept between pixels:
 * randomness comes from hashing the position, so the order of painting does not matter and equal
 * specs give equal pictures.
 */
#include "image_gen.h"

#include "file_bytes.h"

#include <math.h>

namespace {

// A small hash of the pixel position and a seed: noise that is the same on
// every machine.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

uint8_t Clamp(int v)
{
    return (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Adds one shift to red, green and blue together, so the noise changes brightness more than hue;
// alpha stays. Amplitude 4 takes the hash modulo 9, 0 to 8, less 4: -4 to 4.
Rgba Jitter(Rgba c, int amplitude, int x, int y)
{
    if (amplitude <= 0) return c;
    int d = (int)(Hash(x, y, 1) % (uint32_t)(2 * amplitude + 1)) - amplitude;
    return Rgba{Clamp(c.r + d), Clamp(c.g + d), Clamp(c.b + d), c.a};
}

} // namespace

// Blends the hashed values of the four surrounding grid corners. floorf, not a cast, finds the
// cell, so x = -10 with cell 150 lies in cell -1. The cubic weights flatten at the corners and
// hide the grid; cell must not be 0.
float ValueNoise(float x, float y, int cell)
{
    float fx = x / cell, fy = y / cell;
    int   ix = (int)floorf(fx), iy = (int)floorf(fy);
    float tx = fx - ix, ty = fy - iy;
    auto  v  = [](int cx, int cy) { return (Hash((uint32_t)cx, (uint32_t)cy, 7) & 0xFFFF) / 65535.0f; };
    float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    float top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * sx;
    float bot = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * sx;
    return top + (bot - top) * sy;
}

namespace {

// 1 at the centre of a width x height picture, falling to 0 at its edge.
float GlowFalloff(int x, int y, int width, int height)
{
    // The half pixel samples pixel middles and keeps the glow symmetric: a width of 2 gives -0.5
    // and 0.5.
    float dx = (x + 0.5f) / width * 2 - 1, dy = (y + 0.5f) / height * 2 - 1;
    float d  = sqrtf(dx * dx + dy * dy);
    return d >= 1 ? 0 : (1 - d) * (1 - d);
}

Rgba Pixel(const ImageSpec& s, int x, int y)
{
    const int cell = s.cell > 0 ? s.cell : 8;
    switch (s.pattern) {
    case Pattern::Noise:
        return Jitter(s.a, s.noise, x, y);
    case Pattern::Planks: {
        // Each row of boards shifts its end seams by 13 pixels. With cell 8 they lie 32 apart: at
        // x = 0 and 32 in the first row, at 19 and 51 in the second.
        bool seam = y % cell == 0 || (x + (y / cell) * 13) % (cell * 4) == 0;
        return Jitter(seam ? s.b : s.a, s.noise, x, y);
    }
    case Pattern::Panels: {
        bool seam = x % cell == 0 || y % cell == 0;
        return Jitter(seam ? s.b : s.a, s.noise, x, y);
    }
    case Pattern::Camo:
        return Jitter(ValueNoise((float)x, (float)y, cell) > 0.55f ? s.b : s.a, s.noise, x, y);
    case Pattern::Glow: {
        Rgba c = s.a;
        c.a    = (uint8_t)(GlowFalloff(x, y, s.width, s.height) * s.a.a);
        return c;
    }
    case Pattern::Glows: {
        Rgba c = (x / cell + y / cell) % 2 ? s.b : s.a;
        c      = Jitter(c, s.noise, x, y);
        c.a    = (uint8_t)(GlowFalloff(x % cell, y % cell, cell, cell) * c.a);
        return c;
    }
    case Pattern::Bumps: {
        float cx = (x % cell + 0.5f) / cell * 2 - 1, cy = (y % cell + 0.5f) / cell * 2 - 1;
        float d  = sqrtf(cx * cx + cy * cy);
        // The height of a half sphere: at 0.6 of the radius it is 0.8 * 255 = 204.
        uint8_t h = (uint8_t)(d >= 1 ? 0 : sqrtf(1 - d * d) * 255);
        return Rgba{h, h, h, 255};
    }
    case Pattern::Ring: {
        float dx = x + 0.5f - s.width / 2.0f, dy = y + 0.5f - s.height / 2.0f;
        float d  = sqrtf(dx * dx + dy * dy), r = s.width / 2.0f - 2.0f;
        if (d > r + 1.5f) return Rgba{0, 0, 0, 0};
        // Signed distance, so both sides of a ring count: cell 8 and d = 15.5 give -0.5, just
        // inside the ring at 16.
        float ring = fmodf(d + cell / 2.0f, (float)cell) - cell / 2.0f;   // from the nearest ring
        bool  on   = fabsf(d - r) < 1.5f || (d > cell / 2.0f && fabsf(ring) < 0.75f) || fabsf(dx) < 1 || fabsf(dy) < 1;
        return on ? s.a : s.b;
    }
    case Pattern::Gauge:
        return y >= s.height - s.cell ? s.a : s.b;
    case Pattern::Framed: {
        // Uses s.cell itself, not the fallback of 8, so a cell of 0 means no frame.
        bool frame = x < s.cell || y < s.cell || x >= s.width - s.cell || y >= s.height - s.cell;
        return frame ? s.b : s.a;
    }
    case Pattern::Arrow: {
        // Between the left edge and a slope of 2:1 down to two thirds of the
        // height, the outline one pixel thick.
        int  tall = s.height * 2 / 3;
        // The integer halves and quarters set the right edge: row 10 reaches x = 5 + 2 = 7.
        auto in   = [&](int px, int py) { return py < tall && px <= py / 2 + py / 4 && px >= 0 && py >= 0; };
        if (!in(x, y)) return Rgba{0, 0, 0, 0};
        bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
        return edge ? s.b : s.a;
    }
    }
    return s.a;
}

bool EndsWith(const std::string& s, const char* tail)
{
    std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

} // namespace

RgbaPixels PaintImage(const ImageSpec& spec)
{
    RgbaPixels image;
    image.width  = spec.width;
    image.height = spec.height;
    image.rgba.reserve((size_t)spec.width * spec.height * 4);
    for (int y = 0; y < spec.height; ++y) {
        for (int x = 0; x < spec.width; ++x) {
            Rgba c = Pixel(spec, x, y);
            image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return image;
}

// The extension match is case-sensitive, and for any other ending nothing is written. The BMP form
// drops alpha.
bool WriteImage(const std::string& path, const RgbaPixels& image)
{
    if (EndsWith(path, ".tga")) return WriteBytes(path, TgaBytes(image, TgaOrigin::TopLeft));
    if (EndsWith(path, ".bmp")) return WriteBytes(path, BmpBytes(image));
    return false;
}
