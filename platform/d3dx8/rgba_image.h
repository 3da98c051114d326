// Images as the loaders work on them: 8-bit red, green, blue, alpha per
// pixel, rows top-down, no padding. Decoding, resampling and mip levels.
#pragma once

#include <windows.h>

#include <vector>

struct RgbaImage {
    UINT                       width = 0;
    UINT                       height = 0;
    std::vector<unsigned char> pixels;   // width x height x 4 bytes
};

enum class ImageFileKind { Bitmap, Targa };

// What a decoded file held, before conversion to RGBA.
struct ImageFileFacts {
    UINT          width = 0;
    UINT          height = 0;
    int           channels = 0;          // 1 grey, 2 grey and alpha, 3 colour, 4 colour and alpha
    ImageFileKind kind = ImageFileKind::Bitmap;
    bool          topDown = false;       // a BMP whose rows are stored top-down
};

// Larger images are refused before anything is allocated for them.
const UINT kMaxImageSide = 8192;

// Decodes a Windows BMP or a TGA file's bytes; false with a log line naming
// caller and file for any other format, a broken image, one whose pixels are
// cut short, a run-length BMP, or one larger than kMaxImageSide a side.
bool DecodeImage(const char* caller, const char* name, const std::vector<unsigned char>& bytes,
                 RgbaImage& image, ImageFileFacts& facts);

// The smallest power of two not below n (1 for 0).
UINT RoundUpToPowerOfTwo(UINT n);

// The image resampled to width x height with a triangle filter, colour
// weighted by alpha; the image itself when the size is already that.
RgbaImage ResizeImage(const RgbaImage& image, UINT width, UINT height);

// The image unscaled at the top-left of a width x height image, cut at its
// edges, the rest transparent black.
RgbaImage PlaceImage(const RgbaImage& image, UINT width, UINT height);

// The next mip level: each side halved (not below 1), each pixel the mean of
// the block of the level above that it covers.
RgbaImage HalveImage(const RgbaImage& image);
