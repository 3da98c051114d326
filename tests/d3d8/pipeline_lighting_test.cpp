// Per-vertex lighting: directional and point lights, range and attenuation,
// the ambient render state, material sources, specular, transforms of
// normals, and which lights count.
#include "named_case.h"
#include "pipeline_fixture.h"

namespace {

// Draws small patches under chosen lights, materials and render states and compares the pixel at
// the middle of the target with a colour worked out by hand from the fixed-function lighting
// formula. LightingTest first gives the device a material with nothing but white diffuse, so a
// result reads directly as the light that arrived. Tests that need another term replace the whole
// material, which also removes that diffuse. Lights go through one helper that sets and then
// enables them, and device state set before a draw stays in force for later draws in the same
// test.
constexpr D3DCOLOR k_black = 0xFF000000;

D3DCOLORVALUE Rgb(float r, float g, float b)
{
    return {r, g, b, 1.0f};
}

D3DLIGHT8 Directional(D3DCOLORVALUE diffuse, float x, float y, float z)
{
    // Zeroing leaves the ambient and specular parts black, so a test that wants them must fill
    // them in on the returned light.
    D3DLIGHT8 light = {};
    light.Type      = D3DLIGHT_DIRECTIONAL;
    light.Diffuse   = diffuse;
    // The direction is the way the light travels, so a surface is lit when its normal points
    // against it: direction (0, 0, 1) fully lights normal (0, 0, -1).
    light.Direction = {x, y, z};
    return light;
}

// A mid-grey point light at distance from the patch, straight towards the
// viewer; grey so that too much light shows.
D3DLIGHT8 Point(float distance, float range, float a0, float a1, float a2)
{
    D3DLIGHT8 light    = {};
    light.Type         = D3DLIGHT_POINT;
    light.Diffuse      = Rgb(0.5f, 0.5f, 0.5f);
    // The patch lies at z 0.5 by default, so distance 2 puts the light at z -1.5. A test that
    // draws its patch elsewhere has to move the light itself.
    light.Position     = {0, 0, 0.5f - distance};
    light.Range        = range;
    light.Attenuation0 = a0;
    light.Attenuation1 = a1;
    light.Attenuation2 = a2;
    return light;
}

class LightingTest : public PipelineTest {
protected:
    void SetUp() override
    {
        PipelineTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the code below would go on with a failed setup.
        if (HasFatalFailure()) return;
        D3DMATERIAL8 material = {};
        material.Diffuse      = Rgb(1, 1, 1);
        ASSERT_EQ(m_device->SetMaterial(&material), D3D_OK);
    }

    void Light(DWORD index, const D3DLIGHT8& light)
    {
        // An ASSERT here leaves the helper but not the calling test, which then runs on with the
        // failure recorded.
        ASSERT_EQ(m_device->SetLight(index, &light), D3D_OK);
        ASSERT_EQ(m_device->LightEnable(index, TRUE), D3D_OK);
    }

