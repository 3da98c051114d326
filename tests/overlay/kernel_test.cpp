// The text road on the real device: a glyph page learnt when it is filled,
// the game's glyph quads recognised, the string looked up and drawn by the
// overlay in the game's place, and the draws that must pass unchanged. The
// page is a 64 x 64 texture of one green whose glyphs A, B and C sit in the
// top row of a 4 x 4 grid; the overlay's font is the one of string_show_test
// (each cell one colour, never green).
#include "cell_font.h"
#include "hooked_device_fixture.h"
#include "overlay_files.h"

#include "KDKernel.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

const D3DCOLOR k_green = 0xFF00FF00;

struct GlyphVertex {
    float    x, y, z, rhw;
    D3DCOLOR colour;
    float    u, v;
};

// The game's quads for the characters, 20 x 20 from (x, y), as its text draw
// lays them; a character the page does not have gets a box no glyph holds.
std::vector<GlyphVertex> Quads(const std::string& text, float x, float y)
{
    std::vector<GlyphVertex> out;
    for (char c : text) {
        const int   cell = c - 'A';
        const float u0 = cell >= 0 && cell < 3 ? cell * 0.25f : 0.8f, v0 = cell >= 0 && cell < 3 ? 0.0f : 0.8f;
        const float u1 = u0 + 0.2f * (cell >= 0 && cell < 3 ? 1.25f : 0.5f), v1 = v0 + 0.25f * (v0 ? 0.4f : 1.0f);
        const float l = x, r = x + 20, t = y, b = y + 20;
        out.insert(out.end(), {{l, t, 0, 1, 0xFFFFFFFF, u0, v0},
                               {r, t, 0, 1, 0xFFFFFFFF, u1, v0},
                               {l, b, 0, 1, 0xFFFFFFFF, u0, v1},
                               {l, b, 0, 1, 0xFFFFFFFF, u0, v1},
                               {r, t, 0, 1, 0xFFFFFFFF, u1, v0},
                               {r, b, 0, 1, 0xFFFFFFFF, u1, v1}});
        x += 20;
    }
    return out;
}

