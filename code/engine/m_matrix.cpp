// The transform builders and products.
#include "m_matrix.h"

#include <math.h>

// Used by RotateX, RotateY and RotateZ; the other methods that take angles expect radians.
static const float kDegreesToRadians = 0.017453292f;
// Shorter vectors count as zero when building view axes.
static const float kMinAxisLength = 0.000001f;

// Passing false skips the fill, for a matrix that is about to be overwritten, as in operator*.
cMatrix::cMatrix(bool identity)
{
    if (identity) Identity();
}

// Returns a copy, so a call chained onto the assignment changes the copy and not this matrix.
cMatrix cMatrix::operator=(const cMatrix& m)
{
    m_matrix = m.m_matrix;
    return *this;
}

cMatrix cMatrix::operator=(const D3DMATRIX& m)
{
    m_matrix = m;
    return *this;
}

void cMatrix::Identity()
{
    D3DXMatrixIdentity(&m_matrix);
}

void cMatrix::SetTranslation(const cVector3& t)
{
    // Points are row vectors here, so the translation sits in the fourth row; the other elements
    // stay as they are.
    m_matrix._41 = t.x;
    m_matrix._42 = t.y;
    m_matrix._43 = t.z;
}

cVector3 cMatrix::GetTranslation() const
{
    return cVector3(m_matrix._41, m_matrix._42, m_matrix._43);
}

// Reads the diagonal, which equals the scale only while the matrix holds no rotation.
cVector3 cMatrix::GetScale() const
{
    return cVector3(m_matrix._11, m_matrix._22, m_matrix._33);
}

void cMatrix::PreMultiply(const cMatrix& m)
{
    ComposeBefore(m.m_matrix);
}

// Puts m on the right, so it acts after this matrix, the opposite of PreMultiply.
cMatrix cMatrix::operator*=(const cMatrix& m)
{
    D3DXMatrixMultiply(&m_matrix, &m_matrix, &m.m_matrix);
    return *this;
}

// Puts b on the left, so the newest transform acts on a point first. From identity, Translate(5,
// 0, 0) and then Scale(2, 2, 2) take x = 1 to 2 and then to 7.
void cMatrix::ComposeBefore(const D3DXMATRIX& b)
{
    D3DXMatrixMultiply(&m_matrix, &b, &m_matrix);
}

void cMatrix::Translate(float x, float y, float z)
{
    D3DXMATRIX b;
    ComposeBefore(*D3DXMatrixTranslation(&b, x, y, z));
}

void cMatrix::Translate(const cVector3& t)
{
    Translate(t.x, t.y, t.z);
}

void cMatrix::Scale(float x, float y, float z)
{
    D3DXMATRIX b;
    D3DXMatrixIdentity(&b);
    b._11 = x;
    b._22 = y;
    b._33 = z;
    ComposeBefore(b);
}

void cMatrix::Scale(const cVector3& s)
{
    Scale(s.x, s.y, s.z);
}

void cMatrix::RotateX(float degrees)
{
    D3DXMATRIX b;
    ComposeBefore(*D3DXMatrixRotationX(&b, degrees * kDegreesToRadians));
}

void cMatrix::RotateY(float degrees)
{
    D3DXMATRIX b;
    ComposeBefore(*D3DXMatrixRotationY(&b, degrees * kDegreesToRadians));
}

void cMatrix::RotateZ(float degrees)
{
    D3DXMATRIX b;
    ComposeBefore(*D3DXMatrixRotationZ(&b, degrees * kDegreesToRadians));
}

void cMatrix::Rotate(const cVector3& angles)
{
    D3DXMATRIX b;
    // Takes x as pitch, y as yaw and z as roll; D3DX applies roll first, then pitch, then yaw.
    ComposeBefore(*D3DXMatrixRotationYawPitchRoll(&b, angles.y, angles.x, angles.z));
}

void cMatrix::RotateAxis(const cVector3& axis, float angle)
{
    // The terms below form a rotation only for an axis of length 1. A quarter turn about (0, 0, 1)
    // takes (1, 0, 0) to (0, -1, 0).
    const cVector3 n = VectorNormalize(axis);
    const float c = cosf(angle), s = sinf(angle), t = 1.0f - c;
    D3DXMATRIX b(c + n.x * n.x * t,       n.x * n.y * t - n.z * s, n.x * n.z * t + n.y * s, 0.0f,
                 n.y * n.x * t + n.z * s, c + n.y * n.y * t,       n.y * n.z * t - n.x * s, 0.0f,
                 n.z * n.x * t - n.y * s, n.z * n.y * t + n.x * s, c + n.z * n.z * t,       0.0f,
                 0.0f,                    0.0f,                    0.0f,                    1.0f);
    ComposeBefore(b);
}

void cMatrix::RotateAxis(float x, float y, float z, float angle)
{
    RotateAxis(cVector3(x, y, z), angle);
}

