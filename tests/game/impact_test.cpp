// Impacts and the impact file: one free emitter per entry into the entity
// table in file order, their start velocities and drift, the trails of the
// named impacts by level of detail, a full table, descriptions read from
// hostile files, and the demo content's impacts naming what exists.
#include "effects_world.h"

#include "probe_entity.h"
#include "test_interface.h"

#include <math.h>
#include <stdlib.h>

#include <filesystem>

namespace {

// Sets only the base direction, speed and gravity. The variations keep the defaults of
// cImpactEmitter, and the exact velocities expected below hold only while those add no spread.
cImpactEmitter Entry(const std::string& name, const cVector3& dir, float speed, const cVector3& gravity)
{
    cImpactEmitter entry;
    entry.name     = name;
    entry.dir.base = dir;
    entry.speed    = speed;
    entry.gravity  = gravity;
    return entry;
}

// Each test starts with the emitter descriptions "a", "b" and "c" loaded and with m_desc naming
// them in that order. An emitter's slot in an empty table therefore tells which entry made it.
class ImpactTest : public EffectsWorldTest {
protected:
    void SetUp() override
    {
        EffectsWorldTest::SetUp();
        // Three emitter descriptions that emit nothing in these tests.
        m_emitters.LoadEmitters(WriteData("emitter.dat", "struct emitter = { string name = \"a\"; float life = 5.0; float rate = 9.0; }\n"
                                                         "struct emitter = { string name = \"b\"; float life = 5.0; float rate = 9.0; }\n"
                                                         "struct emitter = { string name = \"c\"; float life = 5.0; float rate = 9.0; }\n")
                                    .c_str());
        m_desc.name = "burst";
        // The directions are angles in degrees: zero points along +z, 90 in x points straight up
        // and 90 in y points along -x. Thrown at their speeds, the three start at (0, 2, 0), (0,
        // 0, 1) and (-4, 0, 0).
        m_desc.emitters = {Entry("a", cVector3(90, 0, 0), 2.0f, cVector3(0, -0.5f, 0)),
                           Entry("b", cVector3(0, 0, 0), 1.0f, cVector3(0, 0, 0.25f)),
                           Entry("c", cVector3(0, 90, 0), 4.0f, cVector3(0, 0, 0))};
        // Drops whatever the loading logged, so that a test can compare the whole log with what
        // its own steps write.
        ClearLog();
    }

    // The cast is unchecked: the slot must hold an emitter, so count the entities first.
    cEmitter* EmitterAt(int slot) { return static_cast<cEmitter*>(m_entities.GetEntityAt(slot)); }

    cImpactDesc m_desc;
};

} // namespace

TEST_F(ImpactTest, EachEntryPutsAFreeEmitterIntoTheTableInFileOrder)
{
    cImpact impact;
    impact.SetState(ENT_STATE_ACTIVE);   // as its carrier makes it before each effect
    impact.Init(&m_desc, cVector3(1, 2, 3), nullptr, false, false);
    EXPECT_EQ(impact.GetType(), ENT_TYPE_IMPACT);
    // The impact is finished as soon as it is set up, even if it was active before; the emitters
    // in the table carry the effect on.
    EXPECT_EQ(impact.GetState(), ENT_STATE_DEAD);
    EXPECT_EQ(impact.GetName(), "burst");
    EXPECT_EQ(impact.GetPosition(), cVector3(1, 2, 3));
    // Only the emitters are counted. The impact itself is a local object and never enters the
    // table.
    ASSERT_EQ(m_entities.CountEntities(), 3);
    const char* names[] = {"a", "b", "c"};
    for (int slot = 0; slot < 3; ++slot) {
        cEmitter* emitter = EmitterAt(slot);
        EXPECT_EQ(emitter->GetName(), names[slot]);
        EXPECT_EQ(emitter->GetType(), ENT_TYPE_EMITTER);
        EXPECT_EQ(emitter->GetState(), ENT_STATE_ACTIVE);
        EXPECT_EQ(emitter->GetPosition(), cVector3(1, 2, 3));
        EXPECT_EQ(emitter->GetOwner(), nullptr);
    }
    // Set up again, it adds a second set.
    impact.Init(&m_desc, cVector3(0, 0, 0), nullptr, false, true);
    // The first three emitters are still there: setting the impact up again neither removes nor
    // reuses them.
    EXPECT_EQ(m_entities.CountEntities(), 6);
    EXPECT_EQ(Log(), "");
}

