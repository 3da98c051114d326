// The front end's widget pictures: framed faces with a label centred on them
// in DejaVu Sans Bold; and text drawn anywhere on a picture in any DejaVu
// face, for the screens painted around the widgets.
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

enum class Align { Left, Centre, Right };

struct TextStyle {
    const char* face;          // a TTF of fonts-dejavu-core
    int         pixelHeight;
    Rgba        ink;
};

// One line of text anti-aliased over the picture, its line box centred on y
// and its start, middle or end at x. False when the face cannot be read.
bool PaintText(RgbaPixels& image, const std::string& faceFolder, const TextStyle& style, const std::string& text,
               float x, float y, Align align);
// The line's width in pixels; 0 when the face cannot be read.
float TextWidth(const std::string& faceFolder, const TextStyle& style, const std::string& text);
