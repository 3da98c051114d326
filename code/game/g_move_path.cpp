// Path flight: a leader flies its formation's path of targets, wingmen keep
// their places in the leader's frame; both climb over the ground ahead, bank
// into their turns and slow in steep ones.
#include "g_move.h"

#include "g_game.h"

#include "../engine/dbg_win.h"

#include <algorithm>
#include <math.h>
#include <stdlib.h>

namespace {

// Path entries below 0 are markers.
const int k_pathBranch = -1;   // the next two entries: alternative paths
const int k_pathJump   = -2;   // the next entry: a path
const int k_pathEnd    = -3;   // also every empty entry
// Markers that end a path continue with the next of these paths.
const int k_lastChainedPath = 9;
// The look-ahead stops counting climbs at this many.
const int k_climbCountLimit = 200;

// The entry at step of a valid path; a step past the path's end reads as its end.
int PathEntry(const cGame* game, int path, int step)
{
    if (step < 0 || step >= GAME_PATH_LENGTH) return k_pathEnd;
    return game->m_paths[path][step];
}

bool IsPath(int path)
{
    return path >= 0 && path < GAME_PATH_TARGETS;
}

// The path after one that ended.
int NextPath(const cGame* game, int path)
{
    const int next = path + 1;
    if (next > k_lastChainedPath || game->m_paths[next][0] == k_pathEnd) return 0;
    return next;
}

} // namespace

cMatrix cMove::UpdatePath()
{
    cGame* game = Game();
    if (!game) return m_transform;
    const int   fnum      = m_fnum;
    const float lifeScale = m_lifeFactor * 0.25f + 0.75f;

    if (!game->m_formationTaken[fnum]) {
        m_leader                     = true;
        game->m_formationTaken[fnum] = true;
        m_target                     = game->m_formationPoint[fnum];
    }
    const cVector3 pos     = m_transform.GetTranslation();
    const cVector3 probe20 = cVector3(0.0f, 0.0f, 20.0f) * m_transform;
    const cVector3 probe30 = cVector3(0.0f, 0.0f, 30.0f) * m_transform;
    const cVector3 probe80 = cVector3(0.0f, 0.0f, 80.0f) * m_transform;
    TakeFormationTarget(fnum);

    // A leader climbing over ground aims above its target meanwhile.
    const float climbAim = m_leader ? (float)m_climbCount : 0.0f;
    m_target.y += climbAim;
    float dist = VectorDistance(pos, m_target);
    if (dist == 0.0f) dist = 1.0f;
    const float flatDist = VectorLength(cVector3(m_target.x - pos.x, 0.0f, m_target.z - pos.z));
    m_climb = (m_target.y - pos.y) * m_speed / dist - m_velocity.y;
    if (m_climb > 0.0f && fnum != 0) m_climb *= lifeScale;
    const float h = fmaxf(0.0f, (float)game->GetHeight(pos));
    AvoidGround(pos, probe20, h);
    m_target.y -= climbAim;

    const bool obstacle = m_climbCount < k_climbCountLimit && AvoidObstacles(probe30, probe80, h);
    if (!obstacle && m_climbCount > 0) --m_climbCount;
    if (m_climbCount < 1) m_climb = std::clamp(m_climb, -0.75f, 0.875f);
    else m_climb = std::clamp(m_climb, -0.35f, 1.0f);
    if (m_velocity.y > 0.0f && m_climb < 0.0f) m_climb = 0.0f;

    m_velocity.y += m_climb / 10.0f;
    if (m_velocity.y <= 0.0f) m_speed += 0.01f;
    else m_speed -= 0.0001f;
    const float a = -(m_velocity.y * 0.75f);   // climbing slows, diving speeds up
    const float b = lifeScale * 3.0f;
    if (m_leader || flatDist >= 75.0f || m_diverted) Steer(pos, dist, flatDist, a, b, fnum);
    else KeepSlot(a, b);
    Bank();

    cMatrix step = StepMatrix();
    step.SetTranslation(pos + m_velocity);
    step(3, 3) = 1.0f;
    m_velocity.y -= m_gravity;
    if (m_applyRoll) {
        m_transform = WithRoll(step);
    } else {
        m_transform = step;
        m_applyRoll = true;
    }
    return m_transform;
}

// A wingman flies to its place in the leader's frame, at the leader's height
// plus its own; a leader (or a diverted wingman) publishes its target and
// frame to the formation.
void cMove::TakeFormationTarget(int fnum)
{
    cGame* game = Game();
    if (!m_leader && !m_diverted) {
        const cMatrix& leader = game->m_formationXForm[fnum];
        m_target   = m_offset * leader;
        m_target.y = leader.GetTranslation().y + m_offset.y;
        m_restart  = false;
        return;
    }
    if (m_restart) {
        m_restart  = false;
        m_pathLost = false;
        game->m_formationStep[fnum] = 1;
        PathTarget(game->m_formationPath[fnum], 1, &m_target);
    }
    game->m_formationPoint[fnum] = m_target;
    game->m_formationXForm[fnum] = m_transform;
}

void cMove::AvoidGround(const cVector3& pos, const cVector3& probe20, float h)
{
    if (pos.y < h + 30.0f) {
        if (m_velocity.y < 0.03f) m_climb += 0.15f;
        if (pos.y < h + 15.0f) m_climb += 0.3f;
    }
    if (probe20.y - 20.0f < h) {
        m_climb += 0.3f;
        if (probe20.y - 10.0f < h) {
            m_climb += 0.3f;
            if (probe20.y < h) m_climb += 0.3f;
        }
    }
}

