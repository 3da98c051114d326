// Texture stages: colour and alpha operations and their arguments, the
// texture factor, chains of stages, and how textures are sampled.
#include "named_case.h"
#include "pipeline_fixture.h"

namespace {

constexpr D3DCOLOR k_black = 0xFF000000;
constexpr D3DCOLOR k_red   = 0xFFFF0000;
constexpr D3DCOLOR k_green = 0xFF00FF00;

// Owns at most one texture per test. Whatever a test stores in m_texture is unbound from stage 0
// and released in TearDown.
class StagesTest : public PipelineTest {
protected:
    void TearDown() override
    {
        // The device keeps a reference to a bound texture, so it is unbound before the release.
        // m_device is tested because TearDown also runs after a failed SetUp.
        if (m_device) m_device->SetTexture(0, nullptr);
        if (m_texture) m_texture->Release();
        PipelineTest::TearDown();
    }

    // Binds a 1 x 1 texture of one texel to stage 0.
    void BindTexel(D3DCOLOR texel)
    {
        // Call it once per test: the member is overwritten without releasing an earlier texture.
        // With a single texel, coordinates and filters cannot affect the result.
        m_texture = MakeTexture(1, 1, {texel});
        ASSERT_NE(m_texture, nullptr);
        ASSERT_EQ(m_device->SetTexture(0, m_texture), D3D_OK);
    }

    // A quad of one diffuse colour; the pixel in its middle.
    D3DCOLOR DrawQuad(D3DCOLOR diffuse)
    {
        // The corners are (10, 10) and (30, 30), so pixel (20, 20) lies well away from the edges.
        DrawScreenQuad(10, 10, 30, 30, diffuse);
        return Pixel(20, 20);
    }

