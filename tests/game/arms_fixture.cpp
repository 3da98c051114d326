/*
 * Builds a small world in which guns can be fired and shells followed step by step. Set-up
 * generates ammunition, weapon, impact and emitter files, puts the game's shared state in a known
 * condition, opens sound and the drawing systems, and last starts the five managers that work from
 * the files. Those five form a group that can be stopped and started alone, which is how a test
 * changes to the demo content while sound, sprites, particles and trails stay up. The remaining
 * functions launch shells, advance the entities, find them by name and look into the sound
 * buffers.
 */
#include "arms_fixture.h"

#include "effect_texts.h"

#include "snd_maindx.h"
#include "snd_sample.h"
#include "wave_capture.h"
#include "test_interface.h"

#include <filesystem>

namespace {

// Used for both the impact and the emitter file, so that the two stay in step; a new impact goes
// here.
const char* const k_impactNames[] = {"hit_entity", "hit_water", "hit_land", "hit_air", "bomb_hit", "enemy_gun", "8inch"};

// Adds the two lasting emitters to those of the impacts. "e_wake" is the one enemy_water_torpedo
// names as particle01.
std::string Emitters()
{
    std::string text = ImpactEmitterTexts(k_impactNames);
    for (const char* name : {"e_wake", "8inch_smoke"}) text += EmitterText(name, k_lastingEmitter);
    return text;
}

// name, type, speed, damage, life, lifeTimer, lifeImpact, sound and other members.
std::string Ammo(const std::string& name, const std::string& type, float speed, float life, float lifeTimer,
                 int lifeImpact, const std::string& extra = "")
{
    // extra goes in last, after the common members. enemy_bomb uses this to give impact_entity a
    // second time, so its "bomb_hit" counts only if the later of two equal keys wins.
    return "struct ammo = {\n    string name = \"" + name + "\";\n    string type = \"" + type +
           "\";\n    string impact_entity = \"hit_entity\";\n    string impact_water = \"hit_water\";\n"
           "    string impact_land = \"hit_land\";\n    string impact_air = \"hit_air\";\n"
           "    string model = \"ammo_shell\";\n    float speed = " + std::to_string(speed) +
           ";\n    float damage = 5.0;\n    float life = " + std::to_string(life) + ";\n    float lifeTimer = " +
           std::to_string(lifeTimer) + ";\n    float bsphere = 1.0;\n    int collide = 1;\n    int lifeImpact = " +
           std::to_string(lifeImpact) + ";\n" + extra + "}\n";
}

const char k_torpedoSound[] = "    string sound = \"audio\\e_torpedo.wav\";\n";

// The four numbers are speed, life, lifeTimer and lifeImpact. quiet_shell and burst_shell differ
// in lifeImpact alone, 0 against 1, so comparing them isolates that flag. "8inch" is the only one
// with a life of 0.
std::string AmmoFile()
{
    return Ammo("shell", "ENT_TYPE_FRIEND_AMMO", 2.0f, 1.0f, 10.0f, 1) +
           Ammo("quiet_shell", "ENT_TYPE_FRIEND_AMMO", 2.0f, 1.0f, 0.0f, 0) +
           Ammo("burst_shell", "ENT_TYPE_FRIEND_AMMO", 2.0f, 1.0f, 0.0f, 1) +
           Ammo("player_shell", "ENT_TYPE_PLAYER_AMMO", 2.0f, 1.0f, 0.1f, 0) +
           Ammo("8inch", "ENT_TYPE_PLAYER_AMMO", 2.0f, 0.0f, 10.0f, 1) +
           Ammo("enemy_40mm", "ENT_TYPE_ENEMY_AMMO", 2.0f, 1.0f, 10.0f, 1) +
           Ammo("enemy_bomb", "ENT_TYPE_ENEMY_AMMO", 0.5f, 1.0f, 20.0f, 0,
                "    string impact_entity = \"bomb_hit\";\n    string sound = \"audio\\f_bb_fl.wav\";\n") +
           Ammo("enemy_air_torpedo", "ENT_TYPE_ENEMY_AMMO", 1.0f, 1.0f, 20.0f, 0, k_torpedoSound) +
           Ammo("enemy_water_torpedo", "ENT_TYPE_ENEMY_AMMO", 0.5f, 1.0f, 5.0f, 0,
                std::string(k_torpedoSound) + "    string particle01 = \"e_wake\";\n");
}

// Two barrels 1 unit either side of the mount, muzzles 4 units out, a kick of
// 2 units back settling by half each step.
std::string Weapon(const std::string& name, const std::string& ammo, int barrels, const std::string& extra = "")
{
    std::string text = "struct weapon = {\n    string name = \"" + name + "\";\n    string type = \"ENT_TYPE_PLAYER_WEAPON\";\n"
                       "    string ammo = \"" + ammo + "\";\n    float fire_rate = 0.5;\n";
    // Even barrels sit at x = -1 and odd ones at x = 1. More than two would repeat these places,
    // and the weapon reader keeps only two.
    for (int i = 0; i < barrels; ++i)
        text += "    struct barrel = {\n        string model = \"weapon_barrel\";\n        vec3 pos = (" +
                std::string(i % 2 ? "1.0" : "-1.0") +
                ", 0.0, 0.0);\n        vec3 ammo_pos = (0.0, 0.0, 4.0);\n        vec3 recoil = (0.0, 0.0, -2.0);\n"
                "        float recoil_rate = 0.5;\n    }\n";
    return text + "    struct base = { string model = \"weapon_base\"; vec3 pos = (0.0, -1.0, 0.0); }\n" + extra + "}\n";
}

// The names matter, as the kind is taken from them: "20mm" gives 3, "8in" gives 7 and the other
// two 0. "nothing" is left out of AmmoFile on purpose, so no_ammo has a barrel but no description
// to fire.
std::string WeaponFile()
{
    return Weapon("20mm", "shell", 2) + Weapon("8in", "shell", 1) + Weapon("no_barrels", "shell", 0) +
           Weapon("no_ammo", "nothing", 1);
}

} // namespace

