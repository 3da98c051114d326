// The demo models drawn by the engine's own classes into the 800 x 600 back
// buffer and read back: the sky colour where nothing is, lit and textured
// pixels where a model is, light and level of detail changing what is seen.
// Each frame is also written as an image beside the test program.
#include "file_bytes.h"
#include "image_files.h"
#include "render_fixture.h"

#include "m_matrix.h"

#include <stdio.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

const int   k_width  = 800;
const int   k_height = 600;
const DWORD k_sky    = 0xFF94B3E0;   // the play frame's clear colour, 148, 179, 224

// One frame read back from the device. The methods index pixels without a check, so they need all
// 480,000 entries; a frame whose read-back failed is empty.
struct Frame {
    std::vector<DWORD> pixels;   // 0xAARRGGBB, rows top-down

    DWORD At(int x, int y) const { return pixels[(size_t)y * k_width + x]; }
    // The top byte is forced to 0xFF because an X8R8G8B8 target does not define it; only red,
    // green and blue decide.
    bool  IsSky(int x, int y) const { return (At(x, y) | 0xFF000000) == k_sky; }
    // Counts the pixels that differ from the clear colour. A model pixel that happens to have
    // exactly that colour counts as sky.
    int   Covered() const
    {
        int n = 0;
        for (int y = 0; y < k_height; ++y)
            for (int x = 0; x < k_width; ++x) n += IsSky(x, y) ? 0 : 1;
        return n;
    }
    // Mean of r + g + b over the pixels that are not sky.
    double Brightness() const
    {
        double sum = 0;
        int    n   = 0;
        for (int y = 0; y < k_height; ++y) {
            for (int x = 0; x < k_width; ++x) {
                if (IsSky(x, y)) continue;
                DWORD p = At(x, y);
                sum += ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
                ++n;
            }
        }
        // The mean runs from 0 for black to 765 for white, and a frame of nothing but sky gives 0
        // instead of a division by zero.
        return n ? sum / n : 0;
    }
    // Counts distinct colours off the sky, with the top byte forced so that undefined bits cannot
    // make two equal colours look different.
    int Colours() const
    {
        std::set<DWORD> seen;
        for (int y = 0; y < k_height; ++y)
            for (int x = 0; x < k_width; ++x)
                if (!IsSky(x, y)) seen.insert(At(x, y) | 0xFF000000);
        return (int)seen.size();
    }
    // The mean row of the pixels that are not sky.
    double MeanRow() const
    {
        double sum = 0;
        int    n   = 0;
        for (int y = 0; y < k_height; ++y)
            for (int x = 0; x < k_width; ++x)
                if (!IsSky(x, y)) sum += y, ++n;
        // Rows count downwards, so a smaller mean is higher on the screen; -1 means that nothing
        // was drawn.
        return n ? sum / n : -1;
    }
};

// Compares outlines, not colours: a pixel counts when it is sky in one frame and covered in the
// other. The index is split back into a position, so i = 1700 is x 100, y 2. Both frames must have
// the same size.
int Differing(const Frame& a, const Frame& b)
{
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) n += a.IsSky((int)(i % k_width), (int)(i / k_width)) !=
                                                              b.IsSky((int)(i % k_width), (int)(i / k_width));
    return n;
}

// Reorders each 0xAARRGGBB value into red, green, blue, alpha bytes and makes it opaque: the sky
// 0xFF94B3E0 becomes 148, 179, 224, 255.
void WriteBmp(const std::string& path, const Frame& frame)
{
    TestImage image;
    image.width  = k_width;
    image.height = k_height;
    for (DWORD p : frame.pixels) {
        const uint8_t rgba[] = {(uint8_t)(p >> 16), (uint8_t)(p >> 8), (uint8_t)p, 0xFF};
        image.rgba.insert(image.rgba.end(), rgba, rgba + 4);
    }
    ASSERT_TRUE(WriteBytes(path, EncodeBmp(image))) << path;
    printf("frame written to %s\n", path.c_str());
}

// Adds the demo content, a fixed camera and one sun to the renderer fixture. Tests pass their
// draws to Draw as a function, usually a few calls of Place, and measure the Frame that comes
// back.
class RenderFrameTest : public RendererTest {
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        UseDemoContent();
        // The content has to be in the working folder before these loads, and the shaders have to
        // be loaded before m_default looks up its description below.
        m_shaders->LoadShaders("data\\shader.dat");
        m_models->LoadModels("data\\model.dat");

