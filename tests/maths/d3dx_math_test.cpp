// The D3DX maths helpers against their closed forms.
#include <math.h>

#include "maths_expect.h"

namespace {

// Checks the D3DX vector, matrix, colour and projection functions against formulas and values
// worked out by hand, and the compound rotation against a product of single-axis ones. Points are
// row vectors that stand to the left of a matrix, so a translation sits in the fourth row and the
// first factor of a product acts first. Transform carries points through the matrices under test,
// while ExpectNear absorbs float rounding. Colours packed into a DWORD are compared exactly. The
// tests share constants but no changing state, so they can run in any order.
const float kPi = 3.14159265f;

// Returns the point by value so that it can be used inside an expectation. The D3DX call divides
// by w, which is what lets the same helper serve projection matrices as well as rotations and
// views.
D3DXVECTOR3 Transform(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &v, &m);
    return out;
}

TEST(D3DXVector, LengthDotCrossAndNormalize)
{
    // The squares of a are 9, 16 and 144, which sum to 169, so its length is a whole 13. The dot
    // product is -3 + 8 + 6 = 11.
    const D3DXVECTOR3 a(3.0f, 4.0f, 12.0f), b(-1.0f, 2.0f, 0.5f);
    EXPECT_FLOAT_EQ(D3DXVec3Length(&a), 13.0f);
    EXPECT_FLOAT_EQ(D3DXVec3Dot(&a, &b), 11.0f);

    D3DXVECTOR3 out;
    const D3DXVECTOR3 x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f);
    ExpectNear(*D3DXVec3Cross(&out, &x, &y), D3DXVECTOR3(0.0f, 0.0f, 1.0f));
    // Works out to (-22, -13.5, 10). No component is zero, so a wrong sign or a swapped term shows
    // in each of them.
    ExpectNear(*D3DXVec3Cross(&out, &a, &b), D3DXVECTOR3(4.0f * 0.5f - 12.0f * 2.0f, 12.0f * -1.0f - 3.0f * 0.5f,
                                                         3.0f * 2.0f - 4.0f * -1.0f));

    ExpectNear(*D3DXVec3Normalize(&out, &a), D3DXVECTOR3(3.0f / 13.0f, 4.0f / 13.0f, 12.0f / 13.0f));
    // With one vector as input and output, the length has to be taken before a component is
    // overwritten.
    out = a;
    D3DXVec3Normalize(&out, &out);   // in place
    ExpectNear(out, D3DXVECTOR3(3.0f / 13.0f, 4.0f / 13.0f, 12.0f / 13.0f));
}

TEST(D3DXVector, NormalizeOfZeroGivesZero)
{
    const D3DXVECTOR3 zero(0.0f, 0.0f, 0.0f);
    // The fives make an output that was never written fail the check. Dividing by the zero length
    // would fail it too, since a NaN compares unequal to 0.
    D3DXVECTOR3 out(5.0f, 5.0f, 5.0f);
    D3DXVec3Normalize(&out, &zero);
    EXPECT_TRUE(out == zero);
}

TEST(D3DXVector, Operators)
{
    D3DXVECTOR3 v(1.0f, 2.0f, 3.0f);
    const D3DXVECTOR3 w(0.5f, -1.0f, 2.0f);
    ExpectNear(v + w, D3DXVECTOR3(1.5f, 1.0f, 5.0f));
    ExpectNear(v - w, D3DXVECTOR3(0.5f, 3.0f, 1.0f));
    ExpectNear(2.0f * v, D3DXVECTOR3(2.0f, 4.0f, 6.0f));
    ExpectNear(v / 2.0f, D3DXVECTOR3(0.5f, 1.0f, 1.5f));
    ExpectNear(-v, D3DXVECTOR3(-1.0f, -2.0f, -3.0f));
    // The two compound steps build on each other: (1, 2, 3) + (0.5, -1, 2) = (1.5, 1, 5), which
    // doubles to (3, 2, 10).
    v += w;
    v *= 2.0f;
    ExpectNear(v, D3DXVECTOR3(3.0f, 2.0f, 10.0f));
    EXPECT_TRUE(v != w);
    EXPECT_TRUE(w == D3DXVECTOR3(0.5f, -1.0f, 2.0f));
}

TEST(D3DXVector, TransformCoordDividesByW)
{
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, 1.0f, 2.0f, 3.0f);
    m._14 = 1.0f;   // w = x + 1
    // The translation gives (2, 2, 3) and w is 2, so the result is (1, 1, 1.5).
    ExpectNear(Transform(D3DXVECTOR3(1.0f, 0.0f, 0.0f), m), D3DXVECTOR3(1.0f, 1.0f, 1.5f));
}

