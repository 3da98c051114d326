/*
 * Carries one projectile from firing to impact. Init copies a description, settles the side and
 * kind from its strings, and starts the sound, trails and flight; Update then moves it and ends it
 * by age, height or surface, while Hit ends it by contact. Most endings go through Kill, which
 * picks the impact effect. An air torpedo does not end at the surface but starts again in the same
 * object as a water torpedo. Whatever ends a projectile must also release its held sound and its
 * tracer light.
 */
#include "g_ammo.h"

#include "../engine/snd_main.h"
#include "g_entity_mngr.h"
#include "g_game.h"
#include "g_model_draw.h"

#include <dsound.h>
#include <stdlib.h>

#include <algorithm>

namespace {

const char  k_sourceFile[] = "Code\\Game\\g_ammo";
const float k_step         = 1.0f / 60.0f;
const float k_quietAge     = 0.25f;    // no surface test before this
const float k_burstCeiling = 1000.0f;
const float k_torpedoDepth = -20.0f;   // where an air torpedo goes on in the water

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

// What sets one kind's flight apart from another's; cAmmo::Launch hands the three values to the
// movement.
struct cLaunch {
    cVector3 velocity;
    float    gravity;
    bool     force;
};

cLaunch LaunchFor(uint16_t kind, const cVector3& direction, float speed)
{
    const cVector3 level(direction.x, 0.0f, direction.z);
    switch (kind) {
    case AMMO_KIND_BOMB: return {direction * speed, 0.04f, false};
    // The level part is not brought to unit length, so a steep drop starts slower: direction (0.6,
    // -0.8, 0) at speed 10 gives 12 along x. A water torpedo normalises and gets the full 10.
    case AMMO_KIND_AIR_TORPEDO: return {level * speed * 2.0f, 0.04f, true};
    case AMMO_KIND_WATER_TORPEDO:
        // A torpedo dropped straight down has no heading: it runs nowhere.
        return {VectorLengthSq(level) > 0.0f ? VectorNormalize(level) * speed : cVector3(0.0f), 0.0f, true};
    default: return {direction * speed, 0.01f, false};
    }
}

} // namespace

cAmmo::cAmmo() : m_direction(0.0f) {}

cAmmo::~cAmmo()
{
    StopOwnSound();
}

// A null description changes nothing, which EnterWater relies on. The description is copied
// because the life timer and the sound handles in it belong to this one projectile.
void cAmmo::Init(const cAmmoDesc* desc, const cVector3& position, const cVector3& direction)
{
    if (!desc) return;
    m_desc = *desc;
    StartActive(ENT_TYPE_AMMO, m_desc.name);
    m_flags = 5;   // collidable
    m_radius = m_desc.bsphere;
    m_collisionMode = m_desc.collide;
    m_life = m_desc.life;
    m_damage = m_desc.damage;
    m_age = 0.0f;
    m_lightOnEntity = m_lightOnLand = false;
    m_soundHeld = false;

    // The order matters: the kind may override the type and lights set from the description, and
    // the sound depends on the kind.
    SetTypeFromDesc(position);
    SetKindFromName();
    StartSound(position);
    if (IsNameSet(m_desc.model) && ModelManager()) m_model.Create(ModelManager()->GetModelDesc(m_desc.model));
    if (IsNameSet(m_desc.particle01)) StartEmitter(0, m_desc.particle01);
    if (IsNameSet(m_desc.particle02)) StartEmitter(1, m_desc.particle02);
    // Has to be set before Launch, which reads it.
    m_direction = direction;
    Launch(position);
    StartMuzzleEffects(position);
}

