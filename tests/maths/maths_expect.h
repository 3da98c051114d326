// Comparisons of vectors and matrices up to float rounding.
#pragma once

#include <d3dx8math.h>
#include <gtest/gtest.h>

#include "m_matrix.h"
#include "m_vector.h"

// Gives the maths tests one ExpectNear name for both vector types and both matrix types. The D3DX
// vector overload converts to cVector3, and the cMatrix ones go through Held to the
// element-by-element comparison, so each kind of value has a single place where it is compared.
const float kTolerance = 1e-5f;

// A difference equal to the tolerance passes, so a tolerance of 0 demands equal values, and a NaN
// fails at any tolerance.
inline void ExpectNear(const cVector3& actual, const cVector3& expected, float tolerance = kTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected, float tolerance = kTolerance)
{
    ExpectNear(cVector3(actual.x, actual.y, actual.z), cVector3(expected.x, expected.y, expected.z), tolerance);
}

inline void ExpectNear(const D3DMATRIX& actual, const D3DMATRIX& expected, float tolerance = kTolerance)
{
    for (int r = 0; r < 4; r++) {
        for (int c = 0; c < 4; c++) {
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], tolerance) << "element (" << r << ", " << c << ")";
        }
    }
}

// The Direct3D matrix a cMatrix holds.
inline const D3DXMATRIX& Held(const cMatrix& m)
{
    return *static_cast<const D3DXMATRIX*>(m);
}

inline void ExpectNear(const cMatrix& actual, const D3DMATRIX& expected, float tolerance = kTolerance)
{
    ExpectNear(Held(actual), expected, tolerance);
}

inline void ExpectNear(const cMatrix& actual, const cMatrix& expected, float tolerance = kTolerance)
{
    ExpectNear(Held(actual), Held(expected), tolerance);
}
