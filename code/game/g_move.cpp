// The movement controller: set-up, the switches between move types, the step
// by type, the point and physics modes, and what every mode shares (headings,
// axes from a velocity, the roll, the carried gun position).
#include "g_move.h"

#include "g_game.h"

#include "../engine/dbg_win.h"

#include <math.h>
#include <stdlib.h>

namespace {

// The largest value of the run time's 15-bit rand.
const float k_randMax = 32767.0f;

void Log(const char* text)
{
    if (Debug()) Debug()->Printf("%s", text);
}

} // namespace

// One correction is enough for the difference of two headings, which lies within a full turn
// either way: 4.0 becomes 4.0 - 6.283 = -2.283.
float WrapHeading(float angle)
{
    if (angle > MOVE_PI) return angle - MOVE_TWO_PI;
    if (angle < -MOVE_PI) return angle + MOVE_TWO_PI;
    return angle;
}

// Undoes SetCourse. The arctangent covers only half a turn, so a positive z adds the other half: x
// = 1, z = 1 gives pi/4 + pi, wrapped to -3pi/4.
float MoveHeading(const cVector3& v)
{
    float heading = v.z == 0.0f ? MOVE_PI / 2.0f : atanf(v.x / v.z);
    if (v.z > 0.0f) heading += MOVE_PI;
    return WrapHeading(heading);
}

void AxesFromVelocity(const cVector3& velocity, cMatrix* m)
{
    // A vertical velocity would leave side a zero vector to normalise. Row 3, the position, is not
    // written below, so callers may set it before or after.
    if (velocity.x == 0.0f && velocity.z == 0.0f) return;
    const cVector3 forward = VectorNormalize(velocity);
    const cVector3 side    = VectorNormalize(cVector3(forward.z, 0.0f, -forward.x));
    const cVector3 up      = VectorCross(forward, side);
    const cVector3 rows[3] = {side, up, forward};
    for (int r = 0; r < 3; ++r) {
        (*m)(r, 0) = rows[r].x;
        (*m)(r, 1) = rows[r].y;
        (*m)(r, 2) = rows[r].z;
        (*m)(r, 3) = 0.0f;
    }
}

cMove::cMove()
    : m_velocity(0.0f), m_offset(0.0f), m_target(0.0f), m_savedTarget(0.0f), m_sinkPivot(0.0f)
{
}

cMove::~cMove() = default;

void cMove::SetDesc(const cMoveDesc* desc)
{
    // A missing description (its lookup has logged) leaves the entity static.
    m_desc     = desc ? *desc : cMoveDesc();
    m_roll     = 0.0f;
    m_yawRate  = 0.0f;
    m_climb    = 0.0f;
    m_speed    = 2.5f;
    m_diverted = false;
}

void cMove::SetFnum(int fnum)
{
    if (fnum < 0 || fnum >= GAME_FORMATIONS) {
        if (Debug()) Debug()->Printf("\n<< cMove::SetFnum() - Formation %d is not one of 0 to %d, keeps %d >>\n", fnum,
                                     GAME_FORMATIONS - 1, m_fnum);
        return;
    }
    m_fnum = fnum;
}

void cMove::Stop()
{
    m_desc.m_type = MOVE_TYPE_NONE;
}

void cMove::SetPhysics()
{
    m_desc.m_type = MOVE_TYPE_PHYSICS;
}

void cMove::SetBeached()
{
    m_desc.m_type = MOVE_TYPE_BEACHED;
}

void cMove::Sink()
{
    m_desc.m_type     = MOVE_TYPE_SINK;
    m_gravity         = 0.0001025f;
    // A wreck already banked is pushed further to the same side: a roll of 25 degrees adds 0.5
    // degrees a step.
    m_rollRate       += m_roll / 50.0f;
    m_alignToVelocity = false;
    m_applyRoll       = true;
    m_restart         = true;
}

void cMove::Launch(const cVector3& position, const cVector3& velocity, float gravity, bool spin, bool force,
                   bool align)
{
    if (m_desc.m_type == MOVE_TYPE_PHYSICS && !force) return;
    m_desc.m_type     = MOVE_TYPE_PHYSICS;
    m_velocity        = velocity;
    m_gravity         = gravity;
    m_roll            = 0.0f;
    m_alignToVelocity = align;
    if (!align) m_climb = 0.0f;
    m_applyRoll = spin;
    // Gives 0 to about 6.28 degrees a step; a rand of 16384 gives about 3.14.
    if (spin) m_rollRate = MOVE_TWO_PI * (float)rand() / k_randMax;
    AxesFromVelocity(velocity, &m_transform);
    m_transform.SetTranslation(position);
}

// Sets course and axes as Launch does but leaves the move type, gravity and roll rate alone.
void cMove::Place(const cVector3& position, const cVector3& velocity)
{
    m_velocity        = velocity;
    m_roll            = 0.0f;
    m_alignToVelocity = true;
    m_applyRoll       = false;
    AxesFromVelocity(velocity, &m_transform);
    m_transform.SetTranslation(position);
}

// The old target goes to m_savedTarget, which has room for one; SetDestination replaces the target
// without saving it.
void cMove::SetTarget(const cVector3& target, bool climb)
{
    m_savedTarget      = m_target;
    m_arriveCount      = 0;
    m_target           = target;
    m_diverted         = true;
    m_climbOnDiversion = climb;
}

