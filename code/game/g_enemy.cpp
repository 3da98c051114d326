// An enemy's set-up, its step and its drawing. Damage, destruction, sinking
// and landing are in g_enemy_life.cpp, the break-up of a plane in
// g_enemy_breakup.cpp, targets and bursts in g_enemy_fire.cpp.
#include "g_enemy.h"

#include "../engine/dbg_win.h"
#include "../engine/snd_main.h"
#include "g_game.h"
#include "g_model_draw.h"
#include "g_move_desc.h"

#include <math.h>
#include <stdlib.h>

namespace {

const char  k_sourceFile[]   = "code\\game\\g_enemy";
const float k_planeStart     = 5000.0f;   // least distance of a plane's start from the origin
const float k_planeCeiling   = 1000.0f;
const float k_planeClearance = 100.0f;    // least height of a start over the ground
const float k_planeTrail     = 35.0f;     // heights below which the wake shows
const float k_partTrail      = 25.0f;

} // namespace

cEnemy::cEnemy() = default;

cEnemy::~cEnemy()
{
    // Without this the engine loop would outlive the enemy that holds it.
    StopEngineSound();
}

// Sets the enemy up from a copy of desc; a null desc leaves both the enemy and move untouched. For
// a plane, m_pathTarget has to be set beforehand, because InitPlane() takes the start from it.
// Parts get neither engine sound nor weapons.
void cEnemy::Init(const cEnemyDesc* desc, cMoveDesc* move)
{
    if (!desc) return;
    m_desc = *desc;
    // The handle and duplicate belong to one enemy, so values in the shared description must not
    // be taken over; StartEngineSound() fills them.
    m_desc.soundHandle = m_desc.soundBuffer = 0;
    StartActive(ENT_TYPE_ENEMY, m_desc.name);
    TakeBody(m_desc);
    m_weaponClass = m_desc.weaponClass;
    m_aiUpdates = 0;
    m_isLCS = false;
    m_onRadar = false;
    m_sinkBlasts = true;
    m_destroyed = false;
    m_maxLife = m_desc.life;

    cGame* game = Game();
    const bool part = m_desc.type == "ENT_TYPE_PARTS";
    if (part) {
        InitPart();
        if (move) {
            // This changes the caller's record, and has to happen before m_move takes it in
            // SetDesc() below.
            move->m_type = MOVE_TYPE_PHYSICS;
            move->m_name = "breakpart";
        }
    } else if (m_desc.type == "ENT_TYPE_ENEMY_PLANE") {
        InitPlane();
    } else if (m_desc.type == "ENT_TYPE_ENEMY_SHIP") {
        m_onRadar = true;
        ++game->m_enemyTotal[GAME_STAT_SHIPS];
        m_type = ENT_TYPE_ENEMY_SHIP;
    } else if (m_desc.type == "ENT_TYPE_ENEMY_STRUCTURE") {
        m_onRadar = true;
        ++game->m_enemyTotal[GAME_STAT_STRUCTURES];
        m_type = ENT_TYPE_ENEMY_STRUCTURE;
    }
    if (m_desc.collide != 0) m_flags |= ENT_FLAG_COLLIDABLE;

    if (!part) StartEngineSound();
    if (IsNameSet(m_desc.model)) SetModel(m_desc.model);
    if (!part && WeaponManager()) {
        if (IsNameSet(m_desc.weaponPrimary))
            m_weapons[ENEMY_WEAPON_PRIMARY].Init(WeaponManager()->GetWeaponDesc(m_desc.weaponPrimary));
        if (IsNameSet(m_desc.weaponSecondary))
            m_weapons[ENEMY_WEAPON_SECONDARY].Init(WeaponManager()->GetWeaponDesc(m_desc.weaponSecondary));
    }

    // Has to run before the StartEmitter() calls below, which would otherwise be switched off
    // again.
    for (cEmitter& emitter : m_emitters) {
        emitter.SetState(ENT_STATE_INACTIVE);
        emitter.SetOwner(this);
    }
    if (part) StartEmitter(0, "plane_fire", cVector3(0.0f));

    m_zeroKind = m_name == "zero" ? 0 : m_name == "zero2" ? 1 : -1;
    // A landing craft described as a ship was already counted among the ships above. With 4 ships
    // before, the total goes to 5 and back to 4, and the landing craft gain one.
    if (m_name == "j_lcs") {
        m_isLCS = true;
        StartEmitter(2, "water_trail2", cVector3(0.0f, 0.0f, -35.0f));
        ++game->m_enemyTotal[GAME_STAT_LANDING_CRAFT];
        --game->m_enemyTotal[GAME_STAT_SHIPS];
    }

    m_move.SetDesc(move);
    if (part) {
        m_move.Launch(m_desc.spawnPos, m_desc.spawnVel, 0.03f, true, false, true);
        m_move.SetPosition(m_desc.spawnPos);
    }
}

