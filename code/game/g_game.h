// The game object: the state of the game flow and of the current battle, the
// owner of the engine, the game managers, the player and the front end, and
// the program's main loop with its fixed step and frame.
#pragma once

#include "../engine/m_matrix.h"
#include "../engine/m_vector.h"
#include "../engine/r_model.h"
#include "../engine/r_shader.h"
#include "../engine/vorlane.h"

#include <stdint.h>
#include <string>

class cEngine;
class cParticleSystem;
class cTrailSystem;
class cInterface;
class cPlayer;
class cEventManager;
class cEntityManager;
class cEmitterManager;
class cImpactManager;
class cAmmoManager;
class cMoveManager;
class cPathManager;
class cWeaponManager;
class cEnemyManager;
class cFriendManager;
class cLensFlare;

enum {
    GAME_PHASE_CREATE    = 1,
    GAME_PHASE_INTERFACE = 3,
    GAME_PHASE_PLAY      = 4,
};

// The interface's levels of detail.
enum {
    INTERFACE_LOD_LOW    = 0,
    INTERFACE_LOD_MEDIUM = 1,
    INTERFACE_LOD_HIGH   = 2,
};

#define GAME_GUN_POSITIONS 10
#define GAME_FORMATIONS    18
#define GAME_PATH_TARGETS  300
#define GAME_PATH_LENGTH   10
#define GAME_HEIGHT_GRID   200
#define GAME_STEP_RATE     60.0
#define GAME_STEPS_PER_PASS 4

// The kinds of the battle statistics: the index of m_enemyTotal,
// m_friendTotal, m_enemyDestroyed and m_friendLost.
enum {
    GAME_STAT_SHIPS         = 0,
    GAME_STAT_LANDING_CRAFT = 1,
    GAME_STAT_PLANES        = 2,
    GAME_STAT_STRUCTURES    = 3,
};

// Sound handles the game keeps for itself; effects take 3 to 64.
#define GAME_SOUND_MUSIC 1
#define GAME_SOUND_VOICE 2
#define GAME_SOUND_FIRST_SFX 3
#define GAME_SOUND_LAST_SFX 64

// One of the places from which the player mans a gun; position i pairs with
// the player's gun slot i. Angles are degrees.
struct cGunPos {
    cVector3 m_pos;                  // moved with its carrier
    cVector3 m_angles;               // x elevation, y heading
    cVector3 m_offset;               // mounting offset from the carrier
    cMatrix  m_transform;
    float    m_turnLimitLeft    = 0.0f;
    float    m_turnLimitRight   = 0.0f;
    float    m_pitchLimitLow    = 0.0f;   // lowest elevation
    float    m_pitchLimitEdge   = 0.0f;   // highest at the edges of the turning arc
    float    m_pitchLimitCentre = 0.0f;   // highest at its centre
    float    m_maxHealth        = 0.0f;
    float    m_health           = 0.0f;   // the carrier's life; 0 or less is destroyed
    bool     m_alive            = false;  // mounted and not destroyed
    int      m_weaponKind       = 0;
    cModel   m_model;                // the emplacement
    bool     m_lensFlare        = false;  // shown while this position is manned

    cGunPos() : m_pos(0.0f), m_angles(0.0f), m_offset(0.0f) {}
};

class cGame : public cSingleton<cGame> {
public:
    cGame();
    ~cGame();

    void PreInit();
    // Creates and starts the engine, then runs the fixed-step loop for ever;
    // the process ends through the platform object's quit path.
    void MainLoop();
    // One pass of the loop: while a step is due, at most four steps, each
    // followed by one window message; then a frame when a step ran. Time comes
    // from the timer singleton.
    void RunPass();
    // One fixed step of 1/60 s, by phase.
    void UpdateFrame();
    // A character typed in the window: Esc toggles the pause over the
    // battle and the pause menu; every character goes to the interface.
    static void OnChar(char c);
    // One frame, by phase.
    void RenderFrame();
    // Once, before the first battle: the shader file, the game managers in
    // their order, the player, the fonts, the default shader and the lights.
    void InitGame();
    void StartMainInterface();
    // When a battle starts: area 1, level 1, the player ready, no music, the
    // battle's meshes loaded.
    void StartGame();
    // The battle's events, path picks, the player's weapons, entities and
    // particles, each after its own log line.
    void ClearAll();
    // As ClearAll, keeping the player's weapons, and stopping the music and
    // the messages and releasing the meshes.
    void SetQuitGame();
    // Stops the game managers in the order they were made, the player and
    // the engine; does not end the process.
    void Shutdown();

