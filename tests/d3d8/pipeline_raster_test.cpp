// Where pixels land and which survive: pixel centres, viewport, culling,
// depth, blending, alpha test, shading and fill modes; and the draw calls'
// own checks.
#include "named_case.h"
#include "pipeline_fixture.h"

namespace {

// Draws simple shapes into the render target and reads back single pixels, inside and just outside
// the shape, to learn which fragments were kept and in what colour. Parameterised suites set
// render states from a table row, draw the same geometry for each row and compare one pixel with
// the row's colour. The draw-call tests also check return codes, and read pixels to show that a
// rejected call left nothing behind. Buffers bound to the device are held by it as well as by the
// test, so a test may release its own reference while the buffer is still bound.
constexpr D3DCOLOR k_black = 0xFF000000;
constexpr D3DCOLOR k_red   = 0xFFFF0000;
constexpr D3DCOLOR k_green = 0xFF00FF00;
constexpr D3DCOLOR k_blue  = 0xFF0000FF;

using RasterTest = PipelineTest;

TEST_F(RasterTest, ScreenQuadCoversItsPixelsAndNoMore)
{
    // Left and top edges are inclusive, right and bottom exclusive: 100 to 110 fills columns 100
    // to 109, and 50 to 60 fills rows 50 to 59. Two quads that share an edge therefore neither
    // overlap nor leave a gap.
    DrawScreenQuad(100, 50, 110, 60, k_red);
    EXPECT_TRUE(NearColor(Pixel(100, 50), k_red));
    EXPECT_TRUE(NearColor(Pixel(109, 59), k_red));
    EXPECT_TRUE(NearColor(Pixel(99, 50), k_black));
    EXPECT_TRUE(NearColor(Pixel(110, 50), k_black));
    EXPECT_TRUE(NearColor(Pixel(100, 49), k_black));
    EXPECT_TRUE(NearColor(Pixel(100, 60), k_black));
}

TEST_F(RasterTest, PixelCentresLieOnIntegerCoordinates)
{
    // Only pixel (10, 10)'s centre is inside this quad in Direct3D's convention.
    DrawScreenQuad(9.6f, 9.6f, 10.4f, 10.4f, k_green);
    // With centres at half coordinates, 9.5 and 10.5 would both miss the span 9.6 to 10.4 and
    // nothing would be drawn, so a missing half-pixel shift shows up here.
    EXPECT_TRUE(NearColor(Pixel(10, 10), k_green));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) {
                EXPECT_TRUE(NearColor(Pixel(10 + dx, 10 + dy), k_black)) << dx << "," << dy;
            }
}

TEST_F(RasterTest, FullScreenQuadReachesEveryEdge)
{
    // The far edges lie at 800 and 600, one past the last centres at 799 and 599, so a shift of
    // half a pixel or more could lose a row or column at the border.
    DrawScreenQuad(0, 0, (float)k_width, (float)k_height, k_blue);
    for (auto [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}})
        EXPECT_TRUE(NearColor(Pixel(x, y), k_blue)) << x << "," << y;
}