void cMatrix::SetViewAxes(const cVector3& eye, const cVector3& at, const cVector3& up, bool eyeIsTranslation)
{
    cVector3 f = at - eye;
    float length = VectorLength(f);
    // With eye and target together there is no direction to divide out, so the matrix keeps its
    // old contents.
    if (length < kMinAxisLength) return;
    f = f / length;

    // Up across the look direction; then the Y axis, then the Z axis, across it.
    const cVector3 candidates[3] = {up, cVector3(0.0f, 1.0f, 0.0f), cVector3(0.0f, 0.0f, 1.0f)};
    cVector3 u;
    length = 0.0f;
    for (const cVector3& candidate : candidates) {
        // Removes the part of the candidate along f. With f = (0, 0, 1), an up of (0, 1, 1)
        // becomes (0, 1, 0).
        u = candidate - VectorDot(candidate, f) * f;
        length = VectorLength(u);
        // A candidate parallel to f leaves almost nothing and the next one is tried. Looking along
        // Y with up also Y, the first two fail and Z is used.
        if (length >= kMinAxisLength) break;
    }
    if (length < kMinAxisLength) return;
    u = u / length;
    // Already of length 1, since u and f are unit vectors at right angles; u = Y and f = Z give X.
    const cVector3 r = VectorCross(u, f);

    // The loop fills only the upper 3x3 part, so the fourth column has to come from here.
    Identity();
    const cVector3 axes[3] = {r, u, f};
    for (int c = 0; c < 3; c++) {
        // The axes go into columns, so multiplying a row vector gives its distance along each
        // axis.
        m_matrix.m[0][c] = axes[c].x;
        m_matrix.m[1][c] = axes[c].y;
        m_matrix.m[2][c] = axes[c].z;
    }
    // For a view the eye must land on the origin: an eye at (0, 0, -5) looking along Z gives a
    // translation of z = 5. Otherwise the eye's position is stored directly.
    SetTranslation(eyeIsTranslation ? eye : cVector3(-VectorDot(eye, r), -VectorDot(eye, u), -VectorDot(eye, f)));
}

void cMatrix::LookAt(const cVector3& eye, const cVector3& at, const cVector3& up)
{
    SetViewAxes(eye, at, up, false);
}

void cMatrix::LookAtFrom(const cVector3& eye, const cVector3& at, const cVector3& up)
{
    SetViewAxes(eye, at, up, true);
}

// The look direction and up vector of three angles.
static void AnglesToView(float a, float b, float c, cVector3* look, cVector3* up)
{
    // Zero angles look along (0, 0, -1) with up (0, 1, 0). A quarter turn of a gives look (1, 0,
    // 0), b raises the look towards Y, and c rolls up around it.
    const float sa = sinf(a), ca = cosf(a), sb = sinf(b), cb = cosf(b), sc = sinf(c), cc = cosf(c);
    *look = cVector3(sa * cb, sb, -ca * cb);
    *up = cVector3(-ca * sc - sa * sb * cc, cb * cc, -sa * sc + ca * sb * cc);
}

void cMatrix::LookAt(const cVector3& eye, float a, float b, float c)
{
    cVector3 look, up;
    AnglesToView(a, b, c, &look, &up);
    // SetViewAxes subtracts eye again, which brings back the look direction.
    LookAt(eye, eye + look, up);
}

void cMatrix::LookAt(float a, float b, float c)
{
    LookAt(cVector3(0.0f), a, b, c);
}

void cMatrix::LookAtFrom(const cVector3& eye, float a, float b, float c)
{
    cVector3 look, up;
    AnglesToView(a, b, c, &look, &up);
    LookAtFrom(eye, eye + look, up);
}

void cMatrix::LookAtFrom(float a, float b, float c)
{
    LookAtFrom(cVector3(0.0f), a, b, c);
}

void cMatrix::SetOrientation(const cVector3& forward, const cVector3& up)
{
    const cVector3 r = -VectorNormalize(VectorCross(forward, up));
    const cVector3 v = VectorNormalize(VectorCross(forward, r));
    // The axes are rows here, so local Z maps to forward; forward is stored unscaled and should
    // have length 1. Up must not be parallel to it. Forward Z with up Y gives identity. Any
    // earlier translation is cleared.
    m_matrix = D3DXMATRIX(r.x,       r.y,       r.z,       0.0f,
                          v.x,       v.y,       v.z,       0.0f,
                          forward.x, forward.y, forward.z, 0.0f,
                          0.0f,      0.0f,      0.0f,      1.0f);
}

void cMatrix::Perspective(float fov, float aspect, float nearPlane, float farPlane)
{
    const float s = sinf(fov * 0.5f);
    // Avoids dividing by almost zero; the matrix is then left unchanged.
    if (fabsf(farPlane - nearPlane) < 0.01f || fabsf(s) < 0.01f) return;
    const float k = cosf(fov * 0.5f) / s;
    const float range = farPlane - nearPlane;
    // Maps depth to 0 at the near plane and 1 at the far plane after the divide by w, which is z.
    // With planes 1 and 101 the terms are 1.01 and -1.01: z = 1 gives 0, z = 101 gives 101 / 101 =
    // 1. Aspect multiplies x, so it is height over width.
    m_matrix = D3DXMATRIX(k * aspect, 0.0f, 0.0f,                          0.0f,
                          0.0f,       k,    0.0f,                          0.0f,
                          0.0f,       0.0f, farPlane / range,              1.0f,
                          0.0f,       0.0f, -nearPlane * farPlane / range, 0.0f);
}

cMatrix operator*(const cMatrix& a, const cMatrix& b)
{
    cMatrix product(false);
    // The operands are swapped, so b acts on a point before a does; a *= b has the reverse order.
    D3DXMatrixMultiply(product, b, a);
    return product;
}

cVector3 operator*(const cVector3& p, const cMatrix& m)
{
    // Treats the point as having w = 1 and does not divide by the resulting w, so a perspective
    // matrix needs that divide done separately.
    return cVector3(p.x * m(0, 0) + p.y * m(1, 0) + p.z * m(2, 0) + m(3, 0),
                    p.x * m(0, 1) + p.y * m(1, 1) + p.z * m(2, 1) + m(3, 1),
                    p.x * m(0, 2) + p.y * m(1, 2) + p.z * m(2, 2) + m(3, 2));
}
