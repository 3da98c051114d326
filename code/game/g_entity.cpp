#include "g_entity.h"

#include "../engine/snd_main.h"
#include "g_game.h"

#include <dsound.h>
#include <initializer_list>

namespace {

constexpr int ENT_TYPE_COUNT = ENT_TYPE_IMPACT + 1;

constexpr uint32_t Types(std::initializer_list<int> types)
{
    uint32_t mask = 0;
    for (int t : types) mask |= 1u << t;
    return mask;
}

constexpr uint32_t ALL_TYPES = (1u << ENT_TYPE_COUNT) - 1;

constexpr uint32_t ENEMY_PLANE_TARGETS =
    ALL_TYPES & ~Types({ENT_TYPE_PLAYER, ENT_TYPE_ENEMY_PLANE, ENT_TYPE_ENEMY_SHIP, ENT_TYPE_ENEMY_STRUCTURE,
                        ENT_TYPE_ENEMY_AMMO, ENT_TYPE_ENEMY_TORPEDO, ENT_TYPE_PARTS});

// The types an entity may touch when it sits in the lower table slot. The
// higher slot is never asked, so a pair's outcome depends on its order.
struct cCollideRule {
    int      type;
    uint32_t others;
};

constexpr cCollideRule COLLIDE_RULES[] = {
    {ENT_TYPE_PLAYER_AMMO,
     ALL_TYPES & ~Types({ENT_TYPE_PLAYER, ENT_TYPE_PLAYER_AMMO, ENT_TYPE_FRIEND_AMMO, ENT_TYPE_ENEMY_AMMO})},
    {ENT_TYPE_FRIEND_SHIP,
     Types({ENT_TYPE_PLAYER_AMMO, ENT_TYPE_FRIEND_SHIP, ENT_TYPE_FRIEND_PLANE, ENT_TYPE_ENEMY_PLANE,
            ENT_TYPE_ENEMY_AMMO, ENT_TYPE_ENEMY_TORPEDO, ENT_TYPE_PARTS})},
    {ENT_TYPE_FRIEND_STRUCTURE,
     Types({ENT_TYPE_PLAYER_AMMO, ENT_TYPE_FRIEND_PLANE, ENT_TYPE_ENEMY_PLANE, ENT_TYPE_ENEMY_AMMO,
            ENT_TYPE_PARTS})},
    {ENT_TYPE_FRIEND_AMMO,
     Types({ENT_TYPE_WORLD, ENT_TYPE_ENEMY_PLANE, ENT_TYPE_ENEMY_SHIP, ENT_TYPE_ENEMY_STRUCTURE,
            ENT_TYPE_PARTS})},
    {ENT_TYPE_ENEMY_PLANE, ENEMY_PLANE_TARGETS},
    {ENT_TYPE_ENEMY_SHIP,
     Types({ENT_TYPE_PLAYER_AMMO, ENT_TYPE_FRIEND_SHIP, ENT_TYPE_FRIEND_PLANE, ENT_TYPE_FRIEND_AMMO,
            ENT_TYPE_ENEMY_SHIP, ENT_TYPE_ENEMY_TORPEDO})},
    {ENT_TYPE_ENEMY_STRUCTURE,
     Types({ENT_TYPE_PLAYER_AMMO, ENT_TYPE_FRIEND_SHIP, ENT_TYPE_FRIEND_PLANE, ENT_TYPE_FRIEND_AMMO})},
    {ENT_TYPE_ENEMY_AMMO,
     Types({ENT_TYPE_WORLD, ENT_TYPE_FRIEND_SHIP, ENT_TYPE_FRIEND_PLANE, ENT_TYPE_FRIEND_STRUCTURE})},
    {ENT_TYPE_ENEMY_TORPEDO,
     Types({ENT_TYPE_WORLD, ENT_TYPE_PLAYER_AMMO, ENT_TYPE_FRIEND_SHIP, ENT_TYPE_FRIEND_PLANE})},
    {ENT_TYPE_PARTS, ENEMY_PLANE_TARGETS},
};

// The rules by type, for a lookup per pair of the collision pass.
struct cCollideTable {
    uint32_t others[ENT_TYPE_COUNT] = {};

    constexpr cCollideTable()
    {
        for (const cCollideRule& rule : COLLIDE_RULES) others[rule.type] = rule.others;
    }
};

constexpr cCollideTable COLLIDE_TABLE;


// A box test moves a point of a larger radius toward the box's origin first.
constexpr float BOX_RADIUS_ALLOWANCE = 5.0f;

// Level of detail by camera distance: near (2) below the first, middle (1)
// below the second, far (0) beyond.
constexpr float PLANE_LOD_NEAR  = 1500.0f;
constexpr float PLANE_LOD_FAR   = 3000.0f;
constexpr float ENTITY_LOD_NEAR = 1750.0f;
constexpr float ENTITY_LOD_FAR  = 4000.0f;

constexpr float VOLUME_RANGE = 4000.0f;

int LodByDistance(float d, float nearLimit, float farLimit)
{
    if (d < nearLimit) return 2;
    if (d < farLimit) return 1;
    return 0;
}

} // namespace

cEntity::cEntity()
{
    for (int i = 0; i < 2; ++i) m_boxMin[i] = m_boxMax[i] = 0.0f;
    m_world.Identity();
    m_secondFrame.Identity();
}

cEntity::~cEntity() = default;

void cEntity::Hit(cEntity* other)
{
    m_life -= other->m_damage;
}

void cEntity::Kill(int)
{
    m_state = ENT_STATE_DEAD;
}

