// The enemy manager and the enemy file: "enemy" structs of the typed data
// file, each record cleared before its members are read, unknown members
// skipped, a repeated member keeping its last value.
#include "g_enemy.h"

#include "../engine/dat_walk.h"
#include "../engine/dbg_win.h"
#include "g_data_values.h"

namespace {


// Turns "enemy" blocks into cEnemyDesc records by matching each member's key to a field, grouped
// here as strings, floats and integers. LoadEnemies hands ReadMember to the shared loader, and
// GetEnemyDesc later finds a record by name. The spawn and sound handle fields have no key, so a
// file can't set them.
const cDescKeys<cEnemyDesc> kKeys = {
    {
        {"name", &cEnemyDesc::name},
        {"type", &cEnemyDesc::type},
        {"weapon_primary", &cEnemyDesc::weaponPrimary},
        {"weapon_secondary", &cEnemyDesc::weaponSecondary},
        {"impact_entity", &cEnemyDesc::impactEntity},
        {"impact_water", &cEnemyDesc::impactWater},
        {"impact_land", &cEnemyDesc::impactLand},
        {"model", &cEnemyDesc::model},
        {"sound", &cEnemyDesc::sound},
    },
    {
        {"speed", &cEnemyDesc::speed},
        {"damage", &cEnemyDesc::damage},
        {"life", &cEnemyDesc::life},
        {"bsphere", &cEnemyDesc::bsphere},
    },
    {
        {"collide", &cEnemyDesc::collide},
        {"weapon_class", &cEnemyDesc::weaponClass},
    },
};

void ReadMember(const cDataFile& file, int i, const std::string& member, cEnemyDesc& desc)
{
    // A key from the table ends the work here; only the box corners need the comparisons below.
    if (kKeys.Read(file, i, member, desc)) return;
    // File numbers count from 1 and the arrays from 0, so "minBB2" fills minBB[1]. desc.name holds
    // only what was read so far, so it is still empty if the box precedes the name.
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
    // Before Startup the search is skipped, so that null comes without the log message.
    return Started() ? Find(name, "\n<<Couldn't find Enemy description [%s].>>\n") : nullptr;
}

// Don't keep a pointer from GetEnemyDesc across this call.
void cEnemyManager::DeleteAllEnemies()
{
    DeleteAll();
}
