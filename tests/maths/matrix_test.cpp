// cMatrix: composition order, builders, products and the view builders.
#include <math.h>

#include "maths_expect.h"

namespace {

// Checks cMatrix against D3DX, against hand-worked vectors and against its own simpler builders.
// Translate, Scale and the rotations put their factor to the left of what the matrix holds, so the
// latest call acts first on a row vector. The view builders, SetOrientation and Perspective
// replace the contents instead. RotateX, RotateY and RotateZ take degrees, the other angles are
// radians. Many tests start from Sentinel, whose known values show which elements a call wrote.
const float kPi = 3.14159265f;

const D3DXMATRIX kIdentity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

// A matrix no builder produces, to see that a call left it alone.
cMatrix Sentinel()
{
    // The loop sets all sixteen elements, so the result does not depend on what this constructor
    // leaves in them.
    cMatrix m(false);
    for (int r = 0; r < 4; r++) {
        // The values run from 1 to 16 without a repeat, so a swapped row and column shows: (3, 1)
        // is 1 + 12 + 1 = 14, while (1, 3) is 8.
        for (int c = 0; c < 4; c++) m(r, c) = 1.0f + r * 4 + c;
    }
    return m;
}

// Takes the dot product of each pair of rows: 1 with itself, 0 with another. For a square matrix
// this holds for the columns as well, so it also serves the views, whose axes are columns.
void ExpectOrthonormalAxes(const cMatrix& m)
{
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) {
            const float dot = m(i, 0) * m(j, 0) + m(i, 1) * m(j, 1) + m(i, 2) * m(j, 2);
            EXPECT_NEAR(dot, i == j ? 1.0f : 0.0f, kTolerance) << "rows " << i << " and " << j;
        }
    }
}

TEST(Matrix, ConstructionCopyAndAccess)
{
    ExpectNear(cMatrix(), kIdentity, 0.0f);
    ExpectNear(cMatrix(true), kIdentity, 0.0f);

    cMatrix m = Sentinel();
    EXPECT_EQ(m(3, 1), 14.0f);
    EXPECT_EQ(Held(m)._42, 14.0f);   // (r, c) is row r, column c
    m(0, 2) = -1.0f;
    EXPECT_EQ(Held(m)._13, -1.0f);

    const cMatrix copy(m);
    ExpectNear(copy, m, 0.0f);
    cMatrix assigned;
    const cMatrix result = (assigned = m);
    ExpectNear(assigned, m, 0.0f);
    ExpectNear(result, m, 0.0f);
    // The cast offers the source as the plain D3DMATRIX base type, a different assignment from the
    // cMatrix one above.
    assigned = static_cast<const D3DMATRIX&>(kIdentity);
    ExpectNear(assigned, kIdentity, 0.0f);
    // Fills the matrix again so that Identity has something to clear.
    assigned = m;
    assigned.Identity();
    ExpectNear(assigned, kIdentity, 0.0f);
}

TEST(Matrix, TranslationAndScaleAccessors)
{
    cMatrix m = Sentinel();
    m.SetTranslation(cVector3(-1.0f, -2.0f, -3.0f));
    // Only the first three elements of row 3 may change; the corner keeps its 16.
    cMatrix expected = Sentinel();
    expected(3, 0) = -1.0f;
    expected(3, 1) = -2.0f;
    expected(3, 2) = -3.0f;
    ExpectNear(m, expected, 0.0f);
    ExpectNear(m.GetTranslation(), cVector3(-1.0f, -2.0f, -3.0f), 0.0f);
    // The scale is read straight off the diagonal, elements 1, 6 and 11 of the sentinel. It is not
    // the length of the rows: the first would be sqrt(1 + 4 + 9), about 3.74.
    ExpectNear(m.GetScale(), cVector3(1.0f, 6.0f, 11.0f), 0.0f);
}

