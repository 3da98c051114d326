// A battle over the real managers on the demo content, without the front end:
// the engine and game singletons a battle runs with, created in the game's
// order, a sea at -10 with a shore of height 20 from z = 600 on, and the
// game's lights. Steps and frames go through the game object's play step and
// play frame. Guns fire shells that fly ballistically and end on a ship, in
// the water, on land and in the air; a bomb and a torpedo do their runs; the
// table refuses its 301st entity cleanly; movers follow a path, a formation
// and a point; frames show the ship, the shells' smoke, particles and trails.
#include "effects_fixture.h"
#include "game_state.h"
#include "image_files.h"
#include "wave_capture.h"

#include "file_bytes.h"
#include "g_ammo.h"
#include "g_emitter.h"
#include "g_entity_mngr.h"
#include "g_impact.h"
#include "g_model_draw.h"
#include "g_move_desc.h"
#include "g_trail.h"
#include "g_weapon.h"
#include "rndr_prtcl.h"
#include "rndr_sprite.h"
#include "snd_main.h"
#include "tmr_win.h"
#include "ui_font.h"
#include "ui_text.h"

#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Height of every grid cell before SetUp lays the shore over it. Ground this far below zero leaves
// room for the water line, and the water case expects its impact just under y = 0.
const int      k_sea        = -10;
const int      k_shore      = 20;
const float    k_shoreZ     = 600.0f;   // land from here on
const cVector3 k_clear(148.0f, 179.0f, 224.0f);
// k_clear packed as 0xAARRGGBB: 148, 179 and 224 are 0x94, 0xB3 and 0xE0. The two constants must
// change together, since IsClear compares pixels exactly and would otherwise take the empty
// background for something drawn.
const DWORD    k_clearPixel = 0xFF94B3E0;
const cVector3 k_gunAt(0.0f, 5.0f, 0.0f);
// The camera stands behind and above the gun and looks along +z, so the ship at z = 300 and the
// shore beyond it are both in view.
const cVector3 k_eye(0.0f, 40.0f, -60.0f);
const cVector3 k_lookAt(0.0f, 0.0f, 250.0f);

// A ship, a plane or a structure of the battle: its move description drives
// it, a model may draw it, and the count of destroyed units goes up when the
// table deletes it.
class Unit : public cEntity {
public:
    // The transform is taken from the mover at once, so the unit already stands at its place
    // before its first Update.
    Unit(uint16_t type, const std::string& name, const cVector3& at, int* destroyed = nullptr)
        : m_destroyed(destroyed)
    {
        m_name   = name;
        m_type   = type;
        m_state  = ENT_STATE_ACTIVE;
        m_flags  = ENT_FLAG_COLLIDABLE;
        m_radius = 20.0f;
        // Large enough that no hit in these tests sinks a unit, yet small enough for a float to
        // hold exact differences: 1000000 less 60 is 999940 without rounding.
        m_life   = 1.0e6f;
        m_damage = 1000.0f;   // a shell ends on contact
        m_move.Place(at, cVector3(0.0f));
        m_world = m_move.GetTransform();
    }
    // Counts deletions through a plain pointer, so a unit must be deleted while its counter still
    // exists. The full-table test therefore empties the table itself before its local counter goes
    // out of scope.
    ~Unit() override
    {
        if (m_destroyed) ++*m_destroyed;
    }
    void Update() override { m_world = m_move.Update(-1, false); }
    void Render(cRenderer* renderer) override
    {
        // Only the frame test gives a unit a model, through Draw; in the other tests units matter
        // for their place, life and collisions.
        DrawModelAt(renderer, m_model, m_world, {"Unit::Render", "world", "battle_test", 0});
    }
    void CheckLife() override
    {
        // This only marks the unit; deleting it is left to the table, and that is when the
        // destructor counts it.
        if (m_life <= 0.0f) m_state = ENT_STATE_DEAD;
    }
    void   SetRadius(float radius) { m_radius = radius; }
    // ASSERT_TRUE needs a function returning void and leaves only this one, so after a failure
    // here the calling test still goes on.
    void   Draw(const char* model) { ASSERT_TRUE(m_model.Create(ModelManager()->GetModelDesc(model))) << model; }
    cMove& Move() { return m_move; }

private:
    int*   m_destroyed;
    cModel m_model;
};

struct Pixels {
    std::vector<DWORD> pixels;   // 0xAARRGGBB, rows top-down