TEST(D3DXMatrix, MultiplyActsFirstFactorFirstAndAllowsAliasing)
{
    D3DXMATRIX rotate, translate, product;
    D3DXMatrixRotationZ(&rotate, kPi / 2.0f);
    D3DXMatrixTranslation(&translate, 10.0f, 0.0f, 0.0f);
    // The quarter turn takes (1, 0, 0) to (0, 1, 0) and the translation then moves it to (10, 1,
    // 0). The other order would give (0, 11, 0).
    D3DXMatrixMultiply(&product, &rotate, &translate);
    ExpectNear(Transform(D3DXVECTOR3(1.0f, 0.0f, 0.0f), product), D3DXVECTOR3(10.0f, 1.0f, 0.0f));
    ExpectNear(rotate * translate, product);

    // The output may be the same matrix as the first factor or, further down, the second. Writing
    // elements straight into it would spoil rows or columns that are still to be read.
    D3DXMATRIX first = rotate;
    D3DXMatrixMultiply(&first, &first, &translate);
    ExpectNear(first, product);
    D3DXMATRIX second = translate;
    D3DXMatrixMultiply(&second, &rotate, &second);
    ExpectNear(second, product);
    D3DXMATRIX compound = rotate;
    // The right operand is appended, so the translation again acts after the rotation.
    compound *= translate;
    ExpectNear(compound, product);
}

TEST(D3DXMatrix, ElementAccessMatchesLayout)
{
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    // The call operator counts rows and columns from 0, the named members from 1, so (3, 1) is
    // _42.
    m(3, 1) = 7.0f;
    m(0, 2) = 5.0f;
    EXPECT_EQ(m._42, 7.0f);
    EXPECT_EQ(m._13, 5.0f);
    EXPECT_EQ(m.m[3][1], 7.0f);
    // The diagonal still sums to 4, so the two writes did not land on it.
    EXPECT_EQ(m._11 + m._22 + m._33 + m._44, 4.0f);
}

TEST(D3DXMatrix, SingleAxisRotationsAndTranslation)
{
    const float a = 0.3f, c = cosf(a), s = sinf(a);
    // The builders return the matrix they filled, and the loop checks through that returned
    // pointer.
    struct Case {
        D3DXMATRIX* (*build)(D3DXMATRIX*, float);
        D3DXMATRIX expected;
    } cases[] = {
        {D3DXMatrixRotationX, D3DXMATRIX(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1)},
        {D3DXMatrixRotationY, D3DXMATRIX(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1)},
        {D3DXMatrixRotationZ, D3DXMATRIX(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)},
    };
    for (const Case& test : cases) {
        D3DXMATRIX m;
        ExpectNear(*test.build(&m, a), test.expected);
    }

    D3DXMATRIX t;
    D3DXMatrixTranslation(&t, 1.0f, 2.0f, 3.0f);
    ExpectNear(t, D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1));
}

TEST(D3DXMatrix, YawPitchRollRollsThenPitchesThenYaws)
{
    // The angles are tried one at a time before they are combined. The last case pitches by a
    // quarter turn, where yaw and roll turn about the same axis; comparing matrices instead of
    // recovered angles keeps that case well defined.
    const struct {
        float yaw, pitch, roll;
    } cases[] = {
        {0.0f, 0.0f, 0.0f}, {0.7f, 0.0f, 0.0f}, {0.0f, -0.4f, 0.0f}, {0.0f, 0.0f, 1.2f},
        {0.7f, -0.4f, 1.2f}, {-2.5f, 1.1f, -0.3f}, {kPi, kPi / 2.0f, -kPi / 3.0f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << test.yaw << " pitch " << test.pitch << " roll " << test.roll);
        D3DXMATRIX z, x, y, expected, actual;
        D3DXMatrixRotationZ(&z, test.roll);
        D3DXMatrixRotationX(&x, test.pitch);
        D3DXMatrixRotationY(&y, test.yaw);
        // The leftmost factor acts first, so this is roll about Z, then pitch about X, then yaw
        // about Y.
        expected = z * x * y;
        ExpectNear(*D3DXMatrixRotationYawPitchRoll(&actual, test.yaw, test.pitch, test.roll), expected);
    }
}