TEST(Matrix, SingleAxisRotationsBy90Degrees)
{
    // Each rotation carries one axis onto the next in the cycle X, Y, Z, X: RotateX takes Y to Z,
    // RotateY takes Z to X, RotateZ takes X to Y. The second case of each pair fixes the sign.
    const struct {
        void (cMatrix::*rotate)(float);
        cVector3 from, to;
    } cases[] = {
        {&cMatrix::RotateX, cVector3(0.0f, 1.0f, 0.0f), cVector3(0.0f, 0.0f, 1.0f)},
        {&cMatrix::RotateX, cVector3(0.0f, 0.0f, 1.0f), cVector3(0.0f, -1.0f, 0.0f)},
        {&cMatrix::RotateY, cVector3(0.0f, 0.0f, 1.0f), cVector3(1.0f, 0.0f, 0.0f)},
        {&cMatrix::RotateY, cVector3(1.0f, 0.0f, 0.0f), cVector3(0.0f, 0.0f, -1.0f)},
        {&cMatrix::RotateZ, cVector3(1.0f, 0.0f, 0.0f), cVector3(0.0f, 1.0f, 0.0f)},
        {&cMatrix::RotateZ, cVector3(0.0f, 1.0f, 0.0f), cVector3(-1.0f, 0.0f, 0.0f)},
    };
    for (const auto& test : cases) {
        // A new identity for each case, since the rotations would otherwise pile up.
        cMatrix m;
        (m.*test.rotate)(90.0f);
        ExpectNear(test.from * m, test.to);
    }
}

TEST(Matrix, BuildersActBeforeWhatTheMatrixHolds)
{
    const cVector3 t(10.0f, 20.0f, 30.0f);
    cMatrix m;
    m.Translate(t);
    // Called second but applied first: (1, 0, 0) turns to (0, 0, -1) and then moves to (10, 20,
    // 29). Had the rotation been appended, the result would be (30, 20, -11).
    m.RotateY(90.0f);
    ExpectNear(cVector3(1.0f, 0.0f, 0.0f) * m, t + cVector3(0.0f, 0.0f, -1.0f));

    cMatrix floats;
    floats.Translate(10.0f, 20.0f, 30.0f);
    // The point is scaled to (2, 3, 4) before the earlier translation moves it, so the offset
    // itself is not scaled.
    floats.Scale(2.0f, 3.0f, 4.0f);
    ExpectNear(cVector3(1.0f, 1.0f, 1.0f) * floats, cVector3(12.0f, 23.0f, 34.0f));
    cMatrix vector;
    vector.Translate(t);
    vector.Scale(cVector3(2.0f, 3.0f, 4.0f));
    ExpectNear(vector, floats, 0.0f);
}

TEST(Matrix, ProductsAndTheirOrder)
{
    cMatrix a, b;
    a.Translate(5.0f, 0.0f, 0.0f);
    b.RotateZ(90.0f);
    const cVector3 p(1.0f, 0.0f, 0.0f);

    // a * b applies b first: rotate (1, 0, 0) to (0, 1, 0), then translate.
    ExpectNear(p * (a * b), (p * b) * a);
    ExpectNear(p * (a * b), cVector3(5.0f, 1.0f, 0.0f));

    cMatrix pre = a;
    pre.PreMultiply(b);   // b x a
    ExpectNear(pre, a * b);
    cMatrix post = a;
    // The compound operator appends its operand while a * b puts b first, so a *= b is not the
    // same as a = a * b. Here (1, 0, 0) moves to (6, 0, 0) and then turns to (0, 6, 0).
    const cMatrix result = (post *= b);   // a x b: translate, then rotate
    ExpectNear(post, b * a);
    ExpectNear(result, post, 0.0f);
    ExpectNear(p * post, cVector3(0.0f, 6.0f, 0.0f));
}

TEST(Matrix, VectorProductIgnoresTheFourthColumn)
{
    cMatrix m;
    m.Translate(1.0f, 2.0f, 3.0f);
    // With these elements w would be 5 + 6 + 7 = 18, yet the product stays (2, 3, 4). This
    // operator therefore cannot carry out a perspective projection, which needs the division by w.
    m(0, 3) = 5.0f;
    m(1, 3) = 6.0f;
    m(3, 3) = 7.0f;
    ExpectNear(cVector3(1.0f, 1.0f, 1.0f) * m, cVector3(2.0f, 3.0f, 4.0f), 0.0f);
}