    // Rows are 800 pixels wide, so (5, 5) is index 4005. Alpha is forced to full because
    // k_clearPixel has it full and the back buffer's own alpha must not decide the comparison.
    DWORD At(int x, int y) const { return pixels[(size_t)y * 800 + x] | 0xFF000000; }
    bool  IsClear(int x, int y) const { return At(x, y) == k_clearPixel; }
    // Pixels that are not the clear colour within r of (x, y).
    int CoveredNear(int x, int y, int r) const
    {
        int n = 0;
        // The area is a square of side 2r, cut off at the 800 by 600 frame, with the far edges
        // left out. A radius of 20 covers at most 1600 pixels and one of 40 at most 6400, which is
        // what the thresholds in the tests measure against.
        for (int v = std::max(0, y - r); v < std::min(600, y + r); ++v)
            for (int u = std::max(0, x - r); u < std::min(800, x + r); ++u) n += IsClear(u, v) ? 0 : 1;
        return n;
    }
};

// The managers are plain members, so every test gets new ones, constructed in the order declared.
// Their Startup and Shutdown calls are separate and made by hand, forwards in SetUp and exactly
// backwards in TearDown.
class BattleTest : public GameStateTest<EffectsTest> {
protected:
    void SetUp() override
    {
        GameStateTest<EffectsTest>::SetUp();
        // A fatal assertion inside the base SetUp returns only from that function, so it has to be
        // asked for here before anything builds on the device.
        if (HasFatalFailure()) return;
        LoadDemoShaders();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(m_timer.Init());
        // The output has to be chosen before InitSystem opens the sound device.
        UseWaveOutput();
        ASSERT_TRUE(m_sound.InitSystem(2, 22050, 16)) << "no sound device: OpenAL's wave driver did not open";
        m_sprites.InitSystem();
        m_fonts.Startup();
        m_texts.Startup();
        m_fonts.LoadFont("data\\font01.dat");   // the play frame's "game_text"
        // The game managers in the order the game creates them.
        ASSERT_TRUE(m_particles.Startup());
        ASSERT_TRUE(m_trails.Startup());
        m_moves.Startup();
        m_emitters.Startup();
        m_impacts.Startup();
        m_ammo.Startup();
        m_weapons.Startup();
        m_entities.Startup();
        // The lights are looked up by these names, so all five must exist before the first frame.
        // They start as points at the origin with no range; the sunlight is then made again as a
        // directional light below.
        for (const char* name : {"sunlight", "gunflash", "tracer0", "tracer1", "explode"}) {
            m_lights->AddLight(new CDXLight(name));
            m_lights->GetLight(name)->CreatePoint({}, {}, {}, cVector3(0.0f), 0.0f, 0.0f);
        }
        m_lights->GetLight("sunlight")->CreateDirectional({0.4f, 0.4f, 0.4f, 1.0f}, {0.8f, 0.8f, 0.8f, 1.0f},
                                                          {0.0f, 0.0f, 0.0f, 0.0f}, cVector3(0.3f, -1.0f, 0.5f));
        cGame* game = Game();
        // The whole grid is set to sea first, because the shore loop below only touches the cells
        // it raises.
        for (int x = 0; x < GAME_HEIGHT_GRID; ++x)
            for (int z = 0; z < GAME_HEIGHT_GRID; ++z) game->m_heightGrid[x][z] = k_sea;
        // Raises land at sample points 50 apart, from x = -4950 to 4950 and z = 600 to 4950. A
        // step wider than a grid cell would leave strips of sea in the shore.
        for (float x = -4950.0f; x < 5000.0f; x += 50.0f)
            for (float z = k_shoreZ; z < 5000.0f; z += 50.0f) game->SetHeight(cVector3(x, (float)k_shore, z));
        ResetFormations();
        ASSERT_TRUE(game->m_defaultShader.Create(m_shaders->GetShaderDesc("game_default")));
        game->m_clearColor = k_clear;
        game->m_phase      = GAME_PHASE_PLAY;
        game->m_paused     = false;
        // A gun position left: the step's loss check does not end the battle.
        game->m_gunPos[0].m_health = 100.0f;
        // Both flags start off so that an explosion light seen later can only come from the test's
        // own burst.
        game->m_gunFlash = game->m_explosionLight = false;
        game->m_cameraPos = k_eye;
        LookFrom(k_eye, k_lookAt);
        // Drops what the start-up logged; the tests search the log for "<<" and must find only
        // their own messages.
        ClearLog();
    }
    void TearDown() override
    {
        // Entities go while all managers are still running, since shells and emitters were made
        // from the managers' descriptions and a shell gives up its tracer light when it is
        // deleted.
        m_entities.DeleteAllEntities();
        // The game object is reached through Game() and is no member of this fixture, so the
        // phase, shader and formations set for the battle are cleared by hand.
        Game()->m_phase = GAME_PHASE_CREATE;
        Game()->m_defaultShader.Create(nullptr);
        ResetFormations();
        // From here on the exact reverse of the start-up order, with the base fixture last, as it
        // was set up first.
        m_entities.Shutdown();
        m_weapons.Shutdown();
        m_ammo.Shutdown();
        m_impacts.Shutdown();
        m_emitters.Shutdown();
        m_moves.Shutdown();
        m_trails.Shutdown();
        m_particles.Shutdown();
        m_texts.Shutdown();
        m_fonts.Shutdown();
        m_sprites.Shutdown();
        m_sound.Shutdown();
        m_timer.Shutdown();
        GameStateTest<EffectsTest>::TearDown();
    }

