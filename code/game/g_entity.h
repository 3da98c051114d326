// The base of every object of the game world: a name, a movement controller,
// a type code and life state, collision data (a sphere and two oriented
// boxes), life and damage, two transforms and an owner. Collide is the
// pairwise contact test of the entity manager's collision pass.
#pragma once

#include "../engine/m_matrix.h"
#include "../engine/m_vector.h"
#include "g_move.h"

#include <stdint.h>
#include <string>

class cRenderer;

enum {
    ENT_TYPE_NONE             = 0,
    ENT_TYPE_WORLD            = 1,
    ENT_TYPE_PLAYER           = 2,
    ENT_TYPE_PLAYER_WEAPON    = 3,
    ENT_TYPE_PLAYER_AMMO      = 4,
    ENT_TYPE_FRIEND           = 5,
    ENT_TYPE_FRIEND_SHIP      = 6,
    ENT_TYPE_FRIEND_PLANE     = 7,
    ENT_TYPE_FRIEND_STRUCTURE = 8,
    ENT_TYPE_FRIEND_RESUPPLY  = 9,
    ENT_TYPE_FRIEND_WEAPON    = 10,
    ENT_TYPE_FRIEND_AMMO      = 11,
    ENT_TYPE_ENEMY            = 12,
    ENT_TYPE_ENEMY_PLANE      = 13,
    ENT_TYPE_ENEMY_SHIP       = 14,
    ENT_TYPE_ENEMY_STRUCTURE  = 15,
    ENT_TYPE_ENEMY_WEAPON     = 16,
    ENT_TYPE_ENEMY_AMMO       = 17,
    ENT_TYPE_ENEMY_TORPEDO    = 18,
    ENT_TYPE_PARTS            = 19,
    ENT_TYPE_WEAPON           = 20,
    ENT_TYPE_AMMO             = 21,
    ENT_TYPE_EMITTER          = 22,
    ENT_TYPE_IMPACT           = 23,
};

enum {
    ENT_STATE_ACTIVE   = 1,
    ENT_STATE_INACTIVE = 2,   // kept in the table, starts no contact
    ENT_STATE_DEAD     = 3,   // removed by the next entity-manager update
};

enum {
    ENT_COLLIDE_READY = 1,    // updated this step
    ENT_COLLIDE_HIT   = 2,    // took its contact of this pass
};

#define ENT_FLAG_COLLIDABLE 0x0001

// Where an entity ended, as Kill is told.
enum {
    ENT_KILL_CONTACT = 1,
    ENT_KILL_WATER   = 2,
    ENT_KILL_LAND    = 3,
    ENT_KILL_AIR     = 4,
};

// What GetSurface finds under an entity.
enum {
    ENT_SURFACE_AIR   = 0,
    ENT_SURFACE_WATER = 2,
    ENT_SURFACE_LAND  = 3,
};

// Whether a type code is among the bits of a TouchableTypes mask.
inline bool IsTypeIn(uint32_t types, uint16_t type)
{
    return type < 32 && ((types >> type) & 1u);
}

class cEntity {
public:
    cEntity();
    virtual ~cEntity();

    virtual void  Create() {}
    virtual void  Update() {}
    virtual void  Render(cRenderer*) {}
    virtual void  Hit(cEntity* other);
    virtual void  Kill(int kind);
    virtual void  AddLife(float amount);
    virtual void  SubLife(float amount);
    virtual void  CheckLife() {}
    virtual bool  IsCurrentGunPos() { return false; }
    virtual int   GetGunPosIndex() { return -1; }
    virtual bool  IsOnRadar() { return false; }
    virtual void  Repair() {}
    virtual float GetMaxLife() { return 100.0f; }
    virtual bool  IsLCS() { return false; }
    virtual void  SetMove(const cMoveDesc* desc);

