// The random helpers, emitters and the emitter file: particles handed over at
// the description's rate and within its ranges, free emitters drifting and
// dying at the end of their life, embedded ones following their owner, and
// descriptions read from hostile files without harm.
#include "effects_world.h"

#include "probe_entity.h"

#include <math.h>
#include <stdlib.h>

#include <memory>
#include <set>

namespace {

// The length of one step in seconds, at sixty steps a second.
const float k_step = 1.0f / 60.0f;

// Whether x lies within value +- 99 % of variation x value.
bool InRange(float x, float value, float variation)
{
    // The absolute value keeps the reach positive for negative values, and the small addition
    // absorbs rounding. A value of 10 with variation 1 reaches 9.9 either way, from 0.1 to 19.9.
    float reach = fabsf(0.99f * variation * value) + 1e-5f;
    return x >= value - reach && x <= value + reach;
}

// Puts a base and its variation together, component by component.
cVectorRange Range(const cVector3& base, const cVector3& var)
{
    cVectorRange r;
    r.base = base;
    r.var  = var;
    return r;
}

// A description with every value distinct and no variation.
cEmitterDesc Exact()
{
    cEmitterDesc d;
    d.name       = "exact";
    // An elevation of 90 points straight up, so a particle's launch velocity lies in y alone.
    d.dir        = Range(cVector3(90, 0, 0), cVector3(0, 0, 0));
    d.sizeStart  = Range(cVector3(1, 2, 3), cVector3(0, 0, 0));
    d.sizeEnd    = Range(cVector3(4, 5, 6), cVector3(0, 0, 0));
    d.life       = 10.0f;
    d.plife      = 2.5f;
    d.speed      = 0.5f;
    d.mass       = 7.0f;
    d.alphaStart = 0.75f;
    d.alphaEnd   = 0.25f;
    d.rate       = 0.0f;   // a particle every step
    // An eighth is exact in binary, as is the speed of 0.5, so the velocity after a step can be
    // compared without tolerance.
    d.gravity    = cVector3(0, -0.125f, 0);
    d.uv1[0] = 0.25f, d.uv1[1] = 0.5f;
    d.uv2[0] = 0.75f, d.uv2[1] = 1.0f;
    d.facing = 1;
    d.shader = 1;
    return d;
}

// An owner whose world transform a test sets.
class Carrier : public ProbeEntity {
public:
    Carrier() : ProbeEntity(ENT_TYPE_ENEMY_SHIP, "carrier") {}
    // Writes the transform directly, so the owner can be moved without running any step of its
    // own.
    void SetWorld(const cMatrix& world) { m_world = world; }
};

// Adds nothing to the fixture; it gives these tests their own suite name.
class EmitterTest : public EffectsWorldTest {};

} // namespace

TEST(RandomHelpers, RangeVariesByAFractionOfTheValueInHundredths)
{
    // A fixed seed makes the sequence, and so the result, the same on every run.
    srand(1);
    // With no variation the value must come back exactly, not just closely.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(RandomRange(3.5f, 0.0f), 3.5f);
    std::set<int> seen;   // hundredths of the base, -99 to 99
    for (int i = 0; i < 5000; ++i) {
        float x = RandomRange(10.0f, 1.0f);
        ASSERT_TRUE(x >= 0.099f && x <= 19.901f) << x;
        // Turns the result back into the hundredths that were drawn: 14.2 gives (14.2 - 10) * 10 =
        // 42. The check below then demands a whole number.
        float hundredths = (x - 10.0f) * 10.0f;
        ASSERT_NEAR(hundredths, roundf(hundredths), 1e-3f) << x;
        seen.insert((int)roundf(hundredths));
    }
    EXPECT_EQ(*seen.begin(), -99);
    EXPECT_EQ(*seen.rbegin(), 99);
    // From -99 to 99 there are 199 whole numbers, zero included; 5000 draws are enough to meet
    // them all.
    EXPECT_EQ(seen.size(), 199u) << "every hundredth either way";
    // A negative value varies the same way.
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(InRange(RandomRange(-4.0f, 0.5f), -4.0f, 0.5f));
}