    static void ResetFormations()
    {
        cGame* game = Game();
        // Every path entry becomes -3, the value that also closes the path written in the mover
        // test, so an untouched path is empty from its first entry.
        for (auto& path : game->m_paths)
            for (int& entry : path) entry = -3;
        for (cVector3& target : game->m_pathTargets) target = 0.0f;
        for (int f = 0; f < GAME_FORMATIONS; ++f) {
            game->m_formationTaken[f] = false;
            game->m_formationPoint[f] = 0.0f;
            game->m_formationXForm[f].Identity();
            game->m_formationPath[f] = game->m_formationStep[f] = 0;
        }
    }

    Unit* Add(uint16_t type, const std::string& name, const cVector3& at, int* destroyed = nullptr)
    {
        auto* unit = new Unit(type, name, at, destroyed);
        // The table takes the unit over. When it refuses, it has already deleted the unit, so null
        // is returned and the raw pointer must not be used.
        return m_entities.AddEntity(unit) ? unit : nullptr;
    }
    // A gun of the demo's at the gun position, aimed along direction.
    std::unique_ptr<cWeapon> Gun(const char* name, const cVector3& direction)
    {
        auto gun = std::make_unique<cWeapon>();
        gun->Init(m_weapons.GetWeaponDesc(name));
        cMatrix frame;
        frame.Translate(k_gunAt);
        // Gives the gun its frame and aim right away, so a test can fire it without running a step
        // first.
        gun->UpdateWeapon(frame, direction);
        return gun;
    }
    // Play steps until done says so or the limit is reached; the steps taken.
    int StepUntil(const std::function<bool()>& done, int limit)
    {
        // The condition is asked before each step, so one that already holds returns 0 and no step
        // runs. It is not asked again after the last step; a result equal to the limit therefore
        // means it was never seen to hold, which is why callers assert less than the limit.
        for (int n = 0; n < limit; ++n) {
            if (done()) return n;
            Game()->UpdateFrame();
        }
        return limit;
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i) Game()->UpdateFrame();
    }
    std::vector<cEntity*> Named(const std::string& name) const
    {
        std::vector<cEntity*> found;
        // Walks every slot, since deletions leave holes between live entities. The pointers still
        // belong to the table and may be gone after the next step.
        for (int i = 0; i < m_entities.GetCapacity(); ++i)
            if (cEntity* e = m_entities.GetEntityAt(i); e && e->HasName(name)) found.push_back(e);
        return found;
    }
    int LiveParticles() const
    {
        int n = 0;
        for (int i = 0; i < PARTICLE_POOL_SIZE; ++i) n += m_particles.GetParticle(i)->IsActive() ? 1 : 0;
        return n;
    }
    int LiveTrails() const
    {
        int n = 0;
        for (int i = 0; i < TRAIL_POOL_SIZE; ++i) n += m_trails.GetTrail(i)->IsActive() ? 1 : 0;
        return n;
    }
    Pixels Frame()
    {
        Game()->RenderFrame();
        return Pixels{ReadBackBuffer()};
    }
    void Save(const Pixels& frame, const char* name)
    {
        TestImage image;
        image.width  = 800;
        image.height = 600;
        for (DWORD p : frame.pixels) {
            // Reorders 0xAARRGGBB into the bytes red, green, blue, alpha and makes the image
            // opaque: the clear colour is written as 94 B3 E0 FF.
            const uint8_t rgba[] = {(uint8_t)(p >> 16), (uint8_t)(p >> 8), (uint8_t)p, 0xFF};
            image.rgba.insert(image.rgba.end(), rgba, rgba + 4);
        }
        const std::string path = std::string(BATTLE_TEST_OUTPUT_DIR) + "/" + name + ".bmp";
        ASSERT_TRUE(WriteBytes(path, EncodeBmp(image))) << path;
        printf("frame written to %s\n", path.c_str());
    }

    cWinTimer       m_timer;
    cSoundPlayer    m_sound;
    cSpriteManager  m_sprites;
    cFontManager    m_fonts;
    cTextManager    m_texts;
    cParticleSystem m_particles;
    cTrailSystem    m_trails;
    cMoveManager    m_moves;
    cEmitterManager m_emitters;
    cImpactManager  m_impacts;
    cAmmoManager    m_ammo;
    cWeaponManager  m_weapons;
    cEntityManager  m_entities;
};

