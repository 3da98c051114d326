/*
 * Varies description values with draws from the one rand() sequence, so adding, dropping or
 * reordering a draw changes every result after it for the same seed.
 */
#include "g_random.h"

#include <stdlib.h>

namespace {

const float k_degreesToRadians = 0.017453292f;

// base + (-1.00 to +0.99) x variation.
float VariedAngle(float base, float variation)
{
    return base + ((float)(rand() % 200) * 0.01f - 1.0f) * variation;
}

} // namespace

float RandomRange(float value, float variation)
{
    // For value 10 and variation 0.2, d runs from 0 to 1.98, giving 8.02 to 11.98.
    float d = (float)(rand() % 100) / 100.0f * (variation * value);
    return rand() % 2 == 0 ? value + d : value - d;
}

cVector3 RandomVectorRange(const cVectorRange& range)
{
    // Separate statements fix the draw order; as constructor arguments the three calls could run
    // in any order.
    float x = RandomRange(range.base.x, range.var.x);
    float y = RandomRange(range.base.y, range.var.y);
    float z = RandomRange(range.base.z, range.var.z);
    return cVector3(x, y, z);
}

cVector3 RandomDirection(const cVectorRange& angles, float speed, float speedVar)
{
    float pitch = VariedAngle(angles.base.x, angles.var.x) * k_degreesToRadians;
    float yaw   = VariedAngle(angles.base.y, angles.var.y) * k_degreesToRadians;
    VariedAngle(angles.base.z, angles.var.z);   // drawn to keep the sequence, not used
    return VectorFromAngles(yaw, pitch) * RandomRange(speed, speedVar);
}
