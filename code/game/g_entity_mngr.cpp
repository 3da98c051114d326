/*
 * Runs the life of the battle's entities, from loading their descriptions to deleting them. An
 * update first serves the requests flagged in the game object, then steps each occupied slot,
 * marks it ready for contact and deletes what has ended as dead. The collision pass relies on that
 * mark, so it has to follow an update. Slot order matters throughout: it sets the order of updates
 * and drawing, which entity of a pair asks the other, and which of several equal names a lookup
 * finds. Table entities are deleted through one routine, which also clears the tracer lights'
 * pointers to them.
 */
#include "g_entity_mngr.h"

#include "g_ammo.h"
#include "g_emitter.h"
#include "g_enemy.h"
#include "g_entity.h"
#include "g_friend.h"
#include "g_game.h"
#include "g_impact.h"
#include "g_move_desc.h"
#include "g_weapon.h"

#include "../engine/dbg_win.h"
#include "../engine/r_model.h"
#include "../engine/rndr_light.h"
#include "../engine/rndr_prtcl.h"
#include "../engine/rndr_sprite.h"
#include "../engine/rndr_texture.h"

namespace {

// Entities beyond this distance from the camera sit on the radar's edge.
constexpr float RADAR_RANGE = 2600.0f;
constexpr float RADAR_EDGE  = 2700.0f;

// Types outside this list drop off the radar at 2600 and beyond instead of being pinned to its
// edge.
bool IsFarRadarType(int type)
{
    return type == ENT_TYPE_ENEMY_PLANE || type == ENT_TYPE_FRIEND || type == ENT_TYPE_ENEMY_SHIP ||
           type == ENT_TYPE_ENEMY_STRUCTURE;
}

bool IsAIAmmo(int type)
{
    return type == ENT_TYPE_FRIEND_AMMO || type == ENT_TYPE_ENEMY_AMMO || type == ENT_TYPE_ENEMY_TORPEDO;
}

bool IsEnemyUnit(int type)
{
    return type == ENT_TYPE_ENEMY_PLANE || type == ENT_TYPE_ENEMY_SHIP || type == ENT_TYPE_ENEMY_STRUCTURE;
}

} // namespace

cEntityManager::cEntityManager() = default;

cEntityManager::~cEntityManager()
{
    Shutdown();
}

void cEntityManager::Startup()
{
    DeleteAllEntities();

    // Later descriptions name earlier ones: emitters and impacts before
    // ammunition and weapons, those before enemies and friends.
    if (ModelManager()) ModelManager()->LoadModels("data\\model.dat");
    if (MoveManager()) MoveManager()->LoadMoves("data\\move.dat");
    if (SpriteManager()) SpriteManager()->LoadSprites("data\\sprite.dat");
    if (EmitterManager()) EmitterManager()->LoadEmitters("data\\emitter.dat");
    if (ImpactManager()) ImpactManager()->LoadImpacts("data\\impact.dat");
    if (AmmoManager()) AmmoManager()->LoadAmmo("data\\ammo.dat");
    if (WeaponManager()) WeaponManager()->LoadWeapons("data\\weapon.dat");
    if (EnemyManager()) EnemyManager()->LoadEnemies("data\\enemy.dat");
    if (FriendManager()) FriendManager()->LoadFriends("data\\friend.dat");

    if (TextureManager() && ParticleSystem())
        ParticleSystem()->SetTexture(TextureManager()->LoadTexture("resource\\textures\\f_fx.tga", 1));
}

void cEntityManager::Shutdown()
{
    DeleteAllEntities();
}

// An entity added while the loop runs is updated in this same pass if it lands in a higher slot,
// otherwise in the next. The plane count is rebuilt during the loop, so an entity reading it from
// its own Update sees only the planes of lower slots.
void cEntityManager::Update()
{
    m_friendShips = 0;
    m_enemyPlanes = 0;
    ServeRequests();

    for (int i = 0; i < m_capacity; ++i) {
        cEntity* entity = m_entities[i];
        if (!entity) continue;
        // The pointer is used again after this call, so an entity must end itself by setting the
        // dead state, not by deleting itself from the table.
        entity->Update();
        entity->SetCollideState(ENT_COLLIDE_READY);
        if (entity->GetState() == ENT_STATE_DEAD)
            DestroySlot(i);
        else if (entity->GetType() == ENT_TYPE_ENEMY_PLANE)
            ++m_enemyPlanes;
    }
}

// The pending flag gates the three requests: one set without it waits until the flag is raised.
// For the gun position -1 means no request, as 0 is a valid index.
void cEntityManager::ServeRequests()
{
    cGame* game = Game();
    if (!game->m_pendingRequest) return;
    game->m_pendingRequest = false;

    if (game->m_gunPosRequest > -1) {
        game->SetGunPos(game->m_gunPosRequest);
        game->m_gunPosRequest = -1;
    }
    if (game->m_killRequest) {
        KillEnemies();
        game->m_killRequest = false;
    }
    if (game->m_repairRequest) {
        RepairGunPosCarriers();
        game->m_repairRequest = false;
    }
}