// Where a shell ends shows in the free emitters its impact leaves: each of the
// demo's four impacts has one emitter no other of them has.
struct EndCase {
    const char* what;
    // Need not be of unit length; the test normalises it before firing.
    cVector3    direction;
    const char* marker;
    // Judges the place of the marker emitter, so a shell that leaves the right impact in the wrong
    // spot still fails.
    std::function<bool(const cVector3&)> where;
};

// One ship serves all four shots, so each pass must end with only that ship in the table, or
// emitters left over would be counted for the next shot.
TEST_F(BattleTest, ShellsFlyBallisticallyAndLeaveTheImpactOfWhereTheyEnd)
{
    Unit* ship = Add(ENT_TYPE_ENEMY_SHIP, "ship", cVector3(0.0f, 0.0f, 300.0f));
    ASSERT_TRUE(ship);
    // Each direction allows one end. The water shot sinks about 0.5 a step from height 5 and meets
    // the sea after some ten steps, well left of the ship. The land shot passes the ship's z of
    // 300 at about x = 90, clear of its radius of 20, and reaches z = 600 after some 63 steps at a
    // height near 15, below the shore's 20.
    const EndCase cases[] = {
        {"ship", cVector3(0.0f, 0.01f, 1.0f), "sparks",
         [](const cVector3& p) { return VectorDistance(p, cVector3(0.0f, 0.0f, 300.0f)) < 40.0f; }},
        {"water", cVector3(-1.0f, -0.05f, 0.3f), "spray", [](const cVector3& p) { return p.y < 0.0f && p.z < 300.0f; }},
        {"land", cVector3(0.3f, 0.05f, 1.0f), "dust",
         [](const cVector3& p) { return p.z >= k_shoreZ && p.y <= (float)k_shore + 10.0f; }},
        {"air", cVector3(0.0f, 1.0f, 0.2f), "flash", [](const cVector3& p) { return p.y > 900.0f; }},
    };
    const char* markers[] = {"sparks", "spray", "dust", "flash"};
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        const float lifeBefore = ship->GetLife();
        std::unique_ptr<cWeapon> gun = Gun("40mm", c.direction);
        ASSERT_TRUE(gun->Fire(VectorNormalize(c.direction)));
        std::vector<cEntity*> shells = Named("40mm");
        ASSERT_EQ(shells.size(), 1u);
        cEntity* shell = shells[0];
        EXPECT_EQ(shell->GetType(), ENT_TYPE_PLAYER_AMMO);
        // Either of the two tracer lights will do; which one the shell gets is not part of the
        // test.
        EXPECT_TRUE(m_entities.GetTracerOwner(0) == shell || m_entities.GetTracerOwner(1) == shell);

        // Constant speed across, gravity's pull of 0.01 a step down.
        std::vector<cVector3> track;
        const int steps = StepUntil(
            [&] {
                // The table deletes the shell in the step that ends it, so the name is looked up
                // before the pointer is touched.
                if (Named("40mm").empty()) return true;
                track.push_back(shell->GetPosition());
                return false;
            },
            400);
        ASSERT_LT(steps, 400) << "the shell never ended";
        // Four positions give at least two comparisons in the loop below, so a shell that ended at
        // once cannot pass unchecked.
        ASSERT_GE(track.size(), 4u);
        const cVector3 launch = VectorNormalize(c.direction) * 10.0f;
        // Starts at 2 because each check needs two successive steps, that is three positions. The
        // difference between their heights is the pull of one step, whatever the launch angle was.
        for (size_t i = 2; i < track.size(); ++i) {
            const cVector3 step = track[i] - track[i - 1], before = track[i - 1] - track[i - 2];
            EXPECT_NEAR(step.x, launch.x, 1e-3f);
            EXPECT_NEAR(step.z, launch.z, 1e-3f);
            EXPECT_NEAR(step.y - before.y, -0.01f, 1e-3f);
        }
        EXPECT_GT(LiveParticles(), 0) << "the shell's smoke";

        for (const char* marker : markers) {
            const std::vector<cEntity*> left = Named(marker);
            // The std::string makes this compare the text; two char pointers would compare
            // addresses.
            if (marker != std::string(c.marker)) {
                EXPECT_TRUE(left.empty()) << marker;
                continue;
            }
            ASSERT_EQ(left.size(), 1u) << marker;
            EXPECT_EQ(left[0]->GetType(), ENT_TYPE_EMITTER);
            const cVector3 at = left[0]->GetPosition();
            EXPECT_TRUE(c.where(at)) << marker << " at " << at.x << ", " << at.y << ", " << at.z;
        }
        // Only the shot at the ship may cost it life; for the other three the value must be
        // unchanged to the last bit.
        if (c.marker == std::string("sparks")) EXPECT_LT(ship->GetLife(), lifeBefore);
        else EXPECT_EQ(ship->GetLife(), lifeBefore);
        EXPECT_EQ(m_entities.GetTracerOwner(0), nullptr);
        EXPECT_EQ(m_entities.GetTracerOwner(1), nullptr);

        // The impact's emitters go on emitting, then die of their age.
        Steps(20);
        EXPECT_GT(LiveParticles(), 0);
        // A count of 1 is the ship alone.
        StepUntil([&] { return m_entities.CountEntities() == 1; }, 2000);
        EXPECT_EQ(m_entities.CountEntities(), 1) << "the free emitters outlived their life";
    }
    EXPECT_EQ(Log().find("<<"), std::string::npos) << Log();
}