TEST_F(RasterTest, ViewportPlacesTransformedVerticesFromTheTopLeft)
{
    // Position 100, 50 and size 200, 100 give columns 100 to 299 and rows 50 to 149. Measured from
    // the bottom of a target 600 high, the rows would be 450 to 549 instead.
    D3DVIEWPORT8 viewport = {100, 50, 200, 100, 0.0f, 1.0f};
    ASSERT_EQ(m_device->SetViewport(&viewport), D3D_OK);
    // These vertices have no normals, so with lighting on their colour would not reach the pixel.
    ASSERT_EQ(m_device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    struct Vertex {
        float x, y, z;
        D3DCOLOR diffuse;
    };
    // The whole clip square, as two triangles.
    DrawUp<Vertex>(D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPT_TRIANGLESTRIP, 2,
                   {{-1, 1, 0.5f, k_red}, {1, 1, 0.5f, k_red}, {-1, -1, 0.5f, k_red}, {1, -1, 0.5f, k_red}});
    EXPECT_TRUE(NearColor(Pixel(100, 50), k_red));
    EXPECT_TRUE(NearColor(Pixel(299, 149), k_red));
    EXPECT_TRUE(NearColor(Pixel(99, 50), k_black));
    EXPECT_TRUE(NearColor(Pixel(100, 49), k_black));
    EXPECT_TRUE(NearColor(Pixel(300, 149), k_black));
    EXPECT_TRUE(NearColor(Pixel(299, 150), k_black));
}

struct CullCase : NamedCase {
    DWORD mode;
    bool  clockwise;   // on the screen
    // True sends clip-space positions through the transforms; false gives screen positions that
    // skip them. Winding has to come out the same on both paths.
    bool  transformed;
    bool  drawn;
};

class CullTest : public PipelineTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(CullTest, CullsTheWindingDirect3DNames)
{
    const CullCase& c = GetParam();
    ASSERT_EQ(m_device->SetRenderState(D3DRS_CULLMODE, c.mode), D3D_OK);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    if (c.transformed) {
        struct Vertex {
            float x, y, z;
            D3DCOLOR diffuse;
        };
        // Top-left, top-right, bottom-left: clockwise on the screen (y up in clip space).
        std::vector<Vertex> v = {{-0.5f, 0.5f, 0.5f, k_green}, {0.5f, 0.5f, 0.5f, k_green}, {-0.5f, -0.5f, 0.5f, k_green}};
        // Swapping two corners reverses the winding but keeps the same area covered, so the one
        // sample pixel serves both windings.
        if (!c.clockwise) std::swap(v[1], v[2]);
        DrawUp<Vertex>(D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPT_TRIANGLELIST, 1, v);
    } else {
        // These are the same corners the clip-space triangle reaches on an 800 by 600 target: x
        // -0.5 maps to 200 and 0.5 to 600, y 0.5 maps to 150 and -0.5 to 450.
        std::vector<ScreenVertex> v = {{200, 150, 0, 1, k_green, 0, 0}, {600, 150, 0, 1, k_green, 0, 0},
                                       {200, 450, 0, 1, k_green, 0, 0}};
        if (!c.clockwise) std::swap(v[1], v[2]);
        DrawUp<ScreenVertex>(k_screenFvf, D3DPT_TRIANGLELIST, 1, v);
    }
    // The pixel is a quarter of the way along the top edge and a third of the way down the left
    // one; 0.25 + 0.33 is below 1, so it lies well inside the triangle.
    EXPECT_TRUE(NearColor(Pixel(300, 250), c.drawn ? k_green : k_black));
}

// The mode names the winding that is removed, not the one that is kept: D3DCULL_CCW lets clockwise
// triangles through. Screen and transformed rows with the same mode and winding expect the same
// result.
INSTANTIATE_TEST_SUITE_P(Modes, CullTest,
                         ::testing::Values(
                             CullCase{"Ccw_ClockwiseScreen", D3DCULL_CCW, true, false, true},
                             CullCase{"Ccw_AnticlockwiseScreen", D3DCULL_CCW, false, false, false},
                             CullCase{"Cw_ClockwiseScreen", D3DCULL_CW, true, false, false},
                             CullCase{"Cw_AnticlockwiseScreen", D3DCULL_CW, false, false, true},
                             CullCase{"None_ClockwiseScreen", D3DCULL_NONE, true, false, true},
                             CullCase{"None_AnticlockwiseScreen", D3DCULL_NONE, false, false, true},
                             CullCase{"Ccw_ClockwiseTransformed", D3DCULL_CCW, true, true, true},
                             CullCase{"Ccw_AnticlockwiseTransformed", D3DCULL_CCW, false, true, false},
                             CullCase{"Cw_ClockwiseTransformed", D3DCULL_CW, true, true, false},
                             CullCase{"Cw_AnticlockwiseTransformed", D3DCULL_CW, false, true, true}),
                         CaseName());

struct DepthCase : NamedCase {
    DWORD       zEnable, zWrite, zFunc;
    D3DCOLOR    expected;   // a near red quad, then a far green one
};

class DepthTest : public PipelineTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DepthTest, DepthStatesDecideWhichQuadStays)
{
    const DepthCase& c = GetParam();
    ASSERT_EQ(m_device->SetRenderState(D3DRS_ZENABLE, c.zEnable), D3D_OK);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_ZWRITEENABLE, c.zWrite), D3D_OK);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_ZFUNC, c.zFunc), D3D_OK);
    // Red goes first at the nearer depth, so draw order and depth order disagree: green wins where
    // depth is ignored, and red where it is honoured.
    DrawScreenQuad(100, 100, 200, 200, k_red, 0.2f);
    DrawScreenQuad(100, 100, 200, 200, k_green, 0.8f);
    EXPECT_TRUE(NearColor(Pixel(150, 150), c.expected));
}

