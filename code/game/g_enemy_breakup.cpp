// A shot-down plane breaks up: near the camera at the high level of detail a
// plane with its own break-up set ("zero", "zero2") throws off parts, new
// entities that fall burning, and takes a broken model itself; any plane then
// burns on as a wreck under physics until it is shot again or lands.
#include "g_enemy.h"

#include "g_entity_mngr.h"
#include "g_game.h"
#include "g_move_desc.h"

#include <stdlib.h>

#include <algorithm>

namespace {

const float k_breakUpRange = 1000.0f;   // no parts beyond this from the camera
const float k_partLife     = 50.0f;     // the wreck's life with parts thrown off
const float k_wreckLife    = 100.0f;    // and without
const float k_maxRollRate  = 9.0f;      // degrees a step

// How a break-up row changes the plane.
struct cBreakRow {
    const char* ownModel;   // suffix of the plane's own model; null keeps it
    cVector3    fireOffset;
    float       rollBias;   // added to the roll rate before the clamp
};

cVector3 Slower(const cVector3& v) { return cVector3(v.x, v.y * 0.9f, v.z * 0.9f); }
cVector3 Sideways(const cVector3& v, float sign) { return cVector3(v.x + sign * (float)(rand() % 100) * 0.01f, v.y, v.z); }

} // namespace

void cEnemy::BreakUp()
{
    cGame* game = Game();
    int r = rand() % 20;
    if (VectorDistance(GetPosition(), game->m_cameraPos) > k_breakUpRange || m_zeroKind == -1) r = 100;
    if (game->GetLod() != INTERFACE_LOD_HIGH) r = 200;
    const cVector3 v = m_move.GetVelocity();
    const std::string set = m_zeroKind == 1 ? "break_zero2_" : "break_zero_";

    cBreakRow row = {nullptr, cVector3(0.0f), 0.0f};
    if (r == 0) {
        SpawnPart(set + "a4", Slower(v));
        SpawnPart(set + "a3", Sideways(v, 1.0f));
        SpawnPart(set + "a2", Sideways(v, -1.0f));
        row = {"a1", cVector3(0.0f), 0.0f};
    } else if (r >= 1 && r <= 5) {
        SpawnPart(set + "b3", Sideways(v, 1.0f));
        row = {"b1", cVector3(6.0f, 0.0f, 0.0f), -1.0f};
    } else if (r >= 6 && r <= 10) {
        SpawnPart(set + "c2", Sideways(v, -1.0f));
        // The "zero" set has no c1 of its own.
        row = {m_zeroKind == 0 ? "a1" : "c1", cVector3(-6.0f, 0.0f, 0.0f), 1.0f};
    } else if (r == 11) {
        SpawnPart(set + "d4", Slower(v));
        row = {"d1", cVector3(0.0f, 0.0f, 10.0f), 0.0f};
    } else {
        m_desc.type = "ENT_TYPE_PARTS";
    }

    if (row.ownModel) {
        m_desc.model = set + row.ownModel;
        SetModel(m_desc.model);
    }
    StartEmitter(0, "ship_fire", row.fireOffset);
    m_life = row.ownModel ? k_partLife : k_wreckLife;

    cVector3 velocity = m_move.GetVelocity();
    if (velocity.y > 0.0f) velocity.y *= 0.5f;
    m_move.SetVelocity(velocity);
    const float roll = 4.0f * m_move.GetRollRate() + row.rollBias;
    m_move.SetRollRate(std::min(std::max(roll, -k_maxRollRate), k_maxRollRate));
    m_move.SetPhysics();
}

// The part is made from the plane's own description, which takes the part's
// type word: the plane's next fall to zero life is a part's.
void cEnemy::SpawnPart(const std::string& model, const cVector3& velocity)
{
    m_desc.model = model;
    m_desc.spawnVel = velocity;
    m_desc.type = "ENT_TYPE_PARTS";
    m_desc.spawnPos = GetPosition();
    cEnemy* part = new cEnemy;
    cMoveDesc move;
    part->Init(&m_desc, &move);
    if (EntityManager())
        EntityManager()->AddEntity(part);
    else
        delete part;
}
