// The ammunition manager and the ammunition file: "ammo" structs of the typed
// data file, each record cleared before its members are read, unknown members
// skipped.
#include "g_ammo.h"

#include "../engine/dat_walk.h"
#include "../engine/dbg_win.h"
#include "g_data_values.h"

namespace {


// The three lists follow cDescKeys: strings, floats, integers. Keys must match exactly, so
// "lifetimer" would not fill lifeTimer. soundHandle and soundBuffer have no key because they are
// filled at launch, and stay 0 here.
const cDescKeys<cAmmoDesc> kKeys = {
    {
        {"name", &cAmmoDesc::name},
        {"type", &cAmmoDesc::type},
        {"impact_entity", &cAmmoDesc::impactEntity},
        {"impact_water", &cAmmoDesc::impactWater},
        {"impact_land", &cAmmoDesc::impactLand},
        {"impact_air", &cAmmoDesc::impactAir},
        {"particle01", &cAmmoDesc::particle01},
        {"particle02", &cAmmoDesc::particle02},
        {"model", &cAmmoDesc::model},
        {"sound", &cAmmoDesc::sound},
    },
    {
        {"speed", &cAmmoDesc::speed},
        {"damage", &cAmmoDesc::damage},
        {"life", &cAmmoDesc::life},
        {"lifeTimer", &cAmmoDesc::lifeTimer},
        {"bsphere", &cAmmoDesc::bsphere},
    },
    {
        {"collide", &cAmmoDesc::collide},
        {"lifeImpact", &cAmmoDesc::lifeImpact},
    },
};

void ReadMember(const cDataFile& file, int i, const std::string& member, cAmmoDesc& desc)
{
    // A number that is not finite is logged under desc.name, so "name" has to precede the numbers
    // in a block for the log line to show it.
    if (kKeys.Read(file, i, member, desc)) return;
}

} // namespace

bool cAmmoManager::LoadAmmo(const char* fileName)
{
    return LoadMembers(fileName, "ammo", "cAmmoManager::LoadAmmo()", ReadMember);
}

cAmmoDesc* cAmmoManager::GetAmmoDesc(const std::string& name)
{
    return Started() ? Find(name, "Couldn't find ammo description %s.\n") : nullptr;
}

// Ends the life of every record GetAmmoDesc() handed out; cAmmo keeps its description by value.
// Does nothing unless started.
void cAmmoManager::DeleteAllAmmo()
{
    DeleteAll();
}
