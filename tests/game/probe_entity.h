// An entity whose collision data, answers and life rule a test sets, and
// which records what is done to it: hits taken, updates, draws and its own
// destruction.
#pragma once

#include "g_entity.h"

#include <string>
#include <vector>

struct ProbeRecord {
    std::vector<std::string> events;   // "update <name>", "render <name>", "destroy <name>"
    int                      destroyed = 0;
};

class ProbeEntity : public cEntity {
public:
    explicit ProbeEntity(uint16_t type, const std::string& name = "probe", ProbeRecord* record = nullptr)
        : m_record(record)
    {
        m_name   = name;
        m_type   = type;
        m_state  = ENT_STATE_ACTIVE;
        m_flags  = ENT_FLAG_COLLIDABLE;
        m_radius = 10.0f;
        m_life   = 100.0f;
        m_damage = 1.0f;
    }
    ~ProbeEntity() override
    {
        if (!m_record) return;
        ++m_record->destroyed;
        m_record->events.push_back("destroy " + m_name);
    }

    void Update() override { Note("update"); }
    void Render(cRenderer*) override { Note("render"); }
    void Hit(cEntity* other) override
    {
        cEntity::Hit(other);
        ++hits;
        if (hitSetsCollideState) m_collideState = ENT_COLLIDE_HIT;
    }
    // Dies when its life is gone, as the game's units do.
    void  CheckLife() override
    {
        ++lifeChecks;
        if (m_life <= 0.0f) m_state = ENT_STATE_DEAD;
    }
    bool  IsCurrentGunPos() override { return currentGunPos; }
    int   GetGunPosIndex() override { return gunPosIndex; }
    bool  IsOnRadar() override { return onRadar; }
    void  Repair() override { ++repairs; }
    float GetMaxLife() override { return maxLife; }
    bool  IsLCS() override { return landingCraft; }

    void SetRadius(float radius) { m_radius = radius; }
    void SetMode(int mode) { m_collisionMode = mode; }
    void SetFlags(uint16_t flags) { m_flags = flags; }
    void SetBox(int i, const cVector3& boxMin, const cVector3& boxMax)
    {
        m_boxMin[i] = boxMin;
        m_boxMax[i] = boxMax;
    }
    // The world position and the movement controller's frame, which the box
    // test reads.
    void Place(const cVector3& position)
    {
        SetPosition(position);
        m_move.SetPosition(position);
    }
    cMove& Move() { return m_move; }

    bool  currentGunPos = false;
    int   gunPosIndex   = -1;
    bool  onRadar       = false;
    float maxLife       = 100.0f;
    bool  landingCraft  = false;
    bool  hitSetsCollideState = false;   // as shells, enemies and friends do
    int   hits          = 0;
    int   lifeChecks    = 0;
    int   repairs       = 0;

private:
    void Note(const char* what)
    {
        if (m_record) m_record->events.push_back(std::string(what) + " " + m_name);
    }

    ProbeRecord* m_record;
};