// The function compares the new depth with the stored one. LessEqual rejects green because 0.8 is
// above the 0.2 red stored; NoWrite lets red show but stores nothing, so green still passes.
// Greater and NoWrite both need the buffer to start at 0.8 or more.
INSTANTIATE_TEST_SUITE_P(States, DepthTest,
                         ::testing::Values(DepthCase{"LessEqual", D3DZB_TRUE, TRUE, D3DCMP_LESSEQUAL, k_red},
                                           DepthCase{"Greater", D3DZB_TRUE, TRUE, D3DCMP_GREATER, k_black},
                                           DepthCase{"ZDisabled", D3DZB_FALSE, TRUE, D3DCMP_LESSEQUAL, k_green},
                                           DepthCase{"NoWrite", D3DZB_TRUE, FALSE, D3DCMP_LESSEQUAL, k_green},
                                           DepthCase{"Always", D3DZB_TRUE, TRUE, D3DCMP_ALWAYS, k_green}),
                         CaseName());

struct BlendCase : NamedCase {
    DWORD       source, dest;
    D3DCOLOR    color;      // drawn over a 0x4080C0 background
    D3DCOLOR    expected;
};

class BlendTest : public PipelineTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, BlendsWithTheBackground)
{
    const BlendCase& c = GetParam();
    // The three channels of the background differ, so a swapped channel or factor changes the
    // result.
    ClearTo(0xFF4080C0);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE), D3D_OK);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_SRCBLEND, c.source), D3D_OK);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_DESTBLEND, c.dest), D3D_OK);
    DrawScreenQuad(10, 10, 20, 20, c.color);
    EXPECT_TRUE(NearColor(Pixel(15, 15), c.expected));
}

// The result is source * source factor + destination * destination factor, per channel. For
// SrcAlpha, alpha 0x80 is about 0.5: red is 128 + 32 = 160 (A0), green 128 / 2 = 64 (40), blue 192
// / 2 = 96 (60). OneZero has alpha 0 and still writes its colour, since neither factor uses alpha.
INSTANTIATE_TEST_SUITE_P(
    Factors, BlendTest,
    ::testing::Values(BlendCase{"SrcAlpha", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0x80FF0000, 0xFFA04060},
                      BlendCase{"OneOne", D3DBLEND_ONE, D3DBLEND_ONE, 0xFF202020, 0xFF60A0E0},
                      BlendCase{"OneZero", D3DBLEND_ONE, D3DBLEND_ZERO, 0x00112233, 0xFF112233},
                      BlendCase{"ZeroSrcColor", D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, 0xFF808080, 0xFF204060},
                      BlendCase{"DestColorZero", D3DBLEND_DESTCOLOR, D3DBLEND_ZERO, 0xFFFFFFFF, 0xFF4080C0},
                      BlendCase{"InvSrcColor", D3DBLEND_ONE, D3DBLEND_INVSRCCOLOR, 0xFF0000FF, 0xFF4080FF}),
    CaseName());

