// Sprites drawn into the 800 x 600 back buffer: a quad of the description's
// half sizes about the sprite's position, turned to face the camera, showing
// its current frame's texture rectangle with the "sprite" shader of the demo
// content (added to what is behind); and the animation steps.
#include "effects_fixture.h"

#include "rndr_sprite.h"

#include <vector>

namespace {

const DWORD k_navy = 0xFF000064;   // the clear colour: 0, 0, 100

class SpriteTest : public EffectsTest {
protected:
    void SetUp() override
    {
        EffectsTest::SetUp();
        LoadDemoShaders();
        m_sprites = std::make_unique<cSpriteManager>();
        m_sprites->InitSystem();
        // Left half red, right half green, opaque.
        WriteTga("flash.tga", 64, 64, [](int x, int) { return x < 32 ? 0xFFFF0000u : 0xFF00FF00u; });
        m_desc.name      = "flash";
        m_desc.texture   = "flash.tga";
        m_desc.numFrames = 2;
        m_desc.animRate  = 0.05f;
        m_desc.size      = cVector3(2.0f, 1.0f, 0.0f);
        const float uv[4][2] = {{0.0f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}};
        memcpy(m_desc.uv, uv, sizeof(uv));
        LookFrom(cVector3(0, 10, -50), cVector3(0, 10, 0));
        ClearLog();
    }
    void TearDown() override
    {
        if (m_sprites) m_sprites->Shutdown();
        m_sprites.reset();
        EffectsTest::TearDown();
    }

    EffectFrame DrawSprite(cSprite& sprite, bool drawn = true)
    {
        return Draw(k_navy, [&] { EXPECT_EQ(sprite.Render(m_renderer.get()), drawn); });
    }

    std::unique_ptr<cSpriteManager> m_sprites;
    cSpriteDesc                     m_desc;
};

} // namespace

TEST_F(SpriteTest, ASpriteSpansItsSizeAboutItsPositionFacingTheCamera)
{
    cSprite sprite;
    ASSERT_TRUE(sprite.Create(&m_desc, cVector3(0, 10, 0))) << Log();
    EffectFrame front = DrawSprite(sprite);
    // x -2 to 2 and y 9 to 11 seen straight on.
    cVector3 topLeft = Project(cVector3(-2, 11, 0)), bottomRight = Project(cVector3(2, 9, 0));
    EXPECT_NEAR(front.left, topLeft.x, 1.0);
    EXPECT_NEAR(front.top, topLeft.y, 1.0);
    EXPECT_NEAR(front.right, bottomRight.x, 1.0);
    EXPECT_NEAR(front.bottom, bottomRight.y, 1.0);
    // Frame 1 is the red half, added to the navy behind it.
    EXPECT_EQ(front.At(390, 300), 0xFFFF0064u);
    EXPECT_EQ(front.At(410, 300), 0xFFFF0064u);

    // Seen from the side at the same distance the quad still faces the camera.
    LookFrom(cVector3(50, 10, 0), cVector3(0, 10, 0));
    EffectFrame side = DrawSprite(sprite);
    EXPECT_NEAR(side.covered, front.covered, front.covered / 50);
    cVector3 centre = Project(cVector3(0, 10, 0));
    EXPECT_NEAR((side.left + side.right) / 2.0, centre.x, 1.0);
    EXPECT_NEAR((side.top + side.bottom) / 2.0, centre.y, 1.0);
    EXPECT_EQ(Log(), "");
}

TEST_F(SpriteTest, TheCurrentFrameChoosesItsTextureRectangleAndAHiddenSpriteDrawsNothing)
{
    cSprite sprite;
    ASSERT_TRUE(sprite.Create(&m_desc, cVector3(0, 10, 0)));
    for (int step = 0; step < 3; ++step) sprite.Update();
    ASSERT_EQ(sprite.GetFrame(), 2);
    EXPECT_EQ(DrawSprite(sprite).At(400, 300), 0xFF00FF64u);

    sprite.SetVisible(false);
    EXPECT_EQ(DrawSprite(sprite, false).covered, 0);
    cSprite unmade;
    EXPECT_FALSE(unmade.Create(nullptr, cVector3(0, 10, 0)));
    EXPECT_EQ(DrawSprite(unmade, false).covered, 0);
}

TEST_F(SpriteTest, TheAnimationStepsThroughItsFramesAndLoops)
{
    struct Case {
        int              frames;
        float            rate;
        std::vector<int> framesAfterEachStep;
    };
    const Case cases[] = {
        // Three single-precision 1/60 steps just exceed 0.05.
        {3, 0.05f, {1, 1, 2, 2, 2, 3, 3, 3, 1, 1, 1, 2}},
        {1, 0.05f, {1, 1, 1, 1, 1, 1}},
        // A step longer than the rate skips frames.
        {5, 0.01f, {2, 4, 1, 2, 4}},
        // No rate: the frame holds (a loop on it would never end).
        {3, 0.0f, {1, 1, 1}},
        {3, -1.0f, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames at " << c.rate);
        m_desc.numFrames = c.frames;
        m_desc.animRate  = c.rate;
        cSprite sprite;
        ASSERT_TRUE(sprite.Create(&m_desc, cVector3(0, 0, 0)));
        std::vector<int> seen;
        for (size_t step = 0; step < c.framesAfterEachStep.size(); ++step) {
            sprite.Update();
            seen.push_back(sprite.GetFrame());
        }
        EXPECT_EQ(seen, c.framesAfterEachStep);
    }
}

TEST_F(SpriteTest, TheDemoMuzzleFlashesLoadWithTheirTexture)
{
    ASSERT_TRUE(m_sprites->LoadSprites("data\\sprite.dat"));
    for (const char* name : {"muzzle_flash_30ca", "muzzle_flash_50ca", "muzzle_flash"}) {
        SCOPED_TRACE(name);
        cSprite sprite;
        ASSERT_TRUE(sprite.Create(m_sprites->GetSpriteDesc(name), cVector3(0, 10, 0)));
        EffectFrame frame = DrawSprite(sprite);
        EXPECT_GT(frame.covered, 200);
        EXPECT_FALSE(frame.IsClear(400, 300));
    }
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(m_sprites->GetSpriteDesc("muzzle_flash_8in"), nullptr);
    EXPECT_EQ(Log(), "\n<< cSpriteManager::GetSpriteDesc. Sprite Load Failed: muzzle_flash_8in >>\n");
}
