// The player's gun slots: mounting a gun at a gun position, its rounds, and
// the rounds' top-up on the resupply timer.
#include "g_player.h"

#include "g_game.h"

#include "../engine/dbg_win.h"
#include "../engine/r_model.h"

namespace {

// The range of AddWeapon's kind argument and the length of k_gunKindWeapons. These kinds count
// from 0, while a weapon's own kind counts from 1: "20mm" is 2 here and 3 in TopUpBase.
const int k_gunKinds = 7;
const int k_emplacements = 10;
const int k_maxAmmo = 999;
const int k_hellMaxAmmo = 666;

// The weapon description of each gun kind of the event script.
const char* const k_gunKindWeapons[k_gunKinds] = {"30ca", "50ca", "20mm", "40mm", "3in", "155mm", "8in"};

// One side of an emplacement: the model, the turn and pitch limits and the
// start angles. A mount without a centre pitch keeps the one it had.
struct cMountSpec {
    const char* model;
    float       turnLeft, turnRight;
    float       pitchLow, pitchEdge, pitchCentre;
    bool        hasCentre;
    float       angleY;   // the start angles are (0, angleY, 0)
};

struct cEmplacement {
    cMountSpec plain;
    cMountSpec mirrored;
};

// Indexed by AddWeapon's emplacement argument. Equal turn limits, as in the first row, make
// LimitToMount return at once, so such a mount limits neither turn nor pitch. The "_Flip" mounts
// have left above right, which LimitToMount takes as an arc through the back.
const cEmplacement k_emplacementTable[k_emplacements] = {
    {{"P_sandbag_env", 0, 0, 0, 0, 0, false, 0}, {"P_sandbag_env", 0, 0, 0, 0, 0, false, 0}},
    {{"SmallBunker", -65, 65, -1.5f, 7, 43, true, 0}, {"SmallBunker", -60, 60, 0, 0, 0, false, 0}},
    {{"LargeBunker", -60, 60, -0.5f, 5, 23, true, 0}, {"LargeBunker", -60, 60, 3, 7, 27, true, 0}},
    {{"LowDeck", -65, 70, 0, 40, 41, true, -90}, {"LowDeck_Flip", 70, -65, 0, 40, 41, true, -90}},
    {{"MidDeck", -65, 65, -1, 30, 31, true, -90}, {"MidDeck_Flip", 65, -65, -1, 30, 31, true, -90}},
    {{"MainGun", -100, 100, 0, 25, 26, true, 0}, {"MainGun", 0, 0, 0, 0, 0, false, 0}},
    {{"Tub1", -40, 40, 0, 30, 31, true, -90}, {"Tub1_Flip", 40, -40, 0, 30, 31, true, -90}},
    {{"Tub2", -55, 100, -1.5f, 40, 41, true, -90}, {"Tub2_Flip", 100, -55, -1.5f, 40, 41, true, -90}},
    {{"Turret", -55, 80, -2, 40, 41, true, -90}, {"Turret_Flip", 80, -55, -2, 40, 41, true, -90}},
    {{"Tower", -70, 70, -4, 60, 61, true, 0}, {"Tower", 0, 0, 0, 0, 0, false, 0}},
};

// Rounds added to a slot with fewer than 100 at each top-up, by the weapon's
// own kind ("30ca" 1 to "8in" 7).
int TopUpBase(uint16_t weaponKind)
{
    static const int k_base[] = {0, 20, 15, 10, 8, 6, 4, 2};
    return weaponKind >= WEAPON_KIND_30CA && weaponKind <= WEAPON_KIND_8IN ? k_base[weaponKind] : 0;
}

bool IsSlot(int slot)
{
    return slot >= 0 && slot < PLAYER_GUN_SLOTS;
}

void Mount(cGunPos& gunPos, const cMountSpec& spec)
{
    if (ModelManager()) gunPos.m_model.Create(ModelManager()->GetModelDesc(spec.model));
    gunPos.m_turnLimitLeft = spec.turnLeft;
    gunPos.m_turnLimitRight = spec.turnRight;
    gunPos.m_pitchLimitLow = spec.pitchLow;
    gunPos.m_pitchLimitEdge = spec.pitchEdge;
    // The rows without a centre have equal low and edge pitches, and LimitToMount then applies no
    // pitch cap, so the value left over from an earlier mount has no effect.
    if (spec.hasCentre) gunPos.m_pitchLimitCentre = spec.pitchCentre;
    gunPos.m_angles = cVector3(0.0f, spec.angleY, 0.0f);
}

// The ground under a gun sinks below it, so that the gun stands clear.
void ClearGround(const cVector3& at)
{
    // Nine points are tested, one unit apart, with the gun in the middle. For a gun at height 10,
    // ground at 10 or more drops to 6, while ground at 9 stays.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) {
            const cVector3 p(at.x + dx, at.y, at.z + dz);
            if (Game()->GetHeight(p) >= at.y) Game()->SetHeight(cVector3(p.x, at.y - 4.0f, p.z));
        }
}

}  // namespace

