// The battle's step and frame through the real renderer on SDL's headless
// driver, with the engine and game singletons a battle runs with: the step
// updates and collides the table's entities; the frame draws them and then
// fades the explosion light, moves the tracer lights with their shells and
// turns the gun flash off, and below high detail turns all of them off.
#include "game_state.h"
#include "probe_entity.h"
#include "render_fixture.h"

#include "g_ammo.h"
#include "g_emitter.h"
#include "g_entity_mngr.h"
#include "g_impact.h"
#include "g_move_desc.h"
#include "g_player.h"
#include "g_trail.h"
#include "g_weapon.h"
#include "rndr_prtcl.h"
#include "rndr_sprite.h"
#include "snd_main.h"
#include "tmr_win.h"
#include "ui_font.h"
#include "ui_text.h"
#include "test_interface.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The order matters: lights are numbered on the device as they are added, and a test below reads
// tracer0 there as number 3.
const char* const k_lights[] = {"sunlight", "explode", "gunflash", "tracer0", "tracer1"};

// Holds the managers a battle's step and frame reach, as members, so they exist before SetUp and
// outlast TearDown. The tests then drive the game object alone and look at the lights, the probe
// entities' record and the back buffer.
class PlayFrameTest : public GameStateTest<RendererTest> {
protected:
    void SetUp() override
    {
        GameStateTest<RendererTest>::SetUp();
        // A failed ASSERT in the base set-up returns only from there, so without this check the
        // lines below would go on without a renderer.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(m_timer.Init());
        m_particles.Startup();
        m_trails.Startup();
        m_fonts.Startup();
        m_texts.Startup();
        // The lights as the game's set-up makes them, in its order.
        for (const char* name : k_lights) {
            m_lights->AddLight(new CDXLight(name));
            m_lights->GetLight(name)->CreatePoint({}, {}, {}, cVector3(0.0f), 0.0f, 0.0f);
        }
        Game()->m_phase      = GAME_PHASE_PLAY;
        Game()->m_paused     = false;
        // A gun position left: the step's loss check does not end the battle.
        Game()->m_gunPos[0].m_health = 100.0f;
        Game()->m_clearColor = cVector3(148.0f, 179.0f, 224.0f);
        Game()->m_gunFlash = Game()->m_explosionLight = false;
    }
    // Undoes SetUp in reverse, with the entities first, while the managers started before them are
    // still up. The phase leaves play before the base class takes the game down.
    void TearDown() override
    {
        m_entities.DeleteAllEntities();
        m_texts.Shutdown();
        m_fonts.Shutdown();
        m_trails.Shutdown();
        m_particles.Shutdown();
        m_timer.Shutdown();
        Game()->m_phase = GAME_PHASE_CREATE;
        GameStateTest<RendererTest>::TearDown();
    }

    // The shell has the type of the player's ammunition, which the collision and tracer tests rely
    // on. It is handed to the table and not deleted by the test.
    ProbeEntity* AddShell(const cVector3& position)
    {
        auto* shell = new ProbeEntity(ENT_TYPE_PLAYER_AMMO, "shell", &m_record);
        shell->Place(position);
        EXPECT_TRUE(m_entities.AddEntity(shell));
        return shell;
    }
    cLight* Light(const char* name) { return m_lights->GetLight(name); }
    // A light that is off is black, has no range and is back at the origin. The trace adds the
    // light's name to a failure, since several lights pass through here.
    static void ExpectOff(cLight* light)
    {
        SCOPED_TRACE(light->GetName());
        EXPECT_EQ(light->GetDiffuse().r, 0.0f);
        EXPECT_EQ(light->GetDiffuse().a, 0.0f);
        EXPECT_EQ(light->GetRange(), 0.0f);
        EXPECT_EQ(light->GetPosition(), cVector3(0.0f));
    }

    // Declared before m_entities and so destroyed after it: the probe entities hold this record's
    // address.
    ProbeRecord     m_record;
    cWinTimer       m_timer;
    cSoundPlayer    m_sounds;   // silent: the step only commits and tidies
    cParticleSystem m_particles;
    cTrailSystem    m_trails;
    cFontManager    m_fonts;
    cTextManager    m_texts;
    cEntityManager  m_entities;
};

TEST_F(PlayFrameTest, TheStepUpdatesAndCollidesEntitiesUnlessPaused)
{
    ProbeEntity* shell = AddShell(cVector3(0.0f));
    auto*        ship  = new ProbeEntity(ENT_TYPE_ENEMY_SHIP, "ship", &m_record);
    m_entities.AddEntity(ship);

    // The paused step runs first, so the counts of exactly 1 below also prove that it left nothing
    // behind.
    Game()->m_paused = true;
    Game()->UpdateFrame();
    EXPECT_TRUE(m_record.events.empty());
    EXPECT_EQ(shell->hits, 0);

    Game()->m_paused = false;
    Game()->UpdateFrame();
    // The step updates in the order the entities were added and draws none of them.
    EXPECT_EQ(m_record.events, (std::vector<std::string>{"update shell", "update ship"}));
    EXPECT_EQ(shell->hits, 1);
    EXPECT_EQ(ship->hits, 1);
}

