// Everything a gun sends flying: shells and machine-gun rounds, bombs and
// torpedoes. A shell launches itself ballistically, carries a model, up to
// two emitters and an impact, and ends in the air, the water, on land or on
// contact with the impact its description names for that end. The manager
// reads the descriptions from the ammunition file and hands them out by name.
#pragma once

#include "../engine/r_model.h"
#include "../engine/vorlane.h"
#include "g_desc_list.h"
#include "g_emitter.h"
#include "g_entity.h"
#include "g_impact.h"

#include <stdint.h>
#include <string>

class cRenderer;

// One "ammo" block; every field is empty or 0 where the file says nothing.
struct cAmmoDesc {
    std::string name;             // some names have fixed behaviour
    std::string type;             // "ENT_TYPE_PLAYER_AMMO", "ENT_TYPE_FRIEND_AMMO", "ENT_TYPE_ENEMY_AMMO"
    std::string impactEntity;     // impact descriptions by how the shell ends
    std::string impactWater;
    std::string impactLand;
    std::string impactAir;
    std::string particle01;       // emitter descriptions, or "none"
    std::string particle02;
    std::string model;            // or "none"
    std::string sound;            // played at launch
    int32_t     soundHandle = 0;  // filled at launch
    int32_t     soundBuffer = 0;  // the duplicate a bomb's or torpedo's sound plays on
    float       speed       = 0.0f;   // units a step
    float       damage      = 0.0f;
    float       life        = 0.0f;
    float       lifeTimer   = 0.0f;   // seconds of flight
    float       bsphere     = 0.0f;
    int32_t     collide     = 0;
    int32_t     lifeImpact  = 0;      // 1: bursts in the air when its time runs out
};

enum {
    AMMO_KIND_SHELL         = 0,
    AMMO_KIND_AIR_TORPEDO   = 1,
    AMMO_KIND_WATER_TORPEDO = 2,
    AMMO_KIND_BOMB          = 3,
};

#define AMMO_EMITTERS 2

class cAmmo : public cEntity {
public:
    cAmmo();
    ~cAmmo() override;

    // Sets the shell up from desc and launches it from position along
    // direction; a null description leaves the shell as it is.
    void Init(const cAmmoDesc* desc, const cVector3& position, const cVector3& direction);

    void Update() override;
    void Render(cRenderer* renderer) override;
    void Hit(cEntity* other) override;
    void CheckLife() override;
    // kind is ENT_KILL_*: which impact the shell leaves.
    void Kill(int kind) override;
    bool IsCurrentGunPos() override { return false; }
    bool IsOnRadar() override { return m_kind == AMMO_KIND_WATER_TORPEDO; }

    // Frees the entity manager's tracer slots that point at this shell.
    void ClearTracer();

    uint16_t         GetKind() const { return m_kind; }
    const cAmmoDesc& GetDesc() const { return m_desc; }

private:
    void SetTypeFromDesc(const cVector3& position);
    void SetKindFromName();
    void StartSound(const cVector3& position);
    // Stops and rewinds the one duplicate this shell plays on, once.
    void StopOwnSound();
    void StartEmitter(int index, const std::string& descName);
    void Launch(const cVector3& position);
    void StartMuzzleEffects(const cVector3& position);
    void SpawnImpact(const std::string& descName, const cVector3& position, bool inheritVelocity, bool still);
    // An air torpedo that reached the surface goes on as a water torpedo
    // below it.
    void EnterWater();
    int  SurfaceNow();

    cAmmoDesc m_desc;
    cModel    m_model;
    cEmitter  m_emitters[AMMO_EMITTERS];
    cImpact   m_impact;
    uint16_t  m_kind = AMMO_KIND_SHELL;
    cVector3  m_direction;            // as launched
    float     m_fall = 0.0f;          // an air torpedo's vertical step
    float     m_age  = 0.0f;          // seconds, counted to 0.25
    bool      m_lightOnEntity = false;
    bool      m_lightOnLand   = false;
    bool      m_soundHeld     = false;   // soundBuffer is still ours to stop
};

class cAmmoManager : public cSingleton<cAmmoManager>, public cDescManager<cAmmoDesc> {
public:
    // Appends the file's "ammo" blocks; true in every case.
    bool LoadAmmo(const char* fileName);
    // Null without a word before Startup; a name no description has is
    // logged. Descriptions stay where they are while more are loaded.
    cAmmoDesc* GetAmmoDesc(const std::string& name);
    void       DeleteAllAmmo();
};

inline cAmmoManager* AmmoManager() { return cAmmoManager::m_singleton; }
