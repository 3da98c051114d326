// The player's input step: the recorded input turned into aim, zoom, turret
// motion and gun selection within the manned gun position's limits, the cheat
// keys, and the loss of the manned gun position.
#include "g_player.h"

#include "g_game.h"
#include "g_player_input.h"

#include "../engine/dbg_win.h"
#include "../engine/in_maindx.h"
#include "../engine/in_mapdx.h"

#include <math.h>
#include <stdlib.h>

#include <string>

namespace {

const float k_inputStep = 1.0f / 60.0f;
const float k_lossSeconds = 2.0f;
const float k_arcBeyond = 15.0f;   // degrees past a mount's arc where its pitch cap reaches the edge

bool Pressed(uint8_t byte)
{
    return byte == INPUT_KEY_PRESSED;
}

float Raise(float value, float low)
{
    return value < low ? low : value;
}

float Cap(float value, float high)
{
    return value > high ? high : value;
}

// The voice of a lost gun position, by the weapon's kind; null for none.
const char* LossVoiceSuffix(uint16_t weaponKind)
{
    static const char* const k_suffix[] = {nullptr, "30", "50", "20", "40", "3in", "hwtz", "main"};
    return weaponKind <= WEAPON_KIND_8IN ? k_suffix[weaponKind] : nullptr;
}

}  // namespace

void cPlayer::OnInput(cInputEvent* event)
{
    if (event) PlayerInput().Record(*event);
}

void cPlayer::UpdateInput()
{
    if (Input() && InputMap()) {
        Input()->Update();
        InputMap()->Update(Input());
    }
    cGame*   game = Game();
    cGunPos& gunPos = game->m_gunPos[m_curSlot];
    const float zoom = m_zoom;
    m_turretPitch = gunPos.m_angles.x;
    m_turretYaw = gunPos.m_angles.y;

    MouseLook(zoom);
    if (PlayerInput().m_zoom == INPUT_KEY_HELD) m_zoom -= m_settings.m_zoomSpeed;
    TurnTurret(zoom);
    LimitToMount(gunPos, zoom);

    int target = GunKeyTarget();
    ServeCheats();
    target = SwitchTarget(target);
    target = LossTarget(target);
    if (target >= 0) {
        game->m_gunPosRequest = target;
        game->m_pendingRequest = true;
    }

    game->m_cameraPos = gunPos.m_pos;
    gunPos.m_angles.x = m_turretPitch;
    gunPos.m_angles.y = m_turretYaw;
    PlayerInput().ClearMovement();
}

// The mouse moves the aim offset within its limits, which narrow as the view
// zooms in.
void cPlayer::MouseLook(float zoom)
{
    const cPlayerInput& input = PlayerInput();
    const cPlayerSettings& s = m_settings;
    m_viewYaw -= s.m_mouseSpeed * zoom * input.m_mouseX;
    m_viewPitch -= s.m_mouseSpeed * zoom * input.m_mouseY;
    m_viewYaw = Cap(Raise(m_viewYaw, s.m_gunRotateLimitRight * zoom), s.m_gunRotateLimitLeft * zoom);
    m_viewPitch = Cap(Raise(m_viewPitch, s.m_gunRotateLimitBottom * zoom), s.m_gunRotateLimitTop * zoom);
}

// The arrows turn the turret; without them an aim offset past the screen's
// turning band turns it.
void cPlayer::TurnTurret(float zoom)
{
    const cPlayerInput& input = PlayerInput();
    const cPlayerSettings& s = m_settings;
    const float viewYaw = fmodf(m_viewYaw, 360.0f);   // the whole turns taken off
    if (Pressed(input.m_turnLeft))
        m_turretYaw += s.m_keyboardSpeed;
    else if (viewYaw > s.m_mouseScreenRotateRight * zoom)
        m_turretYaw += (m_viewYaw - s.m_mouseScreenRotateRight * zoom) * s.m_turretSpeedRight;
    if (Pressed(input.m_turnRight))
        m_turretYaw -= s.m_keyboardSpeed;
    else if (viewYaw < s.m_mouseScreenRotateLeft * zoom)
        m_turretYaw += (m_viewYaw - s.m_mouseScreenRotateLeft * zoom) * s.m_turretSpeedLeft;

    if (Pressed(input.m_raise))
        m_turretPitch += s.m_keyboardSpeed;
    else if (m_viewPitch > s.m_mouseScreenRotateTop)
        m_turretPitch += m_viewPitch * s.m_turretSpeedTop;
    if (Pressed(input.m_lower))
        m_turretPitch -= s.m_keyboardSpeed;
    else if (m_viewPitch < s.m_mouseScreenRotateBottom)
        m_turretPitch += m_viewPitch * s.m_turretSpeedBottom;
    m_turretPitch = Cap(Raise(m_turretPitch, s.m_turretLimitBottom), s.m_turretLimitTop);
}

// The mount's turning arc, widened as the view zooms in, and its pitch cap,
// highest at the arc's centre. A flipped mount (left above right) turns
// through the back.
void cPlayer::LimitToMount(const cGunPos& gunPos, float zoom)
{
    const float left = gunPos.m_turnLimitLeft;
    const float right = gunPos.m_turnLimitRight;
    if (left == right) return;
    const float widen = (1.0f - zoom) * 15.0f;
    float lo, hi, heading;
    if (left < right) {
        lo = left - widen;
        hi = right + widen;
        m_turretYaw = Cap(Raise(m_turretYaw, lo), hi);
        heading = m_turretYaw + m_viewYaw;
    } else {
        hi = left + widen;
        lo = right - widen;
        const float behind = Raise(Cap(m_turretYaw + 180.0f, hi), lo);
        m_turretYaw = behind - 180.0f;
        heading = behind + m_viewYaw;
    }
    const float t = (heading - (lo - k_arcBeyond)) / ((hi + k_arcBeyond) - (lo - k_arcBeyond));
    const float weight = 1.0f - 2.0f * fabsf(t - 0.5f);
    const float cap = gunPos.m_pitchLimitEdge + (gunPos.m_pitchLimitCentre - gunPos.m_pitchLimitEdge) * weight;
    if (gunPos.m_pitchLimitLow < gunPos.m_pitchLimitEdge)
        m_turretPitch = Cap(Raise(m_turretPitch, gunPos.m_pitchLimitLow), cap);
}

