// Ships on the water: afloat (rocking, and a landing craft's run and steered
// turns), sinking to the bottom, and beached.
#include "g_move.h"

#include "g_game.h"

#include <algorithm>
#include <math.h>
#include <stdlib.h>

namespace {

// Below this a sinking wreck's motion counts as settled.
const float k_settled = 0.0000025f;

} // namespace

cMatrix cMove::UpdateFloat(int gunPosIndex, bool landingCraft)
{
    if (m_restart) {
        m_restart = false;
        if (m_desc.m_points) {
            const cVector3& pos = m_desc.m_points[0];
            m_transform.SetTranslation(cVector3(pos.x, 0.0f, pos.z));
            m_transform.RotateY(m_desc.m_points[1].y);
        }
        m_yawRate  = (float)((rand() % 628) / 100);   // the rocking phase, whole radians
        m_rollRate = 0.0f;
        m_roll     = 0.0f;
        StartGunPos(gunPosIndex);
    }
    m_yawRate += 0.01f;
    if (m_yawRate > MOVE_TWO_PI) m_yawRate = 0.0f;
    const float craft     = landingCraft ? 1.5f : 1.0f;
    const float rollStep  = cosf(m_yawRate) * 0.01875f * craft;
    const float pitchStep = cosf(2.0f * m_yawRate) * 0.0375f * craft;
    m_rollRate = rollStep - m_roll;
    m_roll     = rollStep;

    const float turnStep = FloatVelocity(landingCraft);
    m_transform.SetTranslation(m_transform.GetTranslation() + cVector3(m_velocity.x, m_velocity.y / 2.0f, m_velocity.z));
    m_transform.RotateZ(rollStep);
    if (landingCraft) m_transform.RotateX(pitchStep);
    if (m_turning) m_transform.RotateY(turnStep * MOVE_DEGREES_PER_RAD);
    if (m_turnSteps < 1) m_turning = false;
    FollowGunPos(gunPosIndex, m_transform);
    return m_transform;
}

// A landing craft runs ahead at half a unit a step; in a turn it swings its
// heading toward the turn's, slowest halfway through.
float cMove::FloatVelocity(bool landingCraft)
{
    if (!landingCraft) {
        m_velocity = 0.0f;
        return 0.0f;
    }
    m_velocity = VectorNormalize(cVector3(m_transform(2, 0), m_transform(2, 1), m_transform(2, 2))) * 0.5f;
    if (!m_turning) return 0.0f;
    const float current  = MoveHeading(m_velocity);
    float       turnStep = std::clamp(WrapHeading(m_turnHeading - current), -0.25f, 0.25f) / 2.0f;
    float       heading  = current + turnStep;
    if (fabsf(turnStep) < 0.09f) {
        turnStep    = WrapHeading(m_turnHeading - current);
        heading     = m_turnHeading;
        m_turnSteps = 1;
    }
    SetCourse(heading, fabsf((float)(m_turnSteps - 15)) * 0.025f + 0.25f);
    if (--m_turnSteps == 0 && fabsf(WrapHeading(heading - m_turnHeading)) > 0.01f) m_turnSteps = 2;
    return turnStep;
}

// The wreck goes down under gravity at or below the water line, pitching
// about a pivot that creeps along its keel, or else rolling over; on the
// bottom it comes to rest and stops.
cMatrix cMove::UpdateSink(int gunPosIndex)
{
    if (m_restart) {
        m_restart     = false;
        m_sinkPivot   = 0.0f;
        m_sinkFlipped = false;
        m_yawRate     = rand() % 2 == 0 ? 0.0f : (float)(rand() % 50 - 25) / 1500.0f;
    }
    if (fabsf(m_yawRate) < 0.31415927f) {
        m_velocity.x *= 0.99f;
        m_velocity.z *= 0.99f;
    }
    cMatrix step = StepMatrix();
    m_velocity += m_sinkPivot * m_transform - m_transform.GetTranslation();
    cVector3 pos = m_transform.GetTranslation() + m_velocity;
    m_velocity.y -= m_gravity;
    const float ground = Game() ? (float)Game()->GetHeight(pos) : 0.0f;
    pos.y = fminf(pos.y, 0.0f);

    if (ground > pos.y) {
        m_gravity = 0.0f;
        m_velocity *= 0.95f;
        m_sinkPivot *= 0.9f;
        if (fabsf(m_velocity.y) < k_settled) {
            m_yawRate *= 0.95f;
            m_rollRate *= 0.95f;
            m_roll *= 0.95f;
            if (fabsf(m_roll) < k_settled && fabsf(m_yawRate) < k_settled) m_desc.m_type = MOVE_TYPE_NONE;
        }
    } else if (m_yawRate != 0.0f) {
        m_yawRate *= 1.0001f;
        m_sinkPivot.z += m_yawRate * m_yawRate * m_yawRate / 10.0f;
    }
    step.SetTranslation(pos);

    if (m_yawRate != 0.0f) {
        step.RotateX(m_yawRate);
        if (fabsf(m_yawRate) > 1.2566371f) m_yawRate *= 0.9f;
        m_transform = step;
    } else if (m_applyRoll) {
        m_transform = WithRoll(step);
        m_roll += m_rollRate;
        // Once it is on its side the roll slows and turns back, once.
        const float tilt = asinf(std::clamp(m_transform(0, 2), -1.0f, 1.0f));
        if (tilt > 0.5f) m_rollRate *= 0.95f;
        if (tilt > 1.0f && !m_sinkFlipped) {
            m_sinkFlipped = true;
            m_rollRate    = -m_rollRate;
        }
        if (m_sinkFlipped) m_rollRate *= 0.9f;
        m_rollRate *= 0.99f;
    } else {
        m_transform = step;
    }
    FollowGunPos(gunPosIndex, m_transform);
    return m_transform;
}

// Run aground, the craft coasts to a stop with its bow rising.
cMatrix cMove::UpdateBeached(int gunPosIndex)
{
    m_velocity *= 0.9f;
    if (m_transform(2, 1) < 0.05f) m_transform(2, 1) += 0.001f;
    m_transform.SetTranslation(m_transform.GetTranslation() + m_velocity);
    FollowGunPos(gunPosIndex, m_transform);
    return m_transform;
}
