// Textures and image surfaces loaded from BMP and TGA files onto a real
// device, read back through the surfaces' locks and from the screen.
#include "device_folder_fixture.h"
#include "image_files.h"
#include "file_variants.h"

#include <math.h>

namespace {

// The filter the texture manager passes: triangle with dither.
constexpr DWORD k_engineFilter = D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER;
// The copy test clears the screen to this colour and then expects it, with no tolerance, just
// outside the copied rectangle.
constexpr D3DCOLOR k_clear = 0xFF000080;

// A ramp's value at a place along a side of that many pixels, 0 at the first
// pixel to 255 at the last, clamped at the ends.
int RampAt(double place, int side)
{
    // The side must be at least 2, since a side of 1 divides zero by zero. The division is done in
    // doubles and rounded once: place 49.5 on a side of 100 gives 49.5 * 255 / 99 = 127.5, which
    // lround takes to 128.
    return (int)lround(fmin(fmax(place, 0.0), side - 1.0) * 255 / (side - 1));
}

// An image the resampling can be checked against: red ramps left to right,
// green top to bottom, blue 40, opaque.
TestImage Ramp(int width, int height)
{
    // Pixels are appended row by row from the top, four bytes each in red, green, blue, alpha
    // order. RampAt stays within 0 to 255, so the casts to a byte lose nothing.
    TestImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.rgba.insert(image.rgba.end(), {(uint8_t)RampAt(x, width), (uint8_t)RampAt(y, height), 40, 255});
    return image;
}

// A pixel of an RGBA image as A8R8G8B8.
D3DCOLOR Argb(const uint8_t* p)
{
    // Each byte is widened before its shift, because an alpha of 128 or more moved up 24 bits as a
    // plain int would run into the sign bit. {30, 140, 250, 255} becomes 0xFF1E8CFA.
    return (D3DCOLOR)p[3] << 24 | (D3DCOLOR)p[0] << 16 | (D3DCOLOR)p[1] << 8 | p[2];
}

// One surface's pixels as its lock gives them: 32- or 16-bit values, rows top-down.
struct Pixels {
    // Zeroed, so a Pixels that was never filled has width 0 and no values.
    D3DSURFACE_DESC    desc = {};
    // Packed without the padding a locked row may carry, and 16-bit pixels are widened to a DWORD,
    // so the index depends on the width alone.
    std::vector<DWORD> values;
    // There is no range check, so callers assert the number of values before they index. In a
    // surface 16 wide, At(3, 2) is values[35].
    DWORD At(UINT x, UINT y) const { return values[y * desc.Width + x]; }
};

// Copies every pixel out under a read-only lock, so the result stays usable after the surface is
// released. Failures are recorded with EXPECT because the ASSERT macros cannot be used in a
// function that returns a value.
Pixels ReadSurface(IDirect3DSurface8* surface)
{
    Pixels pixels;
    EXPECT_EQ(surface->GetDesc(&pixels.desc), D3D_OK);
    D3DLOCKED_RECT locked = {};
    EXPECT_EQ(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // A failed lock leaves the zeroed pBits null. The description is still returned, with no
    // values, and the callers' size checks then stop before indexing.
    if (!locked.pBits) return pixels;
    // Any format other than these two is read as 16-bit words, which suits the 565, 555, 1555 and
    // 4444 formats tested below. A format of another pixel size needs its own case here.
    const bool wide = pixels.desc.Format == D3DFMT_A8R8G8B8 || pixels.desc.Format == D3DFMT_X8R8G8B8;
    for (UINT y = 0; y < pixels.desc.Height; ++y) {
        // Pitch counts bytes and may be larger than the width times the pixel size, so the row is
        // found on a byte pointer and cast to pixels only afterwards.
        const BYTE* row = (const BYTE*)locked.pBits + y * locked.Pitch;
        for (UINT x = 0; x < pixels.desc.Width; ++x)
            pixels.values.push_back(wide ? ((const DWORD*)row)[x] : ((const WORD*)row)[x]);
    }
    EXPECT_EQ(surface->UnlockRect(), D3D_OK);
    return pixels;
}

// A texture level read through GetSurfaceLevel, as the overlay reads it.
Pixels ReadLevel(IDirect3DTexture8* texture, UINT level)
{
    IDirect3DSurface8* surface = nullptr;
    EXPECT_EQ(texture->GetSurfaceLevel(level, &surface), D3D_OK);
    if (!surface) return Pixels();
    Pixels pixels = ReadSurface(surface);
    // GetSurfaceLevel hands out a reference of its own, which has to be given back apart from the
    // texture's.
    surface->Release();
    return pixels;
}

// Holds one texture at a time: Load replaces it and TearDown drops the last one, so a test that
// stops at a failed ASSERT still gives its texture back.
class TextureFileTest : public DeviceFolderTest {
protected:
    void TearDown() override
    {
        // The texture goes first because it was made by m_device, which belongs to the base class.
        if (m_texture) m_texture->Release();
        DeviceFolderTest::TearDown();
    }

    // The texture manager's call: the file's size, rounded.
    HRESULT Load(const char* name, UINT levels, D3DFORMAT format, D3DXIMAGE_INFO* info = nullptr)
    {
        if (m_texture) m_texture->Release();
        // Cleared before the call, so that if the load fails without writing the pointer, TearDown
        // does not release the old texture a second time.
        m_texture = nullptr;
        // The managed pool matters to the tests, since its levels can be locked and read back. The
        // zero after the filters turns colour keying off, so no file colour is made transparent.
        return D3DXCreateTextureFromFileExA(m_device, name, D3DX_DEFAULT, D3DX_DEFAULT, levels, 0, format,
                                            D3DPOOL_MANAGED, k_engineFilter, k_engineFilter, 0, info, nullptr,
                                            &m_texture);
    }

    IDirect3DTexture8* m_texture = nullptr;
};

// The files hold ramps, so a texel's red tells which column of the file it came from and its green
// which row. An image merely placed in the corner of the larger texture would fail.
TEST_F(TextureFileTest, DefaultSizeRoundsEachSideUpToAPowerOfTwoAndResamples)
{
    struct Case {
        // The two names differ in letter case and in the slash, so each load also has to match a
        // content name to the file as written.
        const char*          onDisk;
        const char*          asNamed;   // as content names it
        std::string          (*encode)(const TestImage&);
        D3DXIMAGE_FILEFORMAT kind;
        UINT                 width, height, texWidth, texHeight;
    } cases[] = {
        {"textures/sea.bmp", "textures\\Sea.bmp", EncodeBmp, D3DXIFF_BMP, 100, 60, 128, 64},
        {"textures/sea.tga", "Textures\\SEA.tga", EncodeTga, D3DXIFF_TGA, 100, 60, 128, 64},
        // 4096 is above the device's 2048: halved to fit.
        {"textures/wide.tga", "textures\\wide.tga", EncodeTga, D3DXIFF_TGA, 2100, 3, 2048, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asNamed);
        WriteFile(c.onDisk, c.encode(Ramp((int)c.width, (int)c.height)));
        D3DXIMAGE_INFO info = {};
        ASSERT_EQ(Load(c.asNamed, 4, D3DFMT_A8R8G8B8, &info), D3D_OK);
        // The info describes the file and not the texture: 100 x 60 here, although level 0 is 128
        // x 64.
        EXPECT_EQ(info.Width, c.width);
        EXPECT_EQ(info.Height, c.height);
        EXPECT_EQ(info.ImageFileFormat, c.kind);
        ASSERT_EQ(m_texture->GetLevelCount(), 4u);
        for (UINT level = 0; level < 4; ++level) {
            D3DSURFACE_DESC desc;
            ASSERT_EQ(m_texture->GetLevelDesc(level, &desc), D3D_OK);
            EXPECT_EQ(desc.Width, std::max(c.texWidth >> level, 1u));
            // A side never drops below 1: at level 3 of the 2048 x 4 texture, 4 >> 3 is 0 and the
            // height expected is 1.
            EXPECT_EQ(desc.Height, std::max(c.texHeight >> level, 1u));
            EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
        }
        // Stretched, not placed: each texel is the ramp at its centre's place in the file.
        const Pixels top = ReadLevel(m_texture, 0);
        ASSERT_EQ(top.values.size(), c.texWidth * c.texHeight);
        int worst = 0;
        for (UINT y = 0; y < c.texHeight; ++y)
            for (UINT x = 0; x < c.texWidth; ++x) {
                const DWORD texel = top.At(x, y);
                ASSERT_EQ(texel >> 24, 0xFFu);
                ASSERT_EQ(texel & 0xFF, 40u);
                // Half a pixel is added and taken off again because positions are measured at
                // pixel centres. From 100 pixels to 128 texels, texel 64 lies at 64.5 * 100 / 128
                // - 0.5 = 49.89, and texel 0 at -0.11, which RampAt clamps to the first pixel.
                const double fileX = (x + 0.5) * c.width / c.texWidth - 0.5;
                const double fileY = (y + 0.5) * c.height / c.texHeight - 0.5;
                worst = std::max(worst, abs((int)(texel >> 16 & 0xFF) - RampAt(fileX, (int)c.width)));
                worst = std::max(worst, abs((int)(texel >> 8 & 0xFF) - RampAt(fileY, (int)c.height)));
            }
        // Red and green vary across the file, so filtering, dither and rounding may move them by
        // up to 3 steps of 255. Blue and alpha are constant and were compared exactly above.
        EXPECT_LE(worst, 3);
    }
}

// Sizes around the device's 2048 (the resampling this replaced aborted on
// widths 2379 to 3207 into 2048), up to the largest accepted, and small ones.
TEST_F(TextureFileTest, EveryAcceptedSizeLoadsWithItsColourOnEveryLevel)
{
    // A picture of one colour has one right answer at any size, so every level is compared
    // exactly, dither included. The alpha of 128 shows that transparency is resampled without
    // drift too.
    const uint8_t opaque[4] = {30, 140, 250, 255}, halfClear[4] = {30, 140, 250, 128};
    struct Case {
        std::string (*encode)(const TestImage&);
        const uint8_t* colour;
        int            width, height;
        // Each side goes up to a power of two and is then halved until it fits: 2379 to 4096 to
        // 2048, 5 to 8, while 1 stays 1. 8192 is a power of two already and is only halved.
        UINT           texWidth, texHeight;
    } cases[] = {
        {EncodeBmp, opaque, 3000, 2, 2048, 2},    {EncodeBmp, opaque, 2, 3000, 2, 2048},
        {EncodeBmp, opaque, 2379, 1, 2048, 1},    {EncodeTga, halfClear, 3207, 5, 2048, 8},
        {EncodeTga, halfClear, 8192, 3, 2048, 4}, {TopDownBmp, opaque, 5000, 3, 2048, 4},
        {RunLengthTga, halfClear, 7, 5, 8, 8},    {EncodeBmp, opaque, 2049, 2049, 2048, 2048},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Every case overwrites the same file, and its extension fits neither format, so the
        // loader has to tell BMP from TGA by the contents.
        WriteFile("textures/solid.img", c.encode(Solid(c.width, c.height, c.colour)));
        ASSERT_EQ(Load("textures\\solid.img", 4, D3DFMT_A8R8G8B8), D3D_OK);
        // Four levels exist even for the smallest case, whose 8 x 8 texture goes 8, 4, 2, 1. A
        // smaller texture added to the table would break this count.
        ASSERT_EQ(m_texture->GetLevelCount(), 4u);
        for (UINT level = 0; level < 4; ++level) {
            const Pixels pixels = ReadLevel(m_texture, level);
            EXPECT_EQ(pixels.desc.Width, std::max(c.texWidth >> level, 1u)) << level;
            EXPECT_EQ(pixels.desc.Height, std::max(c.texHeight >> level, 1u)) << level;
            const DWORD expected = Argb(c.colour);
            // all_of is true for an empty list, so a level that could not be read passes here; the
            // EXPECTs in ReadLevel and ReadSurface report it instead.
            EXPECT_TRUE(std::all_of(pixels.values.begin(), pixels.values.end(), [&](DWORD v) { return v == expected; }))
                << "level " << level;
        }
    }
}

TEST_F(TextureFileTest, PowerOfTwoImageKeepsItsTexelsAndEachLevelHalvesTheOneAbove)
{
    const TestImage image = TestImage::Numbered(16, 8);
    WriteFile("textures/flag.tga", EncodeTga(image));
    struct Case {
        // 0 and D3DX_DEFAULT ask for the whole chain: 16 x 8, 8 x 4, 4 x 2, 2 x 1, 1 x 1. 9 asks
        // for more levels than there are and is expected to be cut to the same five.
        UINT asked;
        UINT made;
    } cases[] = {{4, 4}, {1, 1}, {0, 5}, {D3DX_DEFAULT, 5}, {9, 5}};   // 16 x 8 has five levels down to 1 x 1
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        ASSERT_EQ(Load("textures\\flag.tga", c.asked, D3DFMT_A8R8G8B8), D3D_OK);
        ASSERT_EQ(m_texture->GetLevelCount(), c.made);
        for (UINT level = 0; level < c.made; ++level) {
            D3DSURFACE_DESC desc;
            ASSERT_EQ(m_texture->GetLevelDesc(level, &desc), D3D_OK);
            EXPECT_EQ(desc.Width, std::max(16u >> level, 1u));
            EXPECT_EQ(desc.Height, std::max(8u >> level, 1u));
        }
    }
    ASSERT_EQ(Load("textures\\flag.tga", 4, D3DFMT_A8R8G8B8), D3D_OK);
    const Pixels top = ReadLevel(m_texture, 0);
    ASSERT_EQ(top.values.size(), 16u * 8u);
    // The file already has the texture's size, so nothing is resampled and the texels must match
    // exactly, even with dither in the filter.
    for (UINT y = 0; y < 8; ++y)
        for (UINT x = 0; x < 16; ++x) ASSERT_EQ(top.At(x, y), Argb(image.At(x, y))) << x << "," << y;
    const Pixels half = ReadLevel(m_texture, 1);
    ASSERT_EQ(half.values.size(), 8u * 4u);
    for (UINT y = 0; y < 4; ++y)
        for (UINT x = 0; x < 8; ++x)
            for (int shift = 0; shift < 32; shift += 8) {
                int sum = 0;
                for (UINT dy = 0; dy < 2; ++dy)
                    for (UINT dx = 0; dx < 2; ++dx) sum += top.At(2 * x + dx, 2 * y + dy) >> shift & 0xFF;
                // Each channel is averaged on its own over the 2 x 2 block above, with one step
                // allowed for rounding. Values 10, 11, 12 and 14 sum to 47, or 11.75, so 11 and 12
                // both pass.
                EXPECT_NEAR((int)(half.At(x, y) >> shift & 0xFF), sum / 4.0, 1.0) << x << "," << y;
            }
}

TEST_F(TextureFileTest, LoadedTextureDrawsTheFilesPixels)
{
    const TestImage image = TestImage::Numbered(16, 8);
    WriteFile("textures/flag.bmp", EncodeBmp(image));
    ASSERT_EQ(Load("textures\\flag.bmp", 4, D3DFMT_A8R8G8B8), D3D_OK);
    ASSERT_EQ(m_device->SetTexture(0, m_texture), D3D_OK);
    // One pixel a texel: pixel centres on texel centres, point sampling, level 0.
    DrawScreenQuad(99.5f, 49.5f, 115.5f, 57.5f, 0xFFFFFFFF);
    // Direct3D 8 puts pixel centres on whole coordinates, so a quad from 99.5 to 115.5 covers
    // columns 100 to 115, and texel (0, 0) lands on pixel (100, 50).
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_TRUE(NearColor(Pixel(100 + x, 50 + y), Argb(image.At(x, y)), 0)) << x << "," << y;
    // The first column past the quad must still be black, which catches a quad drawn one pixel too
    // wide.
    EXPECT_TRUE(NearColor(Pixel(116, 50), 0xFF000000, 0));
}

TEST_F(TextureFileTest, EachFormatHoldsTheFilesColoursAtItsPitch)
{
    // Opaque red, transparent green, half-transparent blue, opaque white.
    TestImage image;
    image.width = 4;
    image.height = 2;
    // Both rows are the same, so a second row read or written at the wrong pitch shows up as wrong
    // colours.
    for (int row = 0; row < 2; ++row)
        image.rgba.insert(image.rgba.end(), {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 128, 255, 255, 255, 255});
    WriteFile("ui/key.tga", EncodeTga(image));
    struct Case {
        D3DFORMAT format;
        // Unused X bits are expected to be ones, so green is 0x83E0 in X1R5G5B5 but 0x03E0 in
        // A1R5G5B5. The alpha of 128 rounds up: to 1 in one bit (0x801F) and to 8 in four bits
        // (0x800F).
        DWORD     red, green, blue, white;
    } cases[] = {
        {D3DFMT_A8R8G8B8, 0xFFFF0000, 0x0000FF00, 0x800000FF, 0xFFFFFFFF},
        {D3DFMT_X8R8G8B8, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF},
        {D3DFMT_R5G6B5, 0xF800, 0x07E0, 0x001F, 0xFFFF},
        {D3DFMT_X1R5G5B5, 0xFC00, 0x83E0, 0x801F, 0xFFFF},
        {D3DFMT_A1R5G5B5, 0xFC00, 0x03E0, 0x801F, 0xFFFF},
        {D3DFMT_A4R4G4B4, 0xFF00, 0x00F0, 0x800F, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ASSERT_EQ(Load("ui\\key.tga", 1, c.format), D3D_OK);
        const Pixels level = ReadLevel(m_texture, 0);
        EXPECT_EQ(level.desc.Format, c.format);
        ASSERT_EQ(level.values.size(), 8u);
        for (UINT row = 0; row < 2; ++row) {
            EXPECT_EQ(level.At(0, row), c.red);
            EXPECT_EQ(level.At(1, row), c.green);
            EXPECT_EQ(level.At(2, row), c.blue);
            EXPECT_EQ(level.At(3, row), c.white);
        }
    }
}

// The surface manager's road: the BMP's size from the GDI calls, an image
// surface of that size in the back buffer's format, the file unscaled into
// it, and the surface copied onto the back buffer; rows stored either way.
TEST_F(DeviceFolderTest, BitmapSurfaceHoldsTheFileAndCopiesOntoTheScreen)
{
    for (auto encode : {EncodeBmp, TopDownBmp}) {
        SCOPED_TRACE(encode == EncodeBmp ? "bottom-up" : "top-down");
        const TestImage image = TestImage::Numbered(100, 60);
        WriteFile("resource/ui/menu.bmp", encode(image));
        const char* name = "resource\\ui\\Menu.bmp";

        HANDLE bitmap = LoadImageA(nullptr, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE);
        ASSERT_NE(bitmap, nullptr);
        BITMAP size = {};
        // GetObjectA returns the number of bytes it filled in, so a full BITMAP means that the
        // size fields below are set.
        ASSERT_EQ(GetObjectA(bitmap, sizeof(size), &size), (int)sizeof(size));
        // Only the size is wanted from GDI; the pixels are read from the file again by the D3DX
        // call.
        EXPECT_TRUE(DeleteObject(bitmap));
        ASSERT_EQ(size.bmWidth, 100);
        ASSERT_EQ(size.bmHeight, 60);

        IDirect3DSurface8* target = nullptr;
        ASSERT_EQ(m_device->GetRenderTarget(&target), D3D_OK);
        D3DSURFACE_DESC targetDesc;
        ASSERT_EQ(target->GetDesc(&targetDesc), D3D_OK);
        IDirect3DSurface8* surface = nullptr;
        // CopyRects converts no formats, so the surface must be made in the render target's own
        // format.
        ASSERT_EQ(m_device->CreateImageSurface(size.bmWidth, size.bmHeight, targetDesc.Format, &surface), D3D_OK);
        D3DXIMAGE_INFO info = {};
        EXPECT_EQ(D3DXLoadSurfaceFromFileA(surface, nullptr, nullptr, name, nullptr, D3DX_FILTER_NONE, 0, &info),
                  D3D_OK);
        EXPECT_EQ(info.Width, 100u);
        EXPECT_EQ(info.Height, 60u);
        EXPECT_EQ(info.ImageFileFormat, D3DXIFF_BMP);

        const Pixels pixels = ReadSurface(surface);
        ASSERT_EQ(pixels.values.size(), 100u * 60u);
        // Alpha is forced to 255 in the expected value, as the surface is to read back opaque
        // whatever the file's alpha. The comparison needs a 32-bit back buffer, since ReadSurface
        // would give packed 16-bit values for a smaller format.
        for (UINT y = 0; y < 60; ++y)
            for (UINT x = 0; x < 100; ++x)
                ASSERT_EQ(pixels.At(x, y), Argb(image.At(x, y)) | 0xFF000000) << x << "," << y;

        ClearTo(k_clear);
        // The right and bottom edges are exclusive, so the copy fills columns 200 to 299 and rows
        // 100 to 159. Pixels (199, 100) and (300, 160), checked below, lie just outside it.
        RECT whole = {0, 0, 100, 60};
        POINT at = {200, 100};
        EXPECT_EQ(m_device->CopyRects(surface, &whole, 1, target, &at), D3D_OK);
        for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 59}, {99, 59}, {37, 21}})
            EXPECT_TRUE(NearColor(Pixel(200 + x, 100 + y), Argb(image.At(x, y)), 0)) << x << "," << y;
        EXPECT_TRUE(NearColor(Pixel(199, 100), k_clear, 0));
        EXPECT_TRUE(NearColor(Pixel(300, 160), k_clear, 0));
        surface->Release();
        target->Release();
    }
}

