// Guns: one or two barrels, each with a model, a muzzle-flash sprite and a
// recoil that kicks back and settles, and up to two base parts drawn with
// them. A weapon never stands in the entity table: its carrier steps it with
// UpdateWeapon, asks for shots with Fire and draws it. The manager reads the
// weapon descriptions, which also carry the computer-controlled fire's
// settings (the ai fields).
#pragma once

#include "../engine/m_matrix.h"
#include "../engine/m_vector.h"
#include "../engine/r_model.h"
#include "../engine/r_shader.h"
#include "../engine/rndr_sprite.h"
#include "../engine/vorlane.h"
#include "g_desc_list.h"
#include "g_entity.h"

#include <stdint.h>
#include <string>

class cRenderer;

#define WEAPON_MAX_BARRELS 2
#define WEAPON_MAX_BASES   2

// Weapon kinds, fixed by the description's name.
enum {
    WEAPON_KIND_NONE        = 0,
    WEAPON_KIND_30CA        = 1,
    WEAPON_KIND_50CA        = 2,
    WEAPON_KIND_20MM        = 3,
    WEAPON_KIND_40MM        = 4,
    WEAPON_KIND_3IN         = 5,
    WEAPON_KIND_155MM       = 6,
    WEAPON_KIND_8IN         = 7,
    WEAPON_KIND_4AA         = 10,
    WEAPON_KIND_3INCH       = 11,
    WEAPON_KIND_GATLING     = 12,
    WEAPON_KIND_ROCKET      = 13,
    WEAPON_KIND_MACHINE_GUN = 14,
    WEAPON_KIND_BOMB        = 15,
    WEAPON_KIND_TORPEDO     = 16,
    WEAPON_KIND_ENEMY_GUN   = 17,
};

// One "barrel" or "base" block (a base uses only the model and pos).
struct cBarrelDesc {
    std::string modelName;                    // or "none"
    cVector3    pos        = cVector3(0.0f);  // in the gun's frame
    cVector3    ammoPos    = cVector3(0.0f);  // the muzzle, in the barrel's frame
    cVector3    recoil     = cVector3(0.0f);  // the offset a shot gives the barrel
    float       recoilRate = 0.0f;            // the offset's factor each step
};

// One "weapon" block; every field is empty or 0 where the file says nothing.
struct cWeaponDesc {
    std::string name;
    std::string type;              // "ENT_TYPE_PLAYER_WEAPON", "ENT_TYPE_FRIEND_WEAPON", "ENT_TYPE_ENEMY_WEAPON"
    std::string ammo;              // the ammunition description fired
    uint16_t    kind             = WEAPON_KIND_NONE;
    bool        ammoUnlimited    = false;   // kept for the player's gun slots
    int32_t     ammoNum          = 0;
    int32_t     aiEnable         = 0;
    float       aiFirePercent    = 0.0f;    // chance to open fire after a pause
    float       aiFireTimer      = 0.0f;    // pause, seconds
    float       pauseLeft        = 0.0f;    // counted down by the fire logic
    float       aiFireBurstTimer = 0.0f;    // burst, seconds
    float       burstLeft        = 0.0f;
    float       aiFireDistMin    = 0.0f;
    float       aiFireDistMax    = 0.0f;
    float       aiFireAng        = 0.0f;    // half-angle of the firing cone, degrees
    std::string sound;
    int32_t     soundHandle      = 0;       // loaded when a weapon is set up
    float       fireRate         = 0.0f;    // seconds between shots
    uint32_t    barrelCount      = 0;
    cBarrelDesc barrels[WEAPON_MAX_BARRELS];
    uint32_t    baseCount        = 0;
    cBarrelDesc bases[WEAPON_MAX_BASES];
};

// The kind of a weapon name.
uint16_t WeaponKindFromName(const std::string& name);

class cWeapon : public cEntity {
public:
    cWeapon();
    ~cWeapon() override;

    // Sets the weapon up from its description (active); a null description
    // leaves it as it is.
    void Init(const cWeaponDesc* desc);
    // One shot along direction from the current barrel's muzzle when the
    // weapon is active, ready and has a barrel; true when it fired.
    bool Fire(const cVector3& direction);
    // One step: timers, recoil and the barrels' and bases' transforms from the
    // carrier's frame and the aim in that frame.
    void UpdateWeapon(const cMatrix& frame, const cVector3& aim);
    void Render(cRenderer* renderer) override;
    bool IsCurrentGunPos() override { return false; }

    uint16_t     GetKind() const { return m_desc.kind; }
    // The fire logic counts the description's pause and burst down here.
    cWeaponDesc& GetDesc() { return m_desc; }
    uint32_t     GetCurrentBarrel() const { return m_currentBarrel; }
    float        GetFireTimer() const { return m_fireTimer; }
    bool         HasFlash() const { return m_hasFlash; }
    // Where barrel i is now, its recoil included.
    cMatrix      GetBarrelTransform(uint32_t i) const { return m_barrels[i].transform; }
    cVector3     GetRecoilOffset(uint32_t i) const { return m_barrels[i].recoilOffset; }
    bool         IsFlashShown(uint32_t i) const { return m_barrels[i].flash.IsVisible(); }

private:
    // What a barrel or base part holds besides its description.
    struct cPart {
        cModel   model;
        cSprite  flash;                      // barrels only
        cShader  shader;
        cMatrix  transform;
        cVector3 recoilOffset = cVector3(0.0f);
    };

    void SetUpPart(cPart& part, const cBarrelDesc& desc, bool barrel);
    void ShowFlashes(bool shown);
    void SetBeltRunning(bool running);
    void PlacePart(cPart& part, const cBarrelDesc& desc, const cMatrix& frame, const cMatrix& orientation);

    cWeaponDesc m_desc;
    cPart       m_barrels[WEAPON_MAX_BARRELS];
    cPart       m_bases[WEAPON_MAX_BASES];
    uint32_t    m_currentBarrel = 0;
    float       m_fireTimer     = 0.0f;   // seconds until the next shot may leave
    float       m_flashTimer    = 0.0f;   // seconds the muzzle flash stays
    bool        m_hasFlash      = false;
};

class cWeaponManager : public cSingleton<cWeaponManager>, public cDescManager<cWeaponDesc> {
public:
    // Appends the file's "weapon" blocks; a third barrel or base is skipped
    // with a log line. True in every case.
    bool LoadWeapons(const char* fileName);
    // A name no description has is logged. Descriptions stay where they are
    // while more are loaded.
    cWeaponDesc* GetWeaponDesc(const std::string& name);
    void         DeleteAllWeapons();
};

inline cWeaponManager* WeaponManager() { return cWeaponManager::m_singleton; }
