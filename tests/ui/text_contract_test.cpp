// The draw the translation overlay recognises, seen through hooked interface
// tables as the overlay sees it: FVF 0x144 from stream 0 with stride 28 out of
// a 300-vertex dynamic buffer, a discarding lock, six vertices a glyph, and a
// draw of 100 triangles from vertex 0 after every 50th glyph.
#include "draw_hooks.h"
#include "text_fixture.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

// The vertex as the overlay reads it.
struct Vertex {
    float    x, y, z, rhw;
    uint32_t colour;
    float    u, v;
};
static_assert(sizeof(Vertex) == 28, "FVF 0x144");

// The text font's page: 16 cells a row from the blank on, 1/16 each way.
void Cell(char c, float& u0, float& v0, float& u1, float& v1)
{
    const int i = (signed char)(unsigned char)((unsigned char)c - 32);
    u0 = (float)(i % 16) * 0.0625f;
    v0 = (float)(i / 16) * 0.0625f;
    u1 = u0 + 0.0625f;
    v1 = v0 + 0.0625f;
}

// Every glyph's six vertices, in string order, for a left-aligned string.
std::vector<Vertex> ExpectedGlyphs(const std::string& text, float x, float y, float width, float height,
                                   float spacing, uint32_t colour)
{
    std::vector<Vertex> out;
    const float top = (y - height * 0.5f) * 600, bottom = (y + height * 0.5f) * 600;
    float pen = x;
    for (char c : text) {
        const float left = pen * 800, right = (pen + width) * 800;
        float u0, v0, u1, v1;
        Cell(c, u0, v0, u1, v1);
        out.insert(out.end(), {{left, top, 0, 1, colour, u0, v0},
                               {right, top, 0, 1, colour, u1, v0},
                               {left, bottom, 0, 1, colour, u0, v1},
                               {left, bottom, 0, 1, colour, u0, v1},
                               {right, top, 0, 1, colour, u1, v0},
                               {right, bottom, 0, 1, colour, u1, v1}});
        pen += width * spacing;
    }
    return out;
}

std::string TestString(int length)
{
    std::string s;
    for (int i = 0; i < length; ++i) s += (char)(32 + (i * 37) % 95);
    return s;
}

class TextContract : public TextTest, public testing::WithParamInterface<int> {};

} // namespace