TEST(D3DXMatrix, PerspectiveFovLH)
{
    const struct {
        float fov, aspect, zn, zf;
    } cases[] = {{kPi / 4.0f, 4.0f / 3.0f, 1.0f, 1000.0f}, {kPi / 2.0f, 1.0f, 0.5f, 10.0f}, {1.0f, 0.5f, 2.0f, 3.0f}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "fov " << test.fov << " aspect " << test.aspect);
        // For the second case, yScale is 1 and q is 10 / 9.5 = 1.0526. Depth 0.5 then gives
        // (0.5263 - 0.5263) / 0.5 = 0, and depth 10 gives (10.526 - 0.526) / 10 = 1.
        const float yScale = 1.0f / tanf(test.fov / 2.0f), q = test.zf / (test.zf - test.zn);
        D3DXMATRIX m;
        D3DXMatrixPerspectiveFovLH(&m, test.fov, test.aspect, test.zn, test.zf);
        // The 1 at the end of the third row copies view z into w, so the later division by w
        // shrinks distant points.
        ExpectNear(m, D3DXMATRIX(yScale / test.aspect, 0, 0, 0, 0, yScale, 0, 0, 0, 0, q, 1, 0, 0, -test.zn * q, 0));

        // The near plane projects to depth 0, the far plane to 1.
        EXPECT_NEAR(Transform(D3DXVECTOR3(0.0f, 0.0f, test.zn), m).z, 0.0f, kTolerance);
        EXPECT_NEAR(Transform(D3DXVECTOR3(0.0f, 0.0f, test.zf), m).z, 1.0f, kTolerance);
    }
}

TEST(D3DXMatrix, LookAtLH)
{
    // Looking down +Z from z = -5: identity axes, translation (0, 0, 5).
    const D3DXVECTOR3 eye(0.0f, 0.0f, -5.0f), origin(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    D3DXMATRIX m;
    D3DXMatrixLookAtLH(&m, &eye, &origin, &up);
    ExpectNear(m, D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1));

    // Looking down +X: view x is world -Z, view z is world +X.
    const D3DXVECTOR3 at(1.0f, 0.0f, -5.0f);
    D3DXMatrixLookAtLH(&m, &eye, &at, &up);
    // The view axes stand in the columns, and the fourth row holds minus the dot product of each
    // axis with the eye. View x is (0, 0, -1), its dot with the eye is 5, hence the -5.
    ExpectNear(m, D3DXMATRIX(0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, -5, 0, 0, 1));

    // A skew case: the eye goes to the origin, the target onto +Z, up into the Y-Z half plane.
    const D3DXVECTOR3 eye2(3.0f, -2.0f, 7.0f), at2(-1.0f, 4.0f, 2.0f), up2(0.3f, 1.0f, 0.2f);
    D3DXMatrixLookAtLH(&m, &eye2, &at2, &up2);
    ExpectNear(Transform(eye2, m), origin);
    const D3DXVECTOR3 toAt = at2 - eye2;
    // The target lies sqrt(16 + 36 + 25), about 8.77, in front of the eye. The wider tolerance
    // leaves room for rounding in larger numbers.
    ExpectNear(Transform(at2, m), D3DXVECTOR3(0.0f, 0.0f, D3DXVec3Length(&toAt)), 1e-4f);
    const D3DXVECTOR3 above = Transform(eye2 + up2, m);
    // up2 is not perpendicular to the look direction, so only its side and sign are fixed: no
    // sideways part, and a positive y.
    EXPECT_NEAR(above.x, 0.0f, kTolerance);
    EXPECT_GT(above.y, 0.0f);
}

TEST(D3DXColor, ToARGBClampsAndRounds)
{
    const float nan = nanf("");
    // The colour lists red, green, blue, alpha, while the DWORD has alpha in its top byte. Each
    // channel is scaled by 255, has 0.5 added and is cut to a whole number: 0.25 gives 64.25, so
    // 0x40; 0.002 gives 1.01, so 1; 0.0019 gives 0.98, so 0; 0.998 gives 254.99, so 0xFE.
    struct Case {
        D3DXCOLOR colour;
        DWORD     argb;
    } cases[] = {
        {D3DXCOLOR(1.0f, 0.0f, 0.0f, 1.0f), 0xFFFF0000u},
        {D3DXCOLOR(0.0f, 1.0f, 0.0f, 0.0f), 0x0000FF00u},
        {D3DXCOLOR(0.5f, 0.5f, 0.5f, 0.5f), 0x80808080u},   // 127.5 + 0.5 rounds up
        {D3DXCOLOR(0.25f, 0.002f, 0.0019f, 0.998f), 0xFE400100u},
        {D3DXCOLOR(2.0f, -1.0f, 0.999f, nan), 0x00FF00FFu},   // clamped; a NaN gives 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ((DWORD)c.colour, c.argb) << std::hex << c.argb;
    }
}

