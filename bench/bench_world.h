// What the play-step benchmarks run on: the engine's singletons on SDL's
// headless driver, then the game's own set-up on the demo content in the
// working folder, the battle in its play phase at high detail. The sound
// player stays silent: no device is opened.
#pragma once

#include "bench_util.h"

#include "arc_main.h"
#include "fs_main.h"
#include "g_ammo.h"
#include "g_emitter.h"
#include "g_enemy.h"
#include "g_entity_mngr.h"
#include "g_friend.h"
#include "g_game.h"
#include "g_impact.h"
#include "g_player.h"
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

class cBenchWorld {
public:
    bool Start(const char* name)
    {
        m_archives.Init();
        m_window = MakeBenchWindow(name, WS_OVERLAPPEDWINDOW);
        if (!m_window || !m_renderer.InitSystem(m_window) || !m_renderer.Init(true, 800, 600, true, false)) {
            fprintf(stderr, "%s: no device (SDL offscreen with EGL is needed)\n", name);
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
        cGame* game = Game();
        game->InitGame();
        game->m_phase          = GAME_PHASE_PLAY;
        game->m_paused         = false;
        // A gun mounted: the step's loss check keeps the battle going.
        game->m_pPlayer->AddWeapon(0, cVector3(0.0f), cVector3(0.0f), 100.0f, false, 0);
        game->m_cameraPos      = cVector3(0.0f, 20.0f, 0.0f);
        return true;
    }

    // Shells climbing away and free emitters in turn into the free slots,
    // keepFree of them left for the step's own newcomers.
    void TopUp(const cAmmoDesc* shell, const cEmitterDesc* emitter, int keepFree = 0)
    {
        for (int n = EntityManager()->CountEntities(); n < ENT_TABLE_SIZE - keepFree; ++n, ++m_spawned) {
            const cVector3 from((float)(m_spawned % 37) * 40.0f - 700.0f, 15.0f, (float)(m_spawned % 23) * 60.0f);
            if (m_spawned % 2) {
                auto* entity = new cAmmo;
                entity->Init(shell, from, VectorNormalize(cVector3(0.05f, 0.15f, 1.0f)));
                EntityManager()->AddEntity(entity);
            } else {
                auto* entity = new cEmitter;
                entity->Init(emitter, from, cVector3(0.0f), cVector3(0.0f));
                EntityManager()->AddEntity(entity);
            }
        }
    }

    void Stop()
    {
        Game()->m_phase = GAME_PHASE_CREATE;
        Game()->Shutdown();   // the game's managers and player: the engine's singletons are the bench's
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
    cSoundPlayer     m_sounds;
    cSpriteManager   m_sprites;
    cFontManager     m_fonts;
    cTextManager     m_texts;
    int              m_spawned = 0;
};