void cAmmo::SetTypeFromDesc(const cVector3& position)
{
    if (m_desc.type == "ENT_TYPE_PLAYER_AMMO") {
        m_type = ENT_TYPE_PLAYER_AMMO;
        Game()->SetGunFlash(position);
        // The manager now refers to this object until ClearTracer takes it out again.
        if (EntityManager()) EntityManager()->AddTracerLight(this);
        if (IsOneOf(m_name, {"8inch", "3inch", "155mm"})) m_lightOnEntity = m_lightOnLand = true;
        if (m_name == "4aa") m_lightOnEntity = true;
        // Uses emitter 0, so a particle01 in the description, started later in Init, replaces this
        // smoke.
        if (IsOneOf(m_name, {"8inch", "155mm"})) StartEmitter(0, "8inch_smoke");
    } else if (m_desc.type == "ENT_TYPE_FRIEND_AMMO") {
        m_type = ENT_TYPE_FRIEND_AMMO;
        if (IsOneOf(m_name, {"friend_40mm", "friend_3in"})) m_lightOnEntity = m_lightOnLand = true;
    } else if (m_desc.type == "ENT_TYPE_ENEMY_AMMO") {
        m_type = ENT_TYPE_ENEMY_AMMO;
        if (IsOneOf(m_name, {"enemy_40mm", "enemy_40mm_s"})) m_lightOnEntity = m_lightOnLand = true;
    }
}

// Anything not named here is a shell. Both torpedoes take the enemy torpedo type, whatever type
// the description gave.
void cAmmo::SetKindFromName()
{
    m_kind = AMMO_KIND_SHELL;
    if (m_name == "enemy_water_torpedo") {
        m_kind = AMMO_KIND_WATER_TORPEDO;
        m_type = ENT_TYPE_ENEMY_TORPEDO;
        m_lightOnEntity = true;
        m_lightOnLand = false;
    } else if (m_name == "enemy_air_torpedo") {
        m_kind = AMMO_KIND_AIR_TORPEDO;
        m_type = ENT_TYPE_ENEMY_TORPEDO;
        m_fall = 0.0f;
    } else if (m_name == "enemy_bomb") {
        m_kind = AMMO_KIND_BOMB;
        m_lightOnEntity = m_lightOnLand = true;
    }
}

void cAmmo::StartSound(const cVector3& position)
{
    cSoundPlayer* player = SoundPlayer();
    if (!IsNameSet(m_desc.sound) || !player) return;
    const bool torpedo = m_kind == AMMO_KIND_AIR_TORPEDO || m_kind == AMMO_KIND_WATER_TORPEDO;
    std::string name = m_desc.sound;
    // A bomb picks one of two files at random, but only when its description names some sound;
    // otherwise it has already returned above.
    if (m_kind == AMMO_KIND_BOMB) name = rand() % 2 == 0 ? "audio\\f_bb_fl.wav" : "audio\\f_bb_fl2.wav";
    m_desc.soundHandle = player->LoadSound(name, torpedo ? DSBCAPS_CTRL3D : 0, 0);
    if (!m_desc.soundHandle) return;
    // Torpedoes play at full volume and are placed in space by Update; the others get one volume
    // from their distance at launch.
    Game()->PlaySfx(m_desc.soundHandle, torpedo, torpedo ? 1.0f : GetDistanceVolume(position));
    // Bombs and torpedoes stop their sound where they end; only their own
    // duplicate, since other shells of the same name play on the others.
    if (torpedo || m_kind == AMMO_KIND_BOMB) {
        // Asked for straight after the play, so that the last duplicate is the one just started.
        m_desc.soundBuffer = player->GetLastSubBuffer(m_desc.soundHandle);
        m_soundHeld = true;
    }
}

void cAmmo::StopOwnSound()
{
    // The flag is cleared on the first call, so Kill followed by the destructor stops the
    // duplicate once only.
    if (!m_soundHeld) return;
    m_soundHeld = false;
    if (!SoundPlayer()) return;
    SoundPlayer()->StopSubBuffer(m_desc.soundHandle, m_desc.soundBuffer);
    SoundPlayer()->ResetSubBuffer(m_desc.soundHandle, m_desc.soundBuffer);
}

void cAmmo::StartEmitter(int index, const std::string& descName)
{
    cEmitter& emitter = m_emitters[index];
    emitter.SetState(ENT_STATE_ACTIVE);
    if (EmitterManager()) emitter.SetDesc(EmitterManager()->GetEmitterDesc(descName));
    emitter.SetOwner(this);
    if (m_name == "enemy_water_torpedo") emitter.SetOffset(cVector3(0.0f, -2.0f, 0.0f));
}

