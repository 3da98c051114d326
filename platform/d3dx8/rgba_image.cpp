/*
 * Recognises BMP and TGA files by their header bytes, has stb_image decode them to RGBA, and
 * offers size and mip helpers for the result. DecodeImage goes from cheap to costly: kind,
 * run-length, header size, side limit, truncation, then the decode itself. The header readers
 * index by fixed offsets and rely on an earlier length test, so a new check must follow the one
 * that proves its bytes exist. The helpers build new images and leave their input unchanged.
 */
#include "rgba_image.h"

#include "d3dx8_log.h"

#include <stb_image.h>

#include <string.h>

#include <algorithm>

namespace {

const size_t kBmpHeaderBytes = 54;    // file header and BITMAPINFOHEADER
const size_t kTgaHeaderBytes = 18;

// Both readers assemble little-endian values byte by byte, so the offset needs no alignment; the
// caller ensures the bytes are there.
DWORD Read16(const std::vector<unsigned char>& b, size_t at) { return b[at] | (DWORD)b[at + 1] << 8; }
DWORD Read32(const std::vector<unsigned char>& b, size_t at) { return Read16(b, at) | Read16(b, at + 2) << 16; }

bool IsBitmap(const std::vector<unsigned char>& b)
{
    return b.size() >= 2 && b[0] == 'B' && b[1] == 'M';
}

// A TGA file has no signature: its header must name a known image type and depth.
bool LooksLikeTarga(const std::vector<unsigned char>& b)
{
    // The length test must come first, since bytes up to offset 16 are read below. Byte 1 tells
    // whether there is a colour map and is 0 or 1.
    if (b.size() < kTgaHeaderBytes || b[1] > 1) return false;
    const unsigned char type = b[2], depth = b[16];
    const bool knownType = type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
    const bool knownDepth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
    return knownType && knownDepth;
}

const DWORD kBmpRunLength8 = 1, kBmpRunLength4 = 2;   // BITMAPINFOHEADER compressions

bool HasInfoHeader(const std::vector<unsigned char>& b)
{
    return b.size() >= kBmpHeaderBytes && Read32(b, 14) >= 40;   // older headers hold no compression
}

bool IsRunLengthBitmap(const std::vector<unsigned char>& b)
{
    if (!HasInfoHeader(b)) return false;
    const DWORD compression = Read32(b, 30);
    return compression == kBmpRunLength8 || compression == kBmpRunLength4;
}

// Where a run-length TGA's pixels end: each packet is a count byte and either
// one pixel repeated or that many pixels. Past the file when it is cut short.
unsigned long long TargaRunsEnd(const std::vector<unsigned char>& b, unsigned long long at,
                                unsigned long long pixels, unsigned pixelBytes)
{
    while (pixels > 0 && at < b.size()) {
        const unsigned char head = b[at++];
        // The low seven bits hold the count less one. With 3-byte pixels, head 0x82 means three
        // pixels from 3 bytes and head 0x02 three pixels from 9. The cap keeps the subtraction
        // below from wrapping.
        const unsigned long long count = std::min<unsigned long long>((head & 0x7F) + 1, pixels);
        at += (head & 0x80) ? pixelBytes : count * pixelBytes;
        pixels -= count;
    }
    // Pixels still owed mean the data ran out between packets; one past the size makes the
    // caller's comparison fail. If the last packet itself overruns, at is already past the end.
    return pixels > 0 ? b.size() + 1 : at;
}

// Whether an image's pixels end past the file (the decoder would read them
// as black).
bool IsCutShort(const std::vector<unsigned char>& b, ImageFileKind kind)
{
    unsigned long long need = 0;
    if (kind == ImageFileKind::Bitmap) {
        if (!HasInfoHeader(b)) return false;   // old or odd headers: the decoder judges
        const DWORD compression = Read32(b, 30);
        // Only plain pixels (0) and bit fields (3) have a size that follows from the header; other
        // kinds are left to the decoder.
        if (compression != 0 && compression != 3) return false;
        const unsigned long long width = Read32(b, 18);
        const LONG height = (LONG)Read32(b, 22);   // negative for rows stored top-down
        // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
        // 16 bytes.
        const unsigned long long rowBytes = (width * Read16(b, 28) + 31) / 32 * 4;
        // The height is widened before it is negated because the lowest LONG has no positive
        // counterpart.
        need = Read32(b, 10) + rowBytes * (height < 0 ? -(long long)height : height);
    } else {
        const unsigned char type = b[2];
        // Depths round up to whole bytes, so 15 bits take 2.
        const unsigned pixelBytes = (b[16] + 7u) / 8;
        const unsigned long long palette = b[1] ? Read16(b, 5) * ((b[7] + 7ull) / 8) : 0;
        const unsigned long long pixels = (unsigned long long)Read16(b, 12) * Read16(b, 14);
        const unsigned long long start = kTgaHeaderBytes + b[0] + palette;
        // Types 9, 10 and 11 are run-length, so their end is found only by walking the packets.
        need = type > 3 ? TargaRunsEnd(b, start, pixels, pixelBytes) : start + pixels * pixelBytes;
    }
    return need > b.size();
}

} // namespace

