// The game's start-up and shut-down: the game managers and the player made
// once, each battle prepared and cleared away.
#include "g_game.h"

#include "g_ammo.h"
#include "g_emitter.h"
#include "g_enemy.h"
#include "g_entity_mngr.h"
#include "g_event_mngr.h"
#include "g_friend.h"
#include "g_impact.h"
#include "g_interface.h"
#include "g_lens_flare.h"
#include "g_move_desc.h"
#include "g_path_mngr.h"
#include "g_player.h"
#include "g_trail.h"
#include "g_weapon.h"

#include "../engine/dbg_win.h"
#include "../engine/eng_main.h"
#include "../engine/r_maindx.h"
#include "../engine/r_shader.h"
#include "../engine/rndr_light.h"
#include "../engine/rndr_mesh.h"
#include "../engine/rndr_prtcl.h"
#include "../engine/snd_main.h"
#include "../engine/ui_font.h"
#include "../engine/ui_text.h"

namespace {

// Builds the battle's managers, player, fonts and lights once, then prepares and clears each
// battle around them. InitGame must come before the first StartGame, which resets the player,
// restarts the events and loads the meshes. ClearAll and SetQuitGame empty the managers but leave
// them running, so another battle can follow. Shutdown takes the objects down and sets their
// fields to null, with the engine last.
const char* const k_fonts[] = {
    "data\\font01.dat", "data\\font02.dat", "data\\font03.dat", "data\\font04.dat",
    "data\\font06.dat", "data\\font07.dat", "data\\font08.dat", "data\\font09.dat",
};

// Loaded ahead of the battle so the first landing craft and shells cost nothing.
const char* const k_battleMeshes[] = {
    "resource\\models\\a_zo_v1l.x", "resource\\models\\a_kt_v1l.x", "resource\\models\\a_vl_v1l.x",
    "resource\\models\\a_zo_v2l.x", "resource\\models\\a_kt_v2l.x", "resource\\models\\a_vl_v2l.x",
    "resource\\models\\w_torp.x",   "resource\\models\\w_bomb.x",
};

const D3DCOLORVALUE k_dark = {0.0f, 0.0f, 0.0f, 0.0f};

void Log(const char* text)
{
    if (Debug()) Debug()->Printf("%s", text);
}

// Startup is reached through the accessor and not through field, so constructing T must already
// make the accessor return the new object. The old value of field is overwritten without being
// deleted.
template <class T>
void CreateAndStart(T*& field, T* (*accessor)())
{
    field = new T;
    accessor()->Startup();
}

// A manager never created (a quit before InitGame) is skipped.
template <class T>
void StopAndDelete(T*& field, T* (*accessor)())
{
    // Shutdown runs while the object is still whole; deleting a null field does nothing.
    if (accessor()) accessor()->Shutdown();
    delete field;
    field = nullptr;
}

// The new light is handed to the manager and not deleted here; the pointer returned is the
// manager's own lookup by name.
cLight* AddLight(const char* name)
{
    if (!LightManager()) return nullptr;
    LightManager()->AddLight(new CDXLight(name));
    return LightManager()->GetLight(name);
}

// Registers the name with a light that shows nothing, so that later code can find it by name and
// light it.
void AddDarkPointLight(const char* name)
{
    if (cLight* light = AddLight(name)) light->CreatePoint(k_dark, k_dark, k_dark, cVector3(0.0f), 0.0f, 0.0f);
}

// Stops the music before releasing its sound; the voice and the effects are left alone.
void StopMusicHandle()
{
    if (!SoundPlayer()) return;
    SoundPlayer()->Stop(GAME_SOUND_MUSIC);
    SoundPlayer()->ReleaseSound(GAME_SOUND_MUSIC);
}

} // namespace

void cGame::InitGame()
{
    Log("cGame::InitGame(); [RUN]\n");
    m_paused = m_cheatMode = m_hellMode = false;
    m_killRequest = m_repairRequest = m_pendingRequest = false;
    m_gunPosRequest = -1;   // none: a later request of another kind must not switch to gun 0
    // The landing craft rules of the win and loss checks apply only to totals above 0, so zeros
    // keep them idle.
    m_friendTotal[GAME_STAT_LANDING_CRAFT] = m_enemyTotal[GAME_STAT_LANDING_CRAFT] = 0;
    m_lcsAshore = 0;

    // The shader file has to be read before "game_default" is looked up further down.
    if (ShaderManager()) ShaderManager()->LoadShaders("data\\shader.dat");

    // Shutdown repeats this order, so a manager added here needs its place there as well.
    CreateAndStart(m_pParticleSystem, ParticleSystem);
    CreateAndStart(m_pTrailSystem, TrailSystem);
    CreateAndStart(m_pEmitterManager, EmitterManager);
    CreateAndStart(m_pImpactManager, ImpactManager);
    CreateAndStart(m_pAmmoManager, AmmoManager);
    CreateAndStart(m_pWeaponManager, WeaponManager);
    CreateAndStart(m_pMoveManager, MoveManager);
    CreateAndStart(m_pPathManager, PathManager);
    CreateAndStart(m_pEnemyManager, EnemyManager);
    CreateAndStart(m_pFriendManager, FriendManager);
    CreateAndStart(m_pEntityManager, EntityManager);
    CreateAndStart(m_pEventManager, EventManager);

    // Made after the managers, so its Startup can already reach them.
    m_pPlayer = new cPlayer;
    m_pPlayer->Startup();

    if (FontManager()) {
        for (const char* font : k_fonts) FontManager()->LoadFont(font);
        FontManager()->SetFont("game_text", 0.025f, 0.033f, 1.0f, 1.0f, 1.0f, 0.75f);
    }

    if (ShaderManager()) m_defaultShader.Create(ShaderManager()->GetShaderDesc("game_default"));
    m_defaultShader.Set();
    if (Renderer()) Renderer()->SetAmbientLight(0.0f, 0.0f, 0.0f);
    m_clearColor = cVector3(148.0f, 179.0f, 224.0f);

    // The sun starts black; SetSun later gives it the level's colour and direction through the
    // same name.
    if (cLight* sun = AddLight("sunlight")) sun->CreateDirectional(k_dark, k_dark, k_dark, cVector3(0.0f, 1.0f, 0.0f));
    m_explosionLight = false;
    AddDarkPointLight("explode");
    m_gunFlash = false;
    AddDarkPointLight("gunflash");
    m_nextTracer = 0;
    for (int i = 0; i < 2; ++i) {
        AddDarkPointLight(i == 0 ? "tracer0" : "tracer1");
        // Used without a test because the entity manager was created above.
        EntityManager()->ClearTracerOwner(i);
        m_tracerLight[i] = false;
    }

    LensFlare().Startup();
}