    IDirect3DTexture8* m_texture = nullptr;
};

// The inputs of one colour operation. The arguments say which of texel, diffuse and factor take
// part; the others should not influence expected.
struct ColorOpCase : NamedCase {
    DWORD       op, arg1, arg2;
    D3DCOLOR    texel, diffuse, factor;
    D3DCOLOR    expected;
};

class ColorOpTest : public StagesTest, public ::testing::WithParamInterface<ColorOpCase> {};

TEST_P(ColorOpTest, StageZeroComputesItsColour)
{
    const ColorOpCase& c = GetParam();
    BindTexel(c.texel);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_TEXTUREFACTOR, c.factor), D3D_OK);
    // Only stage 0 is configured. Stage 1 is disabled by default, so stage 0's result is what
    // reaches the pixel.
    SetStage(0, {{D3DTSS_COLOROP, c.op}, {D3DTSS_COLORARG1, c.arg1}, {D3DTSS_COLORARG2, c.arg2}});
    EXPECT_TRUE(NearColor(DrawQuad(c.diffuse), c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Ops, ColorOpTest,
    ::testing::Values(
        ColorOpCase{"Modulate", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF80FF40, 0xFFFF80FF, 0, 0xFF808040},
        ColorOpCase{"Modulate2x", D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF408020, 0xFFFFFFFF, 0, 0xFF80FF40},
        ColorOpCase{"Modulate4x", D3DTOP_MODULATE4X, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF201008, 0xFFFFFFFF, 0, 0xFF804020},
        ColorOpCase{"Add", D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF643200, 0xFF323232, 0, 0xFF966432},
        ColorOpCase{"AddSaturates", D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFFC0C0C0, 0xFF808080, 0, 0xFFFFFFFF},
        ColorOpCase{"AddSigned", D3DTOP_ADDSIGNED, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFFC88040, 0xFF808080, 0, 0xFFC88040},
        ColorOpCase{"Subtract", D3DTOP_SUBTRACT, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFFC86432, 0xFF323232, 0, 0xFF963200},
        ColorOpCase{"SelectArg1", D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF123456, 0xFFFFFFFF, 0, 0xFF123456},
        ColorOpCase{"SelectArg2", D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF123456, 0xFF654321, 0, 0xFF654321},
        ColorOpCase{"TextureFactor", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR, 0xFFFFFFFF, 0xFFFFFFFF, 0x80406080,
                    0xFF406080},
        ColorOpCase{"Complement", D3DTOP_SELECTARG1, D3DTA_DIFFUSE | D3DTA_COMPLEMENT, D3DTA_TEXTURE, 0, 0xFF2040C0,
                    0, 0xFFDFBF3F},
        ColorOpCase{"AlphaReplicate", D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE, D3DTA_DIFFUSE,
                    0x60FF0000, 0xFFFFFFFF, 0, 0xFF606060},
        ColorOpCase{"BlendTextureAlpha", D3DTOP_BLENDTEXTUREALPHA, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0x80FF0000, 0xFF0000FF,
                    0, 0xFF80007F},
        ColorOpCase{"BlendDiffuseAlpha", D3DTOP_BLENDDIFFUSEALPHA, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFFFF0000, 0x400000FF,
                    0, 0xFF4000BF},
        // (1, 0.5, 0.5) . (1, 0.5, 0.5) about the middle: 4 x 0.25 = 1.
        ColorOpCase{"DotProduct3", D3DTOP_DOTPRODUCT3, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFFFF8080, 0xFFFF8080, 0, 0xFFFFFFFF},
        ColorOpCase{"DotProduct3Opposed", D3DTOP_DOTPRODUCT3, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFFFF8080, 0xFF008080, 0,
                    k_black}),
    CaseName());

// Alpha is made visible by blending: white at alpha a over black leaves a grey of a, so alpha 0x80
// is read back as 0x80 in red, green and blue.
struct AlphaOpCase : NamedCase {
    DWORD       colorOp, alphaOp, alphaArg1, alphaArg2;
    D3DCOLOR    texel, diffuse;
    D3DCOLOR    expected;   // blended SRCALPHA / INVSRCALPHA over black
};

class AlphaOpTest : public StagesTest, public ::testing::WithParamInterface<AlphaOpCase> {};

TEST_P(AlphaOpTest, StageZeroComputesItsAlpha)
{
    const AlphaOpCase& c = GetParam();
    BindTexel(c.texel);
    // Without blending, the computed alpha would not influence the colour that is read back.
    ASSERT_EQ(m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE), D3D_OK);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA), D3D_OK);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA), D3D_OK);
    SetStage(0, {{D3DTSS_COLOROP, c.colorOp},
                 {D3DTSS_COLORARG1, D3DTA_TEXTURE},
                 {D3DTSS_COLORARG2, D3DTA_DIFFUSE},
                 {D3DTSS_ALPHAOP, c.alphaOp},
                 {D3DTSS_ALPHAARG1, c.alphaArg1},
                 {D3DTSS_ALPHAARG2, c.alphaArg2}});
    EXPECT_TRUE(NearColor(DrawQuad(c.diffuse), c.expected));
}

// Modulate multiplies two alphas of 0x80: 128 x 128 / 255 = 64, or 0x40. In DotProduct3Replicated
// both source alphas are 0, so the alpha operation alone would leave black; white shows that the
// dot product, 1, was used as alpha.
INSTANTIATE_TEST_SUITE_P(
    Ops, AlphaOpTest,
    ::testing::Values(
        AlphaOpCase{"TextureAlpha", D3DTOP_SELECTARG1, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0x80FFFFFF,
                    0xFFFFFFFF, 0xFF808080},
        AlphaOpCase{"DiffuseAlpha", D3DTOP_SELECTARG1, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFFFFFFFF,
                    0x40FFFFFF, 0xFF404040},
        AlphaOpCase{"Modulate", D3DTOP_SELECTARG1, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0x80FFFFFF,
                    0x80FFFFFF, 0xFF404040},
        // The dot product goes to alpha too, whatever the alpha operation.
        AlphaOpCase{"DotProduct3Replicated", D3DTOP_DOTPRODUCT3, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE,
                    0x00FF8080, 0x00FF8080, 0xFFFFFFFF}),
    CaseName());

// No stage state is set here. Red is 0x80 x 0xFF = 0x80, green 0xFF x 0x80 = 0x80, and blue 0x80 x
// 0 = 0.
TEST_F(StagesTest, DefaultStagesModulateTextureAndDiffuse)
{
    BindTexel(0xFF80FF80);
    EXPECT_TRUE(NearColor(DrawQuad(0xFFFF8000), 0xFF808000));
}