// Ground rising ahead: climb harder and count it; whether there is any.
bool cMove::AvoidObstacles(const cVector3& probe30, const cVector3& probe80, float h)
{
    bool obstacle = false;
    if (h > 0.0f && probe30.y - 30.0f < h) {
        m_climb += 0.6f;
        obstacle = true;
        if (probe30.y - 15.0f < h) {
            m_climb += 0.6f;
            ++m_climbCount;
            if (probe30.y < h) {
                m_climb += 0.6f;
                ++m_climbCount;
                if (probe30.y + 15.0f < h) m_climb += 0.7f;
            }
        }
    }
    if (probe80.y < h && h > 0.0f) {
        if (!obstacle) {
            m_climb += 0.3f;
            ++m_climbCount;
            obstacle = true;
        }
        if (probe80.y < h - 50.0f) {
            m_climb += 0.6f;
            ++m_climbCount;
            obstacle = true;
        }
    }
    return obstacle;
}

// Turn toward the target with a limited, decaying turn rate; a leader that
// arrives moves on.
void cMove::Steer(const cVector3& pos, float dist, float flatDist, float a, float b, int fnum)
{
    const float targetHeading = MoveHeading(m_target - pos);
    const float current       = MoveHeading(m_velocity);
    if (fabsf(truncf(targetHeading)) >= 1.0471976f) m_speed -= 0.03f;
    else m_speed += 0.01f;
    const float turn = std::clamp(WrapHeading(targetHeading - current) / dist, -0.0015f, 0.0015f);

    const float maxSpeed = m_leader ? b - 0.1f + a : b + 0.1f + a;
    const float minSpeed = m_leader ? a + 2.1f : a + 2.0f;
    if (m_speed > maxSpeed) m_speed = maxSpeed;
    else if (m_speed < minSpeed) m_speed = minSpeed;

    // Past the limit the turn rate grows ever more slowly.
    const float limit = 0.021f * fmaxf(1.0f, 2.1f / m_speed);
    m_yawRate += turn;
    if (m_yawRate > limit) m_yawRate = (m_yawRate - limit) * (limit / m_yawRate) + limit;
    else if (m_yawRate < -limit) m_yawRate = (m_yawRate + limit) * (-limit / m_yawRate) - limit;
    const float heading = current + m_yawRate / 2.0f;
    m_yawRate *= 0.95f;
    SetCourse(heading, m_speed);

    if (flatDist < 250.0f && m_diverted && m_climbOnDiversion) {
        m_target.y += 1.0f;
        m_arriveCount += 1;
        if (m_target.y > 800.0f) flatDist = 1.0f;
    }
    if (!m_leader) return;
    const float radius = 100.0f + (m_arriveCount >= 200 ? (float)m_arriveCount : 0.0f);
    if (flatDist >= radius) return;
    m_arriveCount = 0;
    if (m_diverted) {
        m_diverted = false;
        m_target   = m_savedTarget;
    } else if (fnum == 0) {
        m_target.y -= 10.0f;
    } else {
        AdvanceFormation(fnum);
    }
}

// A wingman near its place holds its course and eases its speed down.
void cMove::KeepSlot(float a, float b)
{
    const float current = MoveHeading(m_velocity);
    m_yawRate *= 0.9f;
    const float heading = current + m_yawRate;
    m_yawRate *= 0.95f;
    const float maxSpeed = b + 0.1f + a;
    if (m_speed > maxSpeed) m_speed = maxSpeed;
    else if (m_speed >= a + 1.9f) m_speed *= 0.9f;
    else m_speed = a + 1.9f;
    SetCourse(heading, m_speed);
}

// The roll follows the turn rate halfway each step, into the turn.
void cMove::Bank()
{
    const float r    = m_yawRate * 69.81317f;
    float       bank = (1.0f - cosf(r)) * 45.0f;
    if (r > 0.0f) bank = -bank;
    bank       = (bank + m_roll) / 2.0f;
    m_rollRate = bank - m_roll;
    m_roll     = bank;
}

void cMove::AdvanceFormation(int fnum)
{
    if (m_pathLost) return;
    cGame* game = Game();
    int    path = game->m_formationPath[fnum];
    if (!IsPath(path)) {
        PathTarget(path, 0, &m_target);
        return;
    }
    // A progress already past the path's end stays there, reading its end.
    int step = game->m_formationStep[fnum];
    step     = game->m_formationStep[fnum] = step < GAME_PATH_LENGTH ? step + 1 : GAME_PATH_LENGTH;
    const int entry = PathEntry(game, path, step);
    if (entry == k_pathBranch || entry == k_pathJump || entry == k_pathEnd) {
        int next = k_pathEnd;
        if (entry == k_pathBranch) next = PathEntry(game, path, step + (rand() % 2 == 0 ? 1 : 2));
        else if (entry == k_pathJump) next = PathEntry(game, path, step + 1);
        if (next == k_pathEnd) next = NextPath(game, path);
        game->m_formationPath[fnum] = path = next;
        game->m_formationStep[fnum] = step = 0;
    }
    if (!PathTarget(path, step, &m_target)) return;
    game->m_formationPoint[fnum] = m_target;
    m_diverted = false;
}

bool cMove::PathTarget(int path, int step, cVector3* target)
{
    const cGame* game  = Game();
    const int    entry = IsPath(path) ? PathEntry(game, path, step) : 0;
    if (IsPath(path) && entry >= 0 && entry < GAME_PATH_TARGETS) {
        *target = game->m_pathTargets[entry];
        return true;
    }
    if (!m_pathLost && Debug()) {
        if (!IsPath(path))
            Debug()->Printf("\n<< cMove::UpdatePath() - Formation %d follows path %d, which does not exist >>\n",
                            m_fnum, path);
        else
            Debug()->Printf("\n<< cMove::UpdatePath() - Path %d entry %d names no target (%d) >>\n", path, step,
                            entry);
    }
    m_pathLost = true;
    return false;
}
