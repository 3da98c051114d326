// Image decoding, sizing, mip levels and pixel formats, and the GDI bitmap
// calls that read a BMP's size.
#include "image_files.h"
#include "file_variants.h"
#include "pixel_format.h"
#include "rgba_image.h"
#include "test_folder.h"

#include <windows.h>

#include <string.h>

#include <algorithm>

namespace {

std::vector<unsigned char> Bytes(const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); }

// Takes the pixels as top-down RGBA and does not check their number, so a caller may also pass
// none and append them afterwards.
RgbaImage MakeImage(UINT width, UINT height, std::vector<unsigned char> pixels)
{
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels = std::move(pixels);
    return image;
}

// Encodes one image in four ways and expects the same top-down pixels from each, so a decoder that
// ignores the stored row order or the packet format fails here. A BMP's fourth byte is not taken
// as alpha: it reports three channels and its pixels come out opaque.
TEST(ImageDecode, BmpAndTgaGiveTopDownRgba)
{
    const TestImage source = TestImage::Numbered(3, 2);
    struct Case {
        std::string   bytes;
        ImageFileKind kind;
        bool          keepsAlpha;
    } cases[] = {
        {EncodeBmp(source), ImageFileKind::Bitmap, false},
        {TopDownBmp(source), ImageFileKind::Bitmap, false},
        {EncodeTga(source), ImageFileKind::Targa, true},
        {RunLengthTga(source), ImageFileKind::Targa, true},
    };
    for (const Case& c : cases) {
        RgbaImage image;
        ImageFileFacts facts;
        ASSERT_TRUE(DecodeImage("test", "image", Bytes(c.bytes), image, facts));
        EXPECT_EQ(facts.kind, c.kind);
        EXPECT_EQ(facts.channels, c.keepsAlpha ? 4 : 3);
        // The size is asserted, not just expected, because the loops below index the pixels by it.
        ASSERT_EQ(image.width, 3u);
        ASSERT_EQ(image.height, 2u);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const unsigned char* p = &image.pixels[(y * 3 + x) * 4];
                const uint8_t* expected = source.At(x, y);
                EXPECT_EQ(p[0], expected[0]) << x << "," << y;
                EXPECT_EQ(p[1], expected[1]) << x << "," << y;
                EXPECT_EQ(p[2], expected[2]) << x << "," << y;
                EXPECT_EQ(p[3], c.keepsAlpha ? expected[3] : 255) << x << "," << y;
            }
    }
}

// Each case damages a valid file in one way or is no image at all, and must be refused with its
// own reason in the log and no pixels left in the image.
TEST(ImageDecode, BrokenImagesAreRefusedWithALogLine)
{
    const std::string bmp = EncodeBmp(TestImage::Numbered(4, 4));
    const std::string tga = EncodeTga(TestImage::Numbered(4, 4));
    std::string huge = bmp;
    // Width is at offset 18 and height at 22, low byte first: 0x30 and 0x75 give 0x7530, which is
    // 30000.
    huge[19] = huge[23] = 0x75;   // 30000 x 30000 with 16 pixels of data
    huge[18] = huge[22] = 0x30;
    // Run-length TGAs whose packets stop short: 2048 x 2048 in 144 bytes, and 3000 x 2 in a bare header.
    std::string runsCut = RunLengthTga(TestImage::Numbered(4, 4)).substr(0, 18) + std::string(126, '\x7F');
    // In a TGA the width is at offset 12 and the height at 14; low byte 0 and high byte 8 give
    // 2048. Each 0x7F read as a packet header announces 128 raw pixels, or 512 bytes, far more
    // than the 126 bytes there are.
    runsCut[12] = runsCut[14] = 0;
    runsCut[13] = runsCut[15] = 8;
    std::string headerOnly = runsCut.substr(0, 18);
    // 3000 is 0x0BB8, so the low byte is B8 and the high byte 0B. No packet follows the header.
    headerOnly[12] = (char)(3000 & 0xFF);
    headerOnly[13] = (char)(3000 >> 8);
    headerOnly[14] = 2;
    headerOnly[15] = 0;
    struct Case {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"", "is not a BMP or TGA image"},
        {"hello, this is not an image at all", "is not a BMP or TGA image"},
        {"GIF89a\x01\x00\x01\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x00\x3b",
         "is not a BMP or TGA image"},
        {bmp.substr(0, 30), "cannot be decoded"},
        {bmp.substr(0, bmp.size() - 10), "is truncated"},
        {tga.substr(0, tga.size() - 1), "is truncated"},
        {runsCut, "is truncated"},
        {headerOnly, "is truncated"},
        {RunLengthBmp(), "is a run-length compressed BMP"},
        {huge, "is 30000 x 30000 pixels"},
    };
    for (const Case& c : cases) {
        RgbaImage image;
        ImageFileFacts facts;
        // The capture covers one case only, so a line logged for an earlier case cannot satisfy a
        // later one.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(DecodeImage("test", "broken.img", Bytes(c.bytes), image, facts));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(std::string("d3dx8: test: \"broken.img\" ") + c.reason), std::string::npos) << log;
        EXPECT_TRUE(image.pixels.empty());
    }
}