void ArmsTest::SetUp()
{
    EffectsTest::SetUp();
    // A fatal failure in a called function only returns from that function, so it has to be asked
    // for here before going on.
    if (HasFatalFailure()) return;
    LoadDemoShaders();
    if (HasFatalFailure()) return;
    // The lights the game's set-up makes.
    for (const char* name : {"sunlight", "gunflash", "tracer0", "tracer1", "explode"})
        m_lights->AddLight(new CDXLight(name));
    // The files have to be in place before StartWorld, since nothing else in this fixture loads
    // them.
    WriteFile("resource/data/ammo.dat", AmmoFile());
    WriteFile("resource/data/weapon.dat", WeaponFile());
    WriteFile("resource/data/impact.dat", ImpactTexts(k_impactNames));
    WriteFile("resource/data/emitter.dat", Emitters());

    // The fixture does not create the game object, so the fields that shells and guns may depend
    // on are set for every test and not assumed to be fresh.
    cGame* game = Game();
    TestInterface().m_lod = INTERFACE_LOD_HIGH;
    game->m_cameraPos = cVector3(0.0f);
    game->m_zoomed = false;
    game->m_nextTracer = 0;
    for (auto& row : game->m_heightGrid)
        for (int& cell : row) cell = SEA_HEIGHT;
    game->SetHeight(Land(LAND_HEIGHT));

    // The output has to be chosen before InitSystem, which opens the device.
    UseWaveOutput();
    m_sound = std::make_unique<cSoundPlayer>();
    ASSERT_TRUE(m_sound->InitSystem(2, 22050, 16)) << "no sound device: OpenAL's wave driver did not open";
    m_sprites = std::make_unique<cSpriteManager>();
    m_sprites->InitSystem();
    m_particles = std::make_unique<cParticleSystem>();
    m_particles->Startup();
    m_trails = std::make_unique<cTrailSystem>();
    m_trails->Startup();
    StartWorld();
}

