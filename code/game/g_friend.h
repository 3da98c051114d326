// Friends: the player's side of a battle (warships, landing craft, planes,
// shore structures, the resupply carrier) and the scenery the game also
// builds as friends, the world entities such as the sea and the player's
// surroundings that move with the camera. A friend may carry one of the
// player's gun positions: its life is then that position's health. The
// manager reads the friend descriptions and hands them out by name.
#pragma once

#include "../engine/m_vector.h"
#include "../engine/r_model.h"
#include "../engine/vorlane.h"
#include "g_desc_list.h"
#include "g_emitter.h"
#include "g_entity.h"
#include "g_impact.h"
#include "g_weapon.h"

#include <stdint.h>
#include <string>

class cRenderer;
struct cMoveDesc;

// One "friend" block; every field is empty or 0 where the file says nothing.
struct cFriendDesc {
    std::string name;              // also the entity's name, which selects the kinds
    std::string type;              // type word: "ENT_TYPE_FRIEND_SHIP" and the like
    std::string weaponPrimary;     // weapon descriptions, or "none"
    std::string weaponSecondary;
    std::string impactEntity;      // impact descriptions by how the friend ends
    std::string impactWater;
    std::string impactLand;
    std::string model;             // or "none"
    std::string sound;             // looping engine sound, or "none"
    int32_t     soundHandle = 0;   // filled by Init in the friend's own copy
    int32_t     soundBuffer = 0;   // the duplicate the engine plays on; 0 for none
    std::string voDestroyed;       // voice played when destroyed, or "none"
    float       speed   = 0.0f;
    float       damage  = 0.0f;
    float       life    = 0.0f;    // starting and maximum life
    float       bsphere = 0.0f;
    int32_t     collide = 0;       // nonzero: collidable
    cVector3    minBB[2] = {cVector3(0.0f), cVector3(0.0f)};
    cVector3    maxBB[2] = {cVector3(0.0f), cVector3(0.0f)};
};

// Ship kinds, by entity name.
enum {
    FRIEND_SHIP_BATTLESHIP = 0,
    FRIEND_SHIP_CARRIER    = 1,
    FRIEND_SHIP_CRUISER    = 2,
    FRIEND_SHIP_DESTROYER  = 3,
    FRIEND_SHIP_ESCORT     = 4,
    FRIEND_SHIP_LCI        = 5,
    FRIEND_SHIP_LCS        = 6,    // the friendly landing craft
    FRIEND_SHIP_LST        = 7,
    FRIEND_SHIP_PTBOAT     = 8,
    FRIEND_SHIP_REPAIR     = 9,
};

// Structure kinds, by entity name.
enum {
    FRIEND_STRUCTURE_BUNKER_BIG   = 0,
    FRIEND_STRUCTURE_BUNKER_SMALL = 1,
    FRIEND_STRUCTURE_SANDBAG      = 2,
    FRIEND_STRUCTURE_HANGAR       = 3,
    FRIEND_STRUCTURE_GUARD_TOWER  = 4,
    FRIEND_STRUCTURE_OIL_TANK     = 5,
    FRIEND_STRUCTURE_OTHER        = 6,
};

// The kind of a friend that is neither a known ship nor a structure.
#define FRIEND_KIND_NONE -1

#define FRIEND_EMITTERS 3

class cFriend : public cEntity {
public:
    // Inactive until Init.
    cFriend();
    ~cFriend() override;

    // Sets the friend up from its description and move description (active)
    // and counts it in the game's friendly totals; a null description leaves
    // it as it is.
    void Init(const cFriendDesc* desc, const cMoveDesc* moveDesc);

    void  Update() override;
    void  Render(cRenderer* renderer) override;
    void  Hit(cEntity* other) override;
    // kind is ENT_KILL_*: which impact the friend leaves.
    void  Kill(int kind) override;
    void  CheckLife() override;
    bool  IsCurrentGunPos() override;
    int   GetGunPosIndex() override { return m_gunPos; }
    bool  IsOnRadar() override { return m_onRadar; }
    // Puts the smoke and fire out.
    void  Repair() override;
    float GetMaxLife() override { return m_desc.life; }
    bool  IsLCS() override { return m_isLCS; }

