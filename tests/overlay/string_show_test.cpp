// The overlay's string renderer on the real device: the font image's header
// checks, the glyph cache's cells and their order, and where DrawTextA puts
// each glyph, read back from the back buffer.
#include "cell_font.h"
#include "hooked_device_fixture.h"

#include "KDCDX8StringShow.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

class StringShow : public HookedDeviceTest {
protected:
    // The renderer with a font of 20-pixel cells and its resources on the device.
    void Load(const std::string& image = CellFontImage(20))
    {
        ASSERT_EQ(Write("font.tga", image), 1);
        ASSERT_EQ(m_show.InitializeAll(m_device), 1);
        ASSERT_EQ(m_show.BeginScene(m_device), 1);
    }
    int Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = Folder() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return m_show.Initialize(path.c_str(), 256);
    }
    // The colour at pixel (x, y) of the cache texture.
    D3DCOLOR CachePixel(int x, int y)
    {
        D3DLOCKED_RECT locked;
        EXPECT_EQ(m_show.GetTexture()->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        const D3DCOLOR c = ((const D3DCOLOR*)((const BYTE*)locked.pBits + y * locked.Pitch))[x];
        m_show.GetTexture()->UnlockRect(0);
        return c;
    }
    bool Cached(uint16_t code) const
    {
        for (const auto& e : m_show.GetCache())
            if (e.first == code >> 8 && e.second == (code & 0xFF)) return true;
        return false;
    }
    void TearDown() override
    {
        m_show.ReleaseAll(m_device);
        HookedDeviceTest::TearDown();
    }

    KDCDX8StringShow m_show;
};

struct HeaderCase {
    const char* name;
    int         offset;   // the header byte changed, -1 none
    char        value;
    int         cut;      // bytes cut off the end
    int         ok;
};

} // namespace

TEST_F(StringShow, TheFontImageMustBeAnUncompressedSquareOf32BitPixels)
{
    const HeaderCase cases[] = {
        {"valid", -1, 0, 0, 1},          {"top-down rows", 17, 0x20, 0, 1}, {"run-length coded", 2, 10, 0, 0},
        {"24 bits a pixel", 16, 24, 0, 0}, {"not square", 14, 95, 0, 0},     {"a pixel short", -1, 0, 1, 0},
        {"no pixels", -1, 0, 94 * 94 * 4, 0}, {"no header", -1, 0, 94 * 94 * 4 + 1, 0},
        {"narrower than 94", 12, 93, 0, 0},
    };
    for (const HeaderCase& c : cases) {
        std::string image = CellFontImage(1);
        if (c.offset >= 0) image[c.offset] = c.value;
        if (c.offset == 12) image[14] = c.value;
        image.resize(image.size() - c.cut);
        EXPECT_EQ(Write("font.tga", image), c.ok) << c.name;
    }
}

TEST_F(StringShow, ACharacterIsCopiedFromItsGridCellIntoTheFrontCacheCell)
{
    Load();
    ASSERT_EQ(m_show.GetCellsPerRow(), 12u);
    struct Case {
        uint16_t code;
        int      row, column;
    };
    // 'A' is an ASCII glyph of row 9; the blank is row 10, column 0.
    for (const Case& c : {Case{0xAAC1, 9, 32}, Case{0xABA1, 10, 0}, Case{0xB0A1, 15, 0}, Case{0xF7FE, 86, 93}}) {
        ASSERT_EQ(m_show.FindChar(m_device, c.code), 1);
        const auto& front = m_show.GetCache()[0];
        EXPECT_EQ(CachePixel(front.column * 20 + 3, front.row * 20 + 17), CellColour(c.row, c.column)) << c.code;
    }
    EXPECT_EQ(m_show.FindChar(m_device, 0x20FF), 0) << "no cell of the grid";
}

TEST_F(StringShow, AFullCacheReusesTheLeastRecentlyUsedCell)
{
    Load();
    std::vector<uint16_t> codes;
    for (int i = 0; i < 144; ++i) codes.push_back((uint16_t)(0xB0A1 + (i / 94) * 0x100 + i % 94));
    for (uint16_t code : codes) ASSERT_EQ(m_show.FindChar(m_device, code), 1);
    ASSERT_EQ(m_show.FindChar(m_device, codes[0]), 1);   // used again: now the most recent
    const auto lastCell = m_show.GetCache().back();
    EXPECT_EQ(lastCell.first << 8 | lastCell.second, codes[1]);

    ASSERT_EQ(m_show.FindChar(m_device, 0xC0C0), 1);
    EXPECT_TRUE(Cached(codes[0]));
    EXPECT_FALSE(Cached(codes[1]));
    const auto& front = m_show.GetCache()[0];
    EXPECT_EQ(front.column, lastCell.column);
    EXPECT_EQ(front.row, lastCell.row);
    EXPECT_EQ(CachePixel(front.column * 20, front.row * 20), CellColour(0xC0 - 0xA1, 0xC0 - 0xA1));
}