// Rotate takes yaw = y, pitch = x, roll = z in radians and, like D3DX, rolls
// first, then pitches, then yaws.
TEST(Matrix, RotateByYawPitchRollVector)
{
    const cVector3 cases[] = {
        cVector3(0.0f), cVector3(0.3f, 0.0f, 0.0f), cVector3(0.0f, 0.3f, 0.0f), cVector3(0.0f, 0.0f, 0.3f),
        cVector3(0.4f, -1.1f, 2.0f), cVector3(-kPi / 2.0f, kPi, kPi / 3.0f),
    };
    // The vector holds radians, but the single-axis rotations used for the expected matrix take
    // degrees.
    const float toDegrees = 180.0f / kPi;
    for (const cVector3& angles : cases) {
        SCOPED_TRACE(testing::Message() << "angles " << angles.x << " " << angles.y << " " << angles.z);
        cMatrix expected;
        expected.Translate(1.0f, 2.0f, 3.0f);
        // Copied after the translation, so the check also shows that Rotate composes with what the
        // matrix holds.
        cMatrix actual = expected;
        // Each call acts before the ones already made, so yaw is written first and roll last to
        // get roll, pitch, yaw.
        expected.RotateY(angles.y * toDegrees);
        expected.RotateX(angles.x * toDegrees);
        expected.RotateZ(angles.z * toDegrees);
        actual.Rotate(angles);
        ExpectNear(actual, expected);
    }
}

TEST(Matrix, RotateAxisNormalisesTheAxisAndComposes)
{
    const float angle = 0.5f, c = cosf(angle), s = sinf(angle);
    cMatrix m;
    m.Translate(0.0f, 0.0f, 4.0f);
    // The axis has length 2 and must be scaled to 1, or the result would be distorted. The turn
    // runs the opposite way to RotateZ: +X goes towards -Y, giving about (0.878, -0.479, 4).
    m.RotateAxis(cVector3(0.0f, 0.0f, 2.0f), angle);
    ExpectNear(cVector3(1.0f, 0.0f, 0.0f) * m, cVector3(c, -s, 4.0f));

    cMatrix general;
    general.RotateAxis(1.0f, 2.0f, -2.0f, 1.3f);
    ExpectOrthonormalAxes(general);
    // Points on the axis do not move, whatever the angle.
    ExpectNear(cVector3(1.0f, 2.0f, -2.0f) * general, cVector3(1.0f, 2.0f, -2.0f));
    EXPECT_EQ(general(3, 3), 1.0f);
    EXPECT_EQ(general(0, 3) + general(1, 3) + general(2, 3), 0.0f);
}

// The up vector need be neither of unit length nor perpendicular to the look direction, as the
// views below show. Both the LookAt and the LookAtFrom tests run through them.
struct LookAtCase {
    cVector3 eye, at, up;
};

const LookAtCase kViews[] = {
    {cVector3(0.0f, 0.0f, -5.0f), cVector3(0.0f), cVector3(0.0f, 1.0f, 0.0f)},
    {cVector3(3.0f, -2.0f, 7.0f), cVector3(-1.0f, 4.0f, 2.0f), cVector3(0.3f, 1.0f, 0.2f)},
    {cVector3(100.0f, 50.0f, 0.0f), cVector3(0.0f, 0.0f, 100.0f), cVector3(0.0f, 5.0f, 0.0f)},
};

TEST(Matrix, LookAtIsTheLeftHandedView)
{
    for (const LookAtCase& view : kViews) {
        // Starting from the sentinel proves that all sixteen elements are replaced.
        cMatrix m = Sentinel();
        m.LookAt(view.eye, view.at, view.up);

        D3DXMATRIX expected;
        const D3DXVECTOR3 eye(view.eye.x, view.eye.y, view.eye.z), at(view.at.x, view.at.y, view.at.z),
            up(view.up.x, view.up.y, view.up.z);
        D3DXMatrixLookAtLH(&expected, &eye, &at, &up);
        ExpectNear(m, expected, 1e-4f);

        ExpectNear(view.eye * m, cVector3(0.0f), 1e-4f);
        // The target ends up straight ahead at its distance from the eye. For the last view that
        // is sqrt(10000 + 2500 + 10000) = 150.
        ExpectNear(view.at * m, cVector3(0.0f, 0.0f, VectorDistance(view.at, view.eye)), 1e-4f);
    }
}