void cEntity::AddLife(float amount)
{
    m_life += amount;
    CheckLife();
}

void cEntity::SubLife(float amount)
{
    m_life -= amount;
    CheckLife();
}

void cEntity::SetMove(const cMoveDesc* desc)
{
    m_move.SetDesc(desc);
}

uint32_t cEntity::TouchableTypes() const
{
    return m_type < ENT_TYPE_COUNT ? COLLIDE_TABLE.others[m_type] : 0;
}

bool cEntity::CanCollide(cEntity* other)
{
    const uint16_t otherType = other->GetType();
    if (!IsTypeIn(TouchableTypes(), otherType)) return false;
    // A player shell never touches the friend that carries the manned gun,
    // whichever of the two asks.
    if (m_type == ENT_TYPE_PLAYER_AMMO && other->IsCurrentGunPos()) return false;
    if (otherType == ENT_TYPE_PLAYER_AMMO && IsCurrentGunPos()) return false;
    // Ships of one side touch each other only as landing craft.
    if (otherType == m_type) return IsLCS() && other->IsLCS();
    return true;
}

void cEntity::Collide(cEntity* other)
{
    if (!IsContactReady() || !other->TestFlags(ENT_FLAG_COLLIDABLE)) return;
    if (!IsTypeIn(TouchableTypes(), other->GetType())) return;
    // The spheres before the rule's own questions to either entity; squared
    // distances, so no root for the many pairs that stay apart.
    if (!SpheresMeet(GetPosition(), m_radius, other->GetPosition(), other->m_radius)) return;
    if (!CanCollide(other)) return;

    if (m_collisionMode >= 2 || other->m_collisionMode >= 2) {
        if (IsLCS() && other->IsLCS()) {
            MatchHeading(this, other);
            return;
        }
        // Mode 2 tests the other's centre against this one's boxes; otherwise
        // this one's centre goes into the other's boxes.
        const cEntity* boxOwner = m_collisionMode == 2 ? this : other;
        const cEntity* point    = m_collisionMode == 2 ? other : this;
        const cVector3 p        = point->GetPosition();
        if (!PointInBox(boxOwner, p, point->m_radius, boxOwner->m_boxMin[0], boxOwner->m_boxMax[0]) &&
            !PointInBox(boxOwner, p, point->m_radius, boxOwner->m_boxMin[1], boxOwner->m_boxMax[1]))
            return;
    }
    Hit(other);
    other->Hit(this);
}

bool cEntity::PointInBox(const cEntity* owner, const cVector3& p, float r, const cVector3& boxMin,
                         const cVector3& boxMax)
{
    // The transpose of the controller's rotation takes world offsets into the
    // box's frame.
    const cMatrix frame = owner->m_move.GetTransform();
    cMatrix inverse(false);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) inverse(row, col) = frame(col, row);
    cVector3 local = (p - owner->GetPosition()) * inverse;

    // A point within its own radius of the origin is inside any box about the
    // origin, and has no direction to move in.
    const float length = VectorLength(local);
    if (r > BOX_RADIUS_ALLOWANCE && length > r) local -= local * (r / length);

    return boxMin.x <= local.x && local.x <= boxMax.x && boxMin.y <= local.y && local.y <= boxMax.y &&
           boxMin.z <= local.z && local.z <= boxMax.z;
}

void cEntity::MatchHeading(cEntity* a, cEntity* b)
{
    a->m_move.TurnTo(b->GetVelocity());
    b->m_move.TurnTo(a->GetVelocity());
}

int cEntity::GetSurface() const
{
    const cVector3 p = GetPosition();
    if ((float)Game()->GetHeight(p) >= p.y) return ENT_SURFACE_LAND;
    if (p.y < 0.0f) return ENT_SURFACE_WATER;
    return ENT_SURFACE_AIR;
}

int cEntity::GetLOD() const
{
    const bool plane = m_type == ENT_TYPE_ENEMY_PLANE;
    if (Game()->m_zoomed) return plane ? 2 : Game()->GetLod();

    const float d = VectorDistance(GetPosition(), Game()->m_cameraPos);
    if (plane) return LodByDistance(d, PLANE_LOD_NEAR, PLANE_LOD_FAR);
    const int lod = LodByDistance(d, ENTITY_LOD_NEAR, ENTITY_LOD_FAR);
    const int gameLod = Game()->GetLod();
    return lod < gameLod ? lod : gameLod;
}

float cEntity::GetDistanceVolume(const cVector3& point) const
{
    const float d = VectorDistance(point, Game()->m_cameraPos);
    if (d >= VOLUME_RANGE) return 0.0f;
    return 1.0f - d * (1.0f / VOLUME_RANGE);
}

bool cEntity::IsNameSet(const std::string& text)
{
    return !text.empty() && text != "none";
}

bool cEntity::StartEngineLoop(const std::string& sound, int32_t& handle, int32_t& buffer)
{
    cSoundPlayer* player = SoundPlayer();
    if (!IsNameSet(sound) || !player) return false;
    handle = player->LoadSound(sound, DSBCAPS_CTRL3D, 0);
    if (!handle) return false;
    Game()->PlaySfx(handle, true, 1.0f);
    buffer = player->GetLastSubBuffer(handle);
    return true;
}

void cEntity::StopEngineLoop(int32_t handle, int32_t buffer)
{
    if (!SoundPlayer()) return;
    SoundPlayer()->StopSubBuffer(handle, buffer);
    SoundPlayer()->ResetSubBuffer(handle, buffer);
}