        cMatrix view, projection;
        view.LookAt(cVector3(-38, 26, -48), cVector3(0, 2, 0), cVector3(0, 1, 0));
        projection.Perspective(0.9f, 0.75f, 1.0f, 1000.0f);
        m_renderer->SetViewXForm(view);
        m_renderer->SetProjectionXForm(projection);
        // The raw pointer is kept so that tests can change the sun's colours after it is handed to
        // the light manager; the fixture itself never deletes it.
        m_sun = new CDXLight("sunlight");
        m_sun->CreateDirectional(D3DCOLORVALUE{0, 0, 0, 0}, D3DCOLORVALUE{1, 1, 1, 1}, D3DCOLORVALUE{0.3f, 0.3f, 0.3f, 1},
                                 VectorNormalize(cVector3(0.4f, -1.0f, 0.6f)));
        m_lights->AddLight(m_sun);
        m_renderer->SetAmbientLight(0.25f, 0.25f, 0.25f);
        m_default.Create(m_shaders->GetShaderDesc("game_default"));
        // Drops the messages of the set-up, so a test that expects an empty log sees only what its
        // own drawing wrote.
        ClearLog();
    }

    // One play frame: clear, scene, lights, the draws, read back, present.
    Frame Draw(const std::function<void()>& draws)
    {
        Frame frame;
        EXPECT_TRUE(m_renderer->ClearScene(148, 179, 224));
        EXPECT_TRUE(m_renderer->StartScene());
        // Applied anew in every frame, before the draws, so a change a test makes to the sun shows
        // in its next Draw.
        m_lights->ApplyLights(m_renderer.get());
        draws();
        EXPECT_TRUE(m_renderer->EndScene());

        // Read before ShowScene, because presenting may leave the back buffer's contents
        // undefined.
        frame.pixels = ReadBackBuffer();
        EXPECT_TRUE(m_renderer->ShowScene());
        return frame;
    }

    // The model at a world position, with the game's default state before it.
    void Place(cModel& model, const cVector3& at, int lod)
    {
        cMatrix world;
        world.Translate(at);
        m_renderer->SetWorldXForm(world);
        // Set before each model, so that render states left by the model drawn before it do not
        // carry over.
        m_default.Set();
        model.Render(m_renderer.get(), lod);
    }

    void Save(const Frame& frame, const char* name)
    {
        WriteBmp(std::string(RENDER_TEST_OUTPUT_DIR) + "/" + name + ".bmp", frame);
    }

    CDXLight* m_sun = nullptr;
    cShader   m_default;
};

} // namespace

TEST_F(RenderFrameTest, TheDemoModelsAreDrawnLitAndTextured)
{
    cModel ship, plane, gun;
    ASSERT_TRUE(ship.Create(m_models->GetModelDesc("ship_destroyer")));
    ASSERT_TRUE(plane.Create(m_models->GetModelDesc("plane_fighter")));
    ASSERT_TRUE(gun.Create(m_models->GetModelDesc("gun_emplacement")));
    // A frame without draws has to be all sky. This proves the clear colour and the read-back
    // before any coverage count is relied on.
    Frame empty = Draw([] {});
    ASSERT_FALSE(empty.pixels.empty());
    EXPECT_EQ(empty.Covered(), 0);

    Frame frame = Draw([&] {
        Place(ship, cVector3(0, 0, 0), MODEL_LOD_HIGH);
        Place(plane, cVector3(14, 16, -6), MODEL_LOD_HIGH);
        Place(gun, cVector3(-16, 0, 14), MODEL_LOD_HIGH);
    });
    Save(frame, "demo_models");
    ASSERT_FALSE(frame.pixels.empty());
    for (auto corner : {std::pair<int, int>{0, 0}, {799, 0}, {0, 599}, {799, 599}})
        EXPECT_TRUE(frame.IsSky(corner.first, corner.second)) << std::hex << frame.At(corner.first, corner.second);
    // The bounds are loose on purpose: over 20,000 of the 480,000 pixels, about 4%, and under half
    // of them, so a missing scene and a model filling the view both fail.
    EXPECT_GT(frame.Covered(), 20000);
    EXPECT_LT(frame.Covered(), k_width * k_height / 2);
    EXPECT_GT(frame.Colours(), 200);   // textures under changing light, not flat fills
    EXPECT_FALSE(frame.IsSky(400, 300)) << "the ship stands in the middle";
    EXPECT_EQ(Log(), "");
}