TEST_F(RasterTest, BlendingOffIgnoresAlpha)
{
    // Alpha 0 would make this quad vanish under source-alpha blending; with blending off its red
    // is written in full.
    DrawScreenQuad(10, 10, 20, 20, 0x00FF0000);
    EXPECT_TRUE(NearColor(Pixel(15, 15), k_red));
}

TEST_F(RasterTest, AlphaTestDropsFragmentsThatFailTheReference)
{
    ASSERT_EQ(m_device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE), D3D_OK);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_ALPHAREF, 128), D3D_OK);
    // The test keeps a fragment when its alpha is greater than the reference: 100 > 128 fails and
    // 200 > 128 passes. Blending is not enabled, so the surviving green is not dimmed by its
    // alpha.
    ASSERT_EQ(m_device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER), D3D_OK);
    DrawScreenQuad(10, 10, 20, 20, 0x64FF0000);   // alpha 100
    DrawScreenQuad(30, 10, 40, 20, 0xC800FF00);   // alpha 200
    EXPECT_TRUE(NearColor(Pixel(15, 15), k_black));
    EXPECT_TRUE(NearColor(Pixel(35, 15), k_green));
}

TEST_F(RasterTest, FlatShadingTakesTheFirstVertexColour)
{
    std::vector<ScreenVertex> v = {
        {100, 100, 0, 1, k_red, 0, 0}, {300, 100, 0, 1, k_green, 0, 0}, {100, 300, 0, 1, k_blue, 0, 0}};
    ASSERT_EQ(m_device->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT), D3D_OK);
    DrawUp<ScreenVertex>(k_screenFvf, D3DPT_TRIANGLELIST, 1, v);
    // The three samples sit near the three corners, where interpolation would show red, green and
    // blue in turn. OpenGL's default takes the last vertex for flat colour, which would make them
    // blue.
    EXPECT_TRUE(NearColor(Pixel(110, 110), k_red));
    EXPECT_TRUE(NearColor(Pixel(280, 105), k_red));
    EXPECT_TRUE(NearColor(Pixel(105, 280), k_red));

    ASSERT_EQ(m_device->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD), D3D_OK);
    // The second draw covers the first at the same depth 0, which the default less-or-equal
    // comparison accepts.
    DrawUp<ScreenVertex>(k_screenFvf, D3DPT_TRIANGLELIST, 1, v);
    D3DCOLOR nearGreen = Pixel(280, 105);
    // At (280, 105) the weights are about 0.9 green, 0.075 red and 0.025 blue, so green is near
    // 229 and red near 19. The bounds leave room for small differences in interpolation.
    EXPECT_GT((nearGreen >> 8) & 0xFF, 200u);
    EXPECT_LT((nearGreen >> 16) & 0xFF, 50u);
}

TEST_F(RasterTest, WireframeLeavesTheInsideEmpty)
{
    ASSERT_EQ(m_device->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME), D3D_OK);
    DrawScreenQuad(100, 100, 300, 300, k_red);
    // This point is on the line from the top-left to the bottom-right corner, so the check depends
    // on the quad being split along the other diagonal.
    EXPECT_TRUE(NearColor(Pixel(150, 150), k_black));   // off the diagonal too
    // The left edge, on whichever column GL's line rule puts it.
    bool edge = false;
    for (int x = 99; x <= 101; ++x) edge = edge || NearColor(Pixel(x, 200), k_red);
    EXPECT_TRUE(edge);
}

struct FormatCase : NamedCase {
    DWORD       fvf;
    D3DCOLOR    expected;   // unlit, specular enabled: red diffuse, blue specular where the format has them
};