// Decodes the whole file first, which shows that the packets are right, then cuts it at every
// length from the bare header to one byte short. The cuts therefore fall between packets, just
// after a packet's header and inside its pixels.
TEST(ImageDecode, EveryCutOfARunLengthTgaIsRefusedAsTruncated)
{
    TestImage image = TestImage::Numbered(6, 3);
    // Bytes 4 to 39 are pixels 1 to 9: the last five of the top row and the first four of the
    // next. Rows are stored bottom-up, so in the file the four come first, and the rest of their
    // row and the top row's first pixel lie between them and the five.
    std::fill(image.rgba.begin() + 4, image.rgba.begin() + 40, 9);   // a run across the first row's end
    const std::string tga = RunLengthTga(image);
    RgbaImage decoded;
    ImageFileFacts facts;
    ASSERT_TRUE(DecodeImage("test", "runs.tga", Bytes(tga), decoded, facts));
    EXPECT_EQ(decoded.pixels, image.rgba);
    for (size_t size = 18; size < tga.size(); ++size) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(DecodeImage("test", "runs.tga", Bytes(tga.substr(0, size)), decoded, facts)) << size;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("is truncated"), std::string::npos) << size;
    }
}

TEST(ImageSize, PowersOfTwoRoundUp)
{
    // Powers of two stay as they are, anything between goes to the next one up, and 0 gives 1.
    const UINT cases[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {100, 128}, {128, 128}, {129, 256}, {600, 1024}};
    for (const auto& c : cases) EXPECT_EQ(RoundUpToPowerOfTwo(c[0]), c[1]) << c[0];
}

// Resizing to the same size must return the same bytes. Beyond that the test fixes only what any
// reasonable filter gives, not exact values: colours weighted by alpha, and a ramp that stays in
// order.
TEST(ImageSize, ResizeKeepsAFittingImageAndLendsNoColourFromTransparentPixels)
{
    const RgbaImage pair = MakeImage(2, 1, {0, 0, 255, 255, 255, 0, 0, 0});   // opaque blue, transparent red
    EXPECT_EQ(ResizeImage(pair, 2, 1).pixels, pair.pixels);

    const RgbaImage wide = ResizeImage(pair, 8, 1);
    ASSERT_EQ(wide.pixels.size(), 32u);
    for (int x = 0; x < 8; ++x) {
        const unsigned char* p = &wide.pixels[x * 4];
        // A pixel that is wholly transparent may have any colour. Every other one must be pure
        // blue: averaging the colours without their alpha would mix in the red and give purple
        // where the two source pixels meet.
        if (p[3] == 0) continue;
        EXPECT_EQ(p[0], 0) << x;
        EXPECT_EQ(p[2], 255) << x;
    }
    // Bytes 3 and 31 are the alphas of the first and the last of the eight pixels.
    EXPECT_GT(wide.pixels[3], wide.pixels[31]);   // alpha falls from the blue end to the red end

    // A column this time, to cover the vertical direction: the red values of four rows grown from
    // two may not fall, and the last must exceed the first.
    const RgbaImage ramp = ResizeImage(MakeImage(1, 2, {0, 0, 0, 255, 200, 200, 200, 255}), 1, 4);
    for (int y = 1; y < 4; ++y) EXPECT_LE(ramp.pixels[(y - 1) * 4], ramp.pixels[y * 4]);
    EXPECT_LT(ramp.pixels[0], ramp.pixels[12]);
}

