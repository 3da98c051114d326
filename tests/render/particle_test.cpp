// The particle system: particles moved, resized and faded step by step, their
// slots chosen by the level of detail with the oldest replaced when all are
// live, and both batches drawn into the 800 x 600 back buffer with the demo
// content's "particle_sys01" (added) and "particle_sys02" (blended) shaders.
#include "effects_fixture.h"

#include "g_game.h"
#include "rndr_prtcl.h"

#include <vector>

namespace {

const DWORD k_navy = 0xFF000064;   // the clear colour: 0, 0, 100

// A still, camera-facing particle of one size and alpha; mass carries a tag
// (the system never reads it).
cParticleParams Particle(const cVector3& pos, uint16_t batch, float alpha, float tag = 0.0f)
{
    cParticleParams p;
    p.pos = p.oldPos = pos;
    p.vel = p.accel = cVector3(0.0f);
    p.startSize = p.endSize = cVector3(2.0f, 2.0f, 0.0f);
    p.life       = 100.0f;
    p.mass       = tag;
    p.startAlpha = p.endAlpha = alpha;
    p.batch      = batch;
    p.ua = p.va = 0.0f;
    p.ub = p.vb = 1.0f;
    return p;
}

class ParticleTest : public EffectsTest {
protected:
    void SetUp() override
    {
        EffectsTest::SetUp();
        LoadDemoShaders();
        WriteTga("white.tga", 32, 32, [](int, int) { return 0xFFFFFFFFu; });
        m_system = std::make_unique<cParticleSystem>();
        ASSERT_TRUE(m_system->Startup()) << Log();
        m_system->SetTexture(m_textures->LoadTexture("white.tga", 1));
        LookFrom(cVector3(0, 10, -50), cVector3(0, 10, 0));
        ClearLog();
    }
    void TearDown() override
    {
        if (m_system) m_system->Shutdown();
        m_system.reset();
        EffectsTest::TearDown();
    }

    EffectFrame DrawParticles()
    {
        return Draw(k_navy, [&] { m_system->Render(m_renderer.get()); });
    }
    DWORD PixelAt(const EffectFrame& frame, const cVector3& world)
    {
        cVector3 at = Project(world);
        return frame.At((int)at.x, (int)at.y);
    }
    float Tag(int slot) { return m_system->GetParticle(slot)->Params().mass; }
    int   LiveCount()
    {
        int live = 0;
        for (int slot = 0; slot < PARTICLE_POOL_SIZE; ++slot) live += m_system->GetParticle(slot)->IsActive() ? 1 : 0;
        return live;
    }

    std::unique_ptr<cParticleSystem> m_system;
};

void ExpectColour(DWORD pixel, double r, double g, double b)
{
    EXPECT_NEAR(Channel(pixel, 16), r, 2.0) << std::hex << pixel;
    EXPECT_NEAR(Channel(pixel, 8), g, 2.0) << std::hex << pixel;
    EXPECT_NEAR(Channel(pixel, 0), b, 2.0) << std::hex << pixel;
}

} // namespace

