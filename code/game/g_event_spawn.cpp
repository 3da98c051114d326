// The event runner's records that bring entities into the battle: friends
// and enemies as their own formation's leaders, formation enemies on their
// paths, and friends that carry one of the player's gun positions.
#include "g_event_mngr.h"

#include "g_enemy.h"
#include "g_entity_mngr.h"
#include "g_friend.h"
#include "g_game.h"
#include "g_move_desc.h"
#include "g_path_mngr.h"

#include "../engine/dbg_win.h"

namespace {

// The formation number of entities that fly no formation.
const int k_ownFormation = 17;
const int k_firstFormation = 1;
const int k_lastPath = GAME_PATH_TARGETS - 1;

struct cSlotOffset {
    const char* m_slot;
    float       m_x, m_y, m_z;
};

// The wingmen's places behind their leader.
const cSlotOffset k_slots[] = {
    {"f1", 50.0f, 20.0f, 0.0f},   {"f2", -50.0f, 20.0f, 0.0f},  {"f3", 100.0f, 40.0f, -50.0f},
    {"f4", -100.0f, 40.0f, -50.0f}, {"b1", 0.0f, 20.0f, 0.0f},  {"b2", 0.0f, 30.0f, -100.0f},
    {"b3", 0.0f, 40.0f, -200.0f}, {"b4", 0.0f, 50.0f, -300.0f},
};

void Log(const char* format, int value)
{
    if (Debug()) Debug()->Printf(format, value);
}

cMoveDesc* FindMove(const std::string& name)
{
    return MoveManager() ? MoveManager()->GetMoveDesc(name) : nullptr;
}

// Takes the entity into the table; false when the full table refused (and
// destroyed) it.
bool Place(cEntity* entity)
{
    if (EntityManager()) return EntityManager()->AddEntity(entity);
    delete entity;
    return false;
}

void Lead(cEntity* entity, int fnum)
{
    cMove& move = entity->GetMove();
    move.SetFnum(fnum);
    move.SetLeader(true);
    move.SetOffset(cVector3(0.0f));
}

} // namespace

// A missing description is logged by its manager and builds nothing.
cFriend* cEventManager::AddFriend(const cEvent& event)
{
    const cFriendDesc* desc = FriendManager() ? FriendManager()->GetFriendDesc(event.m_name) : nullptr;
    const cMoveDesc*   move = FindMove(event.m_move);
    if (!desc || !move) return nullptr;
    cFriend* entity = new cFriend;
    entity->Init(desc, move);
    return Place(entity) ? entity : nullptr;
}

cEnemy* cEventManager::AddEnemy(const cEvent& event, int pathTarget)
{
    const cEnemyDesc* desc = EnemyManager() ? EnemyManager()->GetEnemyDesc(event.m_name) : nullptr;
    cMoveDesc*        move = FindMove(event.m_move);
    if (!desc || !move) return nullptr;
    cEnemy* entity = new cEnemy;
    entity->SetPathTarget(pathTarget);
    entity->Init(desc, move);
    return Place(entity) ? entity : nullptr;
}

void cEventManager::AddEntity(const cEvent& event)
{
    cEntity* entity = nullptr;
    if (event.m_side == "friend")
        entity = AddFriend(event);
    else if (event.m_side == "enemy")
        entity = AddEnemy(event, 0);
    if (entity) Lead(entity, k_ownFormation);
}

void cEventManager::AddFormationEnemy(const cEvent& event)
{
    if (event.m_side == "friend") {
        if (Debug()) Debug()->Printf(" Ignore: FRIEND ");
        return;
    }
    if (event.m_side != "enemy") return;

    int path = event.m_path;
    if (path < 0) {
        Log(" !Path[%d -> 1]", path);
        path = 1;
    } else if (path > k_lastPath) {
        Log(" !Path[%d -> 299]", path);
        path = k_lastPath;
    }
    cGame* game = Game();
    const int firstTarget = game->m_paths[path][0];
    if (firstTarget == PATH_END) {
        if (Debug())
            Debug()->Printf("\n<< cEventManager::Update() - path %d of <%s> is empty: enemy <%s> skipped >>\n", path,
                            event.m_text.c_str(), event.m_name.c_str());
        return;
    }
    cEntity* enemy = AddEnemy(event, firstTarget);
    if (!enemy) return;

    int fnum = event.m_fnum;
    if (fnum < k_firstFormation) {
        Log(" !Fnum[%d -> 1]", fnum);
        fnum = k_firstFormation;
    } else if (fnum > k_ownFormation) {
        Log(" !Fnum[%d -> 17]", fnum);
        fnum = k_ownFormation;
    }
    game->m_formationPath[fnum]  = path;
    game->m_formationStep[fnum]  = 0;
    game->m_formationTaken[fnum] = true;

    Lead(enemy, fnum);
    for (const cSlotOffset& slot : k_slots) {
        if (event.m_slot != slot.m_slot) continue;
        enemy->GetMove().SetLeader(false);
        enemy->GetMove().SetOffset(cVector3(slot.m_x, slot.m_y, slot.m_z));
        break;
    }
}

// The carrier's life is the gun position's health; a carrier that could not
// be built mounts no gun.
void cEventManager::AddEntityGun(const cEvent& event)
{
    if (event.m_side != "friend") return;
    cFriend* carrier = AddFriend(event);
    if (!carrier) return;
    Lead(carrier, k_ownFormation);
    const int gunPos = Game()->AddWeapon(event.m_gunKind, event.m_move, event.m_mountPos, carrier->GetLife(),
                                         event.m_flip == 1, event.m_emplacement);
    carrier->SetGunPosIndex(gunPos);
}
