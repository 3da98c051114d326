// The front end's widget pictures: framed faces with a label centred on them,
// the label drawn from a TrueType font file.
#pragma once

#include "image_gen.h"

#include <string>

struct WidgetSpec {
    const char* path;     // below the resource folder, '/' separated
    int         width, height;
    Rgba        face, frame, ink;
    int         frameWidth;
    const char* label;    // "" for none
    int         labelHeight;   // pixels
};

// A face of colour face inside a frame, with the label in ink; empty when the
// font file cannot be read.
RgbaPixels PaintWidget(const WidgetSpec& spec, const std::string& fontFile);