void cEnemy::InitPart()
{
    // Runs after TakeBody(), so these fixed values stand; m_maxLife still gets the description's
    // life.
    m_life = 10.0f;
    m_damage = 25.0f;
    m_type = ENT_TYPE_PARTS;
    m_move.SetPosition(m_desc.spawnPos);
    SetPosition(m_desc.spawnPos);
    m_move.SetVelocity(m_desc.spawnVel);
}

// A plane starts at least 5000 out along its path target's direction, below
// the ceiling and clear of the ground, heading in from the side of its x.
void cEnemy::InitPlane()
{
    cGame* game = Game();
    m_onRadar = true;
    ++game->m_enemyTotal[GAME_STAT_PLANES];
    m_type = ENT_TYPE_ENEMY_PLANE;
    m_damage *= 3.0f;

    if (m_pathTarget < 0 || m_pathTarget >= GAME_PATH_TARGETS) {
        if (Debug())
            Debug()->Printf("\n<< cEnemy::Init() - %s: path target %d is not one of 0 to %d, 0 taken >>\n",
                            m_name.c_str(), m_pathTarget, GAME_PATH_TARGETS - 1);
        m_pathTarget = 0;
    }
    // The target is taken as a vector from the origin and stretched if too short: (300, 0, 400)
    // has length 500 and becomes (3000, 0, 4000).
    cVector3 p = game->m_pathTargets[m_pathTarget];
    float length = VectorLength(p);
    if (length < k_planeStart) {
        if (length == 0.0f) length = 1.0f;
        p = p * (k_planeStart / length);
    }
    // The ceiling comes first so that ground clearance wins: over ground at 950 a plane is cut to
    // 1000, then raised to 1050. Ground below 0 counts as 0.
    if (p.y > k_planeCeiling) p.y = k_planeCeiling;
    int ground = game->GetHeight(p);
    if (ground < 0) ground = 0;
    if (p.y < (float)ground + k_planeClearance) p.y = (float)ground + k_planeClearance;

    int k = (int)fabsf(p.x);
    if (k == 0) k = 1;
    // Dividing x by its own whole part leaves about 1 or -1, the side the plane is on. An x of
    // -3000 gives s = -1 and a velocity of (1.25, 0.03, 1.25); the same sign steers both x and z.
    const float s = p.x / (float)k;
    const cVector3 velocity(-1.25f * s, 0.03f, -1.25f * s);
    m_move.SetVelocity(velocity);
    m_move.SetPosition(p);
    SetPosition(p);
    m_move.SetRollRate(0.0f);
    m_move.Place(p, velocity);
    m_move.SetRestart(true);
}

void cEnemy::StartEngineSound()
{
    // m_soundHeld is set only when the loop really started; Update() and StopEngineSound() touch
    // the duplicate only while it is set.
    if (StartEngineLoop(m_desc.sound, m_desc.soundHandle, m_desc.soundBuffer)) m_soundHeld = true;
}