TEST(Matrix, LookAtFromPutsTheEyeInRow3)
{
    for (const LookAtCase& view : kViews) {
        cMatrix view3, from = Sentinel();
        view3.LookAt(view.eye, view.at, view.up);
        from.LookAtFrom(view.eye, view.at, view.up);
        // LookAtFrom has the same axes as LookAt but keeps the eye itself in row 3, where LookAt
        // has the offset that brings the eye to the origin. Replacing that row turns one into the
        // other.
        view3.SetTranslation(view.eye);
        ExpectNear(from, view3);
    }
}

TEST(Matrix, LookAtFallsBackWhenUpIsAlongTheLookDirection)
{
    const struct {
        const char* name;
        cVector3 eye, at, up, right, expectedUp;
    } cases[] = {
        // Looking up the Y axis with up along it: up becomes (0, 0, 1).
        {"up the Y axis", cVector3(0.0f), cVector3(0.0f, 5.0f, 0.0f), cVector3(0.0f, 2.0f, 0.0f),
         cVector3(-1.0f, 0.0f, 0.0f), cVector3(0.0f, 0.0f, 1.0f)},
        {"down the Y axis, no up", cVector3(0.0f, 5.0f, 0.0f), cVector3(0.0f), cVector3(0.0f),
         cVector3(1.0f, 0.0f, 0.0f), cVector3(0.0f, 0.0f, 1.0f)},
        // Looking along X with up along it: up becomes (0, 1, 0).
        {"along the X axis", cVector3(0.0f), cVector3(3.0f, 0.0f, 0.0f), cVector3(-1.0f, 0.0f, 0.0f),
         cVector3(0.0f, 0.0f, -1.0f), cVector3(0.0f, 1.0f, 0.0f)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        cMatrix m = Sentinel();
        m.LookAt(test.eye, test.at, test.up);
        ExpectOrthonormalAxes(m);
        // A view holds right and up in its first two columns, so they are read down the rows.
        ExpectNear(cVector3(m(0, 0), m(1, 0), m(2, 0)), test.right);
        ExpectNear(cVector3(m(0, 1), m(1, 1), m(2, 1)), test.expectedUp);
        ExpectNear(cVector3(m(0, 3), m(1, 3), m(2, 3)), cVector3(0.0f), 0.0f);
        EXPECT_EQ(m(3, 3), 1.0f);
        ExpectNear(test.eye * m, cVector3(0.0f));
    }
}

TEST(Matrix, LookAtWithoutDistanceLeavesTheMatrix)
{
    const cVector3 eye(1.0f, 2.0f, 3.0f);
    // The second target is about 5e-7 away, so a tiny distance counts as none too. No look
    // direction can be drawn from it, and both builders must return without writing an element.
    for (const cVector3& at : {eye, eye + cVector3(5e-7f, 0.0f, 0.0f)}) {
        cMatrix view = Sentinel(), from = Sentinel();
        view.LookAt(eye, at, cVector3(0.0f, 1.0f, 0.0f));
        from.LookAtFrom(eye, at, cVector3(0.0f, 1.0f, 0.0f));
        ExpectNear(view, Sentinel(), 0.0f);
        ExpectNear(from, Sentinel(), 0.0f);
    }
}

// Look (sin a cos b, sin b, -cos a cos b); up (-cos a sin c - sin a sin b cos c,
// cos b cos c, -sin a sin c + cos a sin b cos c).
TEST(Matrix, LookAtFromAngles)
{
    const struct {
        float a, b, c;
        cVector3 look, up;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, cVector3(0.0f, 0.0f, -1.0f), cVector3(0.0f, 1.0f, 0.0f)},
        {kPi / 2.0f, 0.0f, 0.0f, cVector3(1.0f, 0.0f, 0.0f), cVector3(0.0f, 1.0f, 0.0f)},
        {0.0f, kPi / 4.0f, 0.0f, cVector3(0.0f, 0.70710678f, -0.70710678f), cVector3(0.0f, 0.70710678f, 0.70710678f)},
        {0.0f, 0.0f, kPi / 2.0f, cVector3(0.0f, 0.0f, -1.0f), cVector3(-1.0f, 0.0f, 0.0f)},
    };
    const cVector3 eye(4.0f, -3.0f, 2.0f);
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "angles " << test.a << " " << test.b << " " << test.c);
        // One expected matrix is carried through the four overloads, so the order of the blocks
        // matters: the later ones change only its row 3 and rely on the axes set before.
        cMatrix expected, actual;
        expected.LookAt(cVector3(0.0f), test.look, test.up);
        actual.LookAt(test.a, test.b, test.c);
        ExpectNear(actual, expected);

        expected.LookAt(eye, eye + test.look, test.up);
        actual.LookAt(eye, test.a, test.b, test.c);
        ExpectNear(actual, expected);

        expected.SetTranslation(eye);
        actual.LookAtFrom(eye, test.a, test.b, test.c);
        ExpectNear(actual, expected);

        // Without an eye the position is the origin, so row 3 is cleared.
        expected.SetTranslation(cVector3(0.0f));
        actual.LookAtFrom(test.a, test.b, test.c);
        ExpectNear(actual, expected);
    }
}

