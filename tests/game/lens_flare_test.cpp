// The lens flare over the real renderer and the demo content's texture and
// "lens_flare" shader, in headless 800 x 600 frames: the view looks along +x
// (where the view matrix's row and column differ), and a sun ahead shows the
// glow at its place and the flares along the line through the centre, fading
// out 300 pixels from the centre; a sun behind or beside shows nothing.
#include "effects_fixture.h"
#include "game_state.h"
#include "named_case.h"

#include "file_bytes.h"
#include "g_lens_flare.h"
#include "g_player.h"
#include "rndr_ui.h"

#include <math.h>

#include <memory>

namespace {

const DWORD    k_navy = 0xFF000064;
const cVector3 k_eye(0, 10, 0);

struct SunCase : NamedCase {
    cVector3 offset;        // of the sun from the eye
    bool     visible;
    bool     flaresShown;   // not faded out
};

class LensFlareTest : public GameStateTest<EffectsTest>, public ::testing::WithParamInterface<SunCase> {
protected:
    void SetUp() override
    {
        GameStateTest<EffectsTest>::SetUp();
        LoadDemoShaders();
        m_ui = std::make_unique<cUIManager>();
        ASSERT_TRUE(m_ui->InitSystem());
        // The player mans gun position 3, the eye.
        ASSERT_TRUE(m_player.SetCurSlot(3));
        Game()->m_pPlayer          = &m_player;
        Game()->m_gunPos[3].m_pos  = k_eye;
        Game()->m_cameraPos        = k_eye;
        LookFrom(k_eye, k_eye + cVector3(100, 0, 0));
        m_flare.Startup();
        for (int k = 0; k < LENS_FLARE_COUNT; ++k) ASSERT_NE(m_flare.GetImage(k), 0) << Log();
    }
    void TearDown() override
    {
        m_ui->Shutdown();
        m_ui.reset();
        GameStateTest<EffectsTest>::TearDown();
    }

    void Save(const EffectFrame& frame, const std::string& name)
    {
        WriteBytes(std::string(GAME_TEST_OUTPUT_DIR) + "/lens_flare_" + name + ".bmp",
                   EncodeBmp(ImageOf(800, 600, [&](int x, int y) { return frame.At(x, y); })));
    }

    std::unique_ptr<cUIManager> m_ui;
    cPlayer                     m_player;
    cLensFlare                  m_flare;
};

bool Covered(const EffectFrame& frame, float x, float y)
{
    return !frame.IsClear((int)lroundf(x), (int)lroundf(y));
}

TEST_P(LensFlareTest, SunAheadShowsGlowAndFlaresAlongTheLineThroughTheCentre)
{
    const SunCase& c   = GetParam();
    const cVector3 sun = k_eye + c.offset;
    const cVector3 s   = Project(sun);
    m_flare.Render(sun);
    EXPECT_EQ(m_flare.IsVisible(), c.visible);

    EffectFrame glow = Draw(k_navy, [&] { m_flare.DrawGlow(Renderer()); });
    EffectFrame flares = Draw(k_navy, [&] { m_flare.DrawFlares(Renderer()); });
    Save(Draw(k_navy, [&] {
             m_flare.DrawGlow(Renderer());
             m_flare.DrawFlares(Renderer());
         }),
         c.name);
    if (!c.visible) {
        EXPECT_EQ(glow.covered, 0);
        EXPECT_EQ(flares.covered, 0);
        return;
    }
    // The glow, twice the texture's size (256 pixels), centred on the sun and
    // opaque; the screen's edge may cut its right side.
    EXPECT_TRUE(Covered(glow, s.x, s.y));
    EXPECT_GT(Channel(glow.At((int)s.x, (int)s.y), 16), 200) << "full glow";
    EXPECT_NEAR(glow.left, s.x - 128, 10.0f) << "its faint rim rounds to the clear colour";
    EXPECT_NEAR((glow.top + glow.bottom) / 2.0f, s.y, 2.0f);
    if (!c.flaresShown) {
        EXPECT_EQ(flares.covered, 0) << "faded out";
        return;
    }
    // Offset -1 lands on the centre, offset 1 as far beyond the sun as the
    // sun is from the centre; none at the sun itself.
    EXPECT_TRUE(Covered(flares, 400, 300));
    EXPECT_TRUE(Covered(flares, 2 * s.x - 400, 2 * s.y - 300));
    EXPECT_FALSE(Covered(flares, s.x, s.y));
    // Half faded 150 pixels out: the flare at the centre is dimmer than the glow.
    EXPECT_LT(Channel(flares.At(400, 300), 16), Channel(glow.At((int)s.x, (int)s.y), 16));
}

// The sun 242 units right of a point 1000 ahead projects about 150 pixels
// from the centre, 516 about 320 pixels.
INSTANTIATE_TEST_SUITE_P(Cases, LensFlareTest,
                         ::testing::Values(SunCase{{"ahead_off_centre"}, cVector3(1000, 0, -242), true, true},
                                           SunCase{{"ahead_past_the_fade"}, cVector3(1000, 0, -516), true, false},
                                           SunCase{{"behind"}, cVector3(-1000, 0, 242), false, false},
                                           SunCase{{"beside_and_a_little_behind"}, cVector3(-20, 0, -1000), false,
                                                   false}),
                         CaseName());

// The step keeps the last placement while the sun is hidden, and a sun back
// ahead shows the flare again.
TEST_F(LensFlareTest, VisibilityFollowsEachPlacement)
{
    m_flare.Render(k_eye + cVector3(1000, 0, -242));
    EXPECT_TRUE(m_flare.IsVisible());
    m_flare.Render(k_eye + cVector3(-1000, 0, 0));
    EXPECT_FALSE(m_flare.IsVisible());
    EXPECT_EQ(Draw(k_navy, [&] { m_flare.DrawGlow(Renderer()); }).covered, 0);
    m_flare.Render(k_eye + cVector3(1000, 0, 0));
    EXPECT_TRUE(m_flare.IsVisible());
    EffectFrame centred = Draw(k_navy, [&] { m_flare.DrawFlares(Renderer()); });
    EXPECT_TRUE(Covered(centred, 400, 300)) << "a sun at the centre stacks the flares there";
}

// A world transform left behind by the last model drawn does not move the sun.
TEST_F(LensFlareTest, TheSunIsProjectedWithoutTheWorldTransform)
{
    cMatrix moved;
    moved.Translate(0, 0, 400);
    ASSERT_TRUE(m_renderer->SetWorldXForm(moved));
    const cVector3 sun = k_eye + cVector3(1000, 0, -242);
    const cVector3 s   = Project(sun);
    m_flare.Render(sun);
    EffectFrame glow = Draw(k_navy, [&] { m_flare.DrawGlow(Renderer()); });
    EXPECT_NEAR(glow.left, s.x - 128, 10.0f);
    EXPECT_NEAR((glow.top + glow.bottom) / 2.0f, s.y, 2.0f);
}

} // namespace