class FormatTest : public PipelineTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatTest, VertexBufferOfTheFormatDraws)
{
    const FormatCase& c = GetParam();
    // Position types are values within a masked field, not separate flags. Testing the
    // D3DFVF_XYZRHW bit alone would also match D3DFVF_XYZB1, which contains it.
    bool screen = (c.fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
    // A triangle around the middle, clockwise on the screen, written element by element.
    const float corners[3][2] = {{-0.1f, -0.1f}, {0.0f, 0.1f}, {0.1f, -0.1f}};
    // One flat array can hold any of the formats because each of their elements is a multiple of
    // four bytes. The append order below must stay position, normal, diffuse, specular, texture
    // coordinates, as the vertex format fixes it.
    std::vector<float> words;
    for (const auto& corner : corners) {
        if (screen) {
            // Maps the clip-space corner to the screen by hand, with y negated because rows count
            // downwards: (-0.1, -0.1) becomes (360, 330). Both kinds of position thus cover the
            // middle pixel.
            words.insert(words.end(), {400 + corner[0] * 400, 300 - corner[1] * 300, 0.5f, 1.0f});
        } else {
            words.insert(words.end(), {corner[0], corner[1], 0.5f});
        }
        if (c.fvf & D3DFVF_NORMAL) words.insert(words.end(), {0.0f, 0.0f, -1.0f});
        D3DCOLOR red = k_red, blue = k_blue;
        float    word;
        if (c.fvf & D3DFVF_DIFFUSE) {
            // Copies the colour's bits into the float slot; an ordinary conversion would store its
            // numeric value and change those bits.
            memcpy(&word, &red, 4);
            words.push_back(word);
        }
        if (c.fvf & D3DFVF_SPECULAR) {
            memcpy(&word, &blue, 4);
            words.push_back(word);
        }
        if (c.fvf & D3DFVF_TEX1) words.insert(words.end(), {0.0f, 0.0f});
    }
    UINT bytes = (UINT)(words.size() * 4);
    IDirect3DVertexBuffer8* buffer = nullptr;
    ASSERT_EQ(m_device->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, c.fvf, D3DPOOL_DEFAULT, &buffer), D3D_OK);
    BYTE* data = nullptr;
    // Offset and size 0 lock the whole buffer.
    ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    memcpy(data, words.data(), bytes);
    ASSERT_EQ(buffer->Unlock(), D3D_OK);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    // With lighting off, the vertex's specular colour is still added to its diffuse colour: red
    // plus blue gives FF00FF.
    ASSERT_EQ(m_device->SetRenderState(D3DRS_SPECULARENABLE, TRUE), D3D_OK);
    // Three equal vertices make the stride a third of the total. Format 0x142 has 3 + 1 + 2 words,
    // so 24 bytes a vertex and 72 in the buffer.
    ASSERT_EQ(m_device->SetStreamSource(0, buffer, bytes / 3), D3D_OK);
    ASSERT_EQ(m_device->SetVertexShader(c.fvf), D3D_OK);
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    ASSERT_EQ(m_device->EndScene(), D3D_OK);
    EXPECT_TRUE(NearColor(Pixel(400, 300), c.expected));
    buffer->Release();   // the stream still holds it until TearDown
}

// The format without a diffuse colour expects white, the default for unlit vertices that carry
// none.
INSTANTIATE_TEST_SUITE_P(Formats, FormatTest,
                         ::testing::Values(FormatCase{"Xyz_Diffuse", 0x042, k_red},
                                           FormatCase{"Xyz_Normal_Tex1", 0x112, 0xFFFFFFFF},
                                           FormatCase{"Xyz_Diffuse_Tex1", 0x142, k_red},
                                           FormatCase{"Xyzrhw_Diffuse_Tex1", 0x144, k_red},
                                           FormatCase{"Xyz_Diffuse_Specular_Tex1", 0x1C2, 0xFFFF00FF}),
                         CaseName());

// ---- The draw calls' checks ----

using DrawCallTest = PipelineTest;

// A right angle at (10, 10) with sides of 20, clockwise on the screen. Pixel (12, 12) is inside
// it, so that pixel tells whether a call drew.
const ScreenVertex k_triangle[3] = {
    {10, 10, 0, 1, k_red, 0, 0}, {30, 10, 0, 1, k_red, 0, 0}, {10, 30, 0, 1, k_red, 0, 0}};