TEST_F(RenderFrameTest, TheSunLightsTheModels)
{
    cModel ship, plane;
    ship.Create(m_models->GetModelDesc("ship_destroyer"));
    ship.SetMeshVisible("wake", 0);   // unlit
    plane.Create(m_models->GetModelDesc("plane_fighter"));   // its meshes have no normals of their own
    // Both frames run the same draws, so only the sun's colours, set to black in between, can make
    // them differ.
    auto draws = [&] {
        Place(ship, cVector3(0, 0, 0), MODEL_LOD_HIGH);
        Place(plane, cVector3(14, 16, -6), MODEL_LOD_HIGH);
    };
    Frame lit = Draw(draws);
    m_sun->SetDiffuse(0, 0, 0, 1);
    m_sun->SetSpecular(0, 0, 0, 1);
    Frame dark = Draw(draws);
    Save(dark, "demo_models_unlit");
    // Up to 5% of the covered pixels may change sides, since a shaded pixel can happen to match
    // the sky colour in one frame only.
    EXPECT_LT(Differing(lit, dark), lit.Covered() / 20);   // the same shapes
    EXPECT_LT(dark.Brightness(), lit.Brightness() * 0.75) << lit.Brightness() << " " << dark.Brightness();
    EXPECT_GT(dark.Covered(), 0);
}

TEST_F(RenderFrameTest, TheLevelOfDetailChangesWhatIsDrawn)
{
    cModel ship;
    ship.Create(m_models->GetModelDesc("ship_destroyer"));
    // Indexed by the level constants themselves, which therefore have to be 0, 1 and 2 in some
    // order.
    Frame frames[3];
    for (int lod : {MODEL_LOD_LOW, MODEL_LOD_MEDIUM, MODEL_LOD_HIGH})
        frames[lod] = Draw([&] { Place(ship, cVector3(0, 0, 0), lod); });
    Save(frames[MODEL_LOD_LOW], "ship_lod_low");
    EXPECT_GT(Differing(frames[MODEL_LOD_HIGH], frames[MODEL_LOD_LOW]), 2000);
    EXPECT_GT(Differing(frames[MODEL_LOD_HIGH], frames[MODEL_LOD_MEDIUM]), 200);
    EXPECT_GT(Differing(frames[MODEL_LOD_MEDIUM], frames[MODEL_LOD_LOW]), 500);
    // A level outside 0 to 2 selects no mesh but for entries that ignore the
    // level: the wake alone, which every level draws too.
    Frame other = Draw([&] { Place(ship, cVector3(0, 0, 0), 5); });
    EXPECT_GT(other.Covered(), 1000);
    EXPECT_LT(other.Covered(), frames[MODEL_LOD_LOW].Covered() / 2);
    for (const Frame& frame : frames) {
        // Counts pixels that the wake alone covers but this level leaves as sky. Zero means the
        // wake lies wholly within what the level draws.
        int outside = 0;
        for (int y = 0; y < k_height; ++y)
            for (int x = 0; x < k_width; ++x) outside += !other.IsSky(x, y) && frame.IsSky(x, y);
        EXPECT_EQ(outside, 0);
    }
}