// Sizes along one axis: shrinks to the device's 2048 from every width through
// 3300 and then in steps to the largest accepted, and all sizes up to 16 in
// both directions (the resizing library this replaced failed on 2379 to 3207
// into 2048 and on 7 into 5).
TEST(ImageSize, ResizeAtEverySizeKeepsSolidChannelsAndOrdersARamp)
{
    std::vector<std::pair<UINT, UINT>> sizes;   // from, to
    for (UINT from = 2049; from <= kMaxImageSide; from += from < 3300 ? 1 : 61) sizes.emplace_back(from, 2048);
    // Steps of 61 can pass over the largest side, so it is added by itself.
    sizes.emplace_back(kMaxImageSide, 2048);
    for (UINT from = 1; from <= 16; ++from)
        for (UINT to = 1; to <= 16; ++to) sizes.emplace_back(from, to);
    for (const auto& [from, to] : sizes)
        for (bool across : {true, false}) {
            // Red ramps along the axis; green, blue and alpha are the same everywhere.
            RgbaImage line = MakeImage(across ? from : 1, across ? 1 : from, {});
            // Red at pixel i is i * 255 / from in whole numbers: two pixels give 0 and 127. Long
            // lines repeat values, hence the test for "not less" between neighbours further down.
            for (UINT i = 0; i < from; ++i)
                line.pixels.insert(line.pixels.end(), {(unsigned char)(i * 255 / from), 140, 250, 128});
            const RgbaImage out = ResizeImage(line, across ? to : 1, across ? 1 : to);
            // Assertions end the test at the first bad size; they also guard the indexing below.
            ASSERT_EQ(out.width * out.height, to) << from << " to " << to;
            ASSERT_EQ(out.pixels.size(), (size_t)to * 4) << from << " to " << to;
            for (UINT i = 0; i < to; ++i) {
                const unsigned char* p = &out.pixels[i * 4];
                // The solid channels must come back exactly. Filter weights that do not add up to
                // one, or a result cut off instead of rounded, would show here as 139 for 140.
                ASSERT_TRUE(p[1] == 140 && p[2] == 250 && p[3] == 128) << from << " to " << to << " at " << i;
                if (i > 0) {
                    // p[-4] is the red of the pixel before, which exists only from the second
                    // pixel on.
                    ASSERT_GE(p[0], p[-4]) << from << " to " << to << " at " << i;
                }
            }
            // With one pixel on either side there are no two ends that could differ.
            if (from > 1 && to > 1) {
                EXPECT_LT(out.pixels[0], out.pixels[(to - 1) * 4]) << from << " to " << to;
            }
        }
}

// Shrinks both axes in one call, where the test of every size has a side of 1. Alpha is 77 as
// well, so weighting the colours by it and dividing it out again must not shift them.
TEST(ImageSize, ResizeOfALargeSquareKeepsItsColour)
{
    const RgbaImage square = MakeImage(3000, 3000, std::vector<unsigned char>(3000u * 3000u * 4, 77));
    const RgbaImage out = ResizeImage(square, 2048, 2048);
    ASSERT_EQ(out.pixels.size(), 2048u * 2048u * 4);
    EXPECT_TRUE(std::all_of(out.pixels.begin(), out.pixels.end(), [](unsigned char c) { return c == 77; }));
}

// Placing does not scale: pixels keep their position from the top left corner. The 3 x 1 result
// loses the second row and gains one empty pixel; the 1 x 2 result keeps the first column, pixels
// 1 and 3.
TEST(ImageSize, PlaceCutsAtTheEdgesAndFillsWithTransparentBlack)
{
    const RgbaImage image = MakeImage(2, 2, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4});
    const RgbaImage larger = PlaceImage(image, 3, 1);
    EXPECT_EQ(larger.pixels, (std::vector<unsigned char>{1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0}));
    const RgbaImage smaller = PlaceImage(image, 1, 2);
    EXPECT_EQ(smaller.pixels, (std::vector<unsigned char>{1, 1, 1, 1, 3, 3, 3, 3}));
}