TEST_F(ImpactTest, EmittersStartInheritingStillOrThrownAndDriftByTheirGravity)
{
    ProbeEntity owner(ENT_TYPE_PLAYER_AMMO, "shell");
    // A sixteenth of this is (1, -2, 0.5), the start that every emitter gets in the inheriting
    // case whatever its own direction and speed.
    owner.Move().SetVelocity(cVector3(16, -32, 8));
    struct Case {
        const char* name;
        cEntity*    owner;
        // Inheriting without an owner gives a standstill and does not fall back to the entry's
        // throw. Still ignores the owner's velocity as well as the entry's speed. Only with both
        // flags off do direction and speed count.
        bool        inherit, still;
        cVector3    start[3];   // of the emitters a, b, c
    } cases[] = {
        {"inherit_a_sixteenth", &owner, true, false, {cVector3(1, -2, 0.5f), cVector3(1, -2, 0.5f), cVector3(1, -2, 0.5f)}},
        {"inherit_without_owner", nullptr, true, false, {cVector3(0, 0, 0), cVector3(0, 0, 0), cVector3(0, 0, 0)}},
        {"still", &owner, false, true, {cVector3(0, 0, 0), cVector3(0, 0, 0), cVector3(0, 0, 0)}},
        {"thrown", nullptr, false, false, {cVector3(0, 2, 0), cVector3(0, 0, 1), cVector3(-4, 0, 0)}},
    };
    // These repeat the gravities that SetUp gives the entries a, b and c; change both together.
    const cVector3 drift[3] = {cVector3(0, -0.5f, 0), cVector3(0, 0, 0.25f), cVector3(0, 0, 0)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the table so that this case's emitters land in slots 0 to 2 again.
        m_entities.DeleteAllEntities();
        cImpact impact;
        impact.Init(&m_desc, cVector3(0, 10, 0), c.owner, c.inherit, c.still);
        ASSERT_EQ(m_entities.CountEntities(), 3);
        for (int i = 0; i < 3; ++i) {
            // Read before the first update, while the velocity is still the start velocity without
            // any gravity.
            cVector3 v = EmitterAt(i)->GetFreeVelocity();
            EXPECT_NEAR(v.x, c.start[i].x, 1e-5f);
            EXPECT_NEAR(v.y, c.start[i].y, 1e-5f);
            EXPECT_NEAR(v.z, c.start[i].z, 1e-5f);
        }
        m_entities.Update();
        for (int i = 0; i < 3; ++i) {
            // One update adds the whole gravity to the velocity before moving. Thrown, emitter a
            // starts at (0, 2, 0), gains (0, -0.5, 0) and so moves by (0, 1.5, 0).
            cVector3 v = c.start[i] + drift[i];
            cVector3 moved = EmitterAt(i)->GetPosition() - cVector3(0, 10, 0);
            EXPECT_NEAR(moved.x, v.x, 1e-5f);
            EXPECT_NEAR(moved.y, v.y, 1e-5f);
            EXPECT_NEAR(moved.z, v.z, 1e-5f);
        }
    }
}