void cGame::StartMainInterface()
{
    Log("cGame::StartMainInterface(); [RUN]\n");
    // Switches the phase only; the main loop's next step and frame act on it.
    m_phase = GAME_PHASE_INTERFACE;
}

// Neither loads the level's files nor changes the phase; both are left to the caller.
void cGame::StartGame()
{
    Log("cGame::StartGame(); [RUN]\n");
    m_area  = 1;
    m_level = 1;
    if (m_pPlayer) {
        m_pPlayer->Reset();
        m_pPlayer->ReStart();
    }
    // InitGame has already started this manager once, so its Startup must bear being run again for
    // each battle.
    if (EventManager()) EventManager()->Startup();
    StopMusicHandle();
    // Loaded for each battle because SetQuitGame, SetGameOver and SetGameWon delete all meshes.
    if (MeshManager())
        for (const char* mesh : k_battleMeshes) MeshManager()->LoadMesh(mesh);
}

// Each line is logged before its call, so if a step does not return, the last line in the log
// names it.
void cGame::ClearAll()
{
    Log("cGame::ClearAll(); [RUN]\n");
    Log("EventManager->DeleteAllEvents();\n");
    if (EventManager()) EventManager()->DeleteAllEvents();
    Log("PathManager->DeleteAllPathPick();\n");
    if (PathManager()) PathManager()->DeleteAllPathPick();
    Log("m_pPlayer->ClearAllWeapons();\n");
    if (m_pPlayer) m_pPlayer->ClearAllWeapons();
    Log("EntityManager->DeleteAllEntities();\n");
    if (EntityManager()) EntityManager()->DeleteAllEntities();
    Log("ParticleSystem->DeleteAllParticles();\n");
    if (ParticleSystem()) ParticleSystem()->DeleteAllParticles();
}

void cGame::SetQuitGame()
{
    Log("cGame::SetQuitGame(); [RUN]\n");
    ClearBattle();
    // The meshes go after the entities have been deleted. SetExitLevel shares ClearBattle but
    // skips this step.
    if (MeshManager()) MeshManager()->DeleteAllMeshes();
    if (m_pInterface) m_pInterface->m_mapDirty = 1;
}

// The battle's events, path picks, entities, particles, music and messages.
void cGame::ClearBattle()
{
    // The player's weapons, the meshes and the phase are not touched, so callers that want them
    // changed do it themselves.
    if (EventManager()) EventManager()->DeleteAllEvents();
    if (PathManager()) PathManager()->DeleteAllPathPick();
    if (EntityManager()) EntityManager()->DeleteAllEntities();
    if (ParticleSystem()) ParticleSystem()->DeleteAllParticles();
    StopMusicHandle();
    if (TextManager()) TextManager()->DeleteAllMessages();
}

// The managers stop in the order they were made. The entities go first, while
// every manager their destructors may reach is still there.
void cGame::Shutdown()
{
    if (EntityManager()) EntityManager()->DeleteAllEntities();
    StopAndDelete(m_pParticleSystem, ParticleSystem);
    StopAndDelete(m_pTrailSystem, TrailSystem);
    StopAndDelete(m_pEmitterManager, EmitterManager);
    StopAndDelete(m_pImpactManager, ImpactManager);
    StopAndDelete(m_pAmmoManager, AmmoManager);
    StopAndDelete(m_pWeaponManager, WeaponManager);
    StopAndDelete(m_pMoveManager, MoveManager);
    StopAndDelete(m_pPathManager, PathManager);
    StopAndDelete(m_pEnemyManager, EnemyManager);
    StopAndDelete(m_pFriendManager, FriendManager);
    StopAndDelete(m_pEntityManager, EntityManager);
    StopAndDelete(m_pEventManager, EventManager);
    // By now the manager fields are null, so the player's Shutdown and destructor must not count
    // on a manager being there.
    if (m_pPlayer) {
        m_pPlayer->Shutdown();
        delete m_pPlayer;
        m_pPlayer = nullptr;
    }
    // The interface is not made by InitGame, so it may exist even when the managers do not, and is
    // tested on its own.
    if (m_pInterface) {
        m_pInterface->Shutdown();
        delete m_pInterface;
        m_pInterface = nullptr;
    }
    // The engine goes last, so that the objects stopped above still find it.
    if (Engine()) Engine()->Shutdown();
    delete m_pEngine;
    m_pEngine = nullptr;
}
