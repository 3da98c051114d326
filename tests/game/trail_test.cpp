// The trail system: each trail's triangle step by step (tail clipped to the
// start, turned toward the fixed point, zero-length vectors without NaN), the
// pool of 300, both kinds drawn into the 800 x 600 back buffer with the demo
// content's "trail01" (blended) and "trail02" (added) shaders, and the vertex
// buffer given back on Shutdown.
#include "effects_fixture.h"

#include "g_trail.h"

#include <math.h>

#include <memory>

namespace {

const DWORD k_navy = 0xFF000064;   // the clear colour: 0, 0, 100

cTrailParams Trail(const cVector3& start, const cVector3& velocity, float tailFactor, float width)
{
    cTrailParams p;
    p.start = p.head = start;
    p.velocity       = velocity;
    p.life           = 10.0f;
    p.tailFactor     = tailFactor;
    p.width          = width;
    p.headColour = p.tailColour = 0xFFFFFFFF;
    return p;
}

bool Finite(const cVector3& v)
{
    return isfinite(v.x) && isfinite(v.y) && isfinite(v.z);
}

void ExpectNear(const cVector3& actual, const cVector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TrailTest : public EffectsTest {
protected:
    void SetUp() override
    {
        EffectsTest::SetUp();
        LoadDemoShaders();
        Restart();
        // The triangles turn toward (0, 12, 0): look from there.
        LookFrom(cVector3(0, 12, -1), cVector3(0, 12, 40));
        ClearLog();
    }
    void TearDown() override
    {
        m_system.reset();
        EffectsTest::TearDown();
    }

    // A fresh, started system.
    void Restart()
    {
        m_system.reset();
        m_system = std::make_unique<cTrailSystem>();
        ASSERT_TRUE(m_system->Startup()) << Log();
    }
    // The trail started in the first slot after steps further updates.
    const cTrail& Run(const cTrailParams& params, int steps)
    {
        EXPECT_TRUE(m_system->AddTrail(&params));
        for (int i = 0; i < steps; ++i) m_system->Update();
        return *m_system->GetTrail(0);
    }
    int LiveCount() const
    {
        int live = 0;
        for (int slot = 0; slot < TRAIL_POOL_SIZE; ++slot) live += m_system->GetTrail(slot)->IsActive() ? 1 : 0;
        return live;
    }
    // The device's references: each live resource holds one.
    ULONG DeviceReferences()
    {
        Device()->AddRef();
        return Device()->Release();
    }

    std::unique_ptr<cTrailSystem> m_system;
};

} // namespace

TEST_F(TrailTest, TheTailTrailsTheHeadByItsSpeedButNeverPassesTheStart)
{
    struct Case {
        const char* name;
        cVector3    velocity;
        float       tailFactor;
        int         steps;      // updates after the first step
        cVector3    head;
        cVector3    tail;
    } cases[] = {
        // 2 a step with a factor of 15 wants a tail of 30.
        {"just_started_clipped", cVector3(2, 0, 0), 15.0f, 0, cVector3(2, 0, 0), cVector3(0, 0, 0)},
        {"still_clipped", cVector3(2, 0, 0), 15.0f, 9, cVector3(20, 0, 0), cVector3(0, 0, 0)},
        {"full_length", cVector3(2, 0, 0), 15.0f, 19, cVector3(40, 0, 0), cVector3(10, 0, 0)},
        {"slow", cVector3(0, 0, 0.1f), 1.0f, 4, cVector3(0, 0, 0.5f), cVector3(0, 0, 0.4f)},
        {"no_tail_factor", cVector3(0, 1, 0), 0.0f, 2, cVector3(0, 3, 0), cVector3(0, 3, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        const cTrailParams& t = Run(Trail(cVector3(0, 0, 0), c.velocity, c.tailFactor, 1.0f), c.steps).Params();
        ExpectNear(t.head, c.head);
        ExpectNear(t.tail, c.tail);
        ExpectNear(t.direction, VectorNormalize(c.velocity));
    }
}

TEST_F(TrailTest, TheTrailFallsByItsAcceleration)
{
    cTrailParams p = Trail(cVector3(0, 0, 0), cVector3(1, 0, 0), 0.5f, 1.0f);
    p.acceleration = cVector3(0, -0.02f, 0);
    const cTrail& t = Run(p, 2);
    // Three steps: the velocity gains the acceleration before it moves the head.
    ExpectNear(t.Params().velocity, cVector3(1, -0.06f, 0));
    ExpectNear(t.Params().head, cVector3(3, -0.12f, 0));
    ExpectNear(t.Params().tail, t.Params().head - t.Params().velocity * 0.5f);
}

TEST_F(TrailTest, TheSideFacesTheFixedPointAndTheTriangleCarriesTheColours)
{
    cTrailParams p = Trail(cVector3(-10, 12, 40), cVector3(20, 0, 0), 15.0f, 8.0f);
    p.headColour    = 0xFF102030;
    p.tailColour    = 0x80405060;
    const cTrail& t = Run(p, 0);
    // v = (-10, 0, -40) / |v| toward (0, 12, 0), q = (-1, 0, 0): v x q is up.
    ExpectNear(t.Params().side, cVector3(0, 8.0f * 40.0f / sqrtf(1700.0f), 0));
    cTrailVertex v[3];
    t.Triangle(v);
    ExpectNear(cVector3(v[0].x, v[0].y, v[0].z), cVector3(10, 12, 40));
    ExpectNear(cVector3(v[1].x, v[1].y, v[1].z), cVector3(10, 12, 40) - t.Params().side);
    ExpectNear(cVector3(v[2].x, v[2].y, v[2].z), cVector3(-10, 12, 40));
    EXPECT_EQ(v[0].diffuse, 0xFF102030u);
    EXPECT_EQ(v[1].diffuse, 0xFF102030u);
    EXPECT_EQ(v[2].diffuse, 0x80405060u);
}

TEST_F(TrailTest, ZeroLengthVectorsGiveAFlatTriangleWithoutNaN)
{
    struct Case {
        const char* name;
        cVector3    start;
        cVector3    velocity;
    } cases[] = {
        {"at_rest", cVector3(5, 0, 5), cVector3(0, 0, 0)},
        {"head_on_the_fixed_point", cVector3(0, 11, 0), cVector3(0, 1, 0)},
        {"flying_at_the_fixed_point", cVector3(0, 0, 0), cVector3(0, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        const cTrailParams& t = Run(Trail(c.start, c.velocity, 2.0f, 1.0f), 3).Params();
        EXPECT_TRUE(Finite(t.head) && Finite(t.side) && Finite(t.tail) && Finite(t.direction));
        ExpectNear(t.side, cVector3(0, 0, 0));
    }
    // Drawn, such triangles cover nothing.
    EXPECT_EQ(Draw(k_navy, [&] { m_system->Render(m_renderer.get()); }).covered, 0);
}

TEST_F(TrailTest, ATrailLivesItsLifeInSteps)
{
    cTrailParams p = Trail(cVector3(0, 0, 0), cVector3(1, 0, 0), 1.0f, 1.0f);
    p.life         = 0.11f;   // 6.6 steps: the seventh ends it
    Run(p, 5);
    EXPECT_TRUE(m_system->GetTrail(0)->IsActive());
    m_system->Update();
    EXPECT_FALSE(m_system->GetTrail(0)->IsActive());

    // A trail whose life is over at once is taken, then removed by the next update.
    p.life = 0.0f;
    EXPECT_TRUE(m_system->AddTrail(&p));
    EXPECT_TRUE(m_system->GetTrail(0)->IsActive());
    m_system->Update();
    EXPECT_FALSE(m_system->GetTrail(0)->IsActive());
}

TEST_F(TrailTest, ThePoolTakesThreeHundredAndRefusesTheNext)
{
    cTrailParams p = Trail(cVector3(0, 0, 0), cVector3(1, 0, 0), 1.0f, 1.0f);
    for (int i = 0; i < TRAIL_POOL_SIZE; ++i) ASSERT_TRUE(m_system->AddTrail(&p)) << i;
    EXPECT_FALSE(m_system->AddTrail(&p));
    EXPECT_EQ(LiveCount(), TRAIL_POOL_SIZE);
    EXPECT_FALSE(m_system->AddTrail(nullptr));
    EXPECT_EQ(m_system->GetTrail(TRAIL_POOL_SIZE), nullptr);
    EXPECT_EQ(m_system->GetTrail(-1), nullptr);

    // A freed slot is taken again, the lowest first.
    cTrailParams brief = p;
    brief.life         = 0.0f;
    Restart();
    for (int i = 0; i < TRAIL_POOL_SIZE; ++i) m_system->AddTrail(i == 7 ? &brief : &p);
    m_system->Update();
    EXPECT_EQ(LiveCount(), TRAIL_POOL_SIZE - 1);
    cTrailParams marked = p;
    marked.width        = 3.0f;
    EXPECT_TRUE(m_system->AddTrail(&marked));
    EXPECT_EQ(m_system->GetTrail(7)->Params().width, 3.0f);
}

TEST_F(TrailTest, KindZeroIsBlendedAndKindOneAddedOverTheScene)
{
    struct Case {
        const char* name;
        uint16_t    kind;
        DWORD       colour;
        int         red, green, blue;   // expected inside the triangle
    } cases[] = {
        {"kind0_half_red", 0, 0x80FF0000, 128, 0, 50},
        {"kind1_green", 1, 0xFF00FF00, 0, 255, 100},
        {"kind1_half_green", 1, 0x8000FF00, 0, 128, 100},
    };
    // Head (10, 12, 40), head - side (10, 4.24, 40), tail (-10, 12, 40).
    cVector3 inside = Project(cVector3(3, 9.5f, 40));
    cVector3 corner[3] = {Project(cVector3(10, 12, 40)), Project(cVector3(10, 12 - 320.0f / sqrtf(1700.0f), 40)),
                          Project(cVector3(-10, 12, 40))};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        cTrailParams p = Trail(cVector3(-10, 12, 40), cVector3(20, 0, 0), 15.0f, 8.0f);
        p.kind         = c.kind;
        p.headColour = p.tailColour = c.colour;
        ASSERT_TRUE(m_system->AddTrail(&p));
        EffectFrame frame = Draw(k_navy, [&] { m_system->Render(m_renderer.get()); });
        DWORD pixel       = frame.At((int)inside.x, (int)inside.y);
        EXPECT_NEAR(Channel(pixel, 16), c.red, 2) << std::hex << pixel;
        EXPECT_NEAR(Channel(pixel, 8), c.green, 2) << std::hex << pixel;
        EXPECT_NEAR(Channel(pixel, 0), c.blue, 2) << std::hex << pixel;
        EXPECT_NEAR(frame.left, corner[2].x, 1.5);
        EXPECT_NEAR(frame.right, corner[0].x, 1.5);
        EXPECT_NEAR(frame.top, corner[0].y, 1.5);
        EXPECT_NEAR(frame.bottom, corner[1].y, 1.5);
        double area = fabs((corner[1].x - corner[0].x) * (corner[2].y - corner[0].y) -
                           (corner[2].x - corner[0].x) * (corner[1].y - corner[0].y)) / 2;
        EXPECT_NEAR(frame.covered, area, area / 20);
    }
    EXPECT_EQ(Log(), "");
}

TEST_F(TrailTest, HeadAndTailColoursShadeTheTriangle)
{
    cTrailParams p = Trail(cVector3(-10, 12, 40), cVector3(20, 0, 0), 15.0f, 8.0f);
    p.kind         = 1;
    p.headColour   = 0xFFFF0000;
    p.tailColour   = 0xFF000000;
    ASSERT_TRUE(m_system->AddTrail(&p));
    // A second kind-1 trail lower down and a kind-0 one higher: all three drawn.
    cTrailParams low = p, high = p;
    low.start = low.head = cVector3(-10, 0, 40);
    high.start = high.head = cVector3(-10, 24, 40);
    high.kind              = 0;
    ASSERT_TRUE(m_system->AddTrail(&low));
    ASSERT_TRUE(m_system->AddTrail(&high));
    EffectFrame frame = Draw(k_navy, [&] { m_system->Render(m_renderer.get()); });
    cVector3 nearHead = Project(cVector3(9, 11.5f, 40)), nearTail = Project(cVector3(-8, 11.8f, 40));
    EXPECT_GT(Channel(frame.At((int)nearHead.x, (int)nearHead.y), 16), 220);
    EXPECT_LT(Channel(frame.At((int)nearTail.x, (int)nearTail.y), 16), 40);
    for (float y : {0.0f, 24.0f}) {
        cVector3 at = Project(cVector3(8, y - 1.0f, 40));
        EXPECT_FALSE(frame.IsClear((int)at.x, (int)at.y)) << y;
    }
}

TEST_F(TrailTest, AStoppedSystemNeitherMovesNorDrawsAndGivesItsBufferBack)
{
    cTrailParams p = Trail(cVector3(-10, 12, 40), cVector3(20, 0, 0), 15.0f, 8.0f);
    ASSERT_TRUE(m_system->AddTrail(&p));
    ULONG started = DeviceReferences();
    m_system->Shutdown();
    EXPECT_EQ(DeviceReferences(), started - 1);
    m_system->Update();
    ExpectNear(m_system->GetTrail(0)->Params().head, cVector3(10, 12, 40));
    EXPECT_EQ(Draw(k_navy, [&] { m_system->Render(m_renderer.get()); }).covered, 0);
    // Started again it has a buffer of its own and draws.
    ASSERT_TRUE(m_system->Startup());
    EXPECT_EQ(DeviceReferences(), started);
    EXPECT_GT(Draw(k_navy, [&] { m_system->Render(m_renderer.get()); }).covered, 1000);
    m_system->Shutdown();
    m_system->Shutdown();
    // The device holds the buffer it last drew from until its stream moves on.
    Device()->SetStreamSource(0, nullptr, 0);
    EXPECT_EQ(DeviceReferences(), started - 1);
    EXPECT_EQ(Log(), "");
}
