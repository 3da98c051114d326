// The player: the crew that mans one of the ten gun positions at a time. It
// holds a gun slot for each gun position, aims and fires the manned gun from
// the recorded input, places the camera and the sound listener there, tops the
// guns' rounds up, keeps the score and draws the manned gun, the reticle and
// the gun console. The game object owns and drives it, not the entity table.
#pragma once

#include "../engine/m_matrix.h"
#include "../engine/m_vector.h"
#include "../engine/r_shader.h"
#include "g_emitter.h"
#include "g_entity.h"
#include "g_gun_console.h"
#include "g_weapon.h"

#include <stdint.h>

class cRenderer;
struct cGunPos;
struct cInputEvent;

#define PLAYER_GUN_SLOTS 10   // one for each of the game's gun positions
#define PLAYER_EMITTERS  3    // only the first is used

// Slot i pairs with the game's gun position i.
struct cGunSlot {
    cWeapon m_weapon;
    int32_t m_ammo      = 0;      // rounds left, 0 to 999
    bool    m_mounted   = false;
    int32_t m_gunNumber = 0;      // the slot's number, 0 to 9
};

// The settings of "data\player.dat", degrees and factors (see UpdateInput).
struct cPlayerSettings {
    float m_mouseSpeed             = 0.0f;
    float m_keyboardSpeed          = 0.0f;
    float m_gunRotateLimitLeft     = 0.0f;   // limits of the aim offset
    float m_gunRotateLimitRight    = 0.0f;
    float m_gunRotateLimitTop      = 0.0f;
    float m_gunRotateLimitBottom   = 0.0f;
    float m_mouseScreenRotateLeft  = 0.0f;   // where the aim offset turns the gun
    float m_mouseScreenRotateRight = 0.0f;
    float m_mouseScreenRotateTop   = 0.0f;
    float m_mouseScreenRotateBottom = 0.0f;
    float m_turretSpeedLeft        = 0.0f;   // how fast it then turns
    float m_turretSpeedRight       = 0.0f;
    float m_turretSpeedTop         = 0.0f;
    float m_turretSpeedBottom      = 0.0f;
    float m_turretLimitLeft        = 0.0f;   // read and kept; limit nothing
    float m_turretLimitRight       = 0.0f;
    float m_turretLimitTop         = 0.0f;   // absolute pitch limits
    float m_turretLimitBottom      = 0.0f;
    float m_limitZoom              = 0.0f;   // narrowest field of view, radians
    float m_zoomSpeed              = 0.0f;
    float m_zoomReturnSpeed        = 0.0f;
};

class cPlayer : public cEntity {
public:
    cPlayer();
    ~cPlayer() override;

    // Reads "data\player.dat", loads the sounds, the reticle shader, the
    // blood model and the console, then Reset.
    void Startup();
    // When a game starts: the reticle mesh, zoom, the dying state, slot 0.
    void ReStart();
    // Life 1000, every slot and gun position empty, angles and stats 0.
    void Reset();
    void Shutdown();

    // One step while active: input, camera, aim and fire, zoom return,
    // reticle, console, listener and the rounds' top-up.
    void Update() override;
    // The manned gun and the reticle, while active.
    void Render(cRenderer* renderer) override;
    void RenderConsole(cRenderer* renderer);
    void Hit(cEntity* other) override;
    void CheckLife() override;
    void Die() {}

    // The key map's callback: records what arrived for the input step.
    static void OnInput(cInputEvent* event);
    // The input step, at the start of Update: aim, zoom, turret, gun
    // selection within the manned gun position's limits, cheats, and the loss
    // of the manned gun position.
    void UpdateInput();