TEST_F(DrawCallTest, DrawsOutsideASceneFail)
{
    // The vertex format is valid and matches the data, which leaves the missing BeginScene as the
    // reason for the failure.
    ASSERT_EQ(m_device->SetVertexShader(k_screenFvf), D3D_OK);
    EXPECT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, k_triangle, sizeof(ScreenVertex)), D3DERR_INVALIDCALL);
    EXPECT_TRUE(NearColor(Pixel(12, 12), k_black));
}

// The failing calls differ from a good one in one respect each, so an error code points to one
// check. The scene stays open throughout, and a failed call must not stop the next from being
// judged on its own.
TEST_F(DrawCallTest, BadInputFailsAndDrawsNothing)
{
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    ASSERT_EQ(m_device->SetVertexShader(D3DFVF_DIFFUSE), D3D_OK);   // no position
    EXPECT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, k_triangle, sizeof(ScreenVertex)), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_device->SetVertexShader(k_screenFvf), D3D_OK);
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);   // no stream
    // Eight bytes cannot hold even the four position values that the format calls for.
    EXPECT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, k_triangle, 8), D3DERR_INVALIDCALL);   // short stride
    EXPECT_EQ(m_device->DrawPrimitiveUP((D3DPRIMITIVETYPE)99, 1, k_triangle, sizeof(ScreenVertex)), D3DERR_INVALIDCALL);
    // A count of zero succeeds although the pointer is null and the stride 0, so the count has to
    // be dealt with before those arguments are checked.
    EXPECT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 0, nullptr, 0), D3D_OK);   // nothing to draw
    ASSERT_EQ(m_device->EndScene(), D3D_OK);
    EXPECT_TRUE(NearColor(Pixel(12, 12), k_black));
}

TEST_F(DrawCallTest, VerticesBeyondTheBufferFail)
{
    IDirect3DVertexBuffer8* buffer = nullptr;
    ASSERT_EQ(m_device->CreateVertexBuffer(sizeof(k_triangle), 0, k_screenFvf, D3DPOOL_MANAGED, &buffer), D3D_OK);
    BYTE* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    memcpy(data, k_triangle, sizeof(k_triangle));
    ASSERT_EQ(buffer->Unlock(), D3D_OK);
    ASSERT_EQ(m_device->SetStreamSource(0, buffer, sizeof(ScreenVertex)), D3D_OK);
    ASSERT_EQ(m_device->SetVertexShader(k_screenFvf), D3D_OK);
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    // Starting at vertex 1, a triangle needs vertices 1 to 3, but the buffer ends at vertex 2.
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 1), D3DERR_INVALIDCALL);
    // A strip of n triangles reads n + 2 vertices, so two triangles need four of the three
    // present. The list call after it uses exactly three and must pass, which pins the limit from
    // both sides.
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    ASSERT_EQ(m_device->EndScene(), D3D_OK);
    EXPECT_TRUE(NearColor(Pixel(12, 12), k_red));
    buffer->Release();
}

struct IndexCase : NamedCase {
    D3DFORMAT format;
    // Bytes per index. It must agree with the format, as it sets both the buffer size and how the
    // indices are written.
    UINT      size;
};

