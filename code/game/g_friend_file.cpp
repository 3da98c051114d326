// The friend manager and the friend file: "friend" structs of the typed data
// file, each record cleared before its members are read, unknown members
// skipped.
#include "g_friend.h"

#include "../engine/dat_walk.h"
#include "../engine/dbg_win.h"
#include "g_data_values.h"

namespace {

// Two key tables turn the members of "friend" blocks into cFriendDesc records. LoadFriends hands
// ReadMember to the inherited loader, and GetFriendDesc then looks the loaded records up by name.
// A new text, float or integer member needs only its field and a row in kKeys; the box corners
// have their own table because a row there must also pick an array element.
struct cBoxKey {
    const char* key;
    cVector3 (cFriendDesc::*corners)[2];
    int index;
};

const cDescKeys<cFriendDesc> kKeys = {
    {
        {"name", &cFriendDesc::name},
        {"type", &cFriendDesc::type},
        {"weapon_primary", &cFriendDesc::weaponPrimary},
        {"weapon_secondary", &cFriendDesc::weaponSecondary},
        {"impact_entity", &cFriendDesc::impactEntity},
        {"impact_water", &cFriendDesc::impactWater},
        {"impact_land", &cFriendDesc::impactLand},
        {"model", &cFriendDesc::model},
        {"sound", &cFriendDesc::sound},
        {"vo_destroyed", &cFriendDesc::voDestroyed},
    },
    {
        {"speed", &cFriendDesc::speed},
        {"damage", &cFriendDesc::damage},
        {"life", &cFriendDesc::life},
        {"bsphere", &cFriendDesc::bsphere},
    },
    {
        {"collide", &cFriendDesc::collide},
    },
};
// The file counts boxes from 1 and the arrays from 0, so "maxBB2" ends up in desc.maxBB[1].
const cBoxKey kBoxKeys[] = {
    {"minBB1", &cFriendDesc::minBB, 0},
    {"minBB2", &cFriendDesc::minBB, 1},
    {"maxBB1", &cFriendDesc::maxBB, 0},
    {"maxBB2", &cFriendDesc::maxBB, 1},
};

void ReadMember(const cDataFile& file, int i, const std::string& member, cFriendDesc& desc)
{
    // A member that neither table knows falls through both lookups and leaves the record
    // unchanged.
    if (kKeys.Read(file, i, member, desc)) return;
    for (const cBoxKey& k : kBoxKeys)
        if (member == k.key) { (desc.*k.corners)[k.index] = FiniteVec3(file, i, desc.name); return; }
}

} // namespace

bool cFriendManager::LoadFriends(const char* fileName)
{
    return LoadMembers(fileName, "friend", "cFriendManager::LoadFriends()", ReadMember);
}

cFriendDesc* cFriendManager::GetFriendDesc(const std::string& name)
{
    return Started() ? Find(name, "Couldn't find friend description %s.\n") : nullptr;
}

void cFriendManager::DeleteAllFriends()
{
    DeleteAll();
}