// The surface loader resampling into surfaces of other sizes: small
// shrinks (which the resampling this replaced aborted on), growths, and a
// file larger than the screen.
TEST_F(DeviceFolderTest, FilteredSurfaceLoadKeepsTheColourAtAnySize)
{
    const uint8_t colour[4] = {30, 140, 250, 255};
    struct Case {
        int  width, height;
        // Here the caller fixes the size, with no rounding to a power of two, and the file is
        // stretched over the whole surface even when the proportions differ, as with 3000 x 2 into
        // 800 x 600.
        UINT surfaceWidth, surfaceHeight;
    } cases[] = {{9, 9, 7, 7}, {7, 5, 5, 3}, {13, 11, 11, 9}, {801, 3, 800, 3}, {3, 3, 8, 8}, {3000, 2, 800, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        WriteFile("ui/solid.bmp", EncodeBmp(Solid(c.width, c.height, colour)));
        IDirect3DSurface8* surface = nullptr;
        ASSERT_EQ(m_device->CreateImageSurface(c.surfaceWidth, c.surfaceHeight, D3DFMT_X8R8G8B8, &surface), D3D_OK);
        D3DXIMAGE_INFO info = {};
        EXPECT_EQ(D3DXLoadSurfaceFromFileA(surface, nullptr, nullptr, "ui\\solid.bmp", nullptr, D3DX_FILTER_TRIANGLE, 0,
                                           &info),
                  D3D_OK);
        EXPECT_EQ(info.Width, (UINT)c.width);
        const Pixels pixels = ReadSurface(surface);
        // The pixels are already copied out, so the surface can go before the ASSERT, which would
        // otherwise leave the test without releasing it.
        surface->Release();
        // Checked before all_of, which would accept an empty list.
        ASSERT_EQ(pixels.values.size(), (size_t)c.surfaceWidth * c.surfaceHeight);
        const DWORD expected = Argb(colour);
        EXPECT_TRUE(std::all_of(pixels.values.begin(), pixels.values.end(), [&](DWORD v) { return v == expected; }));
    }
}

// A BMP header that promises an image and holds none of its pixels.
std::string HeaderOnlyBmp(int width, int height)
{
    TestImage one;
    one.width = 1;
    one.height = 1;
    one.rgba = {1, 2, 3, 4};
    // A BMP starts with a 14-byte file header and a 40-byte info header, so the first 54 bytes are
    // everything before the pixels.
    std::string header = EncodeBmp(one).substr(0, 54);
    for (int i = 0; i < 4; ++i) {
        // Width sits at byte 18 and height at byte 22, both little-endian. A width of 9000,
        // 0x2328, is written as 28 23 00 00.
        header[18 + i] = (char)(width >> (8 * i));
        header[22 + i] = (char)(height >> (8 * i));
    }
    return header;
}

// Both entry points get the same bad names and must give the same result and reason. A name that
// cannot be opened or read as a file answers D3DERR_NOTFOUND, and a file with unusable contents
// D3DXERR_INVALIDDATA.
TEST_F(DeviceFolderTest, MissingAndBrokenFilesGiveNoTextureOrSurfaceAndALogLine)
{
    const std::string bitmap = EncodeBmp(TestImage::Numbered(16, 8));
    WriteFile("textures/empty.bmp", "");
    WriteFile("textures/notes.bmp", "a note, not an image");
    WriteFile("textures/cut.bmp", bitmap.substr(0, bitmap.size() / 2));
    // This file has no pixels either, yet the expected reason is its size, so the loader has to
    // check the dimensions before it looks for missing data.
    WriteFile("textures/huge.bmp", HeaderOnlyBmp(9000, 4));
    struct Case {
        const char* name;
        HRESULT     result;
        const char* reason;
    } cases[] = {
        {"textures\\gone.bmp", D3DERR_NOTFOUND, "cannot open \"textures\\gone.bmp\""},
        {"textures\\empty.bmp", D3DXERR_INVALIDDATA, "\"textures\\empty.bmp\" is not a BMP or TGA image"},
        {"textures\\notes.bmp", D3DXERR_INVALIDDATA, "\"textures\\notes.bmp\" is not a BMP or TGA image"},
        {"textures\\cut.bmp", D3DXERR_INVALIDDATA, "\"textures\\cut.bmp\" is truncated"},
        {"textures\\huge.bmp", D3DXERR_INVALIDDATA, "\"textures\\huge.bmp\" is 9000 x 4 pixels"},
        {"textures\\", D3DERR_NOTFOUND, "cannot read \"textures\\\""},   // a folder
    };
    // One surface serves all the cases, because every load into it is expected to fail.
    IDirect3DSurface8* surface = nullptr;
    ASSERT_EQ(m_device->CreateImageSurface(16, 8, D3DFMT_X8R8G8B8, &surface), D3D_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IDirect3DTexture8* texture = (IDirect3DTexture8*)&c;   // must come back cleared
        std::string log = StderrOf([&] {
            EXPECT_EQ(D3DXCreateTextureFromFileExA(m_device, c.name, D3DX_DEFAULT, D3DX_DEFAULT, 4, 0,
                                                   D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, k_engineFilter, k_engineFilter, 0,
                                                   nullptr, nullptr, &texture),
                      c.result);
        });
        EXPECT_EQ(texture, nullptr);
        // The entry point's name is part of the text searched for, so a line logged under another
        // function's name does not pass.
        EXPECT_NE(log.find(std::string("d3dx8: D3DXCreateTextureFromFileExA: ") + c.reason), std::string::npos) << log;

        log = StderrOf([&] {
            EXPECT_EQ(D3DXLoadSurfaceFromFileA(surface, nullptr, nullptr, c.name, nullptr, D3DX_FILTER_NONE, 0, nullptr),
                      c.result);
        });
        EXPECT_NE(log.find(std::string("d3dx8: D3DXLoadSurfaceFromFileA: ") + c.reason), std::string::npos) << log;
    }
    surface->Release();
}

} // namespace