class IndexedDrawTest : public PipelineTest, public ::testing::WithParamInterface<IndexCase> {
protected:
    // Four quads' corners in one buffer; the indices name the third quad's
    // through the base vertex.
    void SetUp() override
    {
        PipelineTest::SetUp();
        if (HasFatalFailure()) return;
        std::vector<ScreenVertex> vertices;
        for (int q = 0; q < 4; ++q) {
            float    left = 100.0f * q;
            // Green marks the one quad the indices should reach, so a base vertex that is ignored
            // or wrong shows as red or as nothing at the sampled pixel.
            D3DCOLOR c    = q == 2 ? k_green : k_red;
            // Corners go top-left, top-right, bottom-left, bottom-right, so 0, 1, 2 and 2, 1, 3
            // are both clockwise and survive the default culling. The third quad starts at vertex
            // 2 * 4 = 8.
            vertices.push_back({left, 0, 0, 1, c, 0, 0});
            vertices.push_back({left + 50, 0, 0, 1, c, 0, 0});
            vertices.push_back({left, 50, 0, 1, c, 0, 0});
            vertices.push_back({left + 50, 50, 0, 1, c, 0, 0});
        }
        ASSERT_EQ(m_device->CreateVertexBuffer((UINT)(vertices.size() * sizeof(ScreenVertex)), 0, k_screenFvf,
                                               D3DPOOL_MANAGED, &m_vertices),
                  D3D_OK);
        BYTE* data = nullptr;
        ASSERT_EQ(m_vertices->Lock(0, 0, &data, 0), D3D_OK);
        memcpy(data, vertices.data(), vertices.size() * sizeof(ScreenVertex));
        ASSERT_EQ(m_vertices->Unlock(), D3D_OK);
    }

    // The device holds what is still bound until DeviceTest's TearDown.
    void TearDown() override
    {
        // Either pointer can still be null here, when SetUp failed early or the test made no
        // indices.
        if (m_vertices) m_vertices->Release();
        if (m_indices) m_indices->Release();
        PipelineTest::TearDown();
    }

    // Creates and fills m_indices at the width of the current case. Call it at most once a test: a
    // second call would overwrite the pointer without releasing the first buffer.
    void MakeIndices(const std::vector<uint32_t>& indices)
    {
        const IndexCase& c = GetParam();
        ASSERT_EQ(m_device->CreateIndexBuffer((UINT)indices.size() * c.size, 0, c.format, D3DPOOL_MANAGED, &m_indices),
                  D3D_OK);
        BYTE* data = nullptr;
        ASSERT_EQ(m_indices->Lock(0, 0, &data, 0), D3D_OK);
        for (size_t i = 0; i < indices.size(); ++i) {
            if (c.size == 4) memcpy(data + i * 4, &indices[i], 4);
            else {
                // Narrowing keeps the low 16 bits, so indices for the 16-bit case must stay below
                // 65536.
                uint16_t v = (uint16_t)indices[i];
                memcpy(data + i * 2, &v, 2);
            }
        }
        ASSERT_EQ(m_indices->Unlock(), D3D_OK);
    }

    IDirect3DVertexBuffer8* m_vertices = nullptr;
    IDirect3DIndexBuffer8*  m_indices  = nullptr;
};

// Start index 2 and base vertex 8 turn 0, 1, 2, 2, 1, 3 into vertices 8, 9, 10, 10, 9, 11, the
// green quad. The last call starts at index 4 and needs six, up to index 9, while the buffer holds
// eight.
TEST_P(IndexedDrawTest, DrawsFromTheBaseVertexAndStartIndex)
{
    // Two junk indices first, skipped by the start index.
    MakeIndices({9, 9, 0, 1, 2, 2, 1, 3});
    ASSERT_EQ(m_device->SetStreamSource(0, m_vertices, sizeof(ScreenVertex)), D3D_OK);
    ASSERT_EQ(m_device->SetIndices(m_indices, 8), D3D_OK);
    ASSERT_EQ(m_device->SetVertexShader(k_screenFvf), D3D_OK);
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    EXPECT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 2, 2), D3D_OK);
    // Index 9 from base vertex 8 is beyond the sixteen vertices.
    EXPECT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 1), D3DERR_INVALIDCALL);
    // Indices past the end of the index buffer.
    EXPECT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 4, 2), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_device->EndScene(), D3D_OK);
    // The point lies on the diagonal the two triangles share, where the fill rule gives the pixel
    // to exactly one of them. The black samples fall in the first and last quads, which a wrong
    // base vertex could have drawn.
    EXPECT_TRUE(NearColor(Pixel(225, 25), k_green));
    EXPECT_TRUE(NearColor(Pixel(25, 25), k_black));
    EXPECT_TRUE(NearColor(Pixel(325, 25), k_black));
}