TEST(RandomHelpers, AVectorRangeVariesEachComponentByItsOwnFraction)
{
    srand(2);
    bool yMoved = false;
    for (int i = 0; i < 200; ++i) {
        cVector3 v = RandomVectorRange(Range(cVector3(1, 2, 3), cVector3(0, 0.5f, 0)));
        ASSERT_EQ(v.x, 1.0f);
        ASSERT_EQ(v.z, 3.0f);
        ASSERT_TRUE(InRange(v.y, 2.0f, 0.5f)) << v.y;
        // Without this a y that never varied would also lie within its range and pass.
        yMoved |= v.y != 2.0f;
    }
    EXPECT_TRUE(yMoved);
}

TEST(RandomHelpers, DirectionsFollowElevationAndHeading)
{
    struct Case {
        const char* name;
        // Elevation, heading and roll in degrees.
        cVector3    angles;
        cVector3    expected;   // unit direction
    } cases[] = {
        {"level_along_z", cVector3(0, 0, 0), cVector3(0, 0, 1)},
        {"straight_up", cVector3(90, 0, 0), cVector3(0, 1, 0)},
        {"heading_90", cVector3(0, 90, 0), cVector3(-1, 0, 0)},
        {"roll_ignored", cVector3(0, 0, 45), cVector3(0, 0, 1)},
        {"up_45_heading_180", cVector3(45, 180, 0), cVector3(0, 0.70710678f, -0.70710678f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A speed of 2 shows that the direction is scaled: 45 degrees up with heading 180 gives
        // about 1.414 in y and -1.414 in z.
        cVector3 v = RandomDirection(Range(c.angles, cVector3(0, 0, 0)), 2.0f, 0.0f);
        EXPECT_NEAR(v.x, 2 * c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, 2 * c.expected.y, 1e-5f);
        EXPECT_NEAR(v.z, 2 * c.expected.z, 1e-5f);
    }
    // Varied: within the cone about the base, at the varied speed.
    srand(3);
    // The variation of a direction is in degrees, not a fraction of the angle: 90 with a variation
    // of 30 stays at 60 or more above the level. The speed still varies by a fraction, here up to
    // 0.495 of 1.5.
    for (int i = 0; i < 500; ++i) {
        cVector3 v = RandomDirection(Range(cVector3(90, 0, 0), cVector3(30, 180, 0)), 1.5f, 0.5f);
        ASSERT_TRUE(InRange(VectorLength(v), 1.5f, 0.5f)) << VectorLength(v);
        // Height over length is the sine of the elevation; the factor 0.017453292 turns degrees
        // into radians.
        ASSERT_GE(v.y / VectorLength(v), sinf(60.0f * 0.017453292f) - 1e-5f);
    }
}

TEST_F(EmitterTest, EachParticleTakesTheDescriptionsValues)
{
    cEmitterDesc desc = Exact();
    cEmitter     emitter;
    emitter.Init(&desc, cVector3(5, 6, 7), cVector3(0, 0, 0), cVector3(0, 0, 0));
    // With a rate of 0 a single update emits exactly one particle.
    emitter.Update();
    std::vector<const cParticle*> live = Particles();
    ASSERT_EQ(live.size(), 1u);
    const cParticleParams& p = live[0]->Params();
    // The particle system has run its first step on it.
    EXPECT_NEAR(p.vel.x, 0.0f, 1e-6f);
    // Gravity is added to the velocity before the position moves, so the speed is 0.5 - 0.125 =
    // 0.375 and the particle has risen by that same 0.375 from 6.
    EXPECT_EQ(p.vel.y, 0.5f - 0.125f);
    EXPECT_NEAR(p.vel.z, 0.0f, 1e-6f);
    EXPECT_NEAR(p.pos.y, 6.0f + 0.375f, 1e-6f);
    EXPECT_EQ(p.pos.x, 5.0f);
    EXPECT_EQ(p.accel, desc.gravity);
    EXPECT_EQ(p.startSize, cVector3(1, 2, 3));
    EXPECT_EQ(p.endSize, cVector3(4, 5, 6));
    EXPECT_EQ(p.life, 2.5f);
    EXPECT_EQ(p.mass, 7.0f);
    EXPECT_EQ(p.speed, 0.5f);
    EXPECT_EQ(p.startAlpha, 0.75f);
    EXPECT_EQ(p.endAlpha, 0.25f);
    EXPECT_EQ(p.facing, 1);
    // The description's shader number arrives as the particle's batch.
    EXPECT_EQ(p.batch, 1);
    EXPECT_EQ(p.ua, 0.25f);
    EXPECT_EQ(p.va, 0.5f);
    EXPECT_EQ(p.ub, 0.75f);
    EXPECT_EQ(p.vb, 1.0f);
}

TEST_F(EmitterTest, ParticlesVaryWithinTheDescriptionsRanges)
{
    cEmitterDesc desc  = Exact();
    desc.dir.var       = cVector3(20, 180, 0);
    desc.sizeStart.var = cVector3(0.5f, 0.25f, 0);
    desc.sizeEnd.var   = cVector3(0.1f, 0, 0);
    desc.plifeVar      = 0.2f;
    desc.speedVar      = 0.4f;
    desc.massVar       = 1.0f;
    desc.alphaStartVar = 0.3f;
    desc.alphaEndVar   = 0.5f;
    // Without gravity the velocity keeps its launch length and direction, so both can be checked
    // after the first step.
    desc.gravity       = cVector3(0, 0, 0);
    cEmitter emitter;
    emitter.Init(&desc, cVector3(0, 0, 0), cVector3(0, 0, 0), cVector3(0, 0, 0));
    srand(4);
    // Nothing steps the particle system between these updates, so all 400 particles stay live
    // although the updates span more than their life of about 2.5 seconds.
    for (int i = 0; i < 400; ++i) emitter.Update();
    std::vector<const cParticle*> live = Particles();
    ASSERT_EQ(live.size(), 400u);
    std::set<float> lives;
    for (const cParticle* particle : live) {
        const cParticleParams& p = particle->Params();
        // Components with no variation must stay exact while their neighbours vary.
        ASSERT_TRUE(InRange(p.startSize.x, 1, 0.5f) && InRange(p.startSize.y, 2, 0.25f) && p.startSize.z == 3);
        ASSERT_TRUE(InRange(p.endSize.x, 4, 0.1f) && p.endSize.y == 5 && p.endSize.z == 6);
        ASSERT_TRUE(InRange(p.life, 2.5f, 0.2f)) << p.life;
        ASSERT_TRUE(InRange(p.mass, 7, 1.0f)) << p.mass;
        ASSERT_TRUE(InRange(p.speed, 0.5f, 0.4f)) << p.speed;
        ASSERT_TRUE(InRange(p.startAlpha, 0.75f, 0.3f) && InRange(p.endAlpha, 0.25f, 0.5f));
        // Launched within 70 degrees of the vertical, at a speed of its own.
        ASSERT_TRUE(InRange(VectorLength(p.vel), 0.5f, 0.4f));
        // The base elevation of 90 less the variation of 20 leaves at least 70 degrees.
        ASSERT_GE(p.vel.y / VectorLength(p.vel), sinf(70.0f * 0.017453292f) - 1e-5f);
        lives.insert(p.life);
    }
    // Proof that each particle draws its own life and does not share one drawn for the emitter.
    EXPECT_GT(lives.size(), 50u);
}

TEST_F(EmitterTest, TheRateTimerMustFallBelowZero)
{
    // A timer that only reaches zero does not emit yet. With a rate of one step it lands on zero
    // in the first and falls below in the second, so 60 steps give 30 particles. At half a second
    // the 30th step lands so close to zero that rounding decides between 30 and 31 steps, hence
    // 600 / 31 to 600 / 30, or 19 to 20.
    struct Case {
        const char* name;
        float       rate;
        int         steps;
        int         low, high;   // particles emitted
    } cases[] = {
        {"rate_0_every_step", 0.0f, 60, 60, 60},
        {"lands_on_zero_waits_a_step", k_step, 60, 30, 30},
        {"half_a_second", 0.5f, 600, 19, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Particles of earlier cases stay in the pool, so only the increase is counted.
        size_t       before = Particles().size();
        cEmitterDesc desc   = Exact();
        desc.rate           = c.rate;
        desc.plife        = 100.0f;
        cEmitter emitter;
        emitter.Init(&desc, cVector3(0, 0, 0), cVector3(0, 0, 0), cVector3(0, 0, 0));
        for (int i = 0; i < c.steps; ++i) emitter.Update();
        int emitted = (int)(Particles().size() - before);
        EXPECT_GE(emitted, c.low);
        EXPECT_LE(emitted, c.high);
    }
}

TEST_F(EmitterTest, AFreeEmitterRisesSlowsFallsAndDiesAtTheEndOfItsLife)
{
    cEmitterDesc desc = Exact();
    desc.life         = 3.5f;   // 210 steps
    desc.rate         = 10.0f;
    // Allocated with new because the table takes it over and deletes it when its life ends.
    auto* emitter     = new cEmitter;
    emitter->Init(&desc, cVector3(1, 0, 2), cVector3(0, 1, 0), cVector3(0, -0.01f, 0));
    EXPECT_EQ(emitter->GetType(), ENT_TYPE_EMITTER);
    EXPECT_EQ(emitter->GetName(), "exact");
    ASSERT_TRUE(m_entities.AddEntity(emitter));
    float highest = 0.0f;
    int   steps   = 0;
    // The emitter is the only entity, so slot 0 empties when it dies; the step limit keeps an
    // emitter that never dies from hanging the test.
    while (m_entities.GetEntityAt(0) && steps < 1000) {
        // The position moves by the velocity after the drift is added.
        float before = emitter->GetPosition().y, speed = emitter->GetFreeVelocity().y;
        m_entities.Update();
        ++steps;
        // The update has deleted the emitter by now, so the loop must leave before the pointer is
        // read again.
        if (!m_entities.GetEntityAt(0)) break;
        ASSERT_NEAR(emitter->GetPosition().y, before + speed - 0.01f, 1e-3f) << steps;
        highest = std::max(highest, emitter->GetPosition().y);
        // After n steps the height is n - 0.01 * n * (n + 1) / 2. At 100 that is 100 - 50.5 =
        // 49.5, the top of the arc, and at 200 it is 200 - 201 = -1.
        if (steps == 100) {
            EXPECT_NEAR(emitter->GetPosition().y, 49.5f, 0.01f);
        }
        if (steps == 200) {
            EXPECT_NEAR(emitter->GetPosition().y, -1.0f, 0.02f);
        }
    }
    EXPECT_NEAR(highest, 49.5f, 0.01f);
    EXPECT_EQ(m_entities.CountEntities(), 0) << "removed in the update that ended its life";
    // 3.5 seconds are 210 steps; rounding in the summed step times may cost one more.
    EXPECT_GE(steps, 210);
    EXPECT_LE(steps, 211);
}

TEST_F(EmitterTest, AnEmbeddedEmitterFollowsItsOwnerAndOutlivesItsLife)
{
    Carrier carrier;
    cMatrix world;
    // Turned first and moved second, so the owner stands at (10, 0, 0) whatever its heading.
    world.RotateY(90.0f);
    world.Translate(10, 0, 0);
    carrier.SetWorld(world);

    cEmitterDesc desc = Exact();
    // Three steps long, so 30 updates would end a free emitter many times over.
    desc.life         = 0.05f;
    cEmitter emitter;
    // An embedded emitter is put together by these calls in place of Init, and it emits only once
    // its state is set to active.
    emitter.SetDesc(&desc);
    emitter.SetOwner(&carrier);
    emitter.SetOffset(cVector3(0, 0, 4));   // ahead of the owner in its own frame
    emitter.SetState(ENT_STATE_ACTIVE);
    for (int i = 0; i < 30; ++i) emitter.Update();
    EXPECT_EQ(emitter.GetState(), ENT_STATE_ACTIVE);
    EXPECT_EQ(Particles().size(), 30u);
    // The offset goes through the owner's whole transform, turned and then moved, just as the
    // emitter should carry it.
    cVector3 expected = cVector3(0, 0, 4) * world;
    EXPECT_NEAR(emitter.GetPosition().x, expected.x, 1e-4f);
    EXPECT_NEAR(emitter.GetPosition().z, expected.z, 1e-4f);
    EXPECT_NEAR(Particles().back()->Params().pos.x, expected.x, 1e-4f);

    // Switched off by the owner it neither moves nor emits.
    carrier.SetWorld(cMatrix());
    emitter.SetState(ENT_STATE_INACTIVE);
    for (int i = 0; i < 10; ++i) emitter.Update();
    EXPECT_EQ(Particles().size(), 30u);
    // The owner has moved to the origin, so an emitter still following it would have left this
    // place.
    EXPECT_NEAR(emitter.GetPosition().x, expected.x, 1e-4f);
}

TEST_F(EmitterTest, WithoutADescriptionAnEmitterStaysUnmade)
{
    cEmitter embedded;
    // The lookup logs the unknown name and answers null, and SetDesc has to accept that null.
    embedded.SetDesc(m_emitters.GetEmitterDesc("missing"));
    embedded.SetState(ENT_STATE_ACTIVE);
    for (int i = 0; i < 10; ++i) embedded.Update();
    cEmitter free;
    free.Init(nullptr, cVector3(1, 1, 1), cVector3(1, 0, 0), cVector3(0, 0, 0));
    free.Update();
    EXPECT_EQ(free.GetState(), ENT_STATE_INACTIVE);
    EXPECT_TRUE(Particles().empty());
    // The whole log is compared: the failed lookup writes its one line, and the emitters without a
    // description add none.
    EXPECT_EQ(Log(), "\n<< cEmitterManager::GetEmitterDesc() - Error with <missing> >>\n");

    // A later description keeps what it had.
    cEmitterDesc desc = Exact();
    embedded.SetDesc(&desc);
    embedded.SetDesc(nullptr);
    embedded.Update();
    EXPECT_EQ(embedded.GetDesc().name, "exact");
    // The state set to active earlier still holds, so the first update with a description emits at
    // once; the ten before it emitted nothing.
    EXPECT_EQ(Particles().size(), 1u);
}

TEST_F(EmitterTest, TheFileFillsEveryKeyIntoAClearedRecord)
{
    // Beside the full record the text holds what must be passed over: a struct of another kind
    // with the same name, an unknown key, a nested struct whose life of 99 must not replace 1.5,
    // and a second "full".
    std::string file = WriteData("emitter.dat",
                                 "** comment\n"
                                 "struct other = { string name = \"full\"; }\n"
                                 "struct emitter = {\n"
                                 "    string name = \"full\";\n"
                                 "    string texture = \"resource\\textures\\f_fx.tga\";\n"
                                 "    vec3 dir = (1.0, 2.0, 3.0);\n"
                                 "    vec3 dirVar = (4.0, 5.0, 6.0);\n"
                                 "    vec3 sizeStart = (7.0, 8.0, 9.0);\n"
                                 "    vec3 sizeStartVar = (0.1, 0.2, 0.3);\n"
                                 "    vec3 sizeEnd = (10.0, 11.0, 12.0);\n"
                                 "    vec3 sizeEndVar = (0.4, 0.5, 0.6);\n"
                                 "    float life = 1.5;\n    float lifeVar = 0.15;\n"
                                 "    float plife = 2.5;\n    float plifeVar = 0.25;\n"
                                 "    float speed = 3.5;\n    float speedVar = 0.35;\n"
                                 "    float mass = 4.5;\n    float massVar = 0.45;\n"
                                 "    float alphaStart = 0.9;\n    float alphaStartVar = 0.09;\n"
                                 "    float alphaEnd = 0.1;\n    float alphaEndVar = 0.01;\n"
                                 "    float rate = 0.05;\n    float rateVar = 0.005;\n"
                                 "    vec3 gravity = (0.0, -0.02, 0.5);\n"
                                 "    uv uv1 = (0.25, 0.5);\n    uv uv2 = (0.75, 1.0);\n"
                                 "    int facing = 1;\n    int shader = 1;\n"
                                 "    float unknown = 9.0;\n"
                                 "    struct nested = { float life = 99.0; }\n"
                                 "}\n"
                                 "struct emitter = { string name = \"bare\"; }\n"
                                 "struct emitter = { string name = \"full\"; float life = 7.0; }\n");
    EXPECT_TRUE(m_emitters.LoadEmitters(file.c_str()));
    const cEmitterDesc* d = m_emitters.GetEmitterDesc("full");
    ASSERT_TRUE(d) << Log();
    EXPECT_EQ(d->texture, "resource\\textures\\f_fx.tga");
    EXPECT_EQ(d->dir.base, cVector3(1, 2, 3));
    EXPECT_EQ(d->dir.var, cVector3(4, 5, 6));
    EXPECT_EQ(d->sizeStart.base, cVector3(7, 8, 9));
    EXPECT_EQ(d->sizeStart.var, cVector3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(d->sizeEnd.base, cVector3(10, 11, 12));
    EXPECT_EQ(d->sizeEnd.var, cVector3(0.4f, 0.5f, 0.6f));
    // Pairs of the value read and the value written, so one loop covers all plain numbers.
    const float floats[][2] = {{d->life, 1.5f},     {d->lifeVar, 0.15f},     {d->plife, 2.5f},
                               {d->plifeVar, 0.25f}, {d->speed, 3.5f},        {d->speedVar, 0.35f},
                               {d->mass, 4.5f},      {d->massVar, 0.45f},     {d->alphaStart, 0.9f},
                               {d->alphaStartVar, 0.09f}, {d->alphaEnd, 0.1f}, {d->alphaEndVar, 0.01f},
                               {d->rate, 0.05f},     {d->rateVar, 0.005f}};
    for (const auto& f : floats) EXPECT_EQ(f[0], f[1]);
    EXPECT_EQ(d->gravity, cVector3(0, -0.02f, 0.5f));
    EXPECT_EQ(d->uv1[0], 0.25f);
    EXPECT_EQ(d->uv1[1], 0.5f);
    EXPECT_EQ(d->uv2[0], 0.75f);
    EXPECT_EQ(d->uv2[1], 1.0f);
    EXPECT_EQ(d->facing, 1);
    EXPECT_EQ(d->shader, 1);

    // The next record starts cleared; a repeated name is never reached.
    const cEmitterDesc* bare = m_emitters.GetEmitterDesc("bare");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->texture, "");
    EXPECT_EQ(bare->dir.base, cVector3(0, 0, 0));
    EXPECT_EQ(bare->life, 0.0f);
    EXPECT_EQ(bare->uv2[1], 0.0f);
    EXPECT_EQ(bare->shader, 0);
    // The same pointer as before shows that the first of two records with one name is found, with
    // its life of 1.5 and not 7.
    EXPECT_EQ(m_emitters.GetEmitterDesc("full"), d);
    // Unknown keys, nested structs and repeated names are passed over without a message.
    EXPECT_EQ(Log(), "");

    // Stopped, the manager holds nothing.
    m_emitters.Shutdown();
    // Started again so that the lookup runs on a working manager. The descriptions fetched above
    // belong to the old contents and are not used after this.
    m_emitters.Startup();
    EXPECT_EQ(m_emitters.GetEmitterDesc("full"), nullptr);
}

TEST_F(EmitterTest, HostileFilesLogAndLeaveSafeDescriptions)
{
    const char* none = "\n<< cEmitterManager::LoadEmitters() - No emitter in <data\\emitter.dat> >>\n";
    struct Case {
        const char* name;
        const char* text;
        // An empty text is found in any log, so such a case makes no demand on the messages.
        const char* logged;   // part of the log line
        const char* found;    // a description that must be there, or null
    } cases[] = {
        {"empty", "", none, nullptr},
        {"garbage", "\x01\x02 }}}{{{ ;;;; = = =", none, nullptr},
        {"unterminated_block", "struct emitter = { string name = \"cut\"; float rate = 0.5;", "is not closed", "cut"},
        {"wrong_types", "struct emitter = { int name = 3; string rate = \"fast\"; vec3 life = (1, 2, 3); "
                        "float dir = 4.0; uv facing = (1, 2); }\n", "is written as", "3"},
        {"long_name", "struct emitter = { string name = \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                      "aaaaaaaaaaaaaaaaaaaaa\"; }\n", "was cut", nullptr},
        // Numbers that are none: the emitter never emits and ends at once.
        {"nan_values", "struct emitter = { string name = \"nan\"; float rate = nan; float life = nan; "
                       "int shader = 70000; }\n", "", "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Descriptions of the case before must go, or a lookup could find one of them.
        m_emitters.DeleteAllEmitters();
        ClearLog();
        // Loading answers true even for a file with nothing usable in it; only the log tells the
        // difference.
        EXPECT_TRUE(m_emitters.LoadEmitters(WriteData("emitter.dat", c.text).c_str()));
        EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
        if (!c.found) continue;
        const cEmitterDesc* desc = m_emitters.GetEmitterDesc(c.found);
        ASSERT_TRUE(desc) << Log();
        // Whatever it holds, a free emitter of it runs and ends.
        cEmitter emitter;
        emitter.Init(desc, cVector3(0, 0, 0), cVector3(0, 0, 0), cVector3(0, 0, 0));
        for (int i = 0; i < 100; ++i) emitter.Update();
        // None of these records ends up with a usable life, so 100 steps are more than enough for
        // the emitter to die.
        EXPECT_EQ(emitter.GetState(), ENT_STATE_DEAD);
    }
    // A file that is not there: the reader's line and the loader's.
    m_emitters.DeleteAllEmitters();
    ClearLog();
    EXPECT_TRUE(m_emitters.LoadEmitters("data\\absent.dat"));
    EXPECT_NE(Log().find("No emitter in <data\\absent.dat>"), std::string::npos) << Log();
    // A null name is accepted as well and answers true like any other file without emitters.
    EXPECT_TRUE(m_emitters.LoadEmitters(nullptr));
}