// Other enemies of the same engine sound play on the handle's other
// duplicates and keep playing.
void cEnemy::StopEngineSound()
{
    if (!m_soundHeld) return;
    // Cleared at once, so a second call, such as the destructor's, does not stop the duplicate
    // again.
    m_soundHeld = false;
    StopEngineLoop(m_desc.soundHandle, m_desc.soundBuffer);
}

void cEnemy::StartEmitter(int i, const std::string& descName, const cVector3& offset)
{
    cEmitter& emitter = m_emitters[i];
    emitter.SetState(ENT_STATE_ACTIVE);
    // If the manager or the description is missing, the emitter keeps its earlier description; one
    // that never had any stays idle although active. The offset is set afterwards because
    // SetDesc() resets it.
    if (EmitterManager()) emitter.SetDesc(EmitterManager()->GetEmitterDesc(descName));
    emitter.SetOffset(offset);
}

void cEnemy::StopEmitters()
{
    for (cEmitter& emitter : m_emitters) emitter.SetState(ENT_STATE_INACTIVE);
}

void cEnemy::StopWeapons()
{
    for (cWeapon& weapon : m_weapons) weapon.SetState(ENT_STATE_INACTIVE);
}

void cEnemy::SetModel(const std::string& name)
{
    if (ModelManager()) m_model.Create(ModelManager()->GetModelDesc(name));
}

// Order matters: the AI acts first, then the movement yields the new m_world, and only then do
// weapons, emitters and sound use it. The emitters copy their owner's frame, so updating them
// earlier would leave them a step behind.
void cEnemy::Update()
{
    if (m_state == ENT_STATE_ACTIVE) UpdateAI();
    m_world = m_move.Update(-1, m_type == ENT_TYPE_ENEMY_SHIP && m_name == "j_lcs");
    UpdateWaterTrail();

    m_model.Update();
    if (m_state == ENT_STATE_ACTIVE)
        for (cWeapon& weapon : m_weapons)
            if (weapon.GetState() == ENT_STATE_ACTIVE) weapon.UpdateWeapon(m_world, cVector3(0.0f, 0.0f, 1.0f));
    m_emitters[0].Update();
    m_emitters[1].Update();
    // Emitter 2 is the water trail, which advances only at high detail.
    if (Game()->GetLod() == INTERFACE_LOD_HIGH) m_emitters[2].Update();

    UpdateSurface();
    if (m_move.GetType() == MOVE_TYPE_SINK) UpdateSinking();
    if (m_soundHeld)
        SoundPlayer()->Set3DParams(m_desc.soundHandle, m_desc.soundBuffer, GetPosition(), cVector3(0.0f), 80.0f,
                                   400.0f);
}

// Planes and parts low over the water leave a wake.
void cEnemy::UpdateWaterTrail()
{
    // Other types return early, so the trail Init() gives a landing craft is not switched off
    // here.
    float below;
    if (m_type == ENT_TYPE_ENEMY_PLANE) below = k_planeTrail;
    else if (m_type == ENT_TYPE_PARTS) below = k_partTrail;
    else return;
    const cVector3 p = m_move.GetPosition();
    cEmitter& trail = m_emitters[2];
    if (p.y < below && Game()->GetHeight(p) <= 0) {
        // Started only when not yet active: StartEmitter() resets the rate timer, and doing so
        // every step would keep a trail with a longer interval from ever emitting.
        if (trail.GetState() != ENT_STATE_ACTIVE) StartEmitter(2, "water_trail2", cVector3(0.0f));
    } else {
        trail.SetState(ENT_STATE_INACTIVE);
    }
}

void cEnemy::Render(cRenderer* renderer)
{
    // Weapons are drawn only while active, whereas the model is drawn in every state.
    for (cWeapon& weapon : m_weapons)
        if (weapon.GetState() == ENT_STATE_ACTIVE) weapon.Render(renderer);
    DrawModelAt(renderer, m_model, m_world,
                {"\n<< cEnemy::Render()", "Error setting world transform. >>", k_sourceFile, 421}, GetLOD());
}
