// One play step of a full entity table: 100 ships under way, 100 player
// shells in flight over them and 100 smoke emitters, through the game's own
// step (particles, trails, texts, entity update and the collision pass over
// all 44,850 pairs, sounds). Prints the step's median cost and its share of
// the 1/60 s step. The table is topped up to 300 between timed steps.
#include "bench_util.h"

#include "arc_main.h"
#include "fs_main.h"
#include "g_ammo.h"
#include "g_emitter.h"
#include "g_entity.h"
#include "g_entity_mngr.h"
#include "g_game.h"
#include "g_impact.h"
#include "g_move_desc.h"
#include "g_trail.h"
#include "g_weapon.h"
#include "r_maindx.h"
#include "r_model.h"
#include "r_shader.h"
#include "rndr_light.h"
#include "rndr_material.h"
#include "rndr_mesh.h"
#include "rndr_prtcl.h"
#include "rndr_sprite.h"
#include "rndr_texture.h"
#include "snd_main.h"
#include "ui_font.h"
#include "ui_text.h"

#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <utility>

namespace {

const int    k_warmSteps  = 120;
const int    k_timedSteps = 1200;
const double k_stepMs     = 1000.0 / 60.0;

// A ship under way in a straight line, boxed as the game's ships are.
class cBenchShip : public cEntity {
public:
    explicit cBenchShip(int i)
    {
        m_name          = "ship";
        m_type          = ENT_TYPE_ENEMY_SHIP;
        m_state         = ENT_STATE_ACTIVE;
        m_flags         = ENT_FLAG_COLLIDABLE;
        m_radius        = 60.0f;
        m_collisionMode = 2;
        m_life          = 1.0e9f;
        m_boxMin[0]     = cVector3(-8.0f, -5.0f, -50.0f);
        m_boxMax[0]     = cVector3(8.0f, 10.0f, 50.0f);
        m_boxMin[1]     = cVector3(-2.0f, 10.0f, -2.0f);
        m_boxMax[1]     = cVector3(2.0f, 30.0f, 2.0f);
        const cVector3 at((float)(i % 10) * 150.0f - 700.0f, 0.0f, (float)(i / 10) * 150.0f + 500.0f);
        m_move.Launch(at, cVector3(0.3f, 0.0f, 0.1f), 0.0f, false, true, true);
        m_world = m_move.GetTransform();
    }
    void Update() override { m_world = m_move.Update(-1, false); }
};

// This thread's processor time: what a step costs, whatever else the
// machine runs.
double ThreadCpuMs()
{
    timespec t = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1.0e6;
}

class StepBench {
public:
    bool Start()
    {
        m_archives.Init();
        m_window = MakeBenchWindow("step_bench", WS_OVERLAPPEDWINDOW);
        if (!m_window || !m_renderer.InitSystem(m_window) || !m_renderer.Init(true, 800, 600, true, false)) {
            fprintf(stderr, "step_bench: no device (SDL offscreen with EGL is needed)\n");
            return false;
        }
        m_lights.InitSystem();
        m_textures.InitSystem();
        m_materials.InitSystem();
        m_shaders.InitSystem();
        m_meshes.InitSystem();
        m_models.InitSystem();
        m_sprites.InitSystem();
        m_fonts.Startup();
        m_texts.Startup();
        m_shaders.LoadShaders("data\\shader.dat");
        // The game managers in the order the game creates them.
        m_particles.Startup();
        m_trails.Startup();
        m_emitters.Startup();
        m_impacts.Startup();
        m_ammo.Startup();
        m_weapons.Startup();
        m_moves.Startup();
        m_entities.Startup();
        for (const char* name : {"sunlight", "explode", "gunflash", "tracer0", "tracer1"}) {
            m_lights.AddLight(new CDXLight(name));
            m_lights.GetLight(name)->CreatePoint({}, {}, {}, cVector3(0.0f), 0.0f, 0.0f);
        }
        m_shell = m_ammo.GetAmmoDesc("30ca");
        m_smoke = m_emitters.GetEmitterDesc("smoke");
        if (!m_shell || !m_smoke) {
            fprintf(stderr, "step_bench: the demo content lacks the ammunition \"30ca\" or the emitter \"smoke\"\n");
            return false;
        }
        Game()->m_phase          = GAME_PHASE_PLAY;
        Game()->m_paused         = false;
        Game()->m_settings.m_lod = INTERFACE_LOD_HIGH;
        Game()->m_cameraPos      = cVector3(0.0f, 20.0f, 0.0f);
        for (int i = 0; i < 100; ++i) m_entities.AddEntity(new cBenchShip(i));
        return true;
    }