TEST_F(ParticleTest, BatchZeroIsAddedAndBatchOneBlendedOverTheScene)
{
    m_system->AddParticle(Particle(cVector3(-12, 10, 0), 0, 1.0f));
    m_system->AddParticle(Particle(cVector3(-4, 10, 0), 0, 0.5f));
    m_system->AddParticle(Particle(cVector3(4, 10, 0), 1, 0.5f));
    m_system->AddParticle(Particle(cVector3(12, 10, 0), 1, 1.0f));
    m_system->AddParticle(Particle(cVector3(0, 18, 0), 2, 1.0f));   // no shader of its own: never drawn
    EffectFrame frame = DrawParticles();
    // Alpha 0.5 reaches the device as 128, as a D3DXCOLOR does.
    const double a = 128.0 / 255.0;
    ExpectColour(PixelAt(frame, cVector3(-12, 10, 0)), 255, 255, 255);
    ExpectColour(PixelAt(frame, cVector3(-4, 10, 0)), 255 * a, 255 * a, 100 + 255 * a);
    ExpectColour(PixelAt(frame, cVector3(4, 10, 0)), 255 * a, 255 * a, 255 * a + 100 * (1 - a));
    ExpectColour(PixelAt(frame, cVector3(12, 10, 0)), 255, 255, 255);
    EXPECT_TRUE(frame.IsClear(400, (int)Project(cVector3(0, 18, 0)).y));
    // Four quads of 4 x 4 units, seen straight on.
    cVector3 topLeft = Project(cVector3(-2, 12, 0)), bottomRight = Project(cVector3(2, 8, 0));
    double   quad    = (bottomRight.x - topLeft.x) * (bottomRight.y - topLeft.y);
    EXPECT_NEAR(frame.covered, 4 * quad, 4 * quad / 25);
    EXPECT_EQ(Log(), "");
}

TEST_F(ParticleTest, FlatParticlesLieAtHalfAUnitWhateverTheirHeight)
{
    LookFrom(cVector3(0, 30, -40), cVector3(0, 0, 0));
    auto flatAt = [&](float height) {
        m_system->DeleteAllParticles();
        cParticleParams p = Particle(cVector3(0, height, 0), 0, 1.0f);
        p.facing          = 1;
        m_system->AddParticle(p);
        return DrawParticles();
    };
    EffectFrame high = flatAt(40.0f), low = flatAt(0.5f);
    EXPECT_GT(high.covered, 500);
    EXPECT_EQ(high.pixels, low.pixels);
    // Its corners are x -2 to 2 and z -2 to 2 on the plane y = 0.5.
    EXPECT_NEAR(high.left, Project(cVector3(-2, 0.5f, -2)).x, 1.0);
    EXPECT_NEAR(high.right, Project(cVector3(2, 0.5f, -2)).x, 1.0);
    EXPECT_NEAR(high.top, Project(cVector3(2, 0.5f, 2)).y, 1.0);
    EXPECT_NEAR(high.bottom, Project(cVector3(2, 0.5f, -2)).y, 1.0);

    // A camera-facing particle is drawn at its own height.
    m_system->DeleteAllParticles();
    m_system->AddParticle(Particle(cVector3(0, 12, 0), 0, 1.0f));
    EffectFrame facing = DrawParticles();
    EXPECT_GT(facing.covered, 500);
    EXPECT_NEAR((facing.top + facing.bottom) / 2.0, Project(cVector3(0, 12, 0)).y, 1.0);
}

TEST_F(ParticleTest, AParticleMovesGrowsAndFadesEachStepFromItsFirst)
{
    cParticleParams p = Particle(cVector3(0, 10, 0), 0, 1.0f);
    p.vel        = cVector3(1.0f, 0.0f, 0.0f);
    p.accel      = cVector3(0.0f, -0.1f, 0.0f);
    p.startSize  = cVector3(1.0f, 2.0f, 0.0f);
    p.endSize    = cVector3(3.0f, 6.0f, 0.0f);
    p.life       = 1.0f;
    p.startAlpha = 1.0f;
    p.endAlpha   = 0.0f;
    m_system->AddParticle(p);
    const cParticle* particle = m_system->GetParticle(0);
    // Already one step old.
    EXPECT_EQ(particle->Params().pos, cVector3(1.0f, 9.9f, 0.0f));
    m_system->Update();
    EXPECT_EQ(particle->Params().vel, cVector3(1.0f, -0.2f, 0.0f));
    EXPECT_NEAR(particle->Params().pos.y, 9.7f, 1e-5);
    EXPECT_EQ(particle->Params().oldPos, particle->Params().pos);
    for (int step = 2; step < 30; ++step) m_system->Update();
    // Thirty steps of sixty: half its life.
    EXPECT_NEAR(particle->Size().x, 2.0f, 1e-4);
    EXPECT_NEAR(particle->Size().y, 4.0f, 1e-4);
    EXPECT_NEAR(particle->Alpha(), 0.5f, 1e-4);
}