TEST_F(StringShow, AFailedLockLeavesNoEntryForTheCharacter)
{
    Load();
    D3DLOCKED_RECT locked;
    ASSERT_EQ(m_show.GetTexture()->LockRect(0, &locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(m_show.FindChar(m_device, 0xB0A1), 0);
    m_show.GetTexture()->UnlockRect(0);
    EXPECT_FALSE(Cached(0xB0A1));
    ASSERT_EQ(m_show.FindChar(m_device, 0xB0A1), 1);
    const auto& front = m_show.GetCache()[0];
    EXPECT_EQ(CachePixel(front.column * 20, front.row * 20), CellColour(15, 0));
}

namespace {

struct Placed {
    int row, column;   // the glyph's grid cell
    int x, y;          // where its top-left pixel lands
};

struct PlacementCase {
    const char*         name;
    std::string         text;
    KDTextRect          rect;
    uint8_t             flags[5];
    std::vector<Placed> glyphs;
};

class Placement : public StringShow, public testing::WithParamInterface<PlacementCase> {};

const char k_tenBytes[] = "ABCDEFGHIJ";

} // namespace

TEST_P(Placement, GlyphsLandWhereTheLayoutPutsThem)
{
    const PlacementCase& c = GetParam();
    Load();
    ClearTo(0xFF000000);
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    EXPECT_EQ(m_show.DrawTextA(m_device, c.text.data(), (int)c.text.size(), &c.rect, 0xFFFFFFFF, c.flags), 1);
    m_device->EndScene();
    for (const Placed& g : c.glyphs)
        EXPECT_EQ(Pixel(g.x + 1, g.y + 1) & 0xFFFFFF, CellColour(g.row, g.column) & 0xFFFFFF)
            << "glyph at " << g.x << ", " << g.y;
    EXPECT_EQ(Pixel(799, 599) & 0xFFFFFF, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    StringShow, Placement,
    testing::Values(
        PlacementCase{"LeftFromTheCorner", "A\xb0\xa1" "B", {100, 200, 300, 40}, {1, 0, 0, 0, 0},
                      {{9, 32, 100, 200}, {15, 0, 110, 200}, {9, 33, 130, 200}}},
        // Ten bytes of half a cell each: 100 pixels.
        PlacementCase{"RightAlignedInItsWidth", k_tenBytes, {50, 0, 100, 20}, {0, 1, 0, 0, 0}, {{9, 32, 50, 0}}},
        PlacementCase{"RightAlignedInANarrowerWidth", k_tenBytes, {50, 0, 60, 20}, {0, 1, 0, 0, 0}, {{9, 32, 10, 0}}},
        PlacementCase{"RightAlignedPastTheLeftEdgeStartsAtZero", k_tenBytes, {10, 0, 60, 20}, {0, 1, 0, 0, 0},
                      {{9, 32, 0, 0}}},
        PlacementCase{"CentredBothWays", "AB", {100, 100, 120, 60}, {0, 0, 1, 1, 0}, {{9, 32, 150, 120}}},
        // The third double-byte glyph starts a new line in a width of 40.
        PlacementCase{"AutomaticNewLine", "\xb0\xa1\xb0\xa2\xb0\xa3", {300, 300, 40, 100}, {0, 0, 0, 0, 1},
                      {{15, 0, 300, 300}, {15, 1, 320, 300}, {15, 2, 300, 320}}},
        // A NUL and byte 0x7F are skipped; the full-width blank advances a cell.
        PlacementCase{"SkippedBytesAndTheFullWidthBlank", std::string("A\0B\x7f" "C\xa3\xa0" "D", 8),
                      {0, 500, 400, 20}, {0, 0, 0, 0, 0},
                      {{9, 32, 0, 500}, {9, 33, 10, 500}, {9, 34, 20, 500}, {10, 0, 30, 500}, {9, 35, 50, 500}}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

namespace {

int g_drawnTriangles;
HRESULT STDMETHODCALLTYPE CountingDrawPrimitive(IDirect3DDevice8* device, D3DPRIMITIVETYPE type, UINT start,
                                                UINT count)
{
    g_drawnTriangles += (int)count;
    return device->DrawPrimitive(type, start, count);
}

} // namespace

// Both paths put back the game's stream 0, its stride and vertex shader; the
// world-space path ends its text at a NUL.
TEST_F(StringShow, DrawingKeepsTheGamesStreamAndEndsWorldTextAtANul)
{
    Load();
    IDirect3DVertexBuffer8* game = nullptr;
    ASSERT_EQ(m_device->CreateVertexBuffer(8400, D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &game), D3D_OK);
    const uint8_t    flags[5] = {};
    const KDTextRect rect     = {0, 0, 100, 1};
    for (int world = 0; world < 2; ++world) {
        m_device->SetStreamSource(0, game, 28);
        m_device->SetVertexShader(0x144);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        g_drawnTriangles = 0;
        if (world)
            EXPECT_EQ(m_show.DrawTextA_By_DrawIndexedPrimitive(m_device, "AB\0CD", 5, &rect, 0xFFFFFFFF, flags,
                                                               &CountingDrawPrimitive),
                      1);
        else
            EXPECT_EQ(m_show.DrawTextA(m_device, "AB\0CD", 5, &rect, 0xFFFFFFFF, flags), 1);
        m_device->EndScene();
        if (world) {
            EXPECT_EQ(g_drawnTriangles, 4) << "two glyphs";
        }
        IDirect3DVertexBuffer8* stream = nullptr;
        UINT                    stride = 0;
        DWORD                   shader = 0;
        ASSERT_EQ(m_device->GetStreamSource(0, &stream, &stride), D3D_OK);
        m_device->GetVertexShader(&shader);
        EXPECT_EQ(stream, game);
        EXPECT_EQ(stride, 28u);
        EXPECT_EQ(shader, 0x144u);
        if (stream) stream->Release();
    }
    m_device->SetStreamSource(0, nullptr, 0);
    game->Release();
    EXPECT_EQ(m_show.DrawTextA(m_device, "", 0, &rect, 0, flags), 0);
    EXPECT_EQ(m_show.DrawTextA(m_device, "A", 1, &rect, 0, nullptr), 0);
}

namespace {

// A font image as a real face draws one: the half-width glyphs of row 9 inked
// in their left half only, each of its columns told by its blue, and the
// blank cell (row 10, column 0) without ink.
std::string HalfWidthFontImage(int cell)
{
    std::string  bytes = CellFontImage(cell);
    const int    side  = 94 * cell;
    const auto   pixel = [&](int x, int y) { return (uint8_t*)&bytes[18 + ((size_t)(side - 1 - y) * side + x) * 4]; };
    for (int y = 9 * cell; y < 11 * cell; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t* p = pixel(x, y);
            const int column = x % cell;
            if (y >= 10 * cell) {
                if (x < cell) p[3] = 0;
            } else if (column >= cell / 2) {
                p[3] = 0;
            } else {
                p[0] = (uint8_t)(0x80 + column);
            }
        }
    return bytes;
}

} // namespace

// Cells drawn only where they have ink: the frame is what whole cells give
// (each inked column in place, the background where a cell has none), from
// fewer triangles.
TEST_F(StringShow, GlyphsAreDrawnOnlyWhereTheirCellsHaveInk)
{
    Load(HalfWidthFontImage(20));
    const D3DCOLOR   background = 0xFF204060;
    const uint8_t    flags[5]   = {1, 0, 0, 0, 0};
    const KDTextRect rect       = {100, 200, 400, 20};
    ClearTo(background);
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    EXPECT_EQ(m_show.DrawTextA(m_device, "A B", 3, &rect, 0xFFFFFFFF, flags), 1);
    m_device->EndScene();
    for (int x = 100; x < 140; ++x) {
        const int      glyph = (x - 100) / 10, column = (x - 100) % 10;
        const D3DCOLOR cell  = glyph == 0 ? CellColour(9, 32) : glyph == 2 ? CellColour(9, 33) : background;
        const D3DCOLOR shown = glyph == 1 || glyph == 3 ? background : (cell & 0xFFFF00) | (0x80 + column);
        EXPECT_EQ(Pixel(x, 205) & 0xFFFFFF, shown & 0xFFFFFF) << "column " << x;
    }
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    g_drawnTriangles = 0;
    const KDTextRect world = {0, 0, 100, 1};
    EXPECT_EQ(m_show.DrawTextA_By_DrawIndexedPrimitive(m_device, "A B", 3, &world, 0xFFFFFFFF, flags,
                                                       &CountingDrawPrimitive),
              1);
    m_device->EndScene();
    EXPECT_EQ(g_drawnTriangles, 4) << "no quad for the blank";
}