    // Loads the location's event script, height map and path picks (in hell
    // mode the hell script and height map for location 3). False, with a log
    // line and nothing of the level kept, when a name leaves the search roots
    // or a file cannot be read.
    bool LoadLevel(int location, const std::string& config, const std::string& height, const std::string& path);
    // Pauses the battle for area 1, 2 or 3's briefing.
    void SetArea(int area);
    // Pauses the battle for the wave screen; the AI's shells in flight die.
    void EndWave();
    void SetLevel(int level);
    void StartNextLevel();
    void SetEndArea();
    // Clears the battle away as SetQuitGame does, keeping the meshes, and
    // goes back to the front end.
    void SetExitLevel();
    bool NoFriendShips();

    // The battle's outcome, asked every play step: the loss check first.
    bool CheckGameLost();
    bool CheckGameWon();
    // End the battle: the medals, the end screen; a loss also clears the battle.
    void SetGameOver();
    void SetGameWon();
    // Writes the interface's medals and ships sunk; without an interface
    // nothing is recorded.
    void CalcMedals();

    // Sets m_defaultShader on the device: what model, sprite and lens-flare
    // drawing go back to after their own shaders.
    void SetDefaultShader();

    // Sounds, at the player's levels. Effects are never released when they
    // end; handle 0 is ignored.
    void PlaySfx(int handle, bool loop, float volume);
    // Loads the effect into a free handle and plays it.
    void PlaySfxFile(const std::string& name, bool loop, float volume);
    void StopSound(int handle);
    void ResetSound(int handle);
    // A pause holds every sound and silences the effects until the resume;
    // the player's own effects level stays as it is.
    void PauseSounds(bool pause);
    void PlayMusic(int handle, bool loop);
    // Loads the music into its handle and plays it, released when it ends.
    void PlayMusicFile(const std::string& name, bool loop);
    void StopMusic();
    // A voice already playing is stopped when interrupt is set; otherwise
    // the new one is dropped.
    void PlayVo(const std::string& name, bool loop, bool interrupt);
    void StopVo();

    // The player's level of detail (INTERFACE_LOD_*). The levels and the
    // detail are the interface's; without one (tools, or before the first
    // step) sounds play at full level and the detail is high.
    int  GetLod();

    // The scene's colours and lights; colours 0 to 255 for the clear colour,
    // 0 to 1 for the lights.
    void SetAmbient(float r, float g, float b);
    void SetClearColor(float r, float g, float b);
    void SetSun(float r, float g, float b, cVector3 direction);
    // The red scene shown while the manned gun position is destroyed.
    void SetBloodMode(float r, float g, float b);
    void ClearBloodMode();
    // Turns the explosion, gun-flash and tracer lights off.
    void ResetLights();
    // At high detail only: a fading light 30 units above the point or the
    // ground under it, whichever is higher.
    void SetExplosionLight(cVector3 position);
    // At high detail only: lit until the next frame turns it off.
    void SetGunFlash(cVector3 position);
    void ClearGunFlash();

    // The level's ground height at a point's x and z, and setting it to the
    // point's y.
    int  GetHeight(cVector3 position);
    void SetHeight(cVector3 position);