    // The patch facing the viewer, and the pixel in its middle.
    D3DCOLOR DrawFacingPatch()
    {
        DrawLitPatch(0, 0, -1);
        return Pixel(400, 300);
    }
};

// The two draws differ in the normal alone. The first gives a cosine of 1 and so the light's own
// colour, 1, 0.5, 0.25 becoming FF, 80, 40; the second gives -1, which must clamp to zero.
TEST_F(LightingTest, DirectionalLightLightsOnlyTheSideItFalls)
{
    Light(0, Directional(Rgb(1, 0.5f, 0.25f), 0, 0, 1));
    EXPECT_TRUE(NearColor(DrawFacingPatch(), 0xFFFF8040));
    ClearTo(0xFF000000);
    DrawLitPatch(0, 0, 1);   // turned away from the light
    EXPECT_TRUE(NearColor(Pixel(400, 300), k_black));
}

TEST_F(LightingTest, DiffuseFollowsTheAngleToTheLight)
{
    // 60 degrees off the normal: cos 0.5.
    Light(0, Directional(Rgb(1, 1, 1), 0.8660254f, 0, 0.5f));
    // Half of 255 rounds to 0x80. The direction already has unit length, so its z part alone is
    // the cosine.
    EXPECT_TRUE(NearColor(DrawFacingPatch(), 0xFF808080));
}

TEST_F(LightingTest, NormalsTurnWithTheWorldTransform)
{
    Light(0, Directional(Rgb(1, 1, 1), 0, 0, 1));
    // A half turn about y: the normal that faced away now faces the viewer,
    // and the patch's clockwise winding becomes anticlockwise.
    D3DMATRIX turn = {};
    turn._11 = -1;
    turn._22 = 1;
    turn._33 = -1;
    turn._44 = 1;
    ASSERT_EQ(m_device->SetTransform(D3DTS_WORLD, &turn), D3D_OK);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
    // The turn negates z, bringing the patch from -0.5 to 0.5, inside the visible depth range. An
    // untransformed normal would face away from the light and give black.
    DrawLitPatch(0, 0, 1, -0.5f);
    EXPECT_TRUE(NearColor(Pixel(400, 300), 0xFFFFFFFF));
}

struct PointCase : NamedCase {
    float       distance, range, a0, a1, a2;
    D3DCOLOR    expected;
};

class PointLightTest : public LightingTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(PointLightTest, RangeAndAttenuationScaleTheLight)
{
    const PointCase& c = GetParam();
    Light(0, Point(c.distance, c.range, c.a0, c.a1, c.a2));
    EXPECT_TRUE(NearColor(DrawFacingPatch(), c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointLightTest,
    ::testing::Values(PointCase{"Constant", 2.0f, 10.0f, 1, 0, 0, 0xFF808080},
                      PointCase{"LinearAtTwoHalves", 2.0f, 10.0f, 0, 1, 0, 0xFF404040},
                      PointCase{"QuadraticAtTwoQuarters", 2.0f, 10.0f, 0, 0, 1, 0xFF202020},
                      PointCase{"AllZeroCountsAsOne", 2.0f, 10.0f, 0, 0, 0, 0xFF808080},
                      PointCase{"InsideRange", 2.0f, 2.5f, 1, 0, 0, 0xFF808080},
                      PointCase{"BeyondRange", 2.0f, 1.5f, 1, 0, 0, k_black}),
    CaseName());

// No light is enabled, so the product stands alone: 0x80 times 1, 0.5 and 0 gives 80, 40, 00.
TEST_F(LightingTest, AmbientStateTimesMaterialAmbient)
{
    D3DMATERIAL8 material = {};
    material.Ambient      = Rgb(1, 0.5f, 0);
    ASSERT_EQ(m_device->SetMaterial(&material), D3D_OK);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_AMBIENT, 0x00808080), D3D_OK);
    EXPECT_TRUE(NearColor(DrawFacingPatch(), 0xFF804000));
}

TEST_F(LightingTest, LightAmbientAddsToTheAmbientState)
{
    D3DMATERIAL8 material = {};
    material.Ambient      = Rgb(1, 1, 1);
    ASSERT_EQ(m_device->SetMaterial(&material), D3D_OK);
    ASSERT_EQ(m_device->SetRenderState(D3DRS_AMBIENT, 0x00400000), D3D_OK);
    // Black diffuse keeps the directional term out of the sum: red 0x40 can come only from the
    // render state and green 0x40 only from the light.
    D3DLIGHT8 light = Directional(Rgb(0, 0, 0), 0, 0, 1);
    light.Ambient   = Rgb(0, 0.25f, 0);
    Light(0, light);
    DrawLitPatch(0, 0, 1);   // facing away: ambient still reaches it
    EXPECT_TRUE(NearColor(Pixel(400, 300), 0xFF404000));
}

TEST_F(LightingTest, EmissiveShinesWithoutLights)
{
    D3DMATERIAL8 material = {};
    material.Emissive     = Rgb(0, 0, 0.5f);
    ASSERT_EQ(m_device->SetMaterial(&material), D3D_OK);
    EXPECT_TRUE(NearColor(DrawFacingPatch(), 0xFF000080));
}

TEST_F(LightingTest, SpecularAddsOnlyWhenEnabled)
{
    D3DMATERIAL8 material = {};
    material.Specular     = Rgb(1, 1, 1);
    ASSERT_EQ(m_device->SetMaterial(&material), D3D_OK);
    D3DLIGHT8 light = Directional(Rgb(0, 0, 0), 0, 0, 1);
    light.Specular  = Rgb(0, 0, 1);
    Light(0, light);
    EXPECT_TRUE(NearColor(DrawFacingPatch(), k_black));
    // Power 0: the full specular colour wherever the light reaches.
    ASSERT_EQ(m_device->SetRenderState(D3DRS_SPECULARENABLE, TRUE), D3D_OK);
    EXPECT_TRUE(NearColor(DrawFacingPatch(), 0xFF0000FF));
}

// Without specular light the viewer and the specular source change nothing,
// and states differing only in them share a program; each state still draws
// its own colours once specular light is on.
TEST_F(LightingTest, SpecularStatesDrawTheirOwnAroundStatesThatShareAProgram)
{
    // The members must follow the order the vertex format fixes: position, normal, then specular
    // colour.
    struct Vertex {
        float    x, y, z, nx, ny, nz;
        D3DCOLOR specular;
    };
    D3DMATERIAL8 material = {};
    material.Diffuse      = Rgb(1, 1, 1);
    material.Specular     = Rgb(0, 0, 1);
    ASSERT_EQ(m_device->SetMaterial(&material), D3D_OK);
    D3DLIGHT8 light = Directional(Rgb(0.25f, 0.25f, 0.25f), 0, 0, 1);
    light.Specular  = Rgb(1, 1, 1);
    Light(0, light);
    const float s = 0.02f;
    std::vector<Vertex> patch = {{-s, -s, 0.5f, 0, 0, -1, 0xFF00FF00}, {0, s, 0.5f, 0, 0, -1, 0xFF00FF00},
                                 {s, -s, 0.5f, 0, 0, -1, 0xFF00FF00}};
    DWORD fvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_SPECULAR;
    struct Case {
        BOOL     specular, localViewer;
        DWORD    source;
        D3DCOLOR expected;
    };
    // Diffuse adds 0x40 to every channel in each row. With specular on, the vertex colour adds
    // full green and the material full blue, and the sum saturates at FF. The rows with specular
    // off are mixed in between, and the fourth and last rows differ in the source alone.
    const Case cases[] = {
        {FALSE, TRUE, D3DMCS_COLOR2, 0xFF404040},  {FALSE, FALSE, D3DMCS_MATERIAL, 0xFF404040},
        {TRUE, FALSE, D3DMCS_COLOR2, 0xFF40FF40},  {TRUE, TRUE, D3DMCS_MATERIAL, 0xFF4040FF},
        {FALSE, FALSE, D3DMCS_COLOR2, 0xFF404040}, {TRUE, TRUE, D3DMCS_COLOR2, 0xFF40FF40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "specular " << c.specular << ", local viewer " << c.localViewer
                                          << ", source " << c.source);
        ASSERT_EQ(m_device->SetRenderState(D3DRS_SPECULARENABLE, c.specular), D3D_OK);
        ASSERT_EQ(m_device->SetRenderState(D3DRS_LOCALVIEWER, c.localViewer), D3D_OK);
        ASSERT_EQ(m_device->SetRenderState(D3DRS_SPECULARMATERIALSOURCE, c.source), D3D_OK);
        DrawUp<Vertex>(fvf, D3DPT_TRIANGLELIST, 1, patch);
        EXPECT_TRUE(NearColor(Pixel(400, 300), c.expected));
    }
}

TEST_F(LightingTest, VertexColourIsTheDiffuseMaterialByDefault)
{
    struct Vertex {
        float    x, y, z, nx, ny, nz;
        D3DCOLOR diffuse;
    };
    Light(0, Directional(Rgb(1, 1, 1), 0, 0, 1));
    const float s = 0.02f;
    std::vector<Vertex> patch = {{-s, -s, 0.5f, 0, 0, -1, 0xFFFF0000}, {0, s, 0.5f, 0, 0, -1, 0xFFFF0000},
                                 {s, -s, 0.5f, 0, 0, -1, 0xFFFF0000}};
    DWORD fvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE;
    DrawUp<Vertex>(fvf, D3DPT_TRIANGLELIST, 1, patch);
    EXPECT_TRUE(NearColor(Pixel(400, 300), 0xFFFF0000));
    // With vertex colours off, diffuse comes from the white material set in SetUp, so the same red
    // vertices turn white.
    ASSERT_EQ(m_device->SetRenderState(D3DRS_COLORVERTEX, FALSE), D3D_OK);
    DrawUp<Vertex>(fvf, D3DPT_TRIANGLELIST, 1, patch);
    EXPECT_TRUE(NearColor(Pixel(400, 300), 0xFFFFFFFF));
}

TEST_F(LightingTest, VerticesWithoutNormalsGetNoDiffuseLight)
{
    struct Vertex {
        float    x, y, z;
        D3DCOLOR diffuse;
    };
    Light(0, Directional(Rgb(1, 1, 1), 0, 0, 1));
    const float s = 0.02f;
    DrawUp<Vertex>(D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPT_TRIANGLELIST, 1,
                   {{-s, -s, 0.5f, 0xFFFFFFFF}, {0, s, 0.5f, 0xFFFFFFFF}, {s, -s, 0.5f, 0xFFFFFFFF}});
    EXPECT_TRUE(NearColor(Pixel(400, 300), k_black));
    // Unlit vertices show their own colour, which proves that the black above came from lighting
    // and not from a patch that was never drawn.
    ASSERT_EQ(m_device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    DrawUp<Vertex>(D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPT_TRIANGLELIST, 1,
                   {{-s, -s, 0.5f, 0xFF00FF00}, {0, s, 0.5f, 0xFF00FF00}, {s, -s, 0.5f, 0xFF00FF00}});
    EXPECT_TRUE(NearColor(Pixel(400, 300), 0xFF00FF00));
}

// Black lights add nothing yet still take up a place among the eight that count. Disabling light 3
// leaves 0 to 2 and 4 to 8, exactly eight, so the white one comes in.
TEST_F(LightingTest, DisabledLightsAndLightsPastTheEighthDoNotCount)
{
    // Lights 0 to 7 are black; the ninth enabled one is never reached.
    for (DWORD i = 0; i < 8; ++i) Light(i, Directional(Rgb(0, 0, 0), 0, 0, 1));
    Light(8, Directional(Rgb(1, 1, 1), 0, 0, 1));
    EXPECT_TRUE(NearColor(DrawFacingPatch(), k_black));
    ASSERT_EQ(m_device->LightEnable(3, FALSE), D3D_OK);   // now light 8 is among the first eight
    EXPECT_TRUE(NearColor(DrawFacingPatch(), 0xFFFFFFFF));
}

TEST_F(LightingTest, LightsLiveInWorldSpaceWhateverTheView)
{
    // The camera moved back by 1: the patch is drawn through the view, and a
    // point light given in world space still sits 2 in front of it.
    D3DMATRIX view = {};
    view._11 = view._22 = view._33 = view._44 = 1;
    // Vectors are rows, so the translation sits in the fourth row: world z -0.5 becomes view z
    // 0.5.
    view._43 = 1;
    ASSERT_EQ(m_device->SetTransform(D3DTS_VIEW, &view), D3D_OK);
    D3DLIGHT8 light  = Point(2.0f, 10.0f, 0, 1, 0);
    // Replaces the position from Point, which assumes a patch at 0.5. From -2.5 to -0.5 is 2, so
    // linear attenuation halves 0.5 to 0x40; a light wrongly taken as already in view space would
    // be 3 away and give about 0x2B.
    light.Position.z = -2.5f;
    Light(0, light);
    DrawLitPatch(0, 0, -1, -0.5f);
    EXPECT_TRUE(NearColor(Pixel(400, 300), 0xFF404040));
}

} // namespace