    // Links the friend to gun position index (0 to 9), once, right after
    // Init; any other index is refused with a log line.
    void SetGunPosIndex(int index);

    // The fire logic: bursts while either weapon is computer-controlled.
    void UpdateAI();
    void UpdateFire();
    // One look over the entity table for one weapon during a burst.
    void FireWeapon(cWeapon& weapon);

    const cFriendDesc& GetDesc() const { return m_desc; }
    int      GetKind() const { return m_kind; }
    bool     IsResupplyPending() const { return m_resupply; }
    bool     IsWater() const { return m_isWater; }
    bool     IsBursting() const { return m_burst; }
    float    GetVoiceTimer() const { return m_voiceTimer; }
    cWeapon& GetWeapon(int i) { return i == 0 ? m_primary : m_secondary; }
    const cEmitter& GetEmitter(int i) const { return m_emitters[i]; }
    int      GetMoveType() const { return m_move.GetType(); }

private:
    // Init's parts.
    void SetTypeFromDesc();
    void StartEngineSound();
    void StartWeapons();
    // Update's parts.
    void ServeResupply();
    void UpdateWeaponsAndEmitters();
    void TestSurface();
    void RunAground();
    void UpdateSinking();
    void UpdateEngineSound();

    // CheckLife's parts.
    void CountLoss();
    void PlayDamageVoice();
    void FriendlyFire(float damage);
    void ShowDamage(bool fire);
    // Kill's parts.
    void KillShip();
    void KillOther(int kind);
    void BlowUpBunker(const char* wreckModel);
    void RemoveGunPos();

    // The sinking ship's spray moves to a random point over box 1, answered.
    cVector3 MoveSinkSpray();
    // Emitter i on with that description, at its offset or at a new one.
    void  StartEmitter(int i, const char* descName);
    void  StartEmitter(int i, const char* descName, const cVector3& offset);
    void  StopEmitters();
    void  StopWeapons();
    void  StopEngineSound();
    void  SpawnImpact(const std::string& descName, const cVector3& position);
    bool  CarriesGunPos() const { return m_gunPos >= 0; }
    // Where the damage smoke and fire sit; false leaves them where they are.
    bool  DamageOffsets(cVector3& smoke, cVector3& fire) const;

    cFriendDesc m_desc;
    cModel      m_model;
    cWeapon     m_primary;
    cWeapon     m_secondary;
    cEmitter    m_emitters[FRIEND_EMITTERS];   // smoke, fire, wake or sink spray
    cImpact     m_impact;
    bool        m_burst      = false;
    bool        m_resupply   = false;   // the resupply carrier has yet to deliver
    int32_t     m_gunPos     = -1;      // the carried gun position, -1 for none
    bool        m_destroyed  = false;   // set by CheckLife
    float       m_maxLife    = 0.0f;
    int32_t     m_kind       = FRIEND_KIND_NONE;
    bool        m_onRadar    = false;
    float       m_voiceTimer = 0.0f;    // seconds without damage voices
    bool        m_isWater    = false;
    bool        m_sinkBlasts = false;   // a sinking ship may still throw explosions
    bool        m_isLCS      = false;   // the friendly landing craft "a_lcs"
    bool        m_soundHeld  = false;   // soundBuffer is still ours to stop
};

class cFriendManager : public cSingleton<cFriendManager>, public cDescManager<cFriendDesc> {
public:
    // Appends the file's "friend" blocks; true in every case.
    bool LoadFriends(const char* fileName);
    // Null without a word before Startup; a name no description has is
    // logged. Descriptions stay where they are while more are loaded.
    cFriendDesc* GetFriendDesc(const std::string& name);
    void         DeleteAllFriends();
};

inline cFriendManager* FriendManager() { return cFriendManager::m_singleton; }
