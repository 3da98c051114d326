// Images of the demo content, painted from a few patterns and written as
// 32-bit TGA (with alpha) or 24-bit BMP. Deterministic: the same parameters
// give the same bytes.
#pragma once

#include "image_writer.h"

#include <stdint.h>

#include <string>

struct Rgba {
    uint8_t r, g, b, a;
};

enum class Pattern {
    Noise,    // colour a with noise
    Planks,   // boards along x: colour a, seams of colour b every cell pixels
    Panels,   // plating: colour a, seams of colour b on a cell grid
    Camo,     // blobs of colour b over colour a, cell pixels across
    Glow,     // colour a, alpha falling from the centre to the edge
    Glows,    // a glow in every cell, colours a and b in turn like a chequer board
    Bumps,    // a height field in red: domes on a cell grid, for normal maps
    Ring,     // rings every cell pixels out to the edge and a cross, colour a, over a disc of colour b, on transparent black
    Gauge,    // the bottom cell rows colour a, the rest colour b
    Framed,   // colour a inside a frame of colour b, cell pixels thick
    Arrow,    // a pointer of colour a outlined in colour b, tip at the top-left, on transparent black
};

struct ImageSpec {
    const char* path;    // below the resource folder, '/' separated
    int         width, height;
    Pattern     pattern;
    Rgba        a, b;
    int         cell;    // pattern scale in pixels
    int         noise;   // +- amplitude per channel
};

RgbaPixels PaintImage(const ImageSpec& spec);
// Smooth value noise in 0..1 over cells of the given size, the same on every
// machine.
float ValueNoise(float x, float y, int cell);
// By the path's extension: ".tga" (rows top-down) or ".bmp". False when it
// cannot be written.
bool WriteImage(const std::string& path, const RgbaPixels& image);