// The first block is (0 + 4 + 2 + 6) / 4 = 3, the second (8 + 10 + 20 + 30) / 4 = 17. Alpha varies
// along with the colours here, so these values also pin a plain mean: weighting by alpha, as
// resizing does, would give about 5 and 22.
TEST(ImageMips, EachLevelIsTheMeanOfTheBlockAbove)
{
    const RgbaImage square = MakeImage(4, 2, {0, 0, 0, 0,  4, 4, 4, 4,  8, 8, 8, 8,  10, 10, 10, 10,
                                              2, 2, 2, 2,  6, 6, 6, 6,  20, 20, 20, 20, 30, 30, 30, 30});
    const RgbaImage half = HalveImage(square);
    ASSERT_EQ(half.width, 2u);
    ASSERT_EQ(half.height, 1u);
    EXPECT_EQ(half.pixels, (std::vector<unsigned char>{3, 3, 3, 3, 17, 17, 17, 17}));

    // A side of 1 cannot be halved, so the width stays 1 and each pixel is the mean of two.
    const RgbaImage column = HalveImage(MakeImage(1, 4, {0, 0, 0, 0, 10, 10, 10, 10, 20, 20, 20, 20, 21, 21, 21, 21}));
    ASSERT_EQ(column.width, 1u);
    EXPECT_EQ(column.pixels, (std::vector<unsigned char>{5, 5, 5, 5, 21, 21, 21, 21}));   // 20.5 rounds up
}

// Channels are scaled to the bits of the format and rounded: in R5G6B5, green 128 x 63 / 255 is
// 31.6, stored as 32, or 0x0400, beside red's 0xF800. One bit of alpha turns on between 127 and
// 128. The unused bits of the X formats are written as ones.
TEST(PixelFormat, EachFormatPacksRoundedChannelsAtThePitch)
{
    struct Case {
        D3DFORMAT     format;
        unsigned char rgba[4];
        DWORD         expected;
    } cases[] = {
        {D3DFMT_A8R8G8B8, {0x10, 0x20, 0x30, 0x40}, 0x40102030},
        {D3DFMT_X8R8G8B8, {0x10, 0x20, 0x30, 0x40}, 0xFF102030},
        {D3DFMT_R5G6B5, {255, 128, 0, 0}, 0xFC00},
        {D3DFMT_X1R5G5B5, {255, 0, 255, 0}, 0xFC1F},
        {D3DFMT_A1R5G5B5, {0, 255, 0, 127}, 0x03E0},
        {D3DFMT_A1R5G5B5, {0, 255, 0, 128}, 0x83E0},
        {D3DFMT_A4R4G4B4, {255, 136, 0, 68}, 0x4F80},
    };
    for (const Case& c : cases) {
        const UINT bytes = PixelBytes(c.format);
        // A size of 0 would make the pitch 0 and the memory below empty, so the test stops here.
        ASSERT_NE(bytes, 0u) << c.format;
        // Two rows of two pixels, the rows 3 pixels apart: the gap stays untouched.
        std::vector<unsigned char> pixels;
        for (int i = 0; i < 4; ++i) pixels.insert(pixels.end(), c.rgba, c.rgba + 4);
        const INT pitch = (INT)bytes * 3;
        std::vector<unsigned char> memory(pitch * 2, 0xAB);
        PackImage(c.format, MakeImage(2, 2, pixels), memory.data(), pitch);
        for (int row = 0; row < 2; ++row) {
            for (int x = 0; x < 2; ++x) {
                // Starts at zero because a two-byte format fills only the low half of the value.
                DWORD value = 0;
                memcpy(&value, &memory[row * pitch + x * bytes], bytes);
                EXPECT_EQ(value, c.expected) << c.format;
            }
            // A packer that took the rows as adjacent, or wrote beyond a row's last pixel, would
            // overwrite these marker bytes.
            for (UINT b = 0; b < bytes; ++b) EXPECT_EQ(memory[row * pitch + 2 * bytes + b], 0xAB) << c.format;
        }
    }
    // A size of 0 is how palette and compressed formats are reported as not packable.
    EXPECT_EQ(PixelBytes(D3DFMT_P8), 0u);
    EXPECT_EQ(PixelBytes(D3DFMT_DXT1), 0u);
}

class GdiBitmapTest : public TempFolderTest {};