TEST_F(ImpactTest, AMissingEmitterDescriptionSkipsItsEntry)
{
    // The order becomes a, lost, b, c. The unknown name must leave no gap, so b still takes slot
    // 1.
    m_desc.emitters.insert(m_desc.emitters.begin() + 1, Entry("lost", cVector3(0, 0, 0), 0, cVector3(0, 0, 0)));
    cImpact impact;
    impact.Init(&m_desc, cVector3(0, 0, 0), nullptr, false, true);
    EXPECT_EQ(m_entities.CountEntities(), 3);
    EXPECT_EQ(EmitterAt(1)->GetName(), "b");
    EXPECT_EQ(Log(), "\n<< cEmitterManager::GetEmitterDesc() - Error with <lost> >>\n");

    // Without a description there is no effect at all.
    cImpact none;
    // Made active first, so that the dead state below shows that Init ends the impact even when it
    // gets no description.
    none.SetState(ENT_STATE_ACTIVE);
    none.Init(m_impacts.GetImpactDesc("nothing"), cVector3(0, 0, 0), nullptr, false, false);
    EXPECT_EQ(none.GetState(), ENT_STATE_DEAD);
    EXPECT_EQ(m_entities.CountEntities(), 3);
    EXPECT_TRUE(Trails().empty());
    // Searched for instead of compared whole, because the log still holds the line about the lost
    // emitter.
    EXPECT_NE(Log().find("Couldn't find impact description nothing.\n"), std::string::npos);
}

TEST_F(ImpactTest, AFullTableRefusesAndDestroysTheEmittersThatDoNotFit)
{
    // The probes count their destruction in this record through a pointer, so they have to be
    // deleted before it goes out of scope.
    ProbeRecord record;
    for (int i = 0; i < ENT_TABLE_SIZE - 1; ++i) m_entities.AddEntity(new ProbeEntity(ENT_TYPE_ENEMY_SHIP, "ship", &record));
    cImpact impact;
    impact.Init(&m_desc, cVector3(0, 0, 0), nullptr, false, false);
    // One slot was free: a takes it, then b and c are refused, which gives the two log lines
    // below.
    EXPECT_EQ(m_entities.GetEntityAt(ENT_TABLE_SIZE - 1)->GetName(), "a");
    EXPECT_EQ(Occurrences("<< No Free Entities!!! >>\n"), 2);
    // No entity already in the table was thrown out to make room.
    EXPECT_EQ(record.destroyed, 0);
    // The refused emitters are gone; leak detection sees to the rest.
    m_entities.DeleteAllEntities();
    // Only the probes report to the record, so emitter a, deleted with them, is not in this
    // number.
    EXPECT_EQ(record.destroyed, ENT_TABLE_SIZE - 1);
}