void cEntityManager::KillEnemies()
{
    if (Debug()) Debug()->Printf("Cheat KILLED 'em.\n");
    for (int i = 0; i < m_capacity; ++i) {
        cEntity* entity = m_entities[i];
        if (!entity || !IsEnemyUnit(entity->GetType()) || entity->GetState() != ENT_STATE_ACTIVE) continue;
        // Setting life to zero removes nothing by itself; the type's own CheckLife decides what
        // follows, and the base version does nothing.
        entity->SetLife(0.0f);
        entity->CheckLife();
    }
}

// Carriers of a living gun position get a quarter of their life back.
void cEntityManager::RepairGunPosCarriers()
{
    for (int i = 0; i < m_capacity; ++i) {
        cEntity* entity = m_entities[i];
        if (!entity) continue;
        const int gunPos = entity->GetGunPosIndex();
        // The range test must come before the health test, which indexes the array; -1 is the base
        // class's answer for an entity without a gun position.
        if (gunPos < 0 || gunPos >= GAME_GUN_POSITIONS || Game()->m_gunPos[gunPos].m_health <= 0.0f) continue;
        const float maxLife = entity->GetMaxLife();
        // With a maximum of 100, a life of 40 becomes 65, while 80 would reach 105 and is cut to
        // 100.
        float life = entity->GetLife() + maxLife / 4.0f;
        if (life > maxLife) life = maxLife;
        entity->SetLife(life);
        entity->Repair();
        entity->CheckLife();
    }
}

void cEntityManager::CollideAll()
{
    // The collidable entities in slot order with their type bits and
    // spheres, read once: the entities lie spread over the heap and most of
    // the 44,850 pairs end at these answers. Entities added during the pass
    // are not ready for it.
    int      slots[ENT_TABLE_SIZE];
    uint32_t typeBits[ENT_TABLE_SIZE];
    cVector3 centres[ENT_TABLE_SIZE];
    float    radii[ENT_TABLE_SIZE];
    int      count = 0;
    for (int i = 0; i < m_capacity; ++i) {
        const cEntity* e = m_entities[i];
        // A code of 32 or more has no bit in the 32-bit mask, and shifting by it would be
        // undefined.
        if (!e || !e->TestFlags(ENT_FLAG_COLLIDABLE) || e->GetType() >= 32) continue;
        slots[count]    = i;
        typeBits[count] = 1u << e->GetType();
        centres[count]  = e->GetPosition();
        radii[count]    = e->GetRadius();
        ++count;
    }
    for (int m = 0; m < count; ++m) {
        cEntity* a = m_entities[slots[m]];
        if (!a->IsContactReady()) continue;
        const uint32_t touchable = a->TouchableTypes();
        // A hit changes the lower entity's word for the rest of its pairs.
        for (int n = m + 1; a->GetCollideState() == ENT_COLLIDE_READY && n < count; ++n) {
            // The copied spheres only filter. Collide tests the live flags, types and spheres
            // again, so a stale overlap is dropped there, but a pair rejected here stays rejected
            // even if a hit moves one of them during the pass.
            if (!(typeBits[n] & touchable) || !cEntity::SpheresMeet(centres[m], radii[m], centres[n], radii[n]))
                continue;
            cEntity* b = m_entities[slots[n]];
            // The slot is read afresh because an earlier hit may have emptied it or changed the
            // entity's collide state. Collide itself does not change that state, nor does the base
            // Hit; an entity left ready goes on to its further pairs.
            if (b && b->GetCollideState() == ENT_COLLIDE_READY) a->Collide(b);
        }
    }
}

void cEntityManager::Render(cRenderer* renderer)
{
    for (int i = 0; i < m_capacity; ++i)
        if (m_entities[i]) m_entities[i]->Render(renderer);
}

// Fills the lowest free slot, so a newcomer can precede older entities in the collision order.
// Duplicates are not checked: a pointer added twice would be deleted twice.
bool cEntityManager::AddEntity(cEntity* entity)
{
    if (!entity) return false;
    for (int i = 0; i < m_capacity; ++i) {
        if (m_entities[i]) continue;
        m_entities[i] = entity;
        return true;
    }
    if (Debug()) Debug()->Printf("<< No Free Entities!!! >>\n");
    DestroyEntity(entity);
    return false;
}

cEntity* cEntityManager::FindEntity(const std::string& name) const
{
    for (int i = 0; i < m_capacity; ++i)
        if (m_entities[i] && m_entities[i]->HasName(name)) return m_entities[i];
    return nullptr;
}

cEntity* cEntityManager::GetEntity(const std::string& name)
{
    cEntity* entity = FindEntity(name);
    if (!entity && Debug())
        Debug()->Printf("<< cEntityManager::GetEntity. Too many entities (%d) to add %s. >>\n", m_capacity,
                        name.c_str());
    return entity;
}