TEST_F(PlayFrameTest, TheFrameClearsDrawsTheEntitiesAndPresents)
{
    AddShell(cVector3(0.0f));
    Game()->RenderFrame();
    EXPECT_EQ(m_record.events, (std::vector<std::string>{"render shell"}));
    const std::vector<DWORD> pixels = ReadBackBuffer();
    ASSERT_FALSE(pixels.empty());
    // The pixel at the centre of an 800 x 600 picture. The mask drops the top byte, and 148, 179
    // and 224 are 0x94, 0xB3 and 0xE0. The probe only records its call, so the clear colour stays
    // visible.
    EXPECT_EQ(pixels[300 * 800 + 400] & 0xFFFFFF, 0x94B3E0u) << "the clear colour 148, 179, 224";
}

TEST_F(PlayFrameTest, ThePlayerStepsAfterTheTableAndItsSightIsDrawnOverTheScene)
{
    UseDemoContent();
    m_shaders->LoadShaders("data\\shader.dat");
    cPlayer player;
    Game()->m_pPlayer = &player;
    player.Startup();
    player.ReStart();
    player.AddWeapon(2, cVector3(0.0f, 30.0f, 0.0f), cVector3(0.0f), 100.0f, false, 0);
    auto* ship = new ProbeEntity(ENT_TYPE_FRIEND_SHIP, "player_ship", &m_record);
    // The player starts the step with another life, so finding 420 afterwards shows that it was
    // taken from this ship during the step.
    ship->SetLife(420.0f);
    m_entities.AddEntity(ship);

    Game()->UpdateFrame();
    EXPECT_EQ(Game()->m_cameraPos.y, 30.0f);
    EXPECT_EQ(player.GetLife(), 420.0f);
    Game()->RenderFrame();
    const std::vector<DWORD> pixels = ReadBackBuffer();
    ASSERT_FALSE(pixels.empty());
    const DWORD sight = pixels[300 * 800 + 400 - 20];   // on the sight's left bar
    // Green is what tells the sight from the background: the clear colour has green 179 and would
    // fail here, while its red of 148 would pass the next line.
    EXPECT_GT((sight >> 8) & 0xFF, 200u) << std::hex << sight;
    EXPECT_LT((sight >> 16) & 0xFF, 160u) << std::hex << sight;
    Game()->m_pPlayer = nullptr;
}

TEST_F(PlayFrameTest, AtHighDetailTheExplosionFadesAndTracersFollowTheirShells)
{
    ProbeEntity* shell = AddShell(cVector3(10.0f, 20.0f, 30.0f));
    m_entities.AddTracerLight(shell);
    // The height of -50 is expected to come out as 30: the light is lifted to that height, while x
    // and z stay as given.
    Game()->SetExplosionLight(cVector3(100.0f, -50.0f, 0.0f));
    Game()->SetGunFlash(cVector3(5.0f, 5.0f, 5.0f));

    Game()->RenderFrame();
    // The flash is set before the frame and is already off after it, so it lasts for a single
    // frame.
    EXPECT_FALSE(Game()->m_gunFlash);
    ExpectOff(Light("gunflash"));
    cLight* explode = Light("explode");
    // The intensity falls by 5 a frame: 175 after this frame and 175 - 15 x 5 = 100 after the next
    // fifteen. The range is ten times the intensity, 1750 and then 1000.
    EXPECT_FLOAT_EQ(Game()->m_explosionIntensity, 175.0f);
    EXPECT_EQ(explode->GetPosition(), cVector3(100.0f, 30.0f, 0.0f));
    EXPECT_FLOAT_EQ(explode->GetRange(), 1750.0f);
    EXPECT_EQ(explode->GetAttenuation(), 0.0f) << "never negative";
    EXPECT_EQ(explode->GetDiffuse().a, 2.0f);
    EXPECT_EQ(Light("tracer0")->GetPosition(), cVector3(10.0f, 20.0f, 30.0f));

    shell->Place(cVector3(60.0f, 25.0f, 30.0f));
    for (int i = 0; i < 15; ++i) Game()->RenderFrame();   // down to 100
    EXPECT_FLOAT_EQ(explode->GetRange(), 1000.0f);
    EXPECT_NEAR(explode->GetAttenuation(), 70.0f / 90.0f, 1e-6f);
    cLight* tracer = Light("tracer0");
    EXPECT_EQ(tracer->GetPosition(), cVector3(60.0f, 25.0f, 30.0f));
    EXPECT_FLOAT_EQ(tracer->GetRange(), 1000.0f);
    EXPECT_FLOAT_EQ(tracer->GetAttenuation(), 0.1f);
    // The light the frame set reaches the device with the next frame's lights.
    D3DLIGHT8 onDevice = {};
    // The index is tracer0's place in k_lights, counted from 0.
    ASSERT_EQ(Device()->GetLight(3, &onDevice), D3D_OK);
    EXPECT_EQ(onDevice.Position.x, 60.0f);
    EXPECT_EQ(onDevice.Diffuse.b, 0.5f);

    // The light finds out about its shell on the next frame: it goes dark, its flag is cleared and
    // the slot loses its owner, so another shell can take it.
    shell->SetState(ENT_STATE_INACTIVE);
    Game()->RenderFrame();
    ExpectOff(tracer);
    EXPECT_FALSE(Game()->m_tracerLight[0]);
    EXPECT_EQ(m_entities.GetTracerOwner(0), nullptr);

    // The frame above brought the intensity to 95, and nineteen more at 5 each bring it to 0. In
    // all that is 1 + 15 + 1 + 19 = 36 frames.
    for (int i = 0; i < 19 && Game()->m_explosionLight; ++i) Game()->RenderFrame();
    EXPECT_FALSE(Game()->m_explosionLight) << "out after 36 frames";
    ExpectOff(explode);
}