// An entry's "pos" places it in the caller's world: 10 units up draws higher.
TEST_F(RenderFrameTest, EntriesArePlacedInTheModel)
{
    // Three models share one mesh and shader. "high" differs from "low" only by its pos, and
    // "hidden" by having no visible entry. Only a high mesh is named, yet two of them are drawn at
    // the low level, so the test also relies on that mesh standing in for the missing lower ones.
    WriteFile("resource/data/placed.dat",
              "struct model = { string name = \"low\"; struct mesh = { string name = \"box\"; "
              "string mesh_lod_high = \"resource\\models\\ship_hull_lo.x\"; string shader = \"ship_hull\"; "
              "int visible = 1; } }\n"
              "struct model = { string name = \"high\"; struct mesh = { string name = \"box\"; "
              "string mesh_lod_high = \"resource\\models\\ship_hull_lo.x\"; string shader = \"ship_hull\"; "
              "vec3 pos = (0, 10, 0); int visible = 1; } }\n"
              "struct model = { string name = \"hidden\"; struct mesh = { string name = \"box\"; "
              "string mesh_lod_high = \"resource\\models\\ship_hull_lo.x\"; string shader = \"ship_hull\"; } }\n");
    m_models->LoadModels("data\\placed.dat");
    cModel low, high, hidden;
    low.Create(m_models->GetModelDesc("low"));
    high.Create(m_models->GetModelDesc("high"));
    hidden.Create(m_models->GetModelDesc("hidden"));
    Frame atOrigin = Draw([&] { Place(low, cVector3(0, 0, 0), MODEL_LOD_LOW); });
    Frame raised   = Draw([&] { Place(high, cVector3(0, 0, 0), MODEL_LOD_LOW); });
    Frame none     = Draw([&] { Place(hidden, cVector3(0, 0, 0), MODEL_LOD_HIGH); });
    ASSERT_GT(atOrigin.Covered(), 1000);
    ASSERT_GT(raised.Covered(), 1000);
    // Higher on the screen is a smaller row, so the raised box has to lie more than 40 rows above
    // the other on average.
    EXPECT_LT(raised.MeanRow(), atOrigin.MeanRow() - 40);
    EXPECT_EQ(none.Covered(), 0);
    // Shows that "hidden" was empty because of its visibility and not because its mesh failed to
    // load.
    hidden.SetMeshVisible("box", 1);
    EXPECT_GT(Draw([&] { Place(hidden, cVector3(0, 0, 0), MODEL_LOD_HIGH); }).Covered(), 1000);
}

// The cruiser's plating is lit by its bump map and the texture factor, not by
// the sun: it keeps its light when the sun goes out, and it looks unlike the
// same hull under plain plating.
TEST_F(RenderFrameTest, TheCruisersPlatingIsBumpMapped)
{
    const cModelDesc* desc = m_models->GetModelDesc("ship_cruiser");
    ASSERT_TRUE(desc);
    // The copy changes only the first mesh's shader, so a difference between the two frames comes
    // from that shader. It is declared before the models and so outlives them.
    cModelDesc plainDesc = *desc;
    plainDesc.meshes[0].shaderName = "ship_hull";
    cModel armoured, plain;
    ASSERT_TRUE(armoured.Create(desc));
    ASSERT_TRUE(plain.Create(&plainDesc));
    // Hidden in both models, so that the turret has no part in the brightness and colour
    // comparisons.
    armoured.SetMeshVisible("turret_fore", 0);
    plain.SetMeshVisible("turret_fore", 0);

    Frame bumped = Draw([&] { Place(armoured, cVector3(0, 0, 0), MODEL_LOD_HIGH); });
    Frame flat   = Draw([&] { Place(plain, cVector3(0, 0, 0), MODEL_LOD_HIGH); });
    Save(bumped, "cruiser_bump_mapped");
    EXPECT_EQ(Log(), "") << "the mesh, both textures and the shader load";
    EXPECT_GT(bumped.Covered(), 20000);
    EXPECT_GT(bumped.Colours(), 100);
    EXPECT_LT(Differing(bumped, flat), bumped.Covered() / 20) << "the same shape";
    int recoloured = 0;
    // Compares whole pixel values. The sky is cleared alike in both frames, so the count comes
    // from the hull, and more than half of it has to change.
    for (size_t i = 0; i < bumped.pixels.size(); ++i) recoloured += bumped.pixels[i] != flat.pixels[i];
    EXPECT_GT(recoloured, bumped.Covered() / 2);

    m_sun->SetDiffuse(0, 0, 0, 1);
    m_sun->SetSpecular(0, 0, 0, 1);
    Frame bumpedDark = Draw([&] { Place(armoured, cVector3(0, 0, 0), MODEL_LOD_HIGH); });
    Frame flatDark   = Draw([&] { Place(plain, cVector3(0, 0, 0), MODEL_LOD_HIGH); });
    // With the sun black the bump-mapped hull may shift by 2% at most, while the plain hull, the
    // control, has to lose over a quarter of its brightness.
    EXPECT_NEAR(bumpedDark.Brightness(), bumped.Brightness(), bumped.Brightness() * 0.02);
    EXPECT_LT(flatDark.Brightness(), flat.Brightness() * 0.75);
}