TEST_F(ParticleTest, AHalfSecondParticleLivesTwentyNineSteps)
{
    cParticleParams p = Particle(cVector3(0, 10, 0), 0, 1.0f);
    p.life            = 0.5f;
    m_system->AddParticle(p);
    for (int update = 1; update <= 28; ++update) {
        m_system->Update();
        ASSERT_TRUE(m_system->GetParticle(0)->IsActive()) << "after update " << update;
    }
    m_system->Update();   // its thirtieth step
    EXPECT_FALSE(m_system->GetParticle(0)->IsActive());
    EXPECT_EQ(DrawParticles().covered, 0);
}

TEST_F(ParticleTest, TheLevelOfDetailLimitsTheSlotsAndAFullPoolReplacesItsOldest)
{
    EXPECT_EQ(cParticleSystem::SlotsAt(INTERFACE_LOD_LOW), 150);
    EXPECT_EQ(cParticleSystem::SlotsAt(INTERFACE_LOD_MEDIUM), 300);
    EXPECT_EQ(cParticleSystem::SlotsAt(INTERFACE_LOD_HIGH), 600);
    // Until the game has its interface it plays at high detail.
    ASSERT_EQ(Game()->GetLod(), INTERFACE_LOD_HIGH);

    // One particle a step: slot i holds the i-th, the first is the oldest.
    for (int i = 0; i < PARTICLE_POOL_SIZE; ++i) {
        m_system->AddParticle(Particle(cVector3(0, 10, 0), 0, 1.0f, (float)i));
        m_system->Update();
    }
    for (int slot = 0; slot < PARTICLE_POOL_SIZE; ++slot) ASSERT_EQ(Tag(slot), (float)slot);
    m_system->AddParticle(Particle(cVector3(0, 10, 0), 0, 1.0f, 1000.0f));
    m_system->AddParticle(Particle(cVector3(0, 10, 0), 0, 1.0f, 1001.0f));
    EXPECT_EQ(Tag(0), 1000.0f);
    EXPECT_EQ(Tag(1), 1001.0f);
    EXPECT_EQ(Tag(2), 2.0f);
    EXPECT_EQ(LiveCount(), PARTICLE_POOL_SIZE);

    // Of equally old particles the one in the highest slot goes.
    m_system->DeleteAllParticles();
    EXPECT_EQ(LiveCount(), 0);
    for (int i = 0; i < PARTICLE_POOL_SIZE; ++i) m_system->AddParticle(Particle(cVector3(0, 10, 0), 0, 1.0f, 1.0f));
    m_system->AddParticle(Particle(cVector3(0, 10, 0), 0, 1.0f, 2.0f));
    EXPECT_EQ(Tag(PARTICLE_POOL_SIZE - 1), 2.0f);
    EXPECT_EQ(Tag(PARTICLE_POOL_SIZE - 2), 1.0f);
}

TEST_F(ParticleTest, AStoppedSystemTakesParticlesButNeitherMovesNorDrawsThem)
{
    m_system->Shutdown();
    cParticleParams p = Particle(cVector3(0, 10, 0), 0, 1.0f);
    p.vel             = cVector3(1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(m_system->AddParticle(p));
    EXPECT_EQ(m_system->GetParticle(0)->Params().pos, cVector3(1.0f, 10.0f, 0.0f));
    m_system->Update();
    EXPECT_EQ(m_system->GetParticle(0)->Params().pos, cVector3(1.0f, 10.0f, 0.0f));
    EXPECT_EQ(DrawParticles().covered, 0);
    m_system->DeleteAllParticles();
    EXPECT_TRUE(m_system->GetParticle(0)->IsActive());
    EXPECT_EQ(m_system->GetParticle(PARTICLE_POOL_SIZE), nullptr);
    EXPECT_EQ(Log(), "");
}