TEST(Matrix, SetOrientationReplacesTheMatrix)
{
    cMatrix m = Sentinel();
    // Forward keeps its length of 2, while up, given with length 3, is brought to length 1.
    m.SetOrientation(cVector3(0.0f, 0.0f, 2.0f), cVector3(0.0f, 3.0f, 0.0f));
    ExpectNear(m, D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1));

    // A tilted up vector is made square to forward; forward stays as given.
    const cVector3 forward(1.0f, 0.0f, 1.0f);
    // Up loses its part along forward, leaving the direction (0.25, 1, -0.25) before it is scaled
    // to length 1.
    m.SetOrientation(forward, cVector3(0.5f, 1.0f, 0.0f));
    // Here the axes are rows, not columns as in the views.
    const cVector3 right(m(0, 0), m(0, 1), m(0, 2)), up(m(1, 0), m(1, 1), m(1, 2));
    ExpectNear(cVector3(m(2, 0), m(2, 1), m(2, 2)), forward, 0.0f);
    EXPECT_NEAR(VectorLength(right), 1.0f, kTolerance);
    EXPECT_NEAR(VectorLength(up), 1.0f, kTolerance);
    EXPECT_NEAR(VectorDot(right, up), 0.0f, kTolerance);
    EXPECT_NEAR(VectorDot(right, forward), 0.0f, kTolerance);
    EXPECT_NEAR(VectorDot(up, forward), 0.0f, kTolerance);
    EXPECT_GT(up.y, 0.0f);
    EXPECT_GT(right.x, 0.0f);   // left-handed: +X to the right of +Z with +Y up
}

TEST(Matrix, Perspective)
{
    const float fov = kPi / 3.0f, aspect = 0.75f, zn = 1.0f, zf = 101.0f;
    const float k = 1.0f / tanf(fov / 2.0f);
    cMatrix m = Sentinel();
    m.Perspective(fov, aspect, zn, zf);
    // The aspect multiplies the x scale, where the D3DX function divides by it, so it is height
    // over width: 1.732 * 0.75 = 1.299. The depth terms are 101 / 100 = 1.01 and -1.01.
    ExpectNear(m, D3DXMATRIX(k * aspect, 0, 0, 0, 0, k, 0, 0, 0, 0, zf / (zf - zn), 1, 0, 0, -zn * zf / (zf - zn), 0));

    // Planes 0.005 apart in either order, a very narrow field of view and a full turn are refused.
    // Each would divide by a value near zero, and the matrix keeps what it held.
    const struct {
        float fov, nearPlane, farPlane;
    } unchanged[] = {{fov, 10.0f, 10.005f}, {fov, 10.005f, 10.0f}, {0.01f, 1.0f, 100.0f}, {2.0f * kPi, 1.0f, 100.0f}};
    for (const auto& test : unchanged) {
        cMatrix same = Sentinel();
        same.Perspective(test.fov, aspect, test.nearPlane, test.farPlane);
        ExpectNear(same, Sentinel(), 0.0f);
    }
}

}  // namespace