void ArmsTest::StartWorld()
{
    m_emitters = std::make_unique<cEmitterManager>();
    m_impacts  = std::make_unique<cImpactManager>();
    m_ammo     = std::make_unique<cAmmoManager>();
    m_weapons  = std::make_unique<cWeaponManager>();
    m_entities = std::make_unique<cEntityManager>();
    m_emitters->Startup();
    m_impacts->Startup();
    m_ammo->Startup();
    m_weapons->Startup();
    m_entities->Startup();
}

// Entities go first, because shells and guns were set up from descriptions that the other managers
// hold. The null check covers a set-up that stopped early, and resetting each pointer makes a
// second call harmless.
void ArmsTest::StopWorld()
{
    auto stop = [](auto& manager) {
        if (manager) manager->Shutdown();
        manager.reset();
    };
    stop(m_entities);
    stop(m_weapons);
    stop(m_ammo);
    stop(m_impacts);
    stop(m_emitters);
}

// The generated files are removed so that none is left among the demo's. All five managers are new
// afterwards, so description and entity pointers taken before this call must not be used.
void ArmsTest::RestartOnDemoContent()
{
    StopWorld();
    std::filesystem::remove_all("resource");
    UseDemoContent();
    StartWorld();
}

// The world stops before the systems its entities draw and sound through. Those then go in the
// reverse of their creation, each checked for null in case set-up ended early.
void ArmsTest::TearDown()
{
    StopWorld();
    if (m_trails) m_trails->Shutdown();
    if (m_particles) m_particles->Shutdown();
    if (m_sprites) m_sprites->Shutdown();
    m_trails.reset();
    m_particles.reset();
    m_sprites.reset();
    m_sound.reset();
    EffectsTest::TearDown();
}

// The name must be in the loaded file, as an unknown one gives a null description. The returned
// pointer is good only while the entity manager keeps the shell; after Steps, look it up again
// with Named.
cAmmo* ArmsTest::Launch(const std::string& name, const cVector3& position, const cVector3& direction)
{
    cAmmo* shell = new cAmmo;
    shell->Init(AmmoManager()->GetAmmoDesc(name), position, direction);
    EXPECT_TRUE(EntityManager()->AddEntity(shell));
    return shell;
}

void ArmsTest::Steps(int n)
{
    for (int i = 0; i < n; ++i) EntityManager()->Update();
}

// Goes through the full capacity, as empty slots can lie between used ones. The result is in slot
// order, which need not be launch order.
std::vector<cEntity*> ArmsTest::Named(const std::string& name)
{
    std::vector<cEntity*> found;
    for (int i = 0; i < EntityManager()->GetCapacity(); ++i) {
        cEntity* entity = EntityManager()->GetEntityAt(i);
        if (entity && entity->GetName() == name) found.push_back(entity);
    }
    return found;
}

namespace {

// Fails the test and returns null if the handle, its sample or the duplicate is missing, so
// callers need only skip their query.
IDirectSoundBuffer* Duplicate(cSoundPlayer& player, int handle, int index)
{
    cDXSoundBuffer* slot = player.GetBuffer(handle);
    IDirectSoundBuffer* buffer = slot && slot->GetSample() ? slot->GetSample()->GetBuffer((DWORD)index) : nullptr;
    EXPECT_TRUE(buffer) << "no duplicate " << index << " of handle " << handle;
    return buffer;
}

} // namespace

// The status is a set of flags, so the playing bit is masked out and not compared whole. A missing
// buffer reads as not playing.
bool ArmsTest::IsDuplicatePlaying(int handle, int index)
{
    DWORD status = 0;
    if (IDirectSoundBuffer* buffer = Duplicate(*m_sound, handle, index)) buffer->GetStatus(&status);
    return (status & DSBSTATUS_PLAYING) != 0;
}

// Gives the play position in bytes. A missing buffer gives the largest DWORD, since 0 is a real
// position, the start of the sound.
DWORD ArmsTest::DuplicatePosition(int handle, int index)
{
    DWORD position = ~0u;
    if (IDirectSoundBuffer* buffer = Duplicate(*m_sound, handle, index)) buffer->GetCurrentPosition(&position, nullptr);
    return position;
}