TEST_F(StagesTest, NoTextureDrawsTheVertexColour)
{
    // The default stage 0 modulates with the texture argument; with nothing bound the diffuse
    // colour must pass unchanged rather than turn black.
    EXPECT_TRUE(NearColor(DrawQuad(0xFF336699), 0xFF336699));
}

TEST_F(StagesTest, StageZeroDisabledDrawsTheDiffuseColour)
{
    // The texel is green, so a stage that still sampled it would change the result visibly.
    BindTexel(0xFF00FF00);
    SetStage(0, {{D3DTSS_COLOROP, D3DTOP_DISABLE}});
    EXPECT_TRUE(NearColor(DrawQuad(0xFF336699), 0xFF336699));
}

TEST_F(StagesTest, LaterStagesTakeTheCurrentColourUntilOneIsDisabled)
{
    BindTexel(0xFF808080);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF004000), D3D_OK);
    // Stage 0: texture x diffuse; stage 1: + factor; stage 2 disabled, so stage 3 never runs.
    SetStage(1, {{D3DTSS_COLOROP, D3DTOP_ADD}, {D3DTSS_COLORARG1, D3DTA_CURRENT}, {D3DTSS_COLORARG2, D3DTA_TFACTOR}});
    SetStage(3, {{D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {D3DTSS_COLORARG1, D3DTA_TFACTOR}});
    // Stage 0 gives (0x80, 0x80, 0) and stage 1 adds 0x40 to green, making 0xC0. Had stage 3 run,
    // the result would be the bare factor, 0x004000.
    EXPECT_TRUE(NearColor(DrawQuad(0xFFFFFF00), 0xFF80C000));
}

TEST_F(StagesTest, StageSamplesTheCoordinateSetItNames)
{
    // Two texels, red left and green right; set 0 samples the left, set 1 the right.
    m_texture = MakeTexture(2, 1, {k_red, k_green});
    ASSERT_NE(m_texture, nullptr);
    ASSERT_EQ(m_device->SetTexture(0, m_texture), D3D_OK);
    // Stage 0 would read set 0 by default; index 1 sends it to the second set, so the index and
    // not the stage number decides.
    SetStage(0, {{D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {D3DTSS_TEXCOORDINDEX, 1}});
    // The members must follow the order the vertex format prescribes: position with rhw, diffuse,
    // then the coordinate sets.
    struct Vertex {
        float    x, y, z, rhw;
        D3DCOLOR diffuse;
        float    u0, v0, u1, v1;
    };
    // All four corners carry the same coordinates, so the whole quad samples one point per set.
    // 0.25 and 0.75 are the centres of the two texels, where filtering does not mix in the
    // neighbour. The diffuse colour is 0 because the stage selects the texture alone.
    std::vector<Vertex> quad = {{10, 10, 0, 1, 0, 0.25f, 0.5f, 0.75f, 0.5f}, {30, 10, 0, 1, 0, 0.25f, 0.5f, 0.75f, 0.5f},
                                {10, 30, 0, 1, 0, 0.25f, 0.5f, 0.75f, 0.5f}, {30, 30, 0, 1, 0, 0.25f, 0.5f, 0.75f, 0.5f}};
    DrawUp<Vertex>(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX2, D3DPT_TRIANGLESTRIP, 2, quad);
    EXPECT_TRUE(NearColor(Pixel(20, 20), k_green));
}

struct AddressCase : NamedCase {
    DWORD       mode;
    D3DCOLOR    atQuarter, atThreeQuarters;   // u 1.25 and 1.75
};

class AddressTest : public StagesTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressTest, CoordinatesBeyondOneFollowTheAddressMode)
{
    const AddressCase& c = GetParam();
    m_texture = MakeTexture(2, 1, {k_red, k_green});
    ASSERT_NE(m_texture, nullptr);
    ASSERT_EQ(m_device->SetTexture(0, m_texture), D3D_OK);
    // Point filtering keeps the texels pure, so the colour tells which of the two was addressed.
    SetStage(0, {{D3DTSS_COLOROP, D3DTOP_SELECTARG1},
                 {D3DTSS_ADDRESSU, c.mode},
                 {D3DTSS_ADDRESSV, c.mode},
                 {D3DTSS_MAGFILTER, D3DTEXF_POINT},
                 {D3DTSS_MINFILTER, D3DTEXF_POINT}});
    // 400 pixels wide, u from 0 to 2.
    DrawScreenQuad(0, 0, 400, 10, 0xFFFFFFFF, 0.0f, 2.0f, 1.0f);
    // Pixel 250 has u = 250 / 400 x 2 = 1.25, and pixel 350 has 1.75.
    EXPECT_TRUE(NearColor(Pixel(250, 5), c.atQuarter));
    EXPECT_TRUE(NearColor(Pixel(350, 5), c.atThreeQuarters));
}