bool DecodeImage(const char* caller, const char* name, const std::vector<unsigned char>& bytes,
                 RgbaImage& image, ImageFileFacts& facts)
{
    // Clearing both first means a failed call leaves an empty image, though facts may already hold
    // the kind and row order.
    image = RgbaImage();
    facts = ImageFileFacts();
    if (IsBitmap(bytes)) {
        facts.kind = ImageFileKind::Bitmap;
    } else if (LooksLikeTarga(bytes)) {
        facts.kind = ImageFileKind::Targa;
    } else {
        D3DXLog("%s: \"%s\" is not a BMP or TGA image", caller, name);
        return false;
    }
    if (facts.kind == ImageFileKind::Bitmap && IsRunLengthBitmap(bytes)) {
        D3DXLog("%s: \"%s\" is a run-length compressed BMP, which cannot be read", caller, name);
        return false;
    }
    int width = 0, height = 0, channels = 0;
    // stb_image takes the length as an int.
    const int size = bytes.size() > 0x7FFFFFFF ? 0x7FFFFFFF : (int)bytes.size();
    // This reads only the header, so the side limit can be applied before pixels are allocated.
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels)) {
        D3DXLog("%s: \"%s\" is not a readable image (%s)", caller, name, stbi_failure_reason());
        return false;
    }
    // A BMP stored top-down gives its height negative.
    long long rows = height;
    facts.topDown = facts.kind == ImageFileKind::Bitmap && rows < 0;
    // In long long even the lowest int can be negated.
    if (facts.topDown) rows = -rows;
    if (width <= 0 || rows <= 0 || (UINT)width > kMaxImageSide || rows > kMaxImageSide) {
        D3DXLog("%s: \"%s\" is %d x %lld pixels, more than %u a side", caller, name, width, rows, kMaxImageSide);
        return false;
    }
    if (IsCutShort(bytes, facts.kind)) {
        D3DXLog("%s: \"%s\" is truncated", caller, name);
        return false;
    }
    // The final 4 asks for RGBA output, while channels still reports what the file held.
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
    if (!pixels) {
        D3DXLog("%s: \"%s\" cannot be decoded (%s)", caller, name, stbi_failure_reason());
        return false;
    }
    image.width = (UINT)width;
    image.height = (UINT)height;
    image.pixels.assign(pixels, pixels + (size_t)width * height * 4);
    stbi_image_free(pixels);
    facts.width = image.width;
    facts.height = image.height;
    facts.channels = channels;
    return true;
}

UINT RoundUpToPowerOfTwo(UINT n)
{
    // 5 gives 8. The loop stops at 0x80000000 because another shift would give 0 and never end;
    // larger n also yields that value.
    UINT p = 1;
    while (p < n && p < 0x80000000u) p <<= 1;
    return p;
}

RgbaImage PlaceImage(const RgbaImage& image, UINT width, UINT height)
{
    RgbaImage out;
    out.width = width;
    out.height = height;
    // The zero fill is the transparent black border; the copy below covers only the overlap of the
    // two sizes.
    out.pixels.assign((size_t)width * height * 4, 0);
    const UINT rows = image.height < height ? image.height : height;
    const UINT columns = image.width < width ? image.width : width;
    for (UINT y = 0; y < rows; ++y)
        memcpy(&out.pixels[(size_t)y * width * 4], &image.pixels[(size_t)y * image.width * 4], (size_t)columns * 4);
    return out;
}

RgbaImage HalveImage(const RgbaImage& image)
{
    RgbaImage out;
    // A side of 1 stays 1 and then has a span of 1, so a 4 x 1 image averages pairs along x only.
    // Both sides must be at least 1, or count would be 0.
    out.width = image.width > 1 ? image.width / 2 : 1;
    out.height = image.height > 1 ? image.height / 2 : 1;
    out.pixels.resize((size_t)out.width * out.height * 4);
    // The block of an output pixel: 2 x 2, or the row or column left of an odd side.
    const UINT spanX = image.width / out.width, spanY = image.height / out.height;
    for (UINT y = 0; y < out.height; ++y)
        for (UINT x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                UINT sum = 0;
                for (UINT dy = 0; dy < spanY; ++dy)
                    for (UINT dx = 0; dx < spanX; ++dx)
                        sum += image.pixels[(((size_t)y * spanY + dy) * image.width + x * spanX + dx) * 4 + c];
                const UINT count = spanX * spanY;
                // Half the count is added to round to nearest: a sum of 6 over 4 pixels gives (6 +
                // 2) / 4 = 2.
                out.pixels[((size_t)y * out.width + x) * 4 + c] = (unsigned char)((sum + count / 2) / count);
            }
    return out;
}
