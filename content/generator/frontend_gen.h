// The front end's pictures, 24-bit BMPs below resource/ui: every screen's
// background with the faces of its buttons where the buttons lie, each
// button's lit highlight (the only part of a button ever drawn), the options'
// toggles and sliders, the history pages, the campaign map with its labelled
// locations, its panel and every location's pop-ups. Painted from tables with
// text in the DejaVu faces; deterministic.
#pragma once

#include <string>

// Writes every picture below the resource folder; the number of pictures that
// could not be painted or written, each also reported on stderr.
int WriteFrontEndPictures(const std::string& root, const std::string& faceFolder);