// Wrap drops the whole part: 1.25 reads 0.25, red, and 1.75 reads 0.75, green. Mirror runs
// backwards between 1 and 2: 1.25 reads 0.75, green, and 1.75 reads 0.25, red. Clamp holds both at
// the right edge, green.
INSTANTIATE_TEST_SUITE_P(Modes, AddressTest,
                         ::testing::Values(AddressCase{"Wrap", D3DTADDRESS_WRAP, k_red, k_green},
                                           AddressCase{"Mirror", D3DTADDRESS_MIRROR, k_green, k_red},
                                           AddressCase{"Clamp", D3DTADDRESS_CLAMP, k_green, k_green}),
                         CaseName());

TEST_F(StagesTest, ScreenVerticesTexturePerspectiveCorrectByRhw)
{
    // Texel i has red i; the right edge lies four times as far (rhw 0.25).
    std::vector<D3DCOLOR> ramp;
    // The red channel carries the texel's index, so the colour drawn tells which u was sampled.
    for (DWORD i = 0; i < 256; ++i) ramp.push_back(0xFF000000 | i << 16);
    m_texture = MakeTexture(256, 1, ramp);
    ASSERT_NE(m_texture, nullptr);
    ASSERT_EQ(m_device->SetTexture(0, m_texture), D3D_OK);
    SetStage(0, {{D3DTSS_COLOROP, D3DTOP_SELECTARG1}});
    DrawUp<ScreenVertex>(k_screenFvf, D3DPT_TRIANGLESTRIP, 2,
                         {{0, 0, 0, 1.0f, 0, 0, 0}, {400, 0, 0, 0.25f, 0, 1, 0},
                          {0, 10, 0, 1.0f, 0, 0, 1}, {400, 10, 0, 0.25f, 0, 1, 1}});
    // Halfway across the screen u is (0.5 x 0.25) / (0.5 x 1.25) = 0.2, not 0.5.
    EXPECT_TRUE(NearColor(Pixel(200, 5), 0xFF330000, 3));
}

TEST_F(StagesTest, FiltersChooseNearestOrBlendedTexels)
{
    m_texture = MakeTexture(2, 1, {k_red, k_green});
    ASSERT_NE(m_texture, nullptr);
    ASSERT_EQ(m_device->SetTexture(0, m_texture), D3D_OK);
    SetStage(0, {{D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP}});
    // u 0.5 at the quad's middle column lies between the two texels.
    SetStage(0, {{D3DTSS_MAGFILTER, D3DTEXF_LINEAR}});
    // With a width of 401, column 200 is the exact middle: its centre lies at 200.5 / 401 = 0.5.
    // Two texels across 401 pixels are enlarged, so the magnification filter applies. Equal parts
    // of red and green give 0x80 in both.
    DrawScreenQuad(0, 0, 401, 10, 0xFFFFFFFF);
    EXPECT_TRUE(NearColor(Pixel(200, 5), 0xFF808000, 4));
    SetStage(0, {{D3DTSS_MAGFILTER, D3DTEXF_POINT}});
    DrawScreenQuad(0, 0, 401, 10, 0xFFFFFFFF);
    D3DCOLOR nearest = Pixel(200, 5);
    // The sample lies on the border between the texels, so either one is accepted, but a mixture
    // is not.
    EXPECT_TRUE(NearColor(nearest, k_red) || NearColor(nearest, k_green));
}

} // namespace
