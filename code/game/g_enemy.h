// Enemies: the attackers of a battle (planes, warships, landing craft, shore
// structures) and the burning parts a shot-down plane breaks into. Each is
// made from one description of the enemy file and one move description; the
// entity manager updates, collides, draws and deletes it. Their fire logic
// (targets and bursts) is in g_enemy_fire.cpp.
#pragma once

#include "../engine/m_vector.h"
#include "../engine/r_model.h"
#include "../engine/vorlane.h"
#include "g_ai_burst.h"
#include "g_desc_list.h"
#include "g_emitter.h"
#include "g_entity.h"
#include "g_impact.h"
#include "g_weapon.h"

#include <stdint.h>
#include <string>

class cRenderer;

#define ENEMY_EMITTERS 3

// One "enemy" block; every field is empty or 0 where the file says nothing.
struct cEnemyDesc {
    std::string name;             // some names have fixed behaviour
    std::string type;             // "ENT_TYPE_ENEMY_PLANE", "..._SHIP", "..._STRUCTURE", "ENT_TYPE_PARTS"
    std::string weaponPrimary;    // weapon descriptions, or "none"
    std::string weaponSecondary;
    std::string impactEntity;     // impact descriptions by how the enemy ends
    std::string impactWater;
    std::string impactLand;
    std::string model;            // or "none"
    std::string sound;            // looping engine sound, or "none"
    int32_t     soundHandle = 0;  // the entity's own copy only: its engine sound
    int32_t     soundBuffer = 0;  // and the duplicate that plays it
    float       speed       = 0.0f;   // read, used by nothing
    float       damage      = 0.0f;   // dealt on contact (planes: three times this)
    float       life        = 0.0f;
    float       bsphere     = 0.0f;
    cVector3    spawnPos    = cVector3(0.0f);   // where a break-up part starts
    cVector3    spawnVel    = cVector3(0.0f);
    int32_t     collide     = 0;      // nonzero also makes the entity collidable
    cVector3    minBB[2]    = {cVector3(0.0f), cVector3(0.0f)};
    cVector3    maxBB[2]    = {cVector3(0.0f), cVector3(0.0f)};
    int32_t     weaponClass = 0;      // targeting rules 1 to 4
};

// Which weapon a target look is for.
enum {
    ENEMY_WEAPON_PRIMARY   = 0,
    ENEMY_WEAPON_SECONDARY = 1,
};

class cEnemy : public cEntity {
public:
    cEnemy();
    ~cEnemy() override;

    // The first path target of its formation's path, for a plane's start.
    void SetPathTarget(int index) { m_pathTarget = index; }
    // Sets the enemy up from its description, active. A part changes move
    // into its "breakpart" physics description. A null description leaves
    // the enemy unmade.
    void Init(const cEnemyDesc* desc, cMoveDesc* move);

    void  Update() override;
    void  Render(cRenderer* renderer) override;
    void  Hit(cEntity* other) override;
    // kind is ENT_KILL_*: which impact the enemy leaves.
    void  Kill(int kind) override;
    void  CheckLife() override;
    bool  IsCurrentGunPos() override { return false; }
    bool  IsOnRadar() override { return m_onRadar; }
    bool  IsLCS() override { return m_isLCS; }

    // The fire logic of a step: the bursts when either weapon lets the AI
    // fire it.
    void UpdateAI();
    void UpdateFire();
    // One look over the targets for weapon slot (ENEMY_WEAPON_*) during a
    // burst.
    void FireWeapon(cWeapon& weapon, int slot);

    const cEnemyDesc& GetDesc() const { return m_desc; }
    cWeapon&          GetWeapon(int slot) { return m_weapons[slot]; }
    cEmitter&         GetEmitter(int i) { return m_emitters[i]; }
    const cModel&     GetModel() const { return m_model; }
    int   GetPathTarget() const { return m_pathTarget; }
    int   GetWeaponClass() const { return m_weaponClass; }
    int   GetZeroKind() const { return m_zeroKind; }
    bool  IsBursting() const { return m_burst; }
    int   GetAIUpdates() const { return m_aiUpdates; }
    bool  IsDestroyed() const { return m_destroyed; }
    bool  HasSinkBlasts() const { return m_sinkBlasts; }
    bool  IsEngineSoundHeld() const { return m_soundHeld; }

private:
    // Set-up by kind, in the order Init takes them.
    void InitPart();
    void InitPlane();
    void StartEngineSound();
    void StartEmitter(int i, const std::string& descName, const cVector3& offset);
    void StopEmitters();
    void StopWeapons();
    // Stops the one duplicate this enemy's engine plays on, once.
    void StopEngineSound();
    void SetModel(const std::string& name);
    void PlayImpact(const std::string& descName, const cVector3& position);
    // A formation leader's formation slot is free again.
    void LeaveFormationSlot();

    // The steps of Update.
    void UpdateWaterTrail();
    void UpdateSurface();
    void RunAground();
    void UpdateSinking();

    // Zero life, by the description's type word.
    void Destroy();
    void BreakUp();
    void SpawnPart(const std::string& model, const cVector3& velocity);

    // Target rules by weapon class, for one candidate.
    struct cLook;
    void LookClass12(const cLook& look, cWeapon& weapon, int slot, cEntity& target);
    void LookClass3(const cLook& look, cWeapon& weapon, cEntity& target);
    void LookClass4(const cLook& look, cWeapon& weapon, int slot, cEntity& target);
    void Dive(cEntity& target);
    int  ForcedGunPos();

    cEnemyDesc m_desc;
    cModel     m_model;
    cWeapon    m_weapons[AI_WEAPONS];          // primary, secondary
    cEmitter   m_emitters[ENEMY_EMITTERS];     // smoke or fire, second fire, water trail or sink spray
    cImpact    m_impact;                       // every explosion of this enemy
    int32_t    m_pathTarget  = 0;              // the level's path target a plane starts at
    int32_t    m_weaponClass = 0;
    int32_t    m_zeroKind    = -1;             // break-up set: 0 "zero", 1 "zero2"
    bool       m_burst       = false;          // one burst for both weapons
    int32_t    m_aiUpdates   = 0;              // target looks since the last shot or order
    bool       m_destroyed   = false;          // the last CheckLife found no life
    float      m_maxLife     = 0.0f;
    bool       m_onRadar     = false;
    bool       m_isLCS       = false;
    bool       m_sinkBlasts  = false;          // a sinking ship may still explode
    bool       m_soundHeld   = false;          // soundBuffer is still ours to stop
};

class cEnemyManager : public cSingleton<cEnemyManager>, public cDescManager<cEnemyDesc> {
public:
    // Appends the file's "enemy" blocks; true in every case.
    bool LoadEnemies(const char* fileName);
    // Null before Startup; a name no description has is logged.
    // Descriptions stay where they are while more are loaded.
    cEnemyDesc* GetEnemyDesc(const std::string& name);
    void        DeleteAllEnemies();
};

inline cEnemyManager* EnemyManager() { return cEnemyManager::m_singleton; }