class TextRoad : public HookedDeviceTest {
protected:
    void SetUp() override
    {
        HookedDeviceTest::SetUp();
        if (HasFatalFailure()) return;
        const std::string folder = Folder();
        std::vector<uint8_t> page(64 * 64 * 4);
        for (size_t i = 0; i < page.size(); i += 4) memcpy(&page[i], &k_green, 4);
        std::ofstream(folder + "/font.tab", std::ios::binary)
            << GlyphLine('A', {{0, 0}, {0.25f, 0.25f}}) << "\r\n"
            << GlyphLine('B', {{0.25f, 0}, {0.5f, 0.25f}}) << "\r\n"
            << GlyphLine('C', {{0.5f, 0}, {0.75f, 0.25f}}) << "\r\n";
        std::ofstream(folder + "/font._000.ti", std::ios::binary)
            << TiFile(D3DFMT_A8R8G8B8, 64, 64, 'A', 'C', SamplesOf(page));
        ASSERT_EQ(g_KDCDXVertexIdentify[0].Initialize_vertex_tab((folder + "/font.tab").c_str(), 2), 3);
        ASSERT_EQ(g_KDCDXVertexIdentify[0].LoadPageSignatures((folder + "/font.tab").c_str()), 1);
        g_vertexTableCount = 1;
        // 甲乙
        std::ofstream(folder + "/dict.res", std::ios::binary) << ResFile({{"AB", "\xbc\xd7\xd2\xd2", ""}});
        ASSERT_EQ(g_KDCStringDict.Initialize_txt((folder + "/dict.res").c_str()), 1);
        std::ofstream(folder + "/font.tga", std::ios::binary) << CellFontImage(20);
        ASSERT_EQ(g_KDCDX8StringShow_HeiTi_b20.Initialize((folder + "/font.tga").c_str(), 256), 1);
        ASSERT_TRUE(Kernel_RegisterHandlers());
        ASSERT_EQ(g_KDCDX8StringShow_HeiTi_b20.InitializeAll(m_device), 1);
        Kernel_ResetText();

        // The page, filled as the game's texture loader fills it.
        ASSERT_EQ(m_device->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &m_page), D3D_OK);
        IDirect3DSurface8* level = nullptr;
        ASSERT_EQ(m_page->GetSurfaceLevel(0, &level), D3D_OK);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(level->LockRect(&locked, nullptr, 0), D3D_OK);
        for (int y = 0; y < 64; ++y) memcpy((BYTE*)locked.pBits + y * locked.Pitch, &page[y * 256], 256);
        level->UnlockRect();
        level->Release();
        ASSERT_EQ(g_KDCDXVertexIdentify[0].GetPages().FindByTexture(m_page), 0) << "the page was not learnt";
    }
    void TearDown() override
    {
        if (m_page) m_page->Release();
        if (m_device) g_KDCDX8StringShow_HeiTi_b20.ReleaseAll(m_device);
        HookedDeviceTest::TearDown();
    }

    // Draws the vertices as the game's text draw does: a 300-vertex buffer on
    // stream 0, FVF 0x144, the page at stage 0, one triangle list.
    void GameDraw(const std::vector<GlyphVertex>& vertices, UINT triangles, DWORD fvf = 0x144, UINT stride = 28,
                  UINT start = 0)
    {
        IDirect3DVertexBuffer8* buffer = nullptr;
        const UINT size = (UINT)std::max<size_t>(8400, vertices.size() * sizeof(GlyphVertex));
        ASSERT_EQ(m_device->CreateVertexBuffer(size, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT,
                                               &buffer),
                  D3D_OK);
        BYTE* bytes = nullptr;
        ASSERT_EQ(buffer->Lock(0, 0, &bytes, D3DLOCK_DISCARD), D3D_OK);
        memcpy(bytes, vertices.data(), vertices.size() * sizeof(GlyphVertex));
        buffer->Unlock();
        ClearTo(0xFF000000);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        m_device->SetRenderState(D3DRS_ZENABLE, FALSE);
        m_device->SetRenderState(D3DRS_LIGHTING, FALSE);
        m_device->SetVertexShader(fvf);
        m_device->SetStreamSource(0, buffer, stride);
        m_device->SetTexture(0, m_page);
        m_device->DrawPrimitive(D3DPT_TRIANGLELIST, start, triangles);
        m_device->EndScene();
        m_device->SetTexture(0, nullptr);
        m_device->SetStreamSource(0, nullptr, 0);
        buffer->Release();
    }
    bool GameInkAt(int x, int y) { return (Pixel(x, y) & 0xFFFFFF) == (k_green & 0xFFFFFF); }

    IDirect3DTexture8* m_page = nullptr;
};

} // namespace

TEST_F(TextRoad, ADictionaryStringIsDrawnTranslatedInsteadOfTheGames)
{
    GameDraw(Quads("AB", 100, 200), 4);
    EXPECT_EQ(Pixel(101, 201) & 0xFFFFFF, CellColour(0xBC - 0xA1, 0xD7 - 0xA1) & 0xFFFFFF) << "甲";
    EXPECT_EQ(Pixel(121, 201) & 0xFFFFFF, CellColour(0xD2 - 0xA1, 0xD2 - 0xA1) & 0xFFFFFF) << "乙";
    EXPECT_EQ(Kernel_CollectedText()[0], '\0') << "the collector is flushed with the draw";
}

TEST_F(TextRoad, AStringNoDictionaryHasIsDrawnInTheOverlaysFont)
{
    GameDraw(Quads("BCA", 100, 200), 6);
    // Half-width glyphs of row 9: 10 pixels apart.
    EXPECT_EQ(Pixel(101, 201) & 0xFFFFFF, CellColour(9, 'B' - 0x21) & 0xFFFFFF);
    EXPECT_EQ(Pixel(111, 201) & 0xFFFFFF, CellColour(9, 'C' - 0x21) & 0xFFFFFF);
    EXPECT_EQ(Pixel(121, 201) & 0xFFFFFF, CellColour(9, 'A' - 0x21) & 0xFFFFFF);
    EXPECT_FALSE(GameInkAt(135, 210)) << "the game's draw was not suppressed";
}

