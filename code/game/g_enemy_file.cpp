// The enemy manager and the enemy file: "enemy" structs of the typed data
// file, each record cleared before its members are read, unknown members
// skipped, a repeated member keeping its last value.
#include "g_enemy.h"

#include "../engine/dat_walk.h"
#include "../engine/dbg_win.h"
#include "g_data_values.h"

namespace {

struct cStringKey {
    const char* key;
    std::string cEnemyDesc::*field;
};
struct cFloatKey {
    const char* key;
    float cEnemyDesc::*field;
};
struct cIntKey {
    const char* key;
    int32_t cEnemyDesc::*field;
};

const cStringKey kStringKeys[] = {
    {"name", &cEnemyDesc::name},
    {"type", &cEnemyDesc::type},
    {"weapon_primary", &cEnemyDesc::weaponPrimary},
    {"weapon_secondary", &cEnemyDesc::weaponSecondary},
    {"impact_entity", &cEnemyDesc::impactEntity},
    {"impact_water", &cEnemyDesc::impactWater},
    {"impact_land", &cEnemyDesc::impactLand},
    {"model", &cEnemyDesc::model},
    {"sound", &cEnemyDesc::sound},
};
const cFloatKey kFloatKeys[] = {
    {"speed", &cEnemyDesc::speed},
    {"damage", &cEnemyDesc::damage},
    {"life", &cEnemyDesc::life},
    {"bsphere", &cEnemyDesc::bsphere},
};
const cIntKey kIntKeys[] = {
    {"collide", &cEnemyDesc::collide},
    {"weapon_class", &cEnemyDesc::weaponClass},
};

void ReadMember(const cDataFile& file, int i, const std::string& member, cEnemyDesc& desc)
{
    for (const cStringKey& k : kStringKeys)
        if (member == k.key) { desc.*k.field = DataString(file, i); return; }
    for (const cFloatKey& k : kFloatKeys)
        if (member == k.key) { desc.*k.field = FiniteFloat(file, i, desc.name); return; }
    for (const cIntKey& k : kIntKeys)
        if (member == k.key) { desc.*k.field = DataInt(file, i); return; }
    if (member == "minBB1") desc.minBB[0] = FiniteVec3(file, i, desc.name);
    else if (member == "minBB2") desc.minBB[1] = FiniteVec3(file, i, desc.name);
    else if (member == "maxBB1") desc.maxBB[0] = FiniteVec3(file, i, desc.name);
    else if (member == "maxBB2") desc.maxBB[1] = FiniteVec3(file, i, desc.name);
}

} // namespace

bool cEnemyManager::LoadEnemies(const char* fileName)
{
    return LoadMembers(fileName, "enemy", "cEnemyManager::LoadEnemies()", ReadMember);
}

cEnemyDesc* cEnemyManager::GetEnemyDesc(const std::string& name)
{
    return Started() ? Find(name, "\n<<Couldn't find Enemy description [%s].>>\n") : nullptr;
}

void cEnemyManager::DeleteAllEnemies()
{
    DeleteAll();
}