int cPlayer::AddWeapon(int kind, cVector3 position, cVector3 offset, float health, bool mirrored, int emplacement)
{
    // Both numbers index tables further down, so they are checked before a gun position is
    // claimed.
    if (kind < 0 || kind >= k_gunKinds || emplacement < 0 || emplacement >= k_emplacements) {
        if (Debug())
            Debug()->Printf("\n<< cPlayer::AddWeapon() - No gun kind %d with emplacement %d. >>\n", kind, emplacement);
        return -1;
    }
    cGame* game = Game();
    // The first position not alive is taken, so one freed by RemoveWeapon or by a loss is used
    // again before higher ones.
    int i = 0;
    while (i < PLAYER_GUN_SLOTS && game->m_gunPos[i].m_alive) ++i;
    if (i == PLAYER_GUN_SLOTS) {
        if (Debug()) Debug()->Printf("\n<< cPlayer::AddWeapon() - Unable to add, too many weapons. >>\n");
        return -1;
    }

    cGunPos& gunPos = game->m_gunPos[i];
    m_slots[i].m_mounted = true;
    gunPos.m_alive = true;
    gunPos.m_lensFlare = true;
    gunPos.m_weaponKind = kind;
    // A mirrored offset is turned half round the vertical axis: (3, 1, 2) becomes (-3, 1, -2).
    // This has to come before the position is worked out from it.
    if (mirrored) {
        offset.x = -offset.x;
        offset.z = -offset.z;
    }
    gunPos.m_pos = position + offset;
    gunPos.m_offset = offset;
    ClearGround(gunPos.m_pos);
    // The health should be above 0: LossTarget treats a manned position without health as
    // destroyed, and AddAmmo gives it nothing.
    gunPos.m_maxHealth = gunPos.m_health = health;
    if (WeaponManager()) m_slots[i].m_weapon.Init(WeaponManager()->GetWeaponDesc(k_gunKindWeapons[kind]));
    const cEmplacement& spec = k_emplacementTable[emplacement];
    Mount(gunPos, mirrored ? spec.mirrored : spec.plain);
    return i;
}

void cPlayer::ClearAllWeapons()
{
    for (int i = 0; i < PLAYER_GUN_SLOTS; ++i) {
        m_slots[i].m_mounted = false;
        Game()->m_gunPos[i].m_alive = false;
        Game()->m_gunPos[i].m_pos = cVector3(0.0f);
    }
}

void cPlayer::RemoveWeapon(int slot)
{
    if (!IsSlot(slot)) return;
    m_slots[slot].m_mounted = false;
    Game()->m_gunPos[slot].m_alive = false;
    // With no health left, the next input step starts the loss sequence if this is the manned
    // slot.
    Game()->m_gunPos[slot].m_health = 0.0f;
}

void cPlayer::AddAmmo(int slot, int amount, bool repair)
{
    cGame* game = Game();
    if (!IsSlot(slot) || !(game->m_gunPos[slot].m_health > 0.0f)) return;
    // Friend supply adds ten rounds a point, fractions dropped. With 880 rounds, an amount of 100
    // and a supply of 3 the sum is 1010, held to 999, or to 666 in hell mode. The 64-bit sum
    // cannot wrap on a large amount.
    int64_t ammo = (int64_t)m_slots[slot].m_ammo + amount + (int64_t)(game->m_friendSupply * 10.0f);
    const int cap = game->m_hellMode ? k_hellMaxAmmo : k_maxAmmo;
    if (ammo > cap) ammo = cap;
    if (ammo < 0) ammo = 0;
    m_slots[slot].m_ammo = (int32_t)ammo;
    // Reached only for a standing gun position; the early return above drops the repair along with
    // the rounds.
    if (repair) game->m_repairRequest = game->m_pendingRequest = true;
}

int cPlayer::GetAmmo(int slot) const
{
    return IsSlot(slot) ? m_slots[slot].m_ammo : 0;
}

bool cPlayer::HasWeapon(int slot) const
{
    return IsSlot(slot) && m_slots[slot].m_mounted;
}

cVector3 cPlayer::GetGunPosLocation(int index) const
{
    return IsSlot(index) ? Game()->m_gunPos[index].m_pos : cVector3(0.0f);
}

void cPlayer::TopUpRounds()
{
    // Each call counts as a sixtieth of a second, so the timer keeps real seconds only at 60 steps
    // a second.
    m_resupplyTimer -= 1.0f / 60.0f;
    if (!(m_resupplyTimer < 0.0f)) return;
    int  mounted = 0;
    bool gained = false;
    for (cGunSlot& slot : m_slots) {
        if (!slot.m_mounted) continue;
        // Counted before the test for 100 rounds, so that well-stocked guns still lengthen the
        // wait.
        ++mounted;
        if (slot.m_ammo >= 100) continue;
        const int base = TopUpBase(slot.m_weapon.GetKind());
        // The supply adds a tenth of the base for each point, cut to whole rounds: a "40mm" has
        // base 8, and a supply of 3 adds 2.4, cut to 2, so it gains 10.
        const int gain = (int)((float)base * Game()->m_friendSupply * 0.1f) + base;
        slot.m_ammo += gain;
        gained = gained || gain > 0;
    }
    if (gained) Game()->PlaySfx(m_reloadSound, false, 1.0f);
    // Ten seconds for each mounted gun: three guns wait 30 seconds, and losing one shortens the
    // next wait to 20.
    m_resupplyTimer = mounted ? 10.0f * (float)mounted : 100.0f;
}
