// The movement controller every entity embeds: one fixed step of its move type
// gives the entity's new world transform. Headings are radians in -pi..pi;
// rotations handed to the matrix are degrees.
#pragma once

#include "../engine/m_matrix.h"
#include "../engine/m_vector.h"
#include "g_move_desc.h"

#define MOVE_PI              3.1415927f
#define MOVE_TWO_PI          6.2831855f
#define MOVE_DEGREES_PER_RAD 57.295776f

// The heading of the horizontal part (x, z) of v: pi/2 when z is 0 whatever x,
// else atan(x / z), plus pi when z > 0; in -pi..pi. A velocity of speed s at
// heading h is (-s sin h, y, -s cos h).
float MoveHeading(const cVector3& v);
// An angle less than a turn outside -pi..pi brought into it.
float WrapHeading(float angle);
// Rows 0 to 2 of m become side, up and forward of a velocity: forward along
// it, side level and to its right. A velocity without a horizontal part has
// no such axes and keeps m's.
void AxesFromVelocity(const cVector3& velocity, cMatrix* m);

class cMove {
public:
    cMove();
    virtual ~cMove();

    void SetDesc(const cMoveDesc* desc);
    // One step; gunPosIndex is the player gun position the entity carries (-1
    // none), landingCraft marks the landing craft's float steering.
    cMatrix Update(int gunPosIndex, bool landingCraft);

    int  GetType() const { return m_desc.m_type; }
    void Stop();
    void SetPhysics();
    void SetBeached();
    void Sink();
    void Launch(const cVector3& position, const cVector3& velocity, float gravity, bool spin, bool force,
                bool align);
    void Place(const cVector3& position, const cVector3& velocity);
    void SetTarget(const cVector3& target, bool climb);
    void SetDestination(const cVector3& target);
    void TurnTo(const cVector3& direction);

    // Formation numbers outside 0 to 17 are refused with a log line.
    void  SetFnum(int fnum);
    int   GetFnum() const { return m_fnum; }
    void  SetLeader(bool leader) { m_leader = leader; }
    bool  IsLeader() const { return m_leader; }
    void  SetOffset(const cVector3& offset) { m_offset = offset; }
    const cVector3& GetOffset() const { return m_offset; }
    void  SetRestart(bool restart) { m_restart = restart; }
    bool  IsDiverted() const { return m_diverted; }
    void  SetLifeFactor(float factor) { m_lifeFactor = factor; }
    void  SetRollRate(float rate) { m_rollRate = rate; }
    float GetRollRate() const { return m_rollRate; }
    // Off: the roll stays out of the transform (ships and the resupply carrier).
    void  SetApplyRoll(bool apply) { m_applyRoll = apply; }

    void     SetPosition(const cVector3& position) { m_transform.SetTranslation(position); }
    cVector3 GetPosition() const { return m_transform.GetTranslation(); }
    cMatrix  GetTransform() const { return m_transform; }
    void     SetVelocity(const cVector3& velocity) { m_velocity = velocity; }
    cVector3 GetVelocity() const { return m_velocity; }

private:
    cMatrix UpdatePoint(int gunPosIndex);
    cMatrix UpdatePath();
    cMatrix UpdatePhysics();
    cMatrix UpdateFloat(int gunPosIndex, bool landingCraft);
    cMatrix UpdateSink(int gunPosIndex);
    cMatrix UpdateBeached(int gunPosIndex);

    // Path flight, in the order of a step.
    void  TakeFormationTarget(int fnum);
    void  AvoidGround(const cVector3& pos, const cVector3& probe20, float h);
    bool  AvoidObstacles(const cVector3& probe30, const cVector3& probe80, float h);
    void  Steer(const cVector3& pos, float dist, float flatDist, float a, float b, int fnum);
    void  KeepSlot(float a, float b);
    void  Bank();
    // The leader reached its target: the next one of its formation's path.
    void  AdvanceFormation(int fnum);
    // The target named by entry step of path; false (logged once) when the
    // entry names none, and the flyer keeps its target.
    bool  PathTarget(int path, int step, cVector3* target);

    // Rocking, and for a landing craft its forward motion and turn; the turn
    // step in radians.
    float FloatVelocity(bool landingCraft);

    // The velocity's x and z for a course at heading and speed.
    void    SetCourse(float heading, float speed);
    // The axes from the velocity when aligning, else the transform.
    cMatrix StepMatrix() const;
    // m with the roll acting first.
    cMatrix WithRoll(const cMatrix& m) const;
    // The carried gun position's first step: its heading and turn limits
    // follow the carrier's description angle.
    void    StartGunPos(int gunPosIndex);
    // The manned gun position the entity carries moves with it.
    void    FollowGunPos(int gunPosIndex, const cMatrix& transform) const;

    cMoveDesc m_desc;
    bool      m_applyRoll = true;
    bool      m_alignToVelocity = true;
    float     m_roll = 0.0f;           // degrees
    cMatrix   m_transform;
    float     m_rollRate = 0.0f;       // degrees a step
    cVector3  m_velocity;              // units a step
    float     m_gravity = 0.03f;
    int       m_climbCount = 0;
    int       m_arriveCount = 0;
    cVector3  m_offset;                // a wingman's place in its leader's frame
    bool      m_leader = false;
    int       m_fnum = 0;
    float     m_yawRate = 0.0f;        // radians; pitch degrees a step while sinking
    float     m_climb = 0.0f;
    float     m_speed = 0.0f;
    float     m_lifeFactor = 1.0f;
    cVector3  m_target;
    bool      m_restart = true;
    bool      m_diverted = false;
    cVector3  m_savedTarget;
    bool      m_climbOnDiversion = false;
    bool      m_turning = false;
    float     m_turnHeading = 0.0f;
    int       m_turnSteps = 0;
    // Sinking: the point the wreck tips about and whether its roll has flipped.
    cVector3  m_sinkPivot;
    bool      m_sinkFlipped = false;
    // The formation's path named no target; the flyer keeps its last one.
    bool      m_pathLost = false;
};