// The last mounted slot whose gun key is pressed; -1 for none.
int cPlayer::GunKeyTarget() const
{
    int target = -1;
    for (int i = 0; i < PLAYER_GUN_SLOTS; ++i)
        if (Pressed(PlayerInput().m_gunKeys[i]) && m_slots[i].m_mounted) target = i;
    return target;
}

void cPlayer::ServeCheats()
{
    cPlayerInput& input = PlayerInput();
    cGame*        game = Game();
    const bool    on = game->m_cheatMode;
    const char*   off = " - ha ha, it doesn't work anymore!!!\n";
    if (Pressed(input.m_cheatAmmo)) {
        input.m_cheatAmmo = 0;
        if (Debug()) Debug()->Printf("cPlayer::UpdateInput() - AMMO CHEAT.%s", on ? "\n" : off);
        if (on)
            for (cGunSlot& slot : m_slots)
                if (slot.m_mounted) slot.m_ammo = 999;
    }
    if (Pressed(input.m_cheatWin)) {
        input.m_cheatWin = 0;
        if (Debug()) Debug()->Printf(on ? "cPlayer::UpdateInput() - CHEAT WIN - you're such a wimp.\n"
                                        : "cPlayer::UpdateInput() - CHEAT WIN.%s", off);
        if (on) game->m_LevelWon = true;
    }
    if (Pressed(input.m_cheatKill)) {
        input.m_cheatKill = 0;
        if (Debug()) Debug()->Printf("cPlayer::UpdateInput() - CHEAT KILL.%s", on ? "\n" : off);
        if (on) game->m_killRequest = game->m_pendingRequest = true;
    }
    if (Pressed(input.m_cheatLose)) {
        input.m_cheatLose = 0;
        if (Debug()) Debug()->Printf(on ? "cPlayer::UpdateInput() - CHEAT LOSE - you're such a wimp.\n"
                                        : "cPlayer::UpdateInput() - CHEAT LOSE.%s", off);
        if (on) game->m_LevelLost = true;
    }
}

// The previous and next gun, on the step their key goes down or by the wheel,
// while some gun position stands.
int cPlayer::SwitchTarget(int target)
{
    bool standing = false;
    for (int i = 0; i < PLAYER_GUN_SLOTS; ++i)
        standing = standing || (m_slots[i].m_mounted && Game()->m_gunPos[i].m_health > 0.0f);
    if (!standing) return target;
    cPlayerInput& input = PlayerInput();
    if ((Pressed(input.m_prevGun) && !Pressed(input.m_prevGunBefore)) || input.m_mouseZ < 0.0f)
        target = NextMountedSlot(m_curSlot, -1);
    if ((Pressed(input.m_nextGun) && !Pressed(input.m_nextGunBefore)) || input.m_mouseZ > 0.0f)
        target = NextMountedSlot(m_curSlot, 1);
    input.m_prevGunBefore = input.m_prevGun;
    input.m_nextGunBefore = input.m_nextGun;
    return target;
}

// The first mounted slot from the given one in that direction, round the ten;
// the slot itself when no other is mounted.
int cPlayer::NextMountedSlot(int from, int step) const
{
    for (int k = 1; k <= PLAYER_GUN_SLOTS; ++k) {
        const int slot = ((from + k * step) % PLAYER_GUN_SLOTS + PLAYER_GUN_SLOTS) % PLAYER_GUN_SLOTS;
        if (m_slots[slot].m_mounted) return slot;
    }
    return from;
}

// A destroyed manned gun position: shake, red scene and a voice at once; two
// seconds later the lowest mounted slot, or the battle is lost.
int cPlayer::LossTarget(int target)
{
    cGame*    game = Game();
    cGunPos&  gunPos = game->m_gunPos[m_curSlot];
    cGunSlot& slot = m_slots[m_curSlot];
    if (gunPos.m_health > 0.0f && slot.m_mounted) return target;

    if (!m_dying) {
        StartDying(k_lossSeconds);
        m_shake = 2.0f;
        m_emitters[0].SetState(ENT_STATE_INACTIVE);
        game->PlaySfx(m_lostSound, false, 1.0f);
        game->SetBloodMode(1.0f, 0.0f, 0.0f);
        slot.m_mounted = false;
        gunPos.m_alive = false;
        gunPos.m_health = 0.0f;
        slot.m_ammo = 0;
        const int voice = rand() % 4 + 1;
        if (const char* suffix = LossVoiceSuffix(slot.m_weapon.GetKind()))
            game->PlayVo("audio\\dam_0" + std::to_string(voice) + "_" + suffix + ".wav", false, true);
        return target;
    }
    if (m_dyingTimer > 0.0f) m_dyingTimer -= k_inputStep;
    if (m_dyingTimer > 0.0f) return target;

    game->ClearBloodMode();
    target = NextMountedSlot(PLAYER_GUN_SLOTS - 1, 1);
    m_shake = 0.0f;
    if (!m_slots[target].m_mounted) {
        target = m_curSlot;
        game->m_lossReason = 4;
        game->m_LevelLost = true;
    }
    m_dying = false;
    return target;
}