void cAmmo::Launch(const cVector3& position)
{
    const cLaunch launch = LaunchFor(m_kind, m_direction, m_desc.speed);
    m_move.Launch(position, launch.velocity, launch.gravity, false, launch.force, true);
    // Gives Render a valid place before the first Update.
    m_world = m_move.GetTransform();
}

void cAmmo::StartMuzzleEffects(const cVector3& position)
{
    if (m_name == "8inch") SpawnImpact("8inch", position, true, false);
    if (Game()->GetLod() != INTERFACE_LOD_HIGH) return;
    // Enemy ammunition always passes here, other types one time in three. The 20 mm names roll
    // once more, so they flash one time in three for enemy ammunition and one in nine otherwise.
    if (m_type == ENT_TYPE_ENEMY_AMMO || rand() % 3 == 0) {
        if (IsOneOf(m_name, {"enemy_40mm", "enemy_40mm_s", "enemy_40mm_b"})) SpawnImpact("enemy_gun", position, false, true);
        else if (rand() % 3 == 0 && IsOneOf(m_name, {"enemy_20mm", "enemy_20mm_s", "enemy_20mm_b"}))
            SpawnImpact("enemy_gun", position, false, true);
    }
}

// There is a single impact object, so a later effect takes over from an earlier one, such as the
// muzzle flash. An unknown name leaves the running effect alone.
void cAmmo::SpawnImpact(const std::string& descName, const cVector3& position, bool inheritVelocity, bool still)
{
    if (!IsNameSet(descName) || !ImpactManager()) return;
    const cImpactDesc* desc = ImpactManager()->GetImpactDesc(descName);
    if (!desc) return;
    m_impact.SetState(ENT_STATE_ACTIVE);
    m_impact.Init(desc, position, inheritVelocity ? this : nullptr, inheritVelocity, still);
}

void cAmmo::Update()
{
    if (m_state != ENT_STATE_ACTIVE) return;
    m_world = m_move.Update(-1, false);
    cVector3 moved = m_move.GetPosition();
    if (m_name == "enemy_water_torpedo") {
        const int r = rand() % 5;
        // Each step halves the distance to a height that wavers between 1.75 and 2.15. From -20,
        // with r at 2, the torpedo rises to -9.025.
        moved.y = (moved.y + 2.0f + (r - 2.5f) / 10.0f) * 0.5f;
        m_move.SetPosition(moved);
    } else if (m_name == "enemy_air_torpedo") {
        cVector3 velocity = m_move.GetVelocity();
        // Damps the movement's own vertical speed while m_fall takes over the drop: 0.04 in the
        // first step, 0.08 in the second, 2.2 in all after ten.
        velocity.y *= 0.75f;
        m_move.SetVelocity(velocity);
        m_fall -= 0.04f;
        moved.y += m_fall;
        m_move.SetPosition(moved);
    }
    m_model.Update();
    for (cEmitter& emitter : m_emitters) emitter.Update();

    m_desc.lifeTimer -= k_step;
    // With lifeImpact 1 the projectile bursts in the air, at this height or when its time is up;
    // otherwise it vanishes without an effect.
    if (m_desc.lifeImpact == 1 && GetPosition().y > k_burstCeiling) {
        Kill(ENT_KILL_AIR);
        return;
    }
    if (m_desc.lifeTimer < 0.0f) {
        if (m_desc.lifeImpact == 1) {
            Kill(ENT_KILL_AIR);
        } else {
            m_state = ENT_STATE_DEAD;
            // Kill is not called on this path, so the sound has to be stopped here.
            StopOwnSound();
        }
        ClearTracer();
        return;
    }

    const int surface = SurfaceNow();
    if (surface != ENT_SURFACE_AIR) {
        if (m_kind == AMMO_KIND_AIR_TORPEDO) {
            EnterWater();
            return;
        }
        // A water torpedo runs on through water; everything else ends here. The surface value is
        // passed on as the kill kind, so the two sets of constants must agree.
        if (m_kind != AMMO_KIND_WATER_TORPEDO || surface != ENT_SURFACE_WATER) {
            Kill(surface);
            return;
        }
    }
    // A bomb holds its sound too, but that was loaded without 3D control.
    if (m_soundHeld && m_kind != AMMO_KIND_BOMB)
        SoundPlayer()->Set3DParams(m_desc.soundHandle, m_desc.soundBuffer, GetPosition(), cVector3(0.0f), 80.0f, 400.0f);
}