TEST(D3DXColor, FromARGBDividesEachByteBy255)
{
    const D3DXCOLOR c(0x80FF4000u);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 64.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    // Takes all 256 values through every channel and back. Multiplying by an odd number modulo 256
    // and XOR with a constant both only reorder the values, so green and blue meet each one too.
    // For v = 1 the colour is 0x01FE075B.
    for (DWORD v = 0; v < 256; ++v) {
        const DWORD argb = (v << 24) | ((255 - v) << 16) | ((v * 7 & 255) << 8) | (v ^ 0x5A);
        EXPECT_EQ((DWORD)D3DXCOLOR(argb), argb);
    }
}

TEST(D3DXVector, ProjectMapsWorldViewProjectionOntoTheViewport)
{
    const D3DVIEWPORT8 screen = {0, 0, 800, 600, 0.0f, 1.0f};
    // The point (0.5, -0.5, 0.5) lands at x = 100 + 1.5 * 100 = 250, y = 50 + 1.5 * 50 = 125 and
    // depth 0.25 + 0.5 * 0.5 = 0.5. Screen y grows downwards, so y is negated.
    const D3DVIEWPORT8 inset = {100, 50, 200, 100, 0.25f, 0.75f};
    D3DXMATRIX identity, projection, world, view;
    D3DXMatrixIdentity(&identity);
    // x' = 0.75 x, y' = y, z' = 1.01 z - 1.01, w = z.
    D3DXMatrixPerspectiveFovLH(&projection, kPi / 2.0f, 4.0f / 3.0f, 1.0f, 101.0f);
    D3DXMatrixTranslation(&world, 0.0f, 0.0f, 4.0f);
    D3DXMatrixTranslation(&view, 2.0f, 0.0f, 0.0f);

    // Matrices are held by pointer so that a case can pass null, which has to act as the identity:
    // the null case expects the same numbers as the inset one.
    struct Case {
        const char*         what;
        D3DXVECTOR3         point;
        const D3DVIEWPORT8* viewport;
        const D3DXMATRIX*   projection;
        const D3DXMATRIX*   view;
        const D3DXMATRIX*   world;
        D3DXVECTOR3         expected;
    } cases[] = {
        {"centre", {0.0f, 0.0f, 0.5f}, &screen, &identity, &identity, &identity, {400.0f, 300.0f, 0.5f}},
        {"top right, near", {1.0f, 1.0f, 0.0f}, &screen, &identity, &identity, &identity, {800.0f, 0.0f, 0.0f}},
        {"bottom left, far", {-1.0f, -1.0f, 1.0f}, &screen, &identity, &identity, &identity, {0.0f, 600.0f, 1.0f}},
        {"inset viewport", {0.5f, -0.5f, 0.5f}, &inset, &identity, &identity, &identity, {250.0f, 125.0f, 0.5f}},
        {"null matrices", {0.5f, -0.5f, 0.5f}, &inset, nullptr, nullptr, nullptr, {250.0f, 125.0f, 0.5f}},
        // (1, 1, 5) projects to (0.15, 0.2, 0.808).
        {"perspective", {1.0f, 1.0f, 5.0f}, &screen, &projection, &identity, &identity, {460.0f, 240.0f, 0.808f}},
        // World first, then view: (2, 0, 4) projects to (0.375, 0, 0.7575).
        {"world, view, projection", {0.0f, 0.0f, 0.0f}, &screen, &projection, &view, &world, {550.0f, 300.0f, 0.7575f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        D3DXVECTOR3 out;
        // A failure here ends the test, because out would hold nothing worth comparing. The
        // returned pointer must be the output itself.
        ASSERT_EQ(D3DXVec3Project(&out, &c.point, c.viewport, c.projection, c.view, c.world), &out);
        // Pixel positions run into the hundreds, where floats are coarser, so they get a wider
        // tolerance than depth.
        EXPECT_NEAR(out.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(out.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(out.z, c.expected.z, 1e-5f);
    }

    D3DXVECTOR3 out, point(0.0f, 0.0f, 0.0f);
    // A missing viewport or output makes the call return null, unlike a missing matrix.
    EXPECT_EQ(D3DXVec3Project(&out, &point, nullptr, &identity, &identity, &identity), nullptr);
    EXPECT_EQ(D3DXVec3Project(nullptr, &point, &screen, &identity, &identity, &identity), nullptr);
}

}  // namespace