// Draws the game's text must keep: the overlay reads nothing it cannot
// vouch for and suppresses nothing it did not wholly recognise.
TEST_F(TextRoad, DrawsNotWhollyRecognisedPassUnchanged)
{
    struct Case {
        const char*              name;
        std::vector<GlyphVertex> vertices;
        UINT                     triangles;
        DWORD                    fvf;
        UINT                     stride;
        UINT                     start;
    };
    std::vector<GlyphVertex> odd = Quads("AB", 100, 200);
    odd.resize(9);
    std::vector<GlyphVertex> wide = Quads("AB", 100, 200);
    const Case cases[] = {
        {"an unknown second glyph", Quads("AX", 100, 200), 4, 0x144, 28, 0},
        {"a vertex count not a multiple of six", odd, 3, 0x144, 28, 0},
        {"another vertex format", Quads("AB", 100, 200), 4, 0x142, 28, 0},
        {"another stride", wide, 2, 0x144, 32, 0},
        {"vertices past the buffer's end", Quads("AB", 100, 200), 4, 0x144, 28, 290},
    };
    for (const Case& c : cases) {
        GameDraw(c.vertices, c.triangles, c.fvf, c.stride, c.start);
        if (c.start == 0 && c.fvf == 0x144 && c.stride == 28) {
            EXPECT_TRUE(GameInkAt(123, 205)) << c.name;
        }
        EXPECT_EQ(Kernel_CollectedText()[0], '\0') << c.name;
    }
}

TEST_F(TextRoad, TheCollectorStopsShortOfItsEnd)
{
    std::vector<GlyphVertex> many;
    for (int row = 0; row < 41; ++row) {
        const std::vector<GlyphVertex> line = Quads(std::string(100, 'A'), 0, (float)row * 14);
        many.insert(many.end(), line.begin(), line.end());
    }
    GameDraw(many, (UINT)many.size() / 3);
    EXPECT_TRUE(GameInkAt(5, 575)) << "4100 glyphs do not fit: the game's draw goes on";
}

// Untransformed text drawn indexed: x, y, z, diffuse, specular, u, v from a
// 16-bit index buffer. Wholly recognised, the game's draw is suppressed; with
// 32-bit indices nothing is read and the draw passes.
TEST_F(TextRoad, IndexedWorldTextIsRecognisedOnlyWithSixteenBitIndices)
{
    struct WorldVertex {
        float    x, y, z;
        D3DCOLOR diffuse, specular;
        float    u, v;
    };
    std::vector<WorldVertex> vertices;
    for (const GlyphVertex& g : Quads("AB", 0, 0))
        vertices.push_back({-0.9f + g.x / 400, -0.9f + g.y / 400, 0.5f, g.colour, g.colour, g.u, g.v});
    for (D3DFORMAT format : {D3DFMT_INDEX16, D3DFMT_INDEX32}) {
        IDirect3DVertexBuffer8* buffer  = nullptr;
        IDirect3DIndexBuffer8*  indices = nullptr;
        const DWORD             fvf     = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;
        ASSERT_EQ(m_device->CreateVertexBuffer(12 * 28, 0, fvf, D3DPOOL_MANAGED, &buffer), D3D_OK);
        const UINT indexSize = format == D3DFMT_INDEX16 ? 2 : 4;
        ASSERT_EQ(m_device->CreateIndexBuffer(12 * indexSize, 0, format, D3DPOOL_MANAGED, &indices), D3D_OK);
        BYTE* bytes = nullptr;
        ASSERT_EQ(buffer->Lock(0, 0, &bytes, 0), D3D_OK);
        memcpy(bytes, vertices.data(), 12 * 28);
        buffer->Unlock();
        ASSERT_EQ(indices->Lock(0, 0, &bytes, 0), D3D_OK);
        for (UINT i = 0; i < 12; ++i) memcpy(bytes + i * indexSize, &i, indexSize);
        indices->Unlock();
        ClearTo(0xFF000000);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        m_device->SetRenderState(D3DRS_ZENABLE, FALSE);
        m_device->SetRenderState(D3DRS_LIGHTING, FALSE);
        m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        m_device->SetVertexShader(fvf);
        m_device->SetStreamSource(0, buffer, 28);
        m_device->SetIndices(indices, 0);
        m_device->SetTexture(0, m_page);
        m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 12, 0, 4);
        m_device->EndScene();
        m_device->SetTexture(0, nullptr);
        m_device->SetStreamSource(0, nullptr, 0);
        m_device->SetIndices(nullptr, 0);
        // The game's first glyph covers (40 to 60, 555 to 570) of the frame.
        EXPECT_EQ(GameInkAt(50, 562), format == D3DFMT_INDEX32) << (format == D3DFMT_INDEX16 ? "16" : "32");
        buffer->Release();
        indices->Release();
    }
}

