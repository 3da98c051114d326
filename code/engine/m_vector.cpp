// The vector functions that take square roots, angles or random numbers.
#include "m_vector.h"

#include <math.h>
#include <stdlib.h>

float VectorLength(const cVector3& v)
{
    return sqrtf(VectorLengthSq(v));
}

cVector3 VectorNormalize(const cVector3& v)
{
    return v * (1.0f / VectorLength(v));
}

cVector3 VectorCross(const cVector3& a, const cVector3& b)
{
    return cVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float VectorDistance(const cVector3& a, const cVector3& b)
{
    return VectorLength(a - b);
}

cVector3 VectorFromAngles(float yaw, float pitch)
{
    const float horizontal = cosf(pitch);
    // Scaling x and z by the cosine of the pitch keeps the length at 1. Yaw pi/2 with pitch 0
    // gives about (-1, 0, 0).
    return cVector3(-sinf(yaw) * horizontal, sinf(pitch), cosf(yaw) * horizontal);
}

float AngleFromXY(float x, float y)
{
    return atan2f(y, x);
}

float SlopeAngleXY(float x, float y)
{
    const float halfPi = 1.5707964f;
    // Tested before x, so (0, 0) gives 0 and (-1, 0) also gives 0, where AngleFromXY gives pi.
    if (y == 0.0f) return 0.0f;
    if (x == 0.0f) return y > 0.0f ? halfPi : -halfPi;
    return atanf(y / x);
}

static float RandomUnit()
{
    // The remainder runs from 0 to 1999: 0 becomes -1.0 and 1999 becomes 0.999.
    return (float)((rand() % 2000 - 1000) * 0.001);
}

cVector3 VectorRandom()
{
    // Drawn x, y, z in that order.
    const float x = RandomUnit();
    // Separate statements fix the order of the draws; constructor arguments could be evaluated in
    // any order.
    const float y = RandomUnit();
    const float z = RandomUnit();
    return cVector3(x, y, z);
}