TEST_F(BattleTest, ABombFallsOnAShipAndBurstsWithTrails)
{
    Unit* ship = Add(ENT_TYPE_FRIEND_SHIP, "friend", cVector3(100.0f, 0.0f, 300.0f));
    auto* bomb = new cAmmo;
    bomb->Init(m_ammo.GetAmmoDesc("enemy_bomb"), cVector3(100.0f, 150.0f, 300.0f), cVector3(0.0f, -1.0f, 0.0f));
    ASSERT_TRUE(m_entities.AddEntity(bomb));
    EXPECT_EQ(bomb->GetKind(), AMMO_KIND_BOMB);

    float lastY = 150.0f, lastFall = 0.0f;
    // Both values start so that the first call, made before any step, compares a fall of 0 with 0
    // and passes.
    const int steps = StepUntil(
        [&] {
            if (Named("enemy_bomb").empty()) return true;
            const float y = bomb->GetPosition().y;
            EXPECT_GE(lastY - y, lastFall) << "falling faster every step";
            lastFall = lastY - y;
            lastY    = y;
            return false;
        },
        300);
    ASSERT_LT(steps, 300);
    // lastY is the height before the step that ended the bomb. The ship's radius is 20, so a value
    // under 40 means the bomb had come down to it.
    EXPECT_LT(lastY, 40.0f) << "it burst on the ship, not on the way";
    EXPECT_FLOAT_EQ(ship->GetLife(), 1.0e6f - 60.0f);
    EXPECT_TRUE(Game()->m_explosionLight);
    EXPECT_EQ(Game()->m_explosionPos, cVector3(100.0f, 30.0f, 300.0f)) << "above the water line";
    EXPECT_EQ(LiveTrails(), 100) << "fire and smoke, 50 each at high detail";
    for (const char* emitter : {"flash", "fire", "smoke"}) EXPECT_EQ(Named(emitter).size(), 1u) << emitter;
}

