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

cAmmoManager::cAmmoManager() = default;

cAmmoManager::~cAmmoManager()
{
    Shutdown();
}

bool cAmmoManager::Startup()
{
    m_started = true;
    return true;
}

void cAmmoManager::Shutdown()
{
    if (!m_started) return;
    DeleteAllAmmo();
    m_started = false;
}

bool cAmmoManager::LoadAmmo(const char* fileName)
{
    m_descs.Load(fileName, "ammo", "cAmmoManager::LoadAmmo()", [](const cDataFile& file) {
        cAmmoDesc desc;
        ForEachMember(file, 0, [&](int i, const std::string& member) { ReadMember(file, i, member, desc); });
        return desc;
    });
    return true;
}

cAmmoDesc* cAmmoManager::GetAmmoDesc(const std::string& name)
{
    if (!m_started) return nullptr;
    if (cAmmoDesc* desc = m_descs.Find(name)) return desc;
    if (Debug()) Debug()->Printf("Couldn't find ammo description %s.\n", name.c_str());
    return nullptr;
}

void cAmmoManager::DeleteAllAmmo()
{
    if (m_started) m_descs.Clear();
}
