// The weapon manager and the weapon file: "weapon" structs of the typed data
// file with up to two "barrel" and two "base" sub-structs each; every record
// is cleared before its members are read, unknown members are skipped.
#include "g_weapon.h"

#include "../engine/dat_walk.h"
#include "../engine/dbg_win.h"
#include "g_data_values.h"

namespace {

// Ties one weapon name of the data file to its kind. Several names may share a kind, so a kind
// doesn't lead back to one name.
struct cKindName {
    const char* name;
    uint16_t    kind;
};

// WeaponKindFromName compares whole names, case included, so "enemy_20mm" and "enemy_20mm_b" each
// need a row although both give WEAPON_KIND_ENEMY_GUN. No name occurs twice, so the order of the
// rows doesn't matter.
const cKindName kKinds[] = {
    {"30ca", WEAPON_KIND_30CA},
    {"50ca", WEAPON_KIND_50CA},
    {"20mm", WEAPON_KIND_20MM},
    {"40mm", WEAPON_KIND_40MM},
    {"3in", WEAPON_KIND_3IN},
    {"155mm", WEAPON_KIND_155MM},
    {"8in", WEAPON_KIND_8IN},
    {"4aa", WEAPON_KIND_4AA},
    {"3inch", WEAPON_KIND_3INCH},
    {"gatling", WEAPON_KIND_GATLING},
    {"rocket", WEAPON_KIND_ROCKET},
    {"friend_ship_machine_gun", WEAPON_KIND_MACHINE_GUN},
    {"friend_plane_machine_gun", WEAPON_KIND_MACHINE_GUN},
    {"enemy_machine_gun", WEAPON_KIND_MACHINE_GUN},
    {"enemy_bomb", WEAPON_KIND_BOMB},
    {"enemy_torpedo", WEAPON_KIND_TORPEDO},
    {"enemy_50ca", WEAPON_KIND_ENEMY_GUN},
    {"enemy_50ca_b", WEAPON_KIND_ENEMY_GUN},
    {"enemy_20mm", WEAPON_KIND_ENEMY_GUN},
    {"enemy_20mm_b", WEAPON_KIND_ENEMY_GUN},
    {"enemy_40mm", WEAPON_KIND_ENEMY_GUN},
    {"enemy_40mm_b", WEAPON_KIND_ENEMY_GUN},
};

// Fills a fresh local and returns it by value, so members the sub-struct leaves out keep what a
// new cBarrelDesc holds. AddPart has already checked that at is a struct entry.
cBarrelDesc ReadPart(const cDataFile& file, int at, const std::string& weapon)
{
    cBarrelDesc part;
    ForEachMember(file, at, [&](int i, const std::string& member) {
        if (member == "model") part.modelName = DataString(file, i);
        else if (member == "pos") part.pos = FiniteVec3(file, i, weapon);
        else if (member == "ammo_pos") part.ammoPos = FiniteVec3(file, i, weapon);
        else if (member == "recoil") part.recoil = FiniteVec3(file, i, weapon);
        else if (member == "recoil_rate") part.recoilRate = FiniteFloat(file, i, weapon);
    });
    return part;
}

// A "barrel" or "base" sub-struct into the next free place of parts; one past
// the places is logged and skipped.
void AddPart(const cDataFile& file, int i, const cWeaponDesc& desc, const char* what, cBarrelDesc* parts,
             uint32_t& count, uint32_t places)
{
    // A plain member that happens to be called barrel or base has no members to walk; it is
    // dropped without using up a place.
    if (!IsStructEntry(file, i, what)) {
        if (Debug()) Debug()->Printf("Weapon %s: member %s is not a struct, skipped.\n", desc.name.c_str(), what);
        return;
    }
    // Tested before parts is written, so count can't pass places, and the weapon's other members
    // are still read.
    if (count >= places) {
        if (Debug()) Debug()->Printf("Weapon %s has more than %u %ss; the rest are skipped.\n", desc.name.c_str(), places, what);
        return;
    }
    // count is both the number of parts read and the next free index, so parts keep their file
    // order from 0 up.
    parts[count++] = ReadPart(file, i, desc.name);
}

// LoadWeapons hands this function to LoadMembers. Numbers and sub-structs pass desc.name on, so
// AddPart's messages carry the weapon's name only if the name member comes before them. The two
// fire timers each set a second value as well: ai_fire_timer also fills pauseLeft,
// ai_fire_burst_timer also fills burstLeft.
void ReadMember(const cDataFile& file, int i, const std::string& member, cWeaponDesc& desc)
{
    if (member == "name") {
        desc.name = DataString(file, i);
        // The kind follows from the name alone, not from the type member: "40mm" gives
        // WEAPON_KIND_40MM.
        desc.kind = WeaponKindFromName(desc.name);
    } else if (member == "type") desc.type = DataString(file, i);
    else if (member == "ammo") desc.ammo = DataString(file, i);
    else if (member == "sound") desc.sound = DataString(file, i);
    else if (member == "ammo_num") desc.ammoNum = DataInt(file, i);
    else if (member == "ammo_unlimited") desc.ammoUnlimited = DataInt(file, i) != 0;
    else if (member == "ai_enable") desc.aiEnable = DataInt(file, i);
    else if (member == "fire_rate") desc.fireRate = FiniteFloat(file, i, desc.name);
    else if (member == "ai_fire_percent") desc.aiFirePercent = FiniteFloat(file, i, desc.name);
    else if (member == "ai_fire_dist_min") desc.aiFireDistMin = FiniteFloat(file, i, desc.name);
    else if (member == "ai_fire_dist_max") desc.aiFireDistMax = FiniteFloat(file, i, desc.name);
    else if (member == "ai_fire_ang") desc.aiFireAng = FiniteFloat(file, i, desc.name);
    else if (member == "ai_fire_timer") desc.aiFireTimer = desc.pauseLeft = FiniteFloat(file, i, desc.name);
    else if (member == "ai_fire_burst_timer") desc.aiFireBurstTimer = desc.burstLeft = FiniteFloat(file, i, desc.name);
    else if (member == "barrel") AddPart(file, i, desc, "barrel", desc.barrels, desc.barrelCount, WEAPON_MAX_BARRELS);
    else if (member == "base") AddPart(file, i, desc, "base", desc.bases, desc.baseCount, WEAPON_MAX_BASES);
}

} // namespace

// A name outside the table is no error here; it yields WEAPON_KIND_NONE.
uint16_t WeaponKindFromName(const std::string& name)
{
    for (const cKindName& k : kKinds)
        if (name == k.name) return k.kind;
    return WEAPON_KIND_NONE;
}

bool cWeaponManager::LoadWeapons(const char* fileName)
{
    return LoadMembers(fileName, "weapon", "cWeaponManager::LoadWeapons()", ReadMember);
}

cWeaponDesc* cWeaponManager::GetWeaponDesc(const std::string& name)
{
    return Find(name, "Couldn't find weapon description %s.\n");
}

void cWeaponManager::DeleteAllWeapons()
{
    DeleteAll();
}