// An air torpedo falls into the sea, splashes, runs on as a water torpedo
// two units above it trailing its wake, and bursts on the ship.
TEST_F(BattleTest, ATorpedoDropsRunsAndHitsAShip)
{
    Unit* ship = Add(ENT_TYPE_FRIEND_SHIP, "friend", cVector3(-200.0f, 0.0f, 300.0f));
    auto* torpedo = new cAmmo;
    torpedo->Init(m_ammo.GetAmmoDesc("enemy_air_torpedo"), cVector3(-200.0f, 30.0f, 120.0f),
                  VectorNormalize(cVector3(0.0f, -0.3f, 1.0f)));
    ASSERT_TRUE(m_entities.AddEntity(torpedo));
    EXPECT_EQ(torpedo->GetType(), ENT_TYPE_ENEMY_TORPEDO);

    // The splash emitter is the sign that the torpedo has met the water.
    const int dropped = StepUntil([&] { return !Named("spray").empty(); }, 300);
    ASSERT_LT(dropped, 300) << "it never reached the water";
    // The same entity runs on with another description, so the pointer stays valid while its name
    // and kind change.
    EXPECT_EQ(torpedo->GetName(), "enemy_water_torpedo");
    EXPECT_EQ(torpedo->GetKind(), AMMO_KIND_WATER_TORPEDO);
    const float entryZ = torpedo->GetPosition().z;
    // The ship's near side is at z = 300 - 20 = 280, so the torpedo must enter the water before
    // that to have a run left.
    EXPECT_LT(entryZ, 280.0f);

    Steps(30);
    EXPECT_NEAR(torpedo->GetPosition().y, 2.0f, 0.5f) << "running just above the water";
    EXPECT_NEAR(torpedo->GetPosition().x, -200.0f, 1e-3f);
    EXPECT_GT(LiveParticles(), 0) << "its wake";

    const int ran = StepUntil([&] { return Named("enemy_water_torpedo").empty(); }, 1000);
    ASSERT_LT(ran, 1000) << "it never arrived";
    // The 30 steps above already covered 30 * 0.6 = 18 units. An entry at z = 200 would leave (277
    // - 200 - 18) / 0.6, about 98 steps; the tolerance of 25 steps is 15 units of travel.
    EXPECT_NEAR(ran, (277.0f - entryZ - 18.0f) / 0.6f, 25.0f) << "at 0.6 units a step";
    EXPECT_FLOAT_EQ(ship->GetLife(), 1.0e6f - 100.0f);
    ASSERT_EQ(Named("sparks").size(), 1u);
    EXPECT_LT(VectorDistance(Named("sparks")[0]->GetPosition(), cVector3(-200.0f, 2.0f, 280.0f)), 10.0f);
}

TEST_F(BattleTest, AFullTableRefusesThe301stAndLeavesNothingBehind)
{
    int destroyed = 0;
    std::unique_ptr<cWeapon> gun = Gun("30ca", cVector3(0.0f, 1.0f, 0.0f));
    ASSERT_TRUE(gun->Fire(cVector3(0.0f, 1.0f, 0.0f)));
    cEntity* shell = Named("30ca").at(0);
    // Starts at the current count because the shell already holds a slot. The fillers stand in a
    // row at z = 3000, away from the shell that flies straight up.
    for (int i = m_entities.CountEntities(); i < ENT_TABLE_SIZE; ++i)
        ASSERT_TRUE(Add(ENT_TYPE_ENEMY_SHIP, "filler", cVector3((float)i * 100.0f, 0.0f, 3000.0f), &destroyed));
    ASSERT_EQ(m_entities.CountEntities(), ENT_TABLE_SIZE);

    EXPECT_FALSE(Add(ENT_TYPE_ENEMY_SHIP, "extra", cVector3(0.0f), &destroyed));
    EXPECT_EQ(destroyed, 1) << "the refused entity is deleted";
    EXPECT_EQ(m_entities.CountEntities(), ENT_TABLE_SIZE);
    EXPECT_EQ(m_entities.FindEntity("extra"), nullptr);

    // A second shell takes the other tracer light and is refused: its tracer
    // owner goes with it, the first shell keeps its own.
    for (int i = 0; i < 120; ++i) gun->UpdateWeapon(cMatrix(), cVector3(0.0f, 1.0f, 0.0f));
    // Fire answers true although the table refuses the shell, so the count by name below is what
    // shows the refusal. The 120 updates before it reach only the gun; the world does not step and
    // the first shell stays where it was.
    ASSERT_TRUE(gun->Fire(cVector3(0.0f, 1.0f, 0.0f)));
    EXPECT_EQ(Named("30ca").size(), 1u);
    EXPECT_EQ(m_entities.GetTracerOwner(0), shell);
    EXPECT_EQ(m_entities.GetTracerOwner(1), nullptr);
    EXPECT_NE(Log().find("<< No Free Entities!!! >>"), std::string::npos);

    // The frame turns the orphaned light off and the first shell keeps its own.
    Frame();
    EXPECT_FALSE(Game()->m_tracerLight[1]);
    EXPECT_EQ(m_lights->GetLight("tracer1")->GetRange(), 0.0f);
    EXPECT_TRUE(Game()->m_tracerLight[0]);
    EXPECT_EQ(m_lights->GetLight("tracer0")->GetPosition(), shell->GetPosition());

    // An impact into the full table: its emitters are refused and deleted.
    shell->Kill(ENT_KILL_AIR);
    EXPECT_EQ(m_entities.CountEntities(), ENT_TABLE_SIZE);
    // Kill leaves the shell in its slot; the next play step removes it. The pointer is not used
    // after this.
    Game()->UpdateFrame();
    EXPECT_EQ(m_entities.CountEntities(), ENT_TABLE_SIZE - 1) << "the dead shell's slot is free again";
    EXPECT_EQ(m_entities.GetTracerOwner(0), nullptr);
    EXPECT_TRUE(Add(ENT_TYPE_ENEMY_SHIP, "extra", cVector3(0.0f), &destroyed));

    // Emptied here, not left to TearDown, because the units write to the local counter when they
    // are deleted.
    m_entities.DeleteAllEntities();
    // One refused unit, ENT_TABLE_SIZE - 1 fillers beside the shell, and the "extra" that took the
    // shell's slot make ENT_TABLE_SIZE + 1. The shell itself is no Unit and is not counted.
    EXPECT_EQ(destroyed, ENT_TABLE_SIZE + 1) << "every unit deleted once";
}

