// Random values around a base as the description files give them: a value
// and its relative variation, a vector varied per component, and a launch
// direction from angles and their variations. Every draw uses rand().
#pragma once

#include "../engine/m_vector.h"

// A base vector and its variation, as "dir" and "dirVar" and the like.
struct cVectorRange {
    cVector3 base = cVector3(0.0f);
    cVector3 var  = cVector3(0.0f);
};

// value moved by up to 99 % of variation x value either way, in hundredths.
float    RandomRange(float value, float variation);
// Each component by RandomRange, x then y then z.
cVector3 RandomVectorRange(const cVectorRange& range);
// Angles in degrees (x elevation, y heading; z drawn but unused), each the
// base plus -1.00 to +0.99 times its variation; the unit direction they give
// times RandomRange(speed, speedVar).
cVector3 RandomDirection(const cVectorRange& angles, float speed, float speedVar);