// Deletes at once, and only the lowest slot's match; further entities of that name stay.
bool cEntityManager::DeleteEntity(const std::string& name)
{
    for (int i = 0; i < m_capacity; ++i) {
        if (!m_entities[i] || !m_entities[i]->HasName(name)) continue;
        DestroySlot(i);
        return true;
    }
    return false;
}

void cEntityManager::DeleteAllEntities()
{
    for (int i = 0; i < m_capacity; ++i)
        if (m_entities[i]) DestroySlot(i);
}

void cEntityManager::DeleteEntitiesOfType(int type)
{
    for (int i = 0; i < m_capacity; ++i)
        if (m_entities[i] && m_entities[i]->GetType() == type) DestroySlot(i);
}

// Only marks the shells, so pointers to them hold until the next Update, which steps each once
// more before deleting it.
void cEntityManager::KillAIAmmo()
{
    for (int i = 0; i < m_capacity; ++i)
        if (m_entities[i] && IsAIAmmo(m_entities[i]->GetType())) m_entities[i]->SetState(ENT_STATE_DEAD);
}

// The caller provides room for 32 records and clears them beforehand, since records past the last
// blip are not written. Near entities take precedence: with 10 near and 30 far, all 10 and the
// first 22 far ones are listed.
void cEntityManager::GetRadarList(cRadarEntry* entries)
{
    struct cFarEntry {
        int      type;
        cVector3 position;
    };
    cFarEntry far[RADAR_ENTRIES];
    int       farCount = 0;
    int       count    = 0;
    const cVector3 camera = Game()->m_cameraPos;

    for (int i = 0; i < m_capacity; ++i) {
        cEntity* entity = m_entities[i];
        if (!entity || !entity->IsOnRadar()) continue;
        const cVector3 p    = entity->GetPosition();
        const int      type = entity->GetType();
        if (VectorDistance(p, camera) < RADAR_RANGE) {
            entries[count].m_type     = type;
            entries[count].m_position = p;
            if (++count == RADAR_ENTRIES) return;
        } else if (IsFarRadarType(type) && farCount < RADAR_ENTRIES) {
            far[farCount].type     = type;
            // An offset of (3000, 0, 4000) is 5000 long and becomes (1620, 0, 2160). The length is
            // at least 2600 here, so there is always a direction to normalize.
            far[farCount].position = camera + VectorNormalize(p - camera) * RADAR_EDGE;
            ++farCount;
        }
    }
    for (int i = 0; i < farCount && count < RADAR_ENTRIES; ++i, ++count) {
        entries[count].m_type     = far[i].type;
        entries[count].m_position = far[i].position;
    }
}

// The two lights alternate, so a third shell takes light 0 over from the first, even if that one
// is still flying.
void cEntityManager::AddTracerLight(cEntity* shell)
{
    if (!shell) return;
    cGame*    game = Game();
    const int n    = game->m_nextTracer == 1 ? 1 : 0;
    LightTracer(n, shell->GetPosition());
    game->m_nextTracer  = 1 - n;
    m_tracerOwner[n]    = shell;
    game->m_tracerLight[n] = true;
}

void cEntityManager::LightTracer(int i, const cVector3& position)
{
    cLight* light = LightManager() ? LightManager()->GetLight(i == 0 ? "tracer0" : "tracer1") : nullptr;
    if (!light) return;
    light->CreatePoint(D3DCOLORVALUE{0.0f, 0.0f, 0.0f, 0.0f}, D3DCOLORVALUE{1.0f, 1.0f, 0.5f, 1.0f},
                       D3DCOLORVALUE{0.5f, 0.5f, 0.5f, 1.0f}, position, 0.1f, 1000.0f);
}

// Update resets this count to 0 without rebuilding it, so GetFriendShipCount is meaningful only
// after this has run in the same step.
int cEntityManager::CountFriendShips()
{
    m_friendShips = 0;
    for (int i = 0; i < m_capacity; ++i)
        if (m_entities[i] && m_entities[i]->GetType() == ENT_TYPE_FRIEND_SHIP &&
            m_entities[i]->GetState() == ENT_STATE_ACTIVE)
            ++m_friendShips;
    return m_friendShips;
}

// Counts occupied slots whatever their state, including inactive entities and dead ones awaiting
// removal.
int cEntityManager::CountEntities() const
{
    int count = 0;
    for (int i = 0; i < m_capacity; ++i)
        if (m_entities[i]) ++count;
    return count;
}

cEntity* cEntityManager::GetEntityAt(int slot) const
{
    return slot >= 0 && slot < m_capacity ? m_entities[slot] : nullptr;
}

// The slot is emptied before the delete, so a table lookup made from a destructor cannot find the
// dying entity.
void cEntityManager::DestroySlot(int slot)
{
    cEntity* entity  = m_entities[slot];
    m_entities[slot] = nullptr;
    DestroyEntity(entity);
}

// Also serves an entity that never got a slot. Both lights are checked, as one shell may have been
// given both.
void cEntityManager::DestroyEntity(cEntity* entity)
{
    for (cEntity*& owner : m_tracerOwner)
        if (owner == entity) owner = nullptr;
    delete entity;
}