    cVector3    GetPosition() const { return cVector3(m_world(3, 0), m_world(3, 1), m_world(3, 2)); }
    void        SetPosition(const cVector3& position) { m_world.SetTranslation(position); }
    const cMatrix& GetWorld() const { return m_world; }
    cVector3    GetVelocity() const { return m_move.GetVelocity(); }
    cMove&      GetMove() { return m_move; }
    uint16_t    GetState() const { return m_state; }
    void        SetState(uint16_t state) { m_state = state; }
    uint16_t    GetType() const { return m_type; }
    void        SetOwner(cEntity* owner) { m_pOwner = owner; }
    cEntity*    GetOwner() const { return m_pOwner; }
    std::string GetName() const { return m_name; }
    bool        HasName(const std::string& name) const { return m_name == name; }
    float       GetLife() const { return m_life; }
    void        SetLife(float life) { m_life = life; }
    float       GetDamage() const { return m_damage; }
    uint16_t    GetCollideState() const { return m_collideState; }
    void        SetCollideState(uint16_t state) { m_collideState = state; }
    uint16_t    TestFlags(uint16_t mask) const { return m_flags & mask; }
    float       GetBoxTop() const { return m_boxMax[1].y; }
    float       GetRadius() const { return m_radius; }

    // The contact test against an entity of a higher table slot; on contact
    // each takes the other's hit.
    void Collide(cEntity* other);
    // Whether this entity, in the lower slot, may touch the other.
    bool CanCollide(cEntity* other);
    // The cheap first tests of Collide, for the collision pass to skip
    // pairs early: active and collidable; the types (one bit per code)
    // this entity's type may touch from the lower slot.
    bool     IsContactReady() const { return m_state == ENT_STATE_ACTIVE && TestFlags(ENT_FLAG_COLLIDABLE); }
    uint32_t TouchableTypes() const;
    // Whether two spheres overlap; none of radius 0 or less touches.
    static bool SpheresMeet(const cVector3& a, float ra, const cVector3& b, float rb)
    {
        const float reach = ra + rb;
        return reach > 0.0f && VectorLengthSq(a - b) < reach * reach;
    }
    // Two landing craft that touch turn toward each other's course.
    static void MatchHeading(cEntity* a, cEntity* b);

    int   GetSurface() const;          // ENT_SURFACE_*
    int   GetLOD() const;              // 2 near, 1, 0 far
    float GetDistanceVolume(const cVector3& point) const;
    // False for an empty text and for "none".
    static bool IsNameSet(const std::string& text);

protected:
    // Active under that type and name, with no contact or flag left over.
    void StartActive(uint16_t type, const std::string& name)
    {
        m_type         = type;
        m_state        = ENT_STATE_ACTIVE;
        m_collideState = 0;
        m_flags        = 0;
        m_name         = name;
    }
    // The sphere, boxes, collision mode, life and damage of a ship's description.
    template <class Desc>
    void TakeBody(const Desc& desc)
    {
        m_radius        = desc.bsphere;
        m_collisionMode = desc.collide;
        for (int i = 0; i < 2; ++i) {
            m_boxMin[i] = desc.minBB[i];
            m_boxMax[i] = desc.maxBB[i];
        }
        m_life   = desc.life;
        m_damage = desc.damage;
    }
    // Loads the looped 3-D sound into handle and starts it on a duplicate of
    // its own, named in buffer; false when nothing plays.
    static bool StartEngineLoop(const std::string& sound, int32_t& handle, int32_t& buffer);
    // Stops and rewinds that duplicate alone: others of the handle play on.
    static void StopEngineLoop(int32_t handle, int32_t buffer);
    // Whether point p with radius r lies in one of owner's boxes.
    static bool PointInBox(const cEntity* owner, const cVector3& p, float r, const cVector3& boxMin,
                           const cVector3& boxMax);

    std::string m_name;
    cMove       m_move;
    uint16_t    m_type = ENT_TYPE_NONE;
    uint16_t    m_state = ENT_STATE_INACTIVE;
    uint16_t    m_collideState = 0;
    uint16_t    m_flags = 0;
    float       m_radius = 0.0f;
    int32_t     m_collisionMode = 0;   // below 2: the sphere decides
    cVector3    m_boxMin[2];           // in the movement controller's frame, about the position
    cVector3    m_boxMax[2];
    float       m_life = 0.0f;
    float       m_damage = 0.0f;       // taken off a partner's life on contact
    cMatrix     m_world;
    cMatrix     m_secondFrame;
    cEntity*    m_pOwner = nullptr;    // not owned
};
