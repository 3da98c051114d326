// cVector3 and the free vector functions.
#include <math.h>
#include <stdlib.h>

#include "maths_expect.h"

namespace {

// Checks the cVector3 operators and the free vector functions, mostly with numbers that floats
// hold exactly, so that a tolerance of 0 can be used; roots and trigonometry get the default
// tolerance. Some tests fix behaviour that callers can notice, such as the rounding of a division,
// the result of normalising a zero vector and the order of random draws. Only the random test
// touches shared state, the C library's generator, and it seeds that itself.
const float kPi = 3.14159265f;

TEST(Vector, ConstructorsAndScalarAssignment)
{
    ExpectNear(cVector3(2.5f), cVector3(2.5f, 2.5f, 2.5f), 0.0f);
    cVector3 v(1.0f, 2.0f, 3.0f);
    // Assigning a single float fills all three components, and the expression yields the new
    // value.
    const cVector3 result = (v = -4.0f);
    EXPECT_TRUE(v == cVector3(-4.0f, -4.0f, -4.0f));
    EXPECT_TRUE(result == v);
    v.Set(7.0f, 8.0f, 9.0f);
    EXPECT_TRUE(v == cVector3(7.0f, 8.0f, 9.0f));
}

TEST(Vector, CompoundOperatorsChangeTheLeftOperandAndReturnIt)
{
    const cVector3 start(1.0f, 2.0f, 4.0f), other(2.0f, 4.0f, 8.0f);
    // Lambdas that capture nothing convert to plain function pointers, so one table covers all
    // eight operators. The float rows ignore the second operand.
    const struct {
        const char* name;
        cVector3 (*apply)(cVector3&, const cVector3&);
        cVector3 expected;
    } cases[] = {
        {"+= vector", [](cVector3& v, const cVector3& o) { return v += o; }, cVector3(3.0f, 6.0f, 12.0f)},
        {"-= vector", [](cVector3& v, const cVector3& o) { return v -= o; }, cVector3(-1.0f, -2.0f, -4.0f)},
        {"*= vector", [](cVector3& v, const cVector3& o) { return v *= o; }, cVector3(2.0f, 8.0f, 32.0f)},
        {"/= vector", [](cVector3& v, const cVector3& o) { return v /= o; }, cVector3(0.5f, 0.5f, 0.5f)},
        {"+= float", [](cVector3& v, const cVector3&) { return v += 1.0f; }, cVector3(2.0f, 3.0f, 5.0f)},
        {"-= float", [](cVector3& v, const cVector3&) { return v -= 1.0f; }, cVector3(0.0f, 1.0f, 3.0f)},
        {"*= float", [](cVector3& v, const cVector3&) { return v *= 0.5f; }, cVector3(0.5f, 1.0f, 2.0f)},
        {"/= float", [](cVector3& v, const cVector3&) { return v /= 4.0f; }, cVector3(0.25f, 0.5f, 1.0f)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The operators change their left operand, so each case needs its own copy. Checking v
        // shows the change, and checking result shows what the operator returned.
        cVector3 v = start;
        const cVector3 result = test.apply(v, other);
        ExpectNear(v, test.expected, 0.0f);
        ExpectNear(result, test.expected, 0.0f);
    }
}

TEST(Vector, TwoOperandOperators)
{
    // The components of b are chosen to divide without rounding: 1 / 4, -2 / 0.5 and 3 / -1.
    const cVector3 a(1.0f, -2.0f, 3.0f), b(4.0f, 0.5f, -1.0f);
    ExpectNear(a + b, cVector3(5.0f, -1.5f, 2.0f), 0.0f);
    ExpectNear(a - b, cVector3(-3.0f, -2.5f, 4.0f), 0.0f);
    ExpectNear(a * b, cVector3(4.0f, -1.0f, -3.0f), 0.0f);
    ExpectNear(a / b, cVector3(0.25f, -4.0f, -3.0f), 0.0f);
    ExpectNear(a * 2.0f, cVector3(2.0f, -4.0f, 6.0f), 0.0f);
    ExpectNear(2.0f * a, cVector3(2.0f, -4.0f, 6.0f), 0.0f);
    ExpectNear(-a, cVector3(-1.0f, 2.0f, -3.0f), 0.0f);
    ExpectNear(+a, a, 0.0f);
}

// v / s multiplies by the reciprocal; /= divides. 5 / 3 and 5 x (1 / 3) differ in
// the last bit.
TEST(Vector, DivisionByScalarMultipliesByTheReciprocal)
{
    const float three = 3.0f;
    const float quotient = 5.0f / three, viaReciprocal = 5.0f * (1.0f / three);
    // If the two values were equal, the checks below could not tell the two ways of dividing
    // apart.
    ASSERT_NE(quotient, viaReciprocal);

    const cVector3 v(5.0f);
    EXPECT_EQ((v / three).x, viaReciprocal);
    cVector3 w(5.0f);
    w /= three;
    EXPECT_EQ(w.x, quotient);
}

TEST(Vector, EqualityComparesEveryComponent)
{
    const cVector3 v(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(v == cVector3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(v != cVector3(1.0f, 2.0f, 3.0f));
    // Each vector differs from v in just one component, so a comparison that skipped a component
    // would be caught.
    for (const cVector3& other : {cVector3(0.0f, 2.0f, 3.0f), cVector3(1.0f, 0.0f, 3.0f), cVector3(1.0f, 2.0f, 0.0f)}) {
        EXPECT_FALSE(v == other);
        EXPECT_TRUE(v != other);
    }
}

TEST(Vector, LengthDotCrossDistance)
{
    const cVector3 a(3.0f, 4.0f, 12.0f), b(-1.0f, 2.0f, 0.5f);
    EXPECT_FLOAT_EQ(VectorLength(a), 13.0f);
    EXPECT_FLOAT_EQ(VectorLengthSq(a), 169.0f);
    EXPECT_FLOAT_EQ(VectorDot(a, b), 11.0f);
    // The difference is (0, 4, 3), so the distance is 5.
    EXPECT_FLOAT_EQ(VectorDistance(a, cVector3(3.0f, 0.0f, 9.0f)), 5.0f);

    const cVector3 x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    ExpectNear(VectorCross(x, y), z, 0.0f);
    ExpectNear(VectorCross(y, z), x, 0.0f);
    ExpectNear(VectorCross(z, x), y, 0.0f);
    ExpectNear(VectorCross(a, b), cVector3(4.0f * 0.5f - 12.0f * 2.0f, 12.0f * -1.0f - 3.0f * 0.5f,
                                           3.0f * 2.0f - 4.0f * -1.0f));
}

TEST(Vector, Normalize)
{
    ExpectNear(VectorNormalize(cVector3(3.0f, 0.0f, -4.0f)), cVector3(0.6f, 0.0f, -0.8f));
    // The zero length is divided by without a guard, so no component is finite. D3DXVec3Normalize
    // gives a zero vector instead, so callers of this one must rule out zero length themselves.
    const cVector3 zero = VectorNormalize(cVector3(0.0f));
    EXPECT_FALSE(isfinite(zero.x) || isfinite(zero.y) || isfinite(zero.z));
}

TEST(Vector, FromAngles)
{
    // The cases fit (-sin yaw * cos pitch, sin pitch, cos yaw * cos pitch): yaw 0 looks along +Z
    // and a positive yaw turns towards -X. In the last case cos 30 degrees gives -0.866 and sin 30
    // degrees gives 0.5.
    const struct {
        float yaw, pitch;
        cVector3 expected;
    } cases[] = {
        {0.0f, 0.0f, cVector3(0.0f, 0.0f, 1.0f)},
        {kPi / 2.0f, 0.0f, cVector3(-1.0f, 0.0f, 0.0f)},
        {-kPi / 2.0f, 0.0f, cVector3(1.0f, 0.0f, 0.0f)},
        {kPi, 0.0f, cVector3(0.0f, 0.0f, -1.0f)},
        {0.0f, kPi / 2.0f, cVector3(0.0f, 1.0f, 0.0f)},
        {kPi / 2.0f, kPi / 6.0f, cVector3(-0.8660254f, 0.5f, 0.0f)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << test.yaw << " pitch " << test.pitch);
        ExpectNear(VectorFromAngles(test.yaw, test.pitch), test.expected);
    }
}

TEST(Vector, AngleFromXYAndSlopeAngleXY)
{
    const float halfPi = 1.5707964f;
    // The angle covers the full circle, while the slope depends on y / x alone and stays within a
    // quarter turn of 0. So (-1, 1) has an angle of 135 degrees but a slope of -45. A zero vector
    // gives 0 for both.
    const struct {
        float x, y, angle, slope;
    } cases[] = {
        {1.0f, 0.0f, 0.0f, 0.0f},
        {3.0f, 0.0f, 0.0f, 0.0f},
        {-3.0f, 0.0f, kPi, 0.0f},
        {0.0f, 5.0f, halfPi, halfPi},
        {0.0f, -5.0f, -halfPi, -halfPi},
        {0.0f, 0.0f, 0.0f, 0.0f},
        {1.0f, 1.0f, kPi / 4.0f, kPi / 4.0f},
        {-1.0f, 1.0f, 3.0f * kPi / 4.0f, -kPi / 4.0f},   // the slope ignores the quadrant
        {-1.0f, -1.0f, -3.0f * kPi / 4.0f, kPi / 4.0f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "x " << test.x << " y " << test.y);
        EXPECT_NEAR(AngleFromXY(test.x, test.y), test.angle, kTolerance);
        EXPECT_NEAR(SlopeAngleXY(test.x, test.y), test.slope, kTolerance);
    }
    // The vertical and flat slopes are exact.
    EXPECT_EQ(SlopeAngleXY(0.0f, 5.0f), halfPi);
    EXPECT_EQ(SlopeAngleXY(0.0f, -5.0f), -halfPi);
    EXPECT_EQ(SlopeAngleXY(-3.0f, 0.0f), 0.0f);
    // 0 / -3 is negative zero, which compares equal to 0, so only the sign bit can show that the
    // result is a positive zero.
    EXPECT_FALSE(signbit(SlopeAngleXY(-3.0f, 0.0f)));
}

// The Windows run time's rand after srand(1) starts 41, 18467, 6334.
TEST(Vector, RandomDrawsXThenYThenZInThousandths)
{
    // The draws fit rand modulo 2000, divided by 1000, minus 1: 41 gives -0.959, 18467 leaves 467
    // and gives -0.533, 6334 leaves 334 and gives -0.666. An extra draw after seeding, or another
    // order of components, would break this.
    srand(1);
    ExpectNear(VectorRandom(), cVector3(-0.959f, -0.533f, -0.666f), 0.0f);

    for (int i = 0; i < 1000; i++) {
        const cVector3 v = VectorRandom();
        for (float component : {v.x, v.y, v.z}) {
            // The remainders run from 0 to 1999, so -1 can occur but 1 cannot.
            EXPECT_GE(component, -1.0f);
            EXPECT_LE(component, 0.999f);
            const float thousandths = component * 1000.0f;
            // The small tolerance absorbs the rounding of the product, since thousandths have no
            // exact float form.
            EXPECT_NEAR(thousandths, roundf(thousandths), 1e-3f);
        }
    }
}

}  // namespace