TEST_P(IndexedDrawTest, DrawFromMemoryUnsetsStreamAndIndices)
{
    const IndexCase& c = GetParam();
    MakeIndices({0, 1, 2});
    ASSERT_EQ(m_device->SetStreamSource(0, m_vertices, sizeof(ScreenVertex)), D3D_OK);
    ASSERT_EQ(m_device->SetIndices(m_indices, 0), D3D_OK);
    ASSERT_EQ(m_device->SetVertexShader(k_screenFvf), D3D_OK);
    uint32_t indices32[3] = {1, 3, 2};
    uint16_t indices16[3] = {1, 3, 2};
    // The array's width must match the format passed with it; reading 16-bit indices as 32-bit
    // ones would join neighbours into huge values.
    const void* indices = c.size == 4 ? (const void*)indices32 : (const void*)indices16;
    ScreenVertex quad[4] = {{400, 400, 0, 1, k_blue, 0, 0}, {450, 400, 0, 1, k_blue, 0, 0},
                            {400, 450, 0, 1, k_blue, 0, 0}, {450, 450, 0, 1, k_blue, 0, 0}};
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    // Index 3 is beyond the three vertices given.
    EXPECT_EQ(m_device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 1, indices, c.format, quad,
                                               sizeof(ScreenVertex)),
              D3DERR_INVALIDCALL);
    // A minimum of 1 with three vertices admits indices 1 to 3, where the call above admitted 0 to
    // 2. Indices still count from the start of the array, so 1, 3, 2 is the lower right half of
    // the quad, which contains (445, 445).
    EXPECT_EQ(m_device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 1, 3, 1, indices, c.format, quad,
                                               sizeof(ScreenVertex)),
              D3D_OK);
    ASSERT_EQ(m_device->EndScene(), D3D_OK);
    EXPECT_TRUE(NearColor(Pixel(445, 445), k_blue));

    // Starting from a non-null pointer means a getter that leaves its output untouched fails the
    // check below.
    IDirect3DVertexBuffer8* stream = m_vertices;
    UINT                    stride = 1;
    ASSERT_EQ(m_device->GetStreamSource(0, &stream, &stride), D3D_OK);
    EXPECT_EQ(stream, nullptr);
    IDirect3DIndexBuffer8* bound = m_indices;
    UINT                   base  = 1;
    ASSERT_EQ(m_device->GetIndices(&bound, &base), D3D_OK);
    // A null result carries no reference, so nothing has to be released after these getters.
    EXPECT_EQ(bound, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Formats, IndexedDrawTest,
                         ::testing::Values(IndexCase{"Index16", D3DFMT_INDEX16, 2},
                                           IndexCase{"Index32", D3DFMT_INDEX32, 4}),
                         CaseName());

TEST_F(DrawCallTest, DrawFromMemoryUnsetsStreamZero)
{
    IDirect3DVertexBuffer8* buffer = nullptr;
    ASSERT_EQ(m_device->CreateVertexBuffer(sizeof(k_triangle), 0, k_screenFvf, D3DPOOL_MANAGED, &buffer), D3D_OK);
    // The buffer is bound but never filled, because the test asks what stays bound and not what
    // the buffer would draw.
    ASSERT_EQ(m_device->SetStreamSource(0, buffer, sizeof(ScreenVertex)), D3D_OK);
    DrawUp<ScreenVertex>(k_screenFvf, D3DPT_TRIANGLELIST, 1, {k_triangle[0], k_triangle[1], k_triangle[2]});
    // Both outputs start with values other than the expected ones, so null and 0 must have been
    // written by the call.
    IDirect3DVertexBuffer8* stream = buffer;
    UINT                    stride = 1;
    ASSERT_EQ(m_device->GetStreamSource(0, &stream, &stride), D3D_OK);
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(stride, 0u);
    buffer->Release();
}

} // namespace