    // Mounts a gun of kind 0 to 6 with emplacement 0 to 9 at the first free
    // gun position; the slot, or -1 when none is free or an argument is out
    // of range (with a log line).
    int  AddWeapon(int kind, cVector3 position, cVector3 offset, float health, bool mirrored, int emplacement);
    void ClearAllWeapons();
    // The slot's weapon link ends; its gun position is lost.
    void RemoveWeapon(int slot);
    // Rounds to a slot whose gun position is not destroyed, capped at 999
    // (666 in hell mode); repair asks the entity manager to mend carriers.
    void     AddAmmo(int slot, int amount, bool repair);
    // 0, false and (0, 0, 0) for a slot or index out of range.
    int      GetAmmo(int slot) const;
    bool     HasWeapon(int slot) const;
    cVector3 GetGunPosLocation(int index) const;
    const cGunSlot& GetSlot(int slot) const { return m_slots[slot]; }   // slot 0 to 9

    // A shake of damage / 10 seconds, held between 0.1 and 2.
    void  SetShake(float damage);
    float GetShake() const { return m_shake; }
    void  SetAimYaw(float degrees) { m_turretYaw = degrees; }
    float GetAimYaw() const { return m_turretYaw; }
    float GetAimPitch() const { return m_turretPitch; }
    float GetViewYaw() const { return m_viewYaw; }
    float GetViewPitch() const { return m_viewPitch; }
    float GetZoom() const { return m_zoom; }
    const cMatrix& GetReticleTransform() const { return m_reticleXForm; }
    const cPlayerSettings& GetSettings() const { return m_settings; }

    // The score never falls below 0.
    void AddScore(int points);
    void SetScore(int score);
    int  GetScore() const { return m_score; }
    void AddHit() { ++m_hits; }
    int  GetHits() const { return m_hits; }
    int  GetShots() const { return m_shots; }
    // When the next level starts: shots, hits, aim, zoom, shake and the
    // recorded buttons and keys.
    void ResetStats();
    // A supply unit has arrived; the guns top up on their own timer.
    void Resupply(float) {}

    int  GetCurSlot() const { return m_curSlot; }
    // Mans slot n (0 to 9); a different slot starts without camera shake.
    // Any other n is refused with a log line and false.
    bool SetCurSlot(int n);
    float GetResupplyTimer() const { return m_resupplyTimer; }

    // Leaving a destroyed gun position after the given seconds.
    void  StartDying(float seconds);
    void  ClearDying();
    bool  IsDying() const { return m_dying; }
    float GetDyingTimer() const { return m_dyingTimer; }

private:
    void ReadSettings(const char* fileName);
    void ResetAim();
    void ResetEmitter();
    // UpdateInput's parts; yaw and pitch in degrees.
    void MouseLook(float zoom);
    void TurnTurret(float zoom);
    void LimitToMount(const cGunPos& gunPos, float zoom);
    int  GunKeyTarget() const;
    void ServeCheats();
    int  SwitchTarget(int target);
    int  LossTarget(int target);
    int  NextMountedSlot(int from, int step) const;
    // Update's parts.
    void PlaceCamera(const cGunPos& gunPos, const cVector3& dir);
    void FireGun(const cVector3& aim);
    void ReturnZoom();
    void SetProjection();
    void TopUpRounds();

    cVector3        m_eyeOffset;
    float           m_viewYaw      = 0.0f;   // degrees
    float           m_viewPitch    = 0.0f;
    float           m_turretYaw    = 0.0f;
    float           m_turretPitch  = 0.0f;
    float           m_zoom         = 1.0f;   // vertical field of view, radians
    float           m_shake        = 0.0f;   // seconds of camera shake left
    cGunSlot        m_slots[PLAYER_GUN_SLOTS];
    int32_t         m_curSlot      = 0;
    cEmitter        m_emitters[PLAYER_EMITTERS];
    float           m_resupplyTimer = 100.0f;   // seconds
    float           m_dyingTimer   = 0.0f;   // seconds
    bool            m_dying        = false;
    int32_t         m_reticleMesh  = 0;
    cShader         m_reticleShader;
    cMatrix         m_reticleXForm;
    int32_t         m_emptySound   = 0;
    int32_t         m_reloadSound  = 0;
    int32_t         m_lostSound    = 0;
    int32_t         m_score        = 0;
    int32_t         m_shots        = 0;
    int32_t         m_hits         = 0;
    cPlayerSettings m_settings;
    cGunConsole     m_console;
};