TEST_F(ImpactTest, NamedImpactsThrowTrailsByTheLevelOfDetail)
{
    struct Case {
        const char* name;
        int         lod;
        bool        inherit;
        // The total is twice this, as each bright trail has a smoke trail to match.
        int         each;       // trails of either kind
        bool        spark;      // the spark kinds, else fire and smoke
        // -90 accepts any direction, since its sine is -1. Only bomb_exp is held to a steep
        // launch, at least 60 degrees up.
        float       elevation;  // lowest launch elevation, degrees
    } cases[] = {
        {"8inch", INTERFACE_LOD_LOW, false, 0, false, -90},
        {"8inch", INTERFACE_LOD_MEDIUM, false, 20, false, -90},
        {"8inch", INTERFACE_LOD_HIGH, false, 50, false, -90},
        {"8inch", INTERFACE_LOD_HIGH, true, 0, false, -90},
        {"plane_exp_air", INTERFACE_LOD_HIGH, false, 50, false, -90},
        {"bunker_exp", INTERFACE_LOD_MEDIUM, false, 20, false, -90},
        {"bomb_exp", INTERFACE_LOD_HIGH, false, 50, false, 60},
        {"spark", INTERFACE_LOD_MEDIUM, false, 4, true, -90},
        {"spark", INTERFACE_LOD_HIGH, false, 6, true, -90},
        {"spark", INTERFACE_LOD_HIGH, true, 0, true, -90},
        {"impact_water", INTERFACE_LOD_HIGH, false, 0, false, -90},
    };
    struct Kind {
        float    life, tailFactor, width;
        uint16_t kind;
        uint32_t head, tail;
    };
    const Kind fire = {2.0f, 15.0f, 1.0f, 0, 0xFFFFFF00, 0x00000000}, smoke = {2.0f, 1.0f, 1.0f, 1, 0xFF000000, 0xFF000000};
    const Kind spark = {1.0f, 2.0f, 0.5f, 0, 0xFFFFFF00, 0x00000000}, sparkSmoke = {1.0f, 2.0f, 2.0f, 1, 0xFF000000, 0xFF000000};
    const cVector3 at(5, 20, -5), accel(0, -0.02f, 0);
    // A fixed seed makes launches drawn from rand() the same in every run.
    srand(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " lod " + std::to_string(c.lod) + (c.inherit ? " inheriting" : ""));
        ResetTrails();
        // Has to be set before Init, which picks the number of trails. The description below has a
        // name and no emitters, so the name alone decides whether trails are thrown.
        TestInterface().m_lod = c.lod;
        cImpactDesc desc;
        desc.name = c.name;
        cImpact impact;
        impact.Init(&desc, at, nullptr, c.inherit, false);
        std::vector<const cTrail*> trails = Trails();
        // Stops the test on a wrong count, because the loop below tells the kinds apart by index
        // alone.
        ASSERT_EQ((int)trails.size(), 2 * c.each);
        float speed = c.spark ? 0.5f : 1.5f;
        for (int i = 0; i < (int)trails.size(); ++i) {
            // All the bright trails come before the smoke. For a spark at high detail, 0 to 5 are
            // sparks and 6 to 11 their smoke.
            const Kind&         k = i < c.each ? (c.spark ? spark : fire) : (c.spark ? sparkSmoke : smoke);
            const cTrailParams& p = trails[i]->Params();
            ASSERT_EQ(p.kind, k.kind) << i;
            EXPECT_EQ(p.life, k.life);
            EXPECT_EQ(p.tailFactor, k.tailFactor);
            EXPECT_EQ(p.width, k.width);
            EXPECT_EQ(p.headColour, k.head);
            EXPECT_EQ(p.tailColour, k.tail);
            EXPECT_EQ(p.start, at);
            EXPECT_EQ(p.acceleration, accel);
            // The trail has taken its first step.
            cVector3 launch = p.velocity - accel;
            // The velocity already contains one step of acceleration, which was taken off above to
            // get back the launch velocity.
            float    length = VectorLength(launch);
            EXPECT_NEAR(p.head.x, at.x + p.velocity.x, 1e-4f);
            // The launch speed varies by just under half either way: about 0.76 to 2.24 around
            // 1.5, and 0.25 to 0.75 for sparks. The lower bound also keeps the division below away
            // from zero.
            ASSERT_TRUE(length >= speed * 0.505f - 1e-4f && length <= speed * 1.495f + 1e-4f) << length;
            // Height over length is the sine of the elevation, so 60 degrees demands at least
            // 0.866. The factor turns degrees into radians.
            ASSERT_GE(launch.y / length, sinf(c.elevation * 0.017453292f) - 1e-4f);
        }
    }
}