TEST_F(BattleTest, MoversFollowAPathAFormationAndAPoint)
{
    cGame* game = Game();
    const cVector3 corners[4] = {cVector3(0.0f, 300.0f, 2000.0f), cVector3(2000.0f, 300.0f, 2000.0f),
                                 cVector3(2000.0f, 300.0f, 0.0f), cVector3(0.0f, 300.0f, 0.0f)};
    // The corners become targets 20 to 23; the path below names them by these numbers.
    for (int i = 0; i < 4; ++i) game->m_pathTargets[20 + i] = corners[i];
    // The first entry is where the formation starts: the leader's first step
    // takes the next.
    const int path[] = {23, 20, 21, 22, 23, 20, -3};
    for (int i = 0; i < 7; ++i) game->m_paths[2][i] = path[i];
    game->m_formationPath[4] = 2;

    const cMoveDesc* flight = m_moves.GetMoveDesc("fs2_fr3");
    ASSERT_TRUE(flight);
    ASSERT_EQ(flight->m_type, MOVE_TYPE_PATH);
    Unit* leader  = Add(ENT_TYPE_ENEMY_PLANE, "leader", cVector3(0.0f, 300.0f, -300.0f));
    Unit* wingman = Add(ENT_TYPE_ENEMY_PLANE, "wingman", cVector3(-200.0f, 300.0f, -500.0f));
    const cVector3 offset(60.0f, 10.0f, -40.0f);
    // Both planes share formation 4, and so path 2; only the calls after the loop make one of them
    // the wingman.
    for (Unit* plane : {leader, wingman}) {
        plane->SetMove(flight);
        plane->Move().SetFnum(4);
        plane->Move().Place(plane->GetPosition(), cVector3(0.0f, 0.0f, 2.5f));
    }
    wingman->Move().SetLeader(false);
    wingman->Move().SetOffset(offset);
    Unit* bunker = Add(ENT_TYPE_ENEMY_STRUCTURE, "bunker", cVector3(0.0f));
    bunker->SetMove(m_moves.GetMoveDesc("bunker_hill"));
    Unit* anchored = Add(ENT_TYPE_ENEMY_SHIP, "anchored", cVector3(0.0f));
    anchored->SetMove(m_moves.GetMoveDesc("ship_anchor_east"));

    std::vector<cVector3> visited;
    float worstGap = 0.0f, worstRock = 0.0f;
    int   closedAt = -1;
    for (int n = 0; n < 20000 && visited.size() < 5; ++n) {
        game->UpdateFrame();
        // Notes a target only when it changes. The first look comes after the first step, so the
        // starting entry 23 is not seen and the list should read 20, 21, 22, 23, 20: the corners
        // in order and the first again.
        if (visited.empty() || visited.back() != game->m_formationPoint[4]) visited.push_back(game->m_formationPoint[4]);
        cVector3 slot = offset * game->m_formationXForm[4];
        // The height comes from the leader's height plus the offset, not from the turned offset,
        // so banking does not move the slot up or down: a leader at 300 puts it at 310.
        slot.y        = game->m_formationXForm[4].GetTranslation().y + offset.y;
        const float gap = VectorDistance(wingman->GetPosition(), slot);
        // The wingman starts some 300 units from its slot, so gaps count towards the worst only
        // once it has first come within 75.
        if (closedAt < 0 && gap < 75.0f) closedAt = n;
        if (closedAt >= 0) worstGap = fmaxf(worstGap, gap);
        const cVector3 rode = anchored->GetPosition();
        // Sums how far the ship is from (600, 0, 1200) on all three axes, though it was added at
        // the origin: the anchorage comes from its description.
        worstRock = fmaxf(worstRock, fabsf(rode.x - 600.0f) + fabsf(rode.z - 1200.0f) + fabsf(rode.y));
    }
    EXPECT_TRUE(leader->Move().IsLeader());
    EXPECT_FALSE(wingman->Move().IsLeader());
    ASSERT_EQ(visited.size(), 5u) << "the leader did not fly its path round";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(visited[i], corners[i % 4]) << i;
    ASSERT_GE(closedAt, 0) << "the wingman never reached its place";
    EXPECT_LT(worstGap, 200.0f) << "the wingman lost its place in the turns";

    EXPECT_EQ(bunker->GetPosition(), cVector3(400.0f, 12.0f, 900.0f));
    // A half turn about the vertical gives -1 in both the x and the z diagonal.
    EXPECT_NEAR(bunker->GetWorld()(0, 0), -1.0f, 1e-5f) << "turned round";
    EXPECT_NEAR(bunker->GetWorld()(2, 2), -1.0f, 1e-5f);
    EXPECT_LT(worstRock, 1e-3f) << "an anchored ship rocks in place";
    EXPECT_EQ(Log().find("<<"), std::string::npos) << Log();
}