// The size as GDI reports it (the height positive either way) and the bits
// in the file's row order: bottom-up, or top-down for a negative height.
TEST_F(GdiBitmapTest, LoadImageGivesTheBmpSizeAndBitsInTheFilesRowOrder)
{
    const TestImage source = TestImage::Numbered(200, 100);
    struct Case {
        std::string (*encode)(const TestImage&);
        int         firstStoredRow;
    } cases[] = {{EncodeBmp, 99}, {TopDownBmp, 0}};
    // Both passes write the same file name, so the second must see the new contents. The name is
    // opened with other letter case and backslashes, and must still be found.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstStoredRow);
        WriteFile("ui/Back.bmp", c.encode(source));
        HANDLE bitmap = LoadImageA(nullptr, "UI\\back.BMP", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE);
        ASSERT_NE(bitmap, nullptr);
        BITMAP info;
        // Without a buffer the call returns the size it needs.
        EXPECT_EQ(GetObjectA(bitmap, 0, nullptr), (int)sizeof(BITMAP));
        ASSERT_EQ(GetObjectA(bitmap, sizeof(info), &info), (int)sizeof(BITMAP));
        EXPECT_EQ(info.bmWidth, 200);
        EXPECT_EQ(info.bmHeight, 100);
        EXPECT_EQ(info.bmBitsPixel, 32);
        EXPECT_EQ(info.bmWidthBytes, 800);
        // Pixels blue, green, red, alpha; the second stored row follows the first.
        const unsigned char* first = (const unsigned char*)info.bmBits;
        // The second stored row is row 98 of the source in the bottom-up file and row 1 in the
        // top-down one.
        const int step = c.firstStoredRow == 0 ? 1 : -1;
        for (int row = 0; row < 2; ++row) {
            const uint8_t* left = source.At(0, c.firstStoredRow + row * step);
            EXPECT_EQ(first[row * 800 + 0], left[2]) << row;
            EXPECT_EQ(first[row * 800 + 1], left[1]) << row;
            EXPECT_EQ(first[row * 800 + 2], left[0]) << row;
        }
        EXPECT_TRUE(DeleteObject(bitmap));
        // Once deleted, the handle must be unknown: a second delete fails and a query writes
        // nothing and returns 0.
        EXPECT_FALSE(DeleteObject(bitmap));
        EXPECT_EQ(GetObjectA(bitmap, sizeof(info), &info), 0);
    }
}

// The first three cases fail because of the file, the last three because of the request: another
// type, no load-from-file flag, or a wanted size. Those three name a BMP that is otherwise
// readable, so only the request can be what is refused.
TEST_F(GdiBitmapTest, OtherFilesAndRequestsGiveNoBitmap)
{
    WriteFile("ui/cursor.tga", EncodeTga(TestImage::Numbered(4, 4)));
    WriteFile("ui/ok.bmp", EncodeBmp(TestImage::Numbered(4, 4)));
    WriteFile("ui/runs.bmp", RunLengthBmp());
    const UINT fromFile = LR_CREATEDIBSECTION | LR_LOADFROMFILE;
    struct Case {
        const char* file;
        UINT        type;
        int         size;
        UINT        flags;
        const char* reason;
    } cases[] = {
        {"ui\\cursor.tga", IMAGE_BITMAP, 0, fromFile, "\"ui\\cursor.tga\" is not a BMP file"},
        {"ui\\missing.bmp", IMAGE_BITMAP, 0, fromFile, "cannot open \"ui\\missing.bmp\""},
        {"ui\\runs.bmp", IMAGE_BITMAP, 0, fromFile, "\"ui\\runs.bmp\" is a run-length compressed BMP"},
        {"ui\\ok.bmp", 1, 0, fromFile, "only bitmap files"},
        {"ui\\ok.bmp", IMAGE_BITMAP, 0, LR_CREATEDIBSECTION, "only bitmap files"},
        {"ui\\ok.bmp", IMAGE_BITMAP, 16, fromFile, "only bitmap files"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(LoadImageA(nullptr, c.file, c.type, c.size, c.size, c.flags), nullptr) << c.file;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(std::string("d3dx8: LoadImageA: ") ), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
    }
    // A pointer that LoadImageA never returned must be turned down, not used as a bitmap.
    int foreign = 0;
    BITMAP info;
    EXPECT_EQ(GetObjectA(&foreign, sizeof(info), &info), 0);
    EXPECT_FALSE(DeleteObject(&foreign));
}

} // namespace