TEST_F(ImpactTest, TheFileReadsEveryKeyAndEachEmitterBlockInOrder)
{
    // Only emitter blocks directly inside an impact count. The stray one outside, the string
    // called emitter and the one nested in "other" are passed over, and unknown keys do not stop
    // the reading.
    std::string file = WriteData("impact.dat",
                                 "** comment\n"
                                 "struct emitter = { string name = \"stray\"; }\n"
                                 "struct impact = {\n"
                                 "    string name = \"full\";\n"
                                 "    string sound = \"audio\\f_hit_01.wav\";\n"
                                 "    struct emitter = { string name = \"a\"; vec3 dir = (1.0, 2.0, 3.0); vec3 dirVar = (4.0, 5.0, 6.0);\n"
                                 "        float life = 1.5; float lifeVar = 0.5; float speed = 2.5; float speedVar = 0.25;\n"
                                 "        vec3 gravity = (0.0, -0.5, 0.0); float unknown = 3.0; }\n"
                                 "    float unknown = 1.0;\n"
                                 "    string emitter = \"not a block\";\n"
                                 "    struct other = { string name = \"z\"; struct emitter = { string name = \"deep\"; } }\n"
                                 "    struct emitter = { string name = \"b\"; struct inner = { float speed = 9.0; } float speed = 1.0; }\n"
                                 "    struct emitter = { }\n"
                                 "}\n"
                                 "struct impact = { string name = \"bare\"; }\n"
                                 "struct impact = { string name = \"full\"; }\n");
    EXPECT_TRUE(m_impacts.LoadImpacts(file.c_str()));
    // Two impacts are called "full". The sound and emitters checked below belong to the first, so
    // a later duplicate does not hide it.
    const cImpactDesc* d = m_impacts.GetImpactDesc("full");
    ASSERT_TRUE(d) << Log();
    EXPECT_EQ(d->sound, "audio\\f_hit_01.wav");
    // Reading stores only the sound's name; no handle is set yet.
    EXPECT_EQ(d->soundHandle, 0);
    ASSERT_EQ(d->emitters.size(), 3u);
    const cImpactEmitter& a = d->emitters[0];
    EXPECT_EQ(a.name, "a");
    EXPECT_EQ(a.dir.base, cVector3(1, 2, 3));
    EXPECT_EQ(a.dir.var, cVector3(4, 5, 6));
    EXPECT_EQ(a.life, 1.5f);
    EXPECT_EQ(a.lifeVar, 0.5f);
    EXPECT_EQ(a.speed, 2.5f);
    EXPECT_EQ(a.speedVar, 0.25f);
    EXPECT_EQ(a.gravity, cVector3(0, -0.5f, 0));
    EXPECT_EQ(d->emitters[1].name, "b");
    // The 9.0 inside the nested block must not leak into the entry around it.
    EXPECT_EQ(d->emitters[1].speed, 1.0f);
    // An empty block still makes an entry, with an empty name.
    EXPECT_EQ(d->emitters[2].name, "");
    EXPECT_EQ(d->emitters[2].gravity, cVector3(0, 0, 0));
    const cImpactDesc* bare = m_impacts.GetImpactDesc("bare");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->sound, "");
    EXPECT_TRUE(bare->emitters.empty());
    EXPECT_EQ(m_impacts.GetImpactDesc("full"), d);

    // Pointers into the manager, such as d and bare, must not be used after this.
    m_impacts.Shutdown();
    m_impacts.Startup();
    EXPECT_EQ(m_impacts.GetImpactDesc("full"), nullptr);
}

