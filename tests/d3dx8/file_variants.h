// Files the loaders must read or refuse beyond the plain encoders' output:
// top-down and run-length BMPs, run-length TGAs, solid images of any size,
// and X files that reference their meshes and materials over and over.
#pragma once

#include "image_files.h"

#include <string>

// The image's rows in reverse order.
TestImage Flipped(const TestImage& image);

// Every pixel the four bytes red, green, blue, alpha.
TestImage Solid(int width, int height, const uint8_t* rgba);

// A BMP whose rows are stored top-down, as its negative height says.
std::string TopDownBmp(const TestImage& image);

// A run-length 32-bit TGA: runs of two or more equal pixels as repeat
// packets, the rest as raw packets, packets crossing rows as the format allows.
std::string RunLengthTga(const TestImage& image);

// A real run-length (RLE8) BMP: 2 x 2 pixels of a two-colour palette.
std::string RunLengthBmp();

// The objects of a text X file (without its header): a mesh named Many of
// that many triangles over the same three corners, with the material list
// given, and outer frames each holding a frame of refs references to it.
std::string ReferencedMeshFile(int triangles, int outer, int refs, const std::string& materialList = "");

// A material list of count entries, each a reference to the material Red.
std::string ReferencedMaterials(int count);