// Call it once a step, as it also advances the age. For about the first fifteen steps it answers
// air, so a projectile fired close to a surface does not end at once.
int cAmmo::SurfaceNow()
{
    if (m_age < k_quietAge) {
        m_age += k_step;
        return ENT_SURFACE_AIR;
    }
    int surface = GetSurface();
    // A heavy shell plunges a few steps before it splashes.
    if (surface == ENT_SURFACE_WATER && m_type == ENT_TYPE_PLAYER_AMMO && m_name == "8inch" && rand() % 2 == 0)
        surface = ENT_SURFACE_AIR;
    return surface;
}

void cAmmo::EnterWater()
{
    const cVector3 at = GetPosition();
    SpawnImpact(m_desc.impactWater, at, false, false);
    const cVector3 below(at.x, k_torpedoDepth, at.z);
    const cVector3 level(m_direction.x, 0.0f, m_direction.z);
    // Must come before Init, which overwrites the handle and buffer needed to stop the old sound.
    // The tracer likewise has to go while the old type still stands.
    StopOwnSound();
    m_state = ENT_STATE_DEAD;
    ClearTracer();
    // Without a water torpedo to become the shell stays dead.
    Init(AmmoManager() ? AmmoManager()->GetAmmoDesc("enemy_water_torpedo") : nullptr, below, level);
}

void cAmmo::Render(cRenderer* renderer)
{
    if (m_state != ENT_STATE_ACTIVE) return;
    DrawModelAt(renderer, m_model, m_world,
                {"\n<< cAmmo::Render()", "Error setting world transform. >>", k_sourceFile, __LINE__});
}

void cAmmo::Hit(cEntity* other)
{
    // The base class takes the hit first, so CheckLife judges the life that is left afterwards.
    cEntity::Hit(other);
    m_collideState = ENT_COLLIDE_HIT;
    CheckLife();
}

void cAmmo::CheckLife()
{
    // Written as a negated test so that 0 divided by 0, which compares false, also kills: a
    // description with no life ends at the first contact.
    if (!(m_life / m_desc.life > 0.0f)) Kill(ENT_KILL_CONTACT);
}

void cAmmo::Kill(int kind)
{
    m_state = ENT_STATE_DEAD;
    ClearTracer();
    StopOwnSound();
    cVector3 at = GetPosition();
    switch (kind) {
    case ENT_KILL_CONTACT:
        // A bomb's effect is put on the ground below it but never under 0: a height of -12 gives
        // 0, one of 35 stays 35.
        if (m_kind == AMMO_KIND_BOMB) at.y = (float)std::max(Game()->GetHeight(at), 0);
        if (m_lightOnEntity) Game()->SetExplosionLight(at);
        SpawnImpact(m_desc.impactEntity, at, false, false);
        break;
    case ENT_KILL_WATER: SpawnImpact(m_desc.impactWater, at, false, false); break;
    case ENT_KILL_LAND:
        if (m_lightOnLand) Game()->SetExplosionLight(at);
        SpawnImpact(m_desc.impactLand, at, false, false);
        break;
    case ENT_KILL_AIR: SpawnImpact(m_desc.impactAir, at, false, false); break;
    default: break;
    }
}

void cAmmo::ClearTracer()
{
    cEntityManager* manager = EntityManager();
    // Only player ammunition is registered for a tracer light, so other types skip the search.
    if (m_type != ENT_TYPE_PLAYER_AMMO || !manager) return;
    for (int i = 0; i < 2; ++i)
        if (manager->GetTracerOwner(i) == this) manager->ClearTracerOwner(i);
}