TEST_P(TextContract, BatchesOfFiftyGlyphsFromADiscardedBuffer)
{
    const int         length = GetParam();
    const std::string text   = TestString(length);
    ASSERT_TRUE(m_fonts.SetFont("game_text", 0.025f, 0.033f, 1.0f, 0.5f, 0.25f, 0.6f));
    const uint32_t colour = 0xFFFF7F3F;   // trunc(c x 255) of each channel

    DrawHooks hooks;
    ASSERT_TRUE(hooks.Install(Device())) << "the interface tables could not be written";
    Frame([&] { EXPECT_TRUE(m_text.DrawString(text.c_str(), 0.1f, 0.5f, m_renderer.get(), 0)); });
    hooks.Remove();

    const std::vector<HookedCall>& calls = hooks.calls;
    ASSERT_FALSE(calls.empty());
    ASSERT_EQ(calls[0].kind, HookedCall::StreamSource);
    EXPECT_EQ(calls[0].a, 0u) << "stream";
    EXPECT_EQ(calls[0].b, 28u) << "stride";
    IDirect3DVertexBuffer8* buffer = (IDirect3DVertexBuffer8*)calls[0].buffer;
    ASSERT_TRUE(buffer);
    D3DVERTEXBUFFER_DESC desc = {};
    ASSERT_EQ(buffer->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Size, 8400u);
    EXPECT_EQ(desc.Usage, (DWORD)(D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY));
    EXPECT_EQ(desc.Pool, D3DPOOL_DEFAULT);
    EXPECT_EQ(desc.FVF, 0u);
    DWORD fvf = 0;
    Device()->GetVertexShader(&fvf);
    EXPECT_EQ(fvf, 0x144u);
    IDirect3DBaseTexture8* page = nullptr;
    Device()->GetTexture(0, &page);
    EXPECT_TRUE(page) << "the font's page on stage 0";
    if (page) page->Release();

    // Lock, then per full batch: unlock, draw 100, lock; at the end unlock
    // and draw what is left.
    std::vector<HookedCall::Kind> expectedKinds = {HookedCall::StreamSource, HookedCall::Lock};
    std::vector<int>              expectedDraws;
    for (int left = length; left >= 50; left -= 50) {
        expectedKinds.insert(expectedKinds.end(), {HookedCall::Unlock, HookedCall::Draw, HookedCall::Lock});
        expectedDraws.push_back(100);
    }
    expectedKinds.push_back(HookedCall::Unlock);
    if (length % 50) {
        expectedKinds.push_back(HookedCall::Draw);
        expectedDraws.push_back(length % 50 * 2);
    }
    std::vector<HookedCall::Kind> kinds;
    for (const HookedCall& call : calls) kinds.push_back(call.kind);
    ASSERT_EQ(kinds, expectedKinds);

    const std::vector<Vertex> glyphs = ExpectedGlyphs(text, 0.1f, 0.5f, 0.025f, 0.033f, 0.6f, colour);
    size_t draw = 0, written = 0, batchStart = 0;
    for (const HookedCall& call : calls) {
        if (call.kind == HookedCall::Lock) {
            EXPECT_EQ(call.object, buffer);
            EXPECT_EQ(call.a, 0u) << "offset";
            EXPECT_EQ(call.b, 0u) << "size";
            EXPECT_EQ(call.c, (UINT)D3DLOCK_DISCARD);
        } else if (call.kind == HookedCall::Unlock) {
            EXPECT_EQ(call.object, buffer);
            batchStart = written;
            const size_t count = std::min(glyphs.size() - written, (size_t)300);
            ASSERT_GE(call.vertices.size(), count * sizeof(Vertex));
            EXPECT_EQ(memcmp(call.vertices.data(), &glyphs[written], count * sizeof(Vertex)), 0)
                << "the vertices of glyphs " << written / 6 << " on";
            written += count;
        } else if (call.kind == HookedCall::Draw) {
            EXPECT_EQ(call.a, (UINT)D3DPT_TRIANGLELIST);
            EXPECT_EQ(call.b, 0u) << "from the first vertex";
            EXPECT_EQ(call.c, (UINT)expectedDraws[draw]) << "triangles of draw " << draw;
            EXPECT_EQ((written - batchStart) / 3, (size_t)expectedDraws[draw]);
            ++draw;
        }
    }
    EXPECT_EQ(written, glyphs.size());
}
INSTANTIATE_TEST_SUITE_P(Text, TextContract, testing::Values(0, 10, 50, 51, 120),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Characters" + std::to_string(info.param);
                         });

// The worked example: ten glyphs centred on the middle of the screen start at
// 340 pixels, 12 apart, in one draw of 20 triangles.
TEST_F(TextTest, TenCentredGlyphsStartAt340PixelsTwelveApart)
{
    ASSERT_TRUE(m_fonts.SetFont("game_text", 0.025f, 0.033f, 1, 1, 1, 0.6f));
    DrawHooks hooks;
    ASSERT_TRUE(hooks.Install(Device()));
    Frame([&] { m_text.DrawString("0123456789", 0.5f, 0.5f, m_renderer.get(), TEXT_CENTRE); });
    hooks.Remove();
    ASSERT_EQ(hooks.calls.size(), 4u);
    ASSERT_EQ(hooks.calls[2].vertices.size(), 8400u);
    const Vertex* v = (const Vertex*)hooks.calls[2].vertices.data();
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(v[i * 6].x, 340 + 12 * i, 1e-3) << "glyph " << i;
    EXPECT_EQ(hooks.calls[3].c, 20u);
}
