// The ammunition manager and the ammunition file: "ammo" structs of the typed
// data file, each record cleared before its members are read, unknown members
// skipped.
#include "g_ammo.h"

#include "../engine/dat_walk.h"
#include "../engine/dbg_win.h"
#include "g_data_values.h"

namespace {

struct cStringKey {
    const char* key;
    std::string cAmmoDesc::*field;
};
struct cFloatKey {
    const char* key;
    float cAmmoDesc::*field;
};
struct cIntKey {
    const char* key;
    int32_t cAmmoDesc::*field;
};

const cStringKey kStringKeys[] = {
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
};
const cFloatKey kFloatKeys[] = {
    {"speed", &cAmmoDesc::speed},
    {"damage", &cAmmoDesc::damage},
    {"life", &cAmmoDesc::life},
    {"lifeTimer", &cAmmoDesc::lifeTimer},
    {"bsphere", &cAmmoDesc::bsphere},
};
const cIntKey kIntKeys[] = {
    {"collide", &cAmmoDesc::collide},
    {"lifeImpact", &cAmmoDesc::lifeImpact},
};

void ReadMember(const cDataFile& file, int i, const std::string& member, cAmmoDesc& desc)
{
    for (const cStringKey& k : kStringKeys)
        if (member == k.key) { desc.*k.field = DataString(file, i); return; }
    for (const cFloatKey& k : kFloatKeys)
        if (member == k.key) { desc.*k.field = FiniteFloat(file, i, desc.name); return; }
    for (const cIntKey& k : kIntKeys)
        if (member == k.key) { desc.*k.field = DataInt(file, i); return; }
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

void cAmmoManager::DeleteAllAmmo()
{
    DeleteAll();
}