// The play frame over the clear colour: a ship, the tracer light following a
// shell on its way to it, a bomb's burst on the shore with its particles and
// trails.
TEST_F(BattleTest, FramesShowTheShipTracersParticlesAndTrails)
{
    const cVector3 shipAt(0.0f, 0.0f, 300.0f), burstAt(60.0f, 20.0f, 620.0f);
    Unit* ship = Add(ENT_TYPE_ENEMY_SHIP, "ship", shipAt);
    ship->Draw("ship_destroyer");
    const cVector3 shipPixel = Project(shipAt), burstPixel = Project(burstAt);

    // Taken before anything is fired, as proof that the burst's spot on the screen is empty until
    // the bomb falls.
    const Pixels calm = Frame();
    ASSERT_FALSE(calm.pixels.empty());
    Save(calm, "battle_calm");
    EXPECT_TRUE(calm.IsClear(5, 5));
    EXPECT_GT(calm.CoveredNear((int)shipPixel.x, (int)shipPixel.y, 20), 100) << "the ship";
    EXPECT_EQ(calm.CoveredNear((int)burstPixel.x, (int)burstPixel.y, 40), 0) << "nothing where the bomb will burst";

    std::unique_ptr<cWeapon> gun = Gun("40mm", cVector3(0.0f, 0.0f, 1.0f));
    ASSERT_TRUE(gun->Fire(cVector3(0.0f, 0.0f, 1.0f)));
    cEntity* shell = Named("40mm").at(0);
    auto*    bomb  = new cAmmo;
    bomb->Init(m_ammo.GetAmmoDesc("enemy_bomb"), burstAt + cVector3(0.0f, 60.0f, 0.0f), cVector3(0.0f, -1.0f, 0.0f));
    ASSERT_TRUE(m_entities.AddEntity(bomb));
    Pixels inFlight;
    // At 10 units a step the shell covers about 150 in 15 steps, still short of the ship's near
    // side at 280. A frame follows every step because the light is compared with the shell's place
    // in that same step.
    for (int n = 0; n < 15; ++n) {
        Game()->UpdateFrame();
        inFlight = Frame();
        ASSERT_EQ(Named("40mm").size(), 1u);
        EXPECT_EQ(m_lights->GetLight("tracer0")->GetPosition(), shell->GetPosition()) << n;
    }
    Save(inFlight, "battle_shell_in_flight");
    // Forty units behind the shell is where it was four steps earlier.
    const cVector3 smokePixel = Project(shell->GetPosition() - cVector3(0.0f, 0.0f, 40.0f));
    EXPECT_GT(inFlight.CoveredNear((int)smokePixel.x, (int)smokePixel.y, 30), 0) << "the shell's smoke";

    StepUntil([&] { return Named("enemy_bomb").empty(); }, 300);
    ASSERT_GT(LiveTrails(), 0);
    Steps(10);
    const Pixels burst = Frame();
    Save(burst, "battle_bomb_burst");
    EXPECT_GT(burst.CoveredNear((int)burstPixel.x, (int)burstPixel.y, 40), 100) << "fire, smoke and trails";
    int fiery = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const DWORD p = burst.At(x, y);
            // Strong red and green with little blue is yellow. The clear colour fails on red, 148,
            // and on blue, 224, so the background is never counted.
            fiery += Channel(p, 16) > 180 && Channel(p, 8) > 120 && Channel(p, 0) < 100 ? 1 : 0;
        }
    EXPECT_GT(fiery, 0) << "the fire trails' yellow heads";
    EXPECT_TRUE(burst.IsClear(5, 5));
    EXPECT_EQ(Log().find("<<"), std::string::npos) << Log();
}

} // namespace