// Lowering the detail in the middle of a battle leaves no light on.
TEST_F(PlayFrameTest, BelowHighDetailTheLightsGoOutAtOnce)
{
    for (int lod : {INTERFACE_LOD_LOW, INTERFACE_LOD_MEDIUM}) {
        SCOPED_TRACE(lod);
        // Back to high detail on each round, because lights are refused below it and the first
        // round ends at low.
        TestInterface().m_lod = INTERFACE_LOD_HIGH;
        ProbeEntity* shell = AddShell(cVector3(10.0f, 20.0f, 30.0f));
        m_entities.AddTracerLight(shell);
        // The same shell is added twice on purpose, to occupy both tracer slots.
        m_entities.AddTracerLight(shell);
        Game()->SetExplosionLight(cVector3(0.0f));
        Game()->SetGunFlash(cVector3(5.0f, 5.0f, 5.0f));
        Game()->RenderFrame();

        TestInterface().m_lod = lod;
        Game()->SetGunFlash(cVector3(5.0f, 5.0f, 5.0f));   // refused below high detail
        // One frame at the lower detail must put out what the frame before left burning, with no
        // fading.
        Game()->RenderFrame();
        EXPECT_FALSE(Game()->m_gunFlash);
        EXPECT_FALSE(Game()->m_explosionLight);
        EXPECT_FALSE(Game()->m_tracerLight[0]);
        EXPECT_FALSE(Game()->m_tracerLight[1]);
        EXPECT_EQ(m_entities.GetTracerOwner(0), nullptr);
        EXPECT_EQ(m_entities.GetTracerOwner(1), nullptr);
        for (const char* name : {"explode", "gunflash", "tracer0", "tracer1"}) ExpectOff(Light(name));
        m_entities.DeleteAllEntities();
    }
}

// Comes without the managers of the fixture above, since the test needs an entity start-up before
// they exist.
class EntityStartupTest : public GameStateTest<RendererTest> {};

TEST_F(EntityStartupTest, ReadsEveryDescriptionFileOfTheManagersThatExist)
{
    UseDemoContent();
    cEntityManager entities;
    entities.Startup();
    EXPECT_NE(m_models->GetModelDesc("ship_destroyer"), nullptr) << "models alone";
    // A copy, because the log keeps growing and the check on silence concerns this first start-up
    // only.
    const std::string alone = Log();

    cMoveManager    moves;
    cSpriteManager  sprites;
    cEmitterManager emitters;
    cImpactManager  impacts;
    cAmmoManager    ammo;
    cWeaponManager  weapons;
    cParticleSystem particles;
    moves.Startup();
    sprites.InitSystem();
    emitters.Startup();
    impacts.Startup();
    ammo.Startup();
    weapons.Startup();
    // Forgets the models of the first start-up, so finding ship_destroyer again proves that its
    // file was read a second time.
    m_models->DeleteAllModels();
    entities.Startup();

    EXPECT_NE(m_models->GetModelDesc("ship_destroyer"), nullptr);
    EXPECT_NE(emitters.GetEmitterDesc("smoke"), nullptr);
    EXPECT_NE(ammo.GetAmmoDesc("30ca"), nullptr);
    EXPECT_NE(weapons.GetWeaponDesc("30ca"), nullptr);
    EXPECT_NE(impacts.GetImpactDesc("impact_water"), nullptr);
    EXPECT_EQ(alone.find("<<"), std::string::npos) << "managers not created are skipped silently:\n" << alone;

    // Shuts the managers down in the reverse of the order in which they were started.
    weapons.Shutdown();
    ammo.Shutdown();
    impacts.Shutdown();
    emitters.Shutdown();
    sprites.Shutdown();
    moves.Shutdown();
}

} // namespace
