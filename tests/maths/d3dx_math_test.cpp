// The D3DX maths helpers against their closed forms.
#include <math.h>

#include "maths_expect.h"

namespace {

const float kPi = 3.14159265f;

D3DXVECTOR3 Transform(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &v, &m);
    return out;
}

TEST(D3DXVector, LengthDotCrossAndNormalize)
{
    const D3DXVECTOR3 a(3.0f, 4.0f, 12.0f), b(-1.0f, 2.0f, 0.5f);
    EXPECT_FLOAT_EQ(D3DXVec3Length(&a), 13.0f);
    EXPECT_FLOAT_EQ(D3DXVec3Dot(&a, &b), 11.0f);

    D3DXVECTOR3 out;
    const D3DXVECTOR3 x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f);
    ExpectNear(*D3DXVec3Cross(&out, &x, &y), D3DXVECTOR3(0.0f, 0.0f, 1.0f));
    ExpectNear(*D3DXVec3Cross(&out, &a, &b), D3DXVECTOR3(4.0f * 0.5f - 12.0f * 2.0f, 12.0f * -1.0f - 3.0f * 0.5f,
                                                         3.0f * 2.0f - 4.0f * -1.0f));

    ExpectNear(*D3DXVec3Normalize(&out, &a), D3DXVECTOR3(3.0f / 13.0f, 4.0f / 13.0f, 12.0f / 13.0f));
    out = a;
    D3DXVec3Normalize(&out, &out);   // in place
    ExpectNear(out, D3DXVECTOR3(3.0f / 13.0f, 4.0f / 13.0f, 12.0f / 13.0f));
}

TEST(D3DXVector, NormalizeOfZeroGivesZero)
{
    const D3DXVECTOR3 zero(0.0f, 0.0f, 0.0f);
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
    ExpectNear(Transform(D3DXVECTOR3(1.0f, 0.0f, 0.0f), m), D3DXVECTOR3(1.0f, 1.0f, 1.5f));
}

TEST(D3DXMatrix, MultiplyActsFirstFactorFirstAndAllowsAliasing)
{
    D3DXMATRIX rotate, translate, product;
    D3DXMatrixRotationZ(&rotate, kPi / 2.0f);
    D3DXMatrixTranslation(&translate, 10.0f, 0.0f, 0.0f);
    D3DXMatrixMultiply(&product, &rotate, &translate);
    ExpectNear(Transform(D3DXVECTOR3(1.0f, 0.0f, 0.0f), product), D3DXVECTOR3(10.0f, 1.0f, 0.0f));
    ExpectNear(rotate * translate, product);

    D3DXMATRIX first = rotate;
    D3DXMatrixMultiply(&first, &first, &translate);
    ExpectNear(first, product);
    D3DXMATRIX second = translate;
    D3DXMatrixMultiply(&second, &rotate, &second);
    ExpectNear(second, product);
    D3DXMATRIX compound = rotate;
    compound *= translate;
    ExpectNear(compound, product);
}

TEST(D3DXMatrix, ElementAccessMatchesLayout)
{
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    m(3, 1) = 7.0f;
    m(0, 2) = 5.0f;
    EXPECT_EQ(m._42, 7.0f);
    EXPECT_EQ(m._13, 5.0f);
    EXPECT_EQ(m.m[3][1], 7.0f);
    EXPECT_EQ(m._11 + m._22 + m._33 + m._44, 4.0f);
}

TEST(D3DXMatrix, SingleAxisRotationsAndTranslation)
{
    const float a = 0.3f, c = cosf(a), s = sinf(a);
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
        const float yScale = 1.0f / tanf(test.fov / 2.0f), q = test.zf / (test.zf - test.zn);
        D3DXMATRIX m;
        D3DXMatrixPerspectiveFovLH(&m, test.fov, test.aspect, test.zn, test.zf);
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
    ExpectNear(m, D3DXMATRIX(0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, -5, 0, 0, 1));

    // A skew case: the eye goes to the origin, the target onto +Z, up into the Y-Z half plane.
    const D3DXVECTOR3 eye2(3.0f, -2.0f, 7.0f), at2(-1.0f, 4.0f, 2.0f), up2(0.3f, 1.0f, 0.2f);
    D3DXMatrixLookAtLH(&m, &eye2, &at2, &up2);
    ExpectNear(Transform(eye2, m), origin);
    const D3DXVECTOR3 toAt = at2 - eye2;
    ExpectNear(Transform(at2, m), D3DXVECTOR3(0.0f, 0.0f, D3DXVec3Length(&toAt)), 1e-4f);
    const D3DXVECTOR3 above = Transform(eye2 + up2, m);
    EXPECT_NEAR(above.x, 0.0f, kTolerance);
    EXPECT_GT(above.y, 0.0f);
}

}  // namespace
