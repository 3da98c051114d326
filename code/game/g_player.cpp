// The player's life cycle, stats and camera shake.
#include "g_player.h"

#include "g_game.h"
#include "g_player_input.h"

#include "../engine/dbg_win.h"
#include "../engine/r_model.h"
#include "../engine/rndr_mesh.h"
#include "../engine/snd_main.h"

namespace {

const char k_settingsFile[] = "data\\player.dat";

void Log(const char* text)
{
    if (Debug()) Debug()->Printf("%s", text);
}

int LoadSound(const char* name)
{
    return SoundPlayer() ? SoundPlayer()->LoadSound(name, 0, 0) : 0;
}

void SetUpBloodModel()
{
    if (ModelManager()) Game()->m_bloodModel.Create(ModelManager()->GetModelDesc("blood"));
    Game()->m_bloodMode = false;
}

}  // namespace

cPlayer::cPlayer() : m_eyeOffset(0.0f) {}

cPlayer::~cPlayer()
{
    Shutdown();
}

// Game() must already exist, as it is used here without a test. The model, shader and sound
// managers may be absent: their part is then skipped, and a sound gets the number 0.
void cPlayer::Startup()
{
    Log("cPlayer::Startup() [RUN]\n");
    StartActive(ENT_TYPE_PLAYER, "player");
    for (cGunPos& gunPos : Game()->m_gunPos) gunPos.m_pos = cVector3(0.0f);
    if (ShaderManager()) m_reticleShader.Create(ShaderManager()->GetShaderDesc("reticle"));
    SetUpBloodModel();
    m_console.Startup();
    m_console.SetPlayer(this);
    m_emptySound = LoadSound("audio\\g_empty.wav");
    m_reloadSound = LoadSound("audio\\g_reload.wav");
    m_lostSound = LoadSound("audio\\f_texp_01.wav");
    ReadSettings(k_settingsFile);
    Reset();
    Log("cPlayer::Startup() [FINISH]\n");
}

// Life, score, rounds and mounted guns stay as they are; Reset is what empties the slots.
void cPlayer::ReStart()
{
    Log("cPlayer::ReStart()\n");
    if (MeshManager()) m_reticleMesh = MeshManager()->LoadMesh("resource\\models\\g_rticle.x");
    SetUpBloodModel();
    m_zoom = 1.0f;
    PlayerInput().m_zoom = 0;
    ClearDying();
    ResetEmitter();
    m_curSlot = 0;
}

void cPlayer::Reset()
{
    Log("cPlayer::Reset()\n");
    m_life = 1000.0f;
    for (int i = 0; i < PLAYER_GUN_SLOTS; ++i) {
        m_slots[i].m_ammo = 0;
        m_slots[i].m_mounted = false;
        m_slots[i].m_gunNumber = i;
        // Clearing this mark is enough to free the position, since AddWeapon looks for it and then
        // fills in the health, place and limits anew.
        Game()->m_gunPos[i].m_alive = false;
    }
    ResetAim();
    m_eyeOffset = cVector3(0.0f);
    m_world.Identity();
    m_curSlot = 0;
    m_resupplyTimer = 100.0f;
    m_shots = m_hits = 0;
    ResetEmitter();
}

void cPlayer::Shutdown()
{
    m_console.Shutdown();
}

void cPlayer::ResetStats()
{
    m_shots = m_hits = 0;
    ResetAim();
    PlayerInput().Release();
}

// Mouse movement, the four angles, zoom and shake.
void cPlayer::ResetAim()
{
    // Movement still recorded would shift the zeroed view angles at the next MouseLook.
    PlayerInput().ClearMovement();
    // This does not turn a gun: UpdateInput loads both turret angles from the manned gun position
    // before it uses them.
    m_viewYaw = m_viewPitch = m_turretYaw = m_turretPitch = 0.0f;
    m_zoom = 1.0f;
    m_shake = 0.0f;
}

void cPlayer::ResetEmitter()
{
    m_emitters[0].SetState(ENT_STATE_INACTIVE);
    m_emitters[0].SetOwner(this);
}

void cPlayer::Hit(cEntity* other)
{
    if (!other) return;
    // Damage counts double, so a hit of 50 takes 100 of the 1000.
    m_life -= 2.0f * other->GetDamage();
    CheckLife();
}

void cPlayer::CheckLife()
{
    // A life of exactly 0 does not yet count as dead.
    if (m_life < 0.0f) Die();
}

void cPlayer::SetShake(float damage)
{
    // Damage 5 gives 0.5 seconds; damage 50 gives 5, which is cut to 2 below.
    float shake = damage / 10.0f;
    if (!(shake > 0.1f)) shake = 0.1f;   // also NaN
    if (shake > 2.0f) shake = 2.0f;
    m_shake = shake;
}

void cPlayer::AddScore(int points)
{
    // The sum is taken in 64 bits so that it cannot wrap before it is clamped: 50 points less 80
    // give 0, and a sum past INT32_MAX stays there.
    int64_t score = (int64_t)m_score + points;
    if (score < 0) score = 0;
    if (score > INT32_MAX) score = INT32_MAX;
    m_score = (int32_t)score;
}

void cPlayer::SetScore(int score)
{
    m_score = score;
}

bool cPlayer::SetCurSlot(int n)
{
    if (n < 0 || n >= GAME_GUN_POSITIONS) {
        if (Debug()) Debug()->Printf("\n<< cPlayer::SetCurSlot() - No gun position %d >>\n", n);
        return false;
    }
    // Choosing the slot already manned lets a running shake go on.
    if (n != m_curSlot) m_shake = 0.0f;
    m_curSlot = n;
    return true;
}

void cPlayer::StartDying(float seconds)
{
    // LossTarget runs its one-time effects only while m_dying is false, then counts the timer down
    // by 1/60 a step and clears the state once it runs out.
    m_dying = true;
    m_dyingTimer = seconds;
}

void cPlayer::ClearDying()
{
    m_dying = false;
    m_dyingTimer = 0.0f;
}