    // Shells and emitters in turn into the free slots.
    void TopUp()
    {
        for (int n = m_entities.CountEntities(); n < ENT_TABLE_SIZE; ++n, ++m_spawned) {
            const float    x = (float)(m_spawned % 37) * 40.0f - 700.0f;
            const cVector3 from(x, 15.0f, (float)(m_spawned % 23) * 60.0f);
            if (m_spawned % 2) {
                auto* shell = new cAmmo;
                shell->Init(m_shell, from, VectorNormalize(cVector3(0.05f, 0.15f, 1.0f)));
                m_entities.AddEntity(shell);
            } else {
                auto* emitter = new cEmitter;
                emitter->Init(m_smoke, from, cVector3(0.0f), cVector3(0.0f));
                m_entities.AddEntity(emitter);
            }
        }
    }

    void Run()
    {
        for (int i = 0; i < k_warmSteps; ++i) {
            TopUp();
            Game()->UpdateFrame();
        }
        std::vector<double> wall, cpu;
        for (int i = 0; i < k_timedSteps; ++i) {
            TopUp();
            const auto   start    = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuMs();
            Game()->UpdateFrame();
            cpu.push_back(ThreadCpuMs() - cpuStart);
            wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        printf("play step, %d entities (100 ships, shells and smoke emitters in turn), median of %d steps:\n",
               ENT_TABLE_SIZE, k_timedSteps);
        for (const auto& [what, ms] : {std::pair{"wall", Median(wall)}, std::pair{"cpu", Median(cpu)}})
            printf("  %-4s %.4f ms = %.2f%% of the %.1f ms step\n", what, ms, 100.0 * ms / k_stepMs, k_stepMs);
    }

    void Stop()
    {
        m_entities.DeleteAllEntities();
        Game()->m_phase = GAME_PHASE_CREATE;
        m_entities.Shutdown();
        m_moves.Shutdown();
        m_weapons.Shutdown();
        m_ammo.Shutdown();
        m_impacts.Shutdown();
        m_emitters.Shutdown();
        m_trails.Shutdown();
        m_particles.Shutdown();
        m_texts.Shutdown();
        m_fonts.Shutdown();
        m_sprites.Shutdown();
        m_models.Shutdown();
        m_meshes.Shutdown();
        m_lights.Shutdown();
        m_textures.Shutdown();
        m_materials.Shutdown();
        m_shaders.Shutdown();
        m_renderer.Shutdown();
        m_archives.Shutdown();
    }

private:
    cArchiveManager  m_archives;
    cFileSystem      m_files;
    HWND             m_window = nullptr;
    cDXRenderer      m_renderer;
    cLightManager    m_lights;
    cTextureManager  m_textures;
    cMaterialManager m_materials;
    cShaderManager   m_shaders;
    cMeshManager     m_meshes;
    cModelManager    m_models;
    cSoundPlayer     m_sounds;   // silent: no device is opened
    cSpriteManager   m_sprites;
    cFontManager     m_fonts;
    cTextManager     m_texts;
    cParticleSystem  m_particles;
    cTrailSystem     m_trails;
    cEmitterManager  m_emitters;
    cImpactManager   m_impacts;
    cAmmoManager     m_ammo;
    cWeaponManager   m_weapons;
    cMoveManager     m_moves;
    cEntityManager   m_entities;
    const cAmmoDesc*    m_shell   = nullptr;
    const cEmitterDesc* m_smoke   = nullptr;
    int                 m_spawned = 0;
};

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    const char* folder = argc > 1 ? argv[1] : VORLANE_GAME_DIR_PATH;
    if (chdir(folder) != 0) {
        fprintf(stderr, "step_bench: no game folder %s\n", folder);
        return 1;
    }
    StepBench bench;
    if (!bench.Start()) return 1;
    bench.Run();
    bench.Stop();
    return 0;
}
