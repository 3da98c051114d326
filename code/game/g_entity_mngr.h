// The battle's free-standing entities in a fixed table of 300 slots: updated,
// collided pair by pair and drawn every step and frame. Entities embedded in
// another (weapons, a shell's emitters and impact) and the player are not in
// the table; their carrier drives them.
#pragma once

#include "../engine/m_vector.h"
#include "../engine/vorlane.h"

#include <string>

class cEntity;
class cRenderer;

#define ENT_TABLE_SIZE   300
#define RADAR_ENTRIES    32

// One blip of the gun console's radar.
struct cRadarEntry {
    int      m_image = 0;   // the console's blip image; left alone here
    int      m_type  = 0;   // entity type code; 0 marks an empty record
    cVector3 m_position;
};

class cEntityManager : public cSingleton<cEntityManager> {
public:
    cEntityManager();
    virtual ~cEntityManager();

    // Empties the table, then reads the world's description files through
    // the managers that exist, and the particle texture.
    void Startup();
    void Shutdown();
    void Update();
    void CollideAll();
    void Render(cRenderer* renderer);

    // Takes ownership in every case: with the table full the entity is
    // destroyed and the result is false, so the caller must drop its pointer.
    bool     AddEntity(cEntity* entity);
    // The lowest slot's entity of that name; a miss is logged.
    cEntity* GetEntity(const std::string& name);
    // The same lookup without the log line, for lookups every step.
    cEntity* FindEntity(const std::string& name) const;
    bool     DeleteEntity(const std::string& name);
    void     DeleteAllEntities();
    void     DeleteEntitiesOfType(int type);
    void     KillAIAmmo();
    void     GetRadarList(cRadarEntry* entries);
    // The next of the two tracer lights follows this player shell.
    void     AddTracerLight(cEntity* shell);
    // Tracer light i (0 or 1) lit at the position.
    static void LightTracer(int i, const cVector3& position);
    // The player shell tracer light i (0 or 1) follows; null for none.
    cEntity* GetTracerOwner(int i) const { return i == 0 || i == 1 ? m_tracerOwner[i] : nullptr; }
    void     ClearTracerOwner(int i)
    {
        if (i == 0 || i == 1) m_tracerOwner[i] = nullptr;
    }

    int      GetEnemyPlaneCount() const { return m_enemyPlanes; }
    int      CountFriendShips();
    int      GetFriendShipCount() const { return m_friendShips; }
    int      CountEntities() const;
    cEntity* GetEntityAt(int slot) const;
    int      GetCapacity() const { return m_capacity; }

private:
    // The one place table entities are destroyed: no tracer owner is left
    // pointing at a deleted entity.
    void DestroyEntity(cEntity* entity);
    void DestroySlot(int slot);
    void ServeRequests();
    void KillEnemies();
    void RepairGunPosCarriers();

    cEntity* m_entities[ENT_TABLE_SIZE] = {};
    int      m_capacity = ENT_TABLE_SIZE;
    cEntity* m_tracerOwner[2] = {};
    int      m_enemyPlanes = 0;
    int      m_friendShips = 0;
};

inline cEntityManager* EntityManager() { return cEntityManager::m_singleton; }