    // The player's score, its manned gun position, aim and camera shake.
    void AddScore(int points);
    void SetScore(int score);
    int  GetScore();
    // Mans gun position n (0 to 9), ends the dying state and blood mode.
    void SetGunPos(int n);
    // -1 without a player.
    int  GetCurrentGunPos();
    void SetAimYaw(float degrees);
    void ShakeCamera(float damage);
    // One more hit of a player shell.
    void AddHit();
    void ResupplyPlayer();
    // Mounts a gun at the first point of the named move description plus
    // offset (cPlayer::AddWeapon); the gun position used, or -1.
    int  AddWeapon(int kind, const std::string& moveName, cVector3 offset, float life, bool mirrored,
                   int emplacement);
    void AddAmmo(int slot, int amount, bool repair);
    int  GetAmmo(int slot);
    bool HasWeapon(int slot);
    cVector3 GetGunPosLocation(int n);
    // Gun position n is lost: its slot unmounted, not alive, health 0.
    void RemoveGunPos(int n);

private:
    static cLensFlare& LensFlare();
    void ClearBattle();
    void ClearLevelFiles();
    void ShowSceneOrQuit();
    // The battle's step: effects, texts, entities and their collisions, sounds.
    void PlayStep();
    // The frame's work on the gun-flash, explosion and tracer lights.
    void UpdateSceneLights();
    // The named point light made all zeros.
    static void TurnOffLight(const char* name);
    // The effects level sounds play at: 0 while paused.
    float SfxLevel() const;
    float MusicLevel() const;
    float VoLevel() const;
    // The grid cell of a point's x and z.
    int&  HeightCell(const cVector3& position);

    bool m_soundsPaused = false;

public:
    bool      m_paused = false;
    int16_t   m_phase = GAME_PHASE_CREATE;
    int       m_area = 0;
    int       m_level = 0;
    cVector3  m_clearColor;         // 0 to 255 per component
    cVector3  m_levelClearColor;
    cVector3  m_sunDir;
    cVector3  m_sunColor;
    cVector3  m_ambient;
    cShader   m_defaultShader;
    cModel    m_bloodModel;
    bool      m_bloodMode = false;
    bool      m_gunFlash = false;
    bool      m_tracerLight[2] = {};
    int       m_nextTracer = 0;
    bool      m_explosionLight = false;
    float     m_explosionIntensity = 0.0f;
    cVector3  m_explosionPos;
    cEngine*         m_pEngine = nullptr;
    cParticleSystem* m_pParticleSystem = nullptr;
    cTrailSystem*    m_pTrailSystem = nullptr;
    cInterface*      m_pInterface = nullptr;
    cPlayer*         m_pPlayer = nullptr;
    cEventManager*   m_pEventManager = nullptr;
    cEntityManager*  m_pEntityManager = nullptr;
    cEmitterManager* m_pEmitterManager = nullptr;
    cImpactManager*  m_pImpactManager = nullptr;
    cAmmoManager*    m_pAmmoManager = nullptr;
    cMoveManager*    m_pMoveManager = nullptr;
    cPathManager*    m_pPathManager = nullptr;
    cWeaponManager*  m_pWeaponManager = nullptr;
    cEnemyManager*   m_pEnemyManager = nullptr;
    cFriendManager*  m_pFriendManager = nullptr;
    bool      m_formationTaken[GAME_FORMATIONS] = {};
    cVector3  m_formationPoint[GAME_FORMATIONS];
    cMatrix   m_formationXForm[GAME_FORMATIONS];
    int       m_formationPath[GAME_FORMATIONS] = {};
    int       m_formationStep[GAME_FORMATIONS] = {};
    cVector3  m_pathTargets[GAME_PATH_TARGETS];
    int       m_paths[GAME_PATH_TARGETS][GAME_PATH_LENGTH] = {};
    int       m_heightGrid[GAME_HEIGHT_GRID][GAME_HEIGHT_GRID] = {};
    bool      m_zoomed = false;
    cGunPos   m_gunPos[GAME_GUN_POSITIONS];
    cVector3  m_cameraPos;
    bool      m_cheatMode = false;
    bool      m_hellMode = false;
    bool      m_killRequest = false;
    bool      m_repairRequest = false;
    bool      m_pendingRequest = false;
    int       m_gunPosRequest = -1;      // -1 for none
    int       m_lcsAshore = 0;
    bool      m_LevelWon = false;
    bool      m_LevelLost = false;
    bool      m_halfDone = false;
    bool      m_lossNoted = false;
    int       m_lossReason = 0;
    bool      m_waitDone = false;
    float     m_friendSupply = 0.0f;
    float     m_enemySupply = 0.0f;
    int       m_enemyTotal[4] = {};      // ships, landing craft, planes, structures
    int       m_friendTotal[4] = {};
    int       m_enemyDestroyed[4] = {};
    int       m_friendLost[4] = {};
    bool      m_subtitles = false;
};

inline cGame* Game() { return cGame::m_singleton; }