void cMove::SetDestination(const cVector3& target)
{
    m_target           = target;
    m_arriveCount      = 0;
    m_diverted         = false;
    m_climbOnDiversion = false;
}

void cMove::TurnTo(const cVector3& direction)
{
    if (m_turning) return;
    m_turning     = true;
    m_turnSteps   = 30;
    m_turnHeading = MoveHeading(direction);
    // The difference is wrapped because headings meet at pi and -pi: 3.1 and -3.1 are 0.083 apart,
    // not 6.2. When there is nothing to turn the flag must drop, or later calls would be refused.
    if (fabsf(WrapHeading(m_turnHeading - MoveHeading(m_velocity))) < 0.01f) {
        m_turning   = false;
        m_turnSteps = 0;
    }
}

cMatrix cMove::Update(int gunPosIndex, bool landingCraft)
{
    switch (m_desc.m_type) {
    case MOVE_TYPE_NONE:    return m_transform;
    case MOVE_TYPE_PATH:    return UpdatePath();
    case MOVE_TYPE_POINT:   return UpdatePoint(gunPosIndex);
    case MOVE_TYPE_PHYSICS: return UpdatePhysics();
    case MOVE_TYPE_FLOAT:   return UpdateFloat(gunPosIndex, landingCraft);
    case MOVE_TYPE_SINK:    return UpdateSink(gunPosIndex);
    case MOVE_TYPE_BEACHED: return UpdateBeached(gunPosIndex);
    default:
        Log("Can't Update Move... TYPE unknown\n");
        return cMatrix();
    }
}

// The description's placement; the controller's own transform stays.
cMatrix cMove::UpdatePoint(int gunPosIndex)
{
    cMatrix placed;
    if (m_desc.m_points) {
        const cVector3& angles = m_desc.m_points[1];
        placed.SetTranslation(m_desc.m_points[0]);
        placed.RotateX(angles.x);
        placed.RotateY(angles.y);
        placed.RotateZ(angles.z);
    }
    if (m_restart) {
        // Cleared so that this runs once: StartGunPos shifts the angles and limits from their
        // current values, and a repeat would shift them further.
        m_restart = false;
        StartGunPos(gunPosIndex);
    }
    FollowGunPos(gunPosIndex, placed);
    return placed;
}

cMatrix cMove::UpdatePhysics()
{
    cMatrix step = StepMatrix();
    if (m_climb != 0.0f) {
        // The climb fades by 1 percent a step and a tenth of it goes into the velocity: 1.0
        // becomes 0.99 and adds 0.099.
        m_climb *= 0.99f;
        m_velocity.y += m_climb / 10.0f;
    }
    // Moves before gravity acts: without a climb, a rise of 0.3 under gravity 0.03 gains 0.3 in
    // this step and 0.27 in the next.
    step.SetTranslation(m_transform.GetTranslation() + m_velocity);
    m_velocity.y -= m_gravity;
    if (m_applyRoll) {
        // While aligning, StepMatrix rebuilds the axes without roll, so m_roll is the whole angle
        // and not one step's share.
        m_transform = WithRoll(step);
        m_roll += m_rollRate;
    } else {
        m_transform = step;
    }
    return m_transform;
}

// Heading 0 runs towards negative z; pi/2 at speed 2 gives x = -2 and z near 0. The vertical part
// stays.
void cMove::SetCourse(float heading, float speed)
{
    m_velocity.x = -sinf(heading) * speed;
    m_velocity.z = -cosf(heading) * speed;
}

cMatrix cMove::StepMatrix() const
{
    cMatrix step = m_transform;
    if (m_alignToVelocity) AxesFromVelocity(m_velocity, &step);
    return step;
}

cMatrix cMove::WithRoll(const cMatrix& m) const
{
    cMatrix rolled = m;
    rolled.RotateZ(m_roll);
    return rolled;
}

// Makes the gun's yaw relative to the carrier, then moves the limits by the new yaw, so the order
// matters: yaw 10 with a carrier angle of 30 gives -20, and limits of -45 and 45 become -65 and
// 25.
void cMove::StartGunPos(int gunPosIndex)
{
    if (gunPosIndex < 0 || gunPosIndex >= GAME_GUN_POSITIONS || !Game() || !m_desc.m_points) return;
    cGunPos& gun = Game()->m_gunPos[gunPosIndex];
    gun.m_angles.y -= m_desc.m_points[1].y;
    gun.m_turnLimitLeft += gun.m_angles.y;
    gun.m_turnLimitRight += gun.m_angles.y;
    if (gunPosIndex == 0) Game()->SetAimYaw(gun.m_angles.y);
}

void cMove::FollowGunPos(int gunPosIndex, const cMatrix& transform) const
{
    if (gunPosIndex < 0 || gunPosIndex >= GAME_GUN_POSITIONS || !Game()) return;
    // Positions other than the manned one keep their last place. The offset is in the carrier's
    // frame, and the product below gives the world position.
    if (gunPosIndex != Game()->GetCurrentGunPos()) return;
    cGunPos& gun    = Game()->m_gunPos[gunPosIndex];
    gun.m_pos       = gun.m_offset * transform;
    gun.m_transform = transform;
}