TEST_F(ImpactTest, HostileFilesLogAndLeaveSafeDescriptions)
{
    const char* none = "\n<< cImpactManager::LoadImpacts() - No impact in <data\\impact.dat> >>\n";
    struct Case {
        const char* name;
        const char* text;
        // Text that the log must contain. An empty string is found in any log, so many_entries
        // demands nothing here.
        const char* logged;
        size_t      entries;   // of the first description, when there is one
    } cases[] = {
        {"empty", "", none, 0},
        {"garbage", "\xff\xfe{{{{ }}}} ;;", none, 0},
        {"unclosed_sub_block", "struct impact = { string name = \"x\"; struct emitter = { string name = \"a\";", "is not closed", 1},
        {"wrong_types", "struct impact = { float name = 1.0; int sound = 2; struct emitter = { vec3 name = (1, 2, 3); "
                        "string speed = \"fast\"; float dir = 5.0; } }\n", "is written as", 1},
        {"not_numbers", "struct impact = { string name = \"x\"; struct emitter = { string name = \"e\"; "
                        "float speed = nan; vec3 dir = (inf, 0, 0); } }\n",
         "Description e: speed is not a finite number; 0 is used.\n", 1},
        {"many_entries", "struct impact = { string name = \"m\"; struct emitter = { string name = \"a\"; } "
                         "struct emitter = { string name = \"a\"; } struct emitter = { string name = \"a\"; } "
                         "struct emitter = { string name = \"a\"; } }\n", "", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, an impact from an earlier case could be found below and break the count of
        // one.
        m_impacts.DeleteAllImpacts();
        m_entities.DeleteAllEntities();
        ClearLog();
        // Loading reports success even when the file holds no impact; only the log tells the
        // difference.
        EXPECT_TRUE(m_impacts.LoadImpacts(WriteData("impact.dat", c.text).c_str()));
        EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
        if (!c.entries) continue;
        // Whatever it read, an impact of it plays out.
        std::vector<cImpactDesc> descs;
        // Each case with entries defines exactly one of these names. "1.0" comes from wrong_types,
        // where the number written for the name is kept as its text.
        for (const char* name : {"x", "1.0", "m"})
            if (const cImpactDesc* d = m_impacts.GetImpactDesc(name)) descs.push_back(*d);
        ASSERT_EQ(descs.size(), 1u) << Log();
        EXPECT_EQ(descs[0].emitters.size(), c.entries);
        cImpact impact;
        impact.Init(&descs[0], cVector3(0, 0, 0), nullptr, false, false);
        // Enough updates for every emitter to run out and leave the table. The names that match no
        // loaded emitter add nothing from the start.
        for (int i = 0; i < 400; ++i) m_entities.Update();
        EXPECT_EQ(m_entities.CountEntities(), 0);
    }
}

TEST_F(ImpactTest, TheDemoImpactsNameEmittersAndSoundsThatExist)
{
    const char* game = getenv("VORLANE_GAME_DIR");
    ASSERT_TRUE(game) << "VORLANE_GAME_DIR is not set";
    std::filesystem::path resource = std::filesystem::path(game) / "resource";
    ASSERT_TRUE(std::filesystem::exists(resource / "data" / "impact.dat")) << "build the content target first";
    // Overwriting matters because SetUp has already written an emitter.dat, and a plain copy fails
    // on a file that exists.
    std::filesystem::copy(resource / "data", "resource/data", std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // Removes a, b and c, so that the lookups below can only find emitters of the demo content.
    m_emitters.DeleteAllEmitters();
    ClearLog();
    m_emitters.LoadEmitters("data\\emitter.dat");
    m_impacts.LoadImpacts("data\\impact.dat");
    for (const char* name : {"impact_entity", "impact_water", "impact_land", "impact_air", "8inch", "enemy_gun",
                             "plane_exp_air", "bunker_exp", "bomb_exp", "spark"}) {
        SCOPED_TRACE(name);
        const cImpactDesc* desc = m_impacts.GetImpactDesc(name);
        ASSERT_TRUE(desc);
        EXPECT_FALSE(desc->emitters.empty());
        for (const cImpactEmitter& entry : desc->emitters) EXPECT_TRUE(m_emitters.GetEmitterDesc(entry.name)) << entry.name;
        if (!cEntity::IsNameSet(desc->sound)) continue;
        std::string sound = desc->sound;
        // Content paths use backslashes, which std::filesystem takes as ordinary characters on
        // systems other than Windows.
        for (char& ch : sound)
            if (ch == '\\') ch = '/';
        // Looked up in the built content itself, since only its data folder was copied.
        EXPECT_TRUE(std::filesystem::exists(resource / sound)) << sound;
    }
    // The shells' own emitters.
    for (const char* name : {"shell_smoke", "torpedo_wake", "8inch_smoke"}) EXPECT_TRUE(m_emitters.GetEmitterDesc(name)) << name;
    // Covers both loads and every lookup since the log was cleared.
    EXPECT_EQ(Log(), "");
}