TEST_F(TextRoad, AReleasedPageIsForgotten)
{
    IDirect3DTexture8* page = m_page;
    m_page = nullptr;
    EXPECT_EQ(page->Release(), 0u);
    EXPECT_EQ(g_KDCDXVertexIdentify[0].GetPages().FindByTexture(page), -1);
}

// The device's release that leaves only the renderer's texture and buffers
// frees them first.
TEST_F(TextRoad, TheRenderersResourcesGoWithTheDevicesLastRelease)
{
    IDirect3D8* direct3d = KDDX8Hook_Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(direct3d, nullptr);
    g_KDCDX8StringShow_HeiTi_b20.ReleaseAll(m_device);
    D3DPRESENT_PARAMETERS params = WindowedParams();
    IDirect3DDevice8*     device = nullptr;
    ASSERT_EQ(direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, SecondWindow(),
                                     D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &device),
              D3D_OK);
    EXPECT_EQ(g_KDCDX8StringShow_HeiTi_b20.ResourceCount(), 3);
    // A scene records the renderer's state blocks, which hold its texture.
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    device->EndScene();
    device->AddRef();
    EXPECT_EQ(device->Release(), 4u) << "the game still holds it";
    EXPECT_EQ(g_KDCDX8StringShow_HeiTi_b20.ResourceCount(), 3);
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(g_KDCDX8StringShow_HeiTi_b20.ResourceCount(), 0);
    EXPECT_EQ(direct3d->Release(), 0u);
}

TEST_F(TextRoad, AFilledTextureMatchingASignatureGetsItsReplacement)
{
    std::vector<uint8_t> blue(16 * 16 * 4), red(16 * 16 * 4);
    for (size_t i = 0; i < blue.size(); i += 4) blue[i] = red[i + 2] = blue[i + 3] = red[i + 3] = 0xFF;
    std::ofstream(Folder() + "/image.ti", std::ios::binary) << TiFile(D3DFMT_A8R8G8B8, 16, 16, 0, 0, SamplesOf(blue));
    std::ofstream(Folder() + "/image.raw", std::ios::binary).write((const char*)red.data(), (long)red.size());
    ASSERT_EQ(g_KDCDXTextureIdentify.Initialize_texture_identify((Folder() + "/image.ti").c_str(),
                                                                 (Folder() + "/image.raw").c_str()),
              1);
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    IDirect3DSurface8* level = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(0, &level), D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(level->LockRect(&locked, nullptr, 0), D3D_OK);
    memcpy(locked.pBits, blue.data(), blue.size());
    level->UnlockRect();
    ASSERT_EQ(level->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(memcmp(locked.pBits, red.data(), red.size()), 0) << "the level was not replaced";
    level->UnlockRect();
    level->Release();
    texture->Release();
}
