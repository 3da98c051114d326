// The front end's widget pictures: framed faces with a label centred on them
// in DejaVu Sans Bold.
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
// face cannot be read from the folder of the DejaVu faces.
RgbaPixels PaintWidget(const WidgetSpec& spec, const std::string& faceFolder);
