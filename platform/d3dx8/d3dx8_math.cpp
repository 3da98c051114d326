// D3DX8's vector and matrix helpers, in single precision.
#include <d3dx8math.h>

#include "d3dx8_log.h"

#include <math.h>

#include <initializer_list>

namespace {

// Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5, so 128.
DWORD ColourByte(float v)
{
    if (v >= 1.0f) return 0xFF;
    if (!(v > 0.0f)) return 0;   // a NaN too
    return (DWORD)(v * 255.0f + 0.5f);
}

// The inverse of ColourByte: byte 128 becomes about 0.502, which ColourByte rounds back to 128.
float ByteColour(DWORD argb, int shift)
{
    return (float)((argb >> shift) & 0xFF) * (1.0f / 255.0f);
}

} // namespace

// Alpha is the top byte: 0xFF804020 has alpha 0xFF, red 0x80, green 0x40 and blue 0x20.
D3DXCOLOR::D3DXCOLOR(DWORD argb)
    : r(ByteColour(argb, 16)), g(ByteColour(argb, 8)), b(ByteColour(argb, 0)), a(ByteColour(argb, 24))
{
}

D3DXCOLOR::operator DWORD() const
{
    return (ColourByte(a) << 24) | (ColourByte(r) << 16) | (ColourByte(g) << 8) | ColourByte(b);
}

float WINAPI D3DXVec3Length(const D3DXVECTOR3* pV)
{
    return sqrtf(D3DXVec3Dot(pV, pV));
}

// The result is complete before it is stored, so pOut may be one of the inputs. X cross Y gives Z.
D3DXVECTOR3* WINAPI D3DXVec3Cross(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2)
{
    *pOut = D3DXVECTOR3(pV1->y * pV2->z - pV1->z * pV2->y,
                        pV1->z * pV2->x - pV1->x * pV2->z,
                        pV1->x * pV2->y - pV1->y * pV2->x);
    return pOut;
}

D3DXVECTOR3* WINAPI D3DXVec3Normalize(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV)
{
    // A zero vector stays zero instead of being divided by its length. Otherwise (3, 0, 4) has
    // length 5 and becomes (0.6, 0, 0.8).
    const float length = D3DXVec3Length(pV);
    *pOut = length == 0.0f ? D3DXVECTOR3(0.0f, 0.0f, 0.0f) : *pV / length;
    return pOut;
}

// Treats the point as a row vector with w = 1, multiplies it by the matrix and divides by the
// resulting w. A w of zero gives infinities or NaNs.
D3DXVECTOR3* WINAPI D3DXVec3TransformCoord(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM)
{
    const D3DMATRIX& m = *pM;
    const float x = pV->x, y = pV->y, z = pV->z;
    const float w = x * m._14 + y * m._24 + z * m._34 + m._44;
    *pOut = D3DXVECTOR3((x * m._11 + y * m._21 + z * m._31 + m._41) / w,
                        (x * m._12 + y * m._22 + z * m._32 + m._42) / w,
                        (x * m._13 + y * m._23 + z * m._33 + m._43) / w);
    return pOut;
}

D3DXVECTOR3* WINAPI D3DXVec3Project(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DVIEWPORT8* pViewport,
                                    const D3DXMATRIX* pProjection, const D3DXMATRIX* pView,
                                    const D3DXMATRIX* pWorld)
{
    if (!pOut || !pV || !pViewport) {
        D3DXLog("D3DXVec3Project: null %s", !pOut ? "output" : !pV ? "point" : "viewport");
        return nullptr;
    }
    // A null matrix counts as identity. Vectors are rows, so the first factor acts first: world,
    // then view, then projection.
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    for (const D3DXMATRIX* factor : {pWorld, pView, pProjection})
        if (factor) D3DXMatrixMultiply(&m, &m, factor);
    D3DXVECTOR3 clip;
    D3DXVec3TransformCoord(&clip, pV, &m);
    // Clip x and y run from -1 to 1, and y is flipped because screen rows grow downwards. In a 640
    // x 480 viewport at the origin, (0, 0) lands on (320, 240) and y = 1 on row 0.
    const D3DVIEWPORT8& vp = *pViewport;
    *pOut = D3DXVECTOR3((float)vp.X + (1.0f + clip.x) * (float)vp.Width * 0.5f,
                        (float)vp.Y + (1.0f - clip.y) * (float)vp.Height * 0.5f,
                        vp.MinZ + clip.z * (vp.MaxZ - vp.MinZ));
    return pOut;
}

D3DXMATRIX* WINAPI D3DXMatrixMultiply(D3DXMATRIX* pOut, const D3DXMATRIX* pM1, const D3DXMATRIX* pM2)
{
    // Built apart from pOut, since D3DXVec3Project and operator*= pass the same matrix as input
    // and output.
    D3DXMATRIX product;
    for (int r = 0; r < 4; r++) {
        for (int c = 0; c < 4; c++) {
            product.m[r][c] = pM1->m[r][0] * pM2->m[0][c] + pM1->m[r][1] * pM2->m[1][c] +
                              pM1->m[r][2] * pM2->m[2][c] + pM1->m[r][3] * pM2->m[3][c];
        }
    }
    *pOut = product;
    return pOut;
}

D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& mat)
{
    D3DXMatrixMultiply(this, this, &mat);
    return *this;
}

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& mat) const
{
    D3DXMATRIX product;
    D3DXMatrixMultiply(&product, this, &mat);
    return product;
}

// The offsets sit in the fourth row, which a row vector's w of 1 adds to the result.
D3DXMATRIX* WINAPI D3DXMatrixTranslation(D3DXMATRIX* pOut, float x, float y, float z)
{
    D3DXMatrixIdentity(pOut);
    pOut->_41 = x;
    pOut->_42 = y;
    pOut->_43 = z;
    return pOut;
}

// The angle is in radians; a positive one turns +Y towards +Z.
D3DXMATRIX* WINAPI D3DXMatrixRotationX(D3DXMATRIX* pOut, float angle)
{
    const float c = cosf(angle), s = sinf(angle);
    D3DXMatrixIdentity(pOut);
    pOut->_22 = c;
    pOut->_23 = s;
    pOut->_32 = -s;
    pOut->_33 = c;
    return pOut;
}

// A positive angle turns +Z towards +X, hence the signs opposite to those of the other two axes.
D3DXMATRIX* WINAPI D3DXMatrixRotationY(D3DXMATRIX* pOut, float angle)
{
    const float c = cosf(angle), s = sinf(angle);
    D3DXMatrixIdentity(pOut);
    pOut->_11 = c;
    pOut->_13 = -s;
    pOut->_31 = s;
    pOut->_33 = c;
    return pOut;
}

// A positive angle turns +X towards +Y.
D3DXMATRIX* WINAPI D3DXMatrixRotationZ(D3DXMATRIX* pOut, float angle)
{
    const float c = cosf(angle), s = sinf(angle);
    D3DXMatrixIdentity(pOut);
    pOut->_11 = c;
    pOut->_12 = s;
    pOut->_21 = -s;
    pOut->_22 = c;
    return pOut;
}

// Rz(roll) x Rx(pitch) x Ry(yaw), multiplied out.
D3DXMATRIX* WINAPI D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* pOut, float yaw, float pitch, float roll)
{
    // Roll acts first, then pitch, then yaw. With pitch and roll zero the result equals
    // D3DXMatrixRotationY's.
    const float cy = cosf(yaw), sy = sinf(yaw);
    const float cp = cosf(pitch), sp = sinf(pitch);
    const float cr = cosf(roll), sr = sinf(roll);
    *pOut = D3DXMATRIX(cr * cy + sr * sp * sy,  sr * cp, sr * sp * cy - cr * sy, 0.0f,
                       cr * sp * sy - sr * cy,  cr * cp, sr * sy + cr * sp * cy, 0.0f,
                       cp * sy,                 -sp,     cp * cy,                0.0f,
                       0.0f,                    0.0f,    0.0f,                   1.0f);
    return pOut;
}

D3DXMATRIX* WINAPI D3DXMatrixPerspectiveFovLH(D3DXMATRIX* pOut, float fovy, float aspect, float zn, float zf)
{
    const float yScale = 1.0f / tanf(fovy * 0.5f);
    const float range = zf - zn;
    *pOut = D3DXMATRIX(yScale / aspect, 0.0f,   0.0f,            0.0f,
                       0.0f,            yScale, 0.0f,            0.0f,
                       0.0f,            0.0f,   zf / range,      1.0f,
                       0.0f,            0.0f,   -zn * zf / range, 0.0f);
    return pOut;
}

D3DXMATRIX* WINAPI D3DXMatrixLookAtLH(D3DXMATRIX* pOut, const D3DXVECTOR3* pEye, const D3DXVECTOR3* pAt,
                                      const D3DXVECTOR3* pUp)
{
    D3DXVECTOR3 zAxis, xAxis, yAxis;
    const D3DXVECTOR3 look = *pAt - *pEye;
    D3DXVec3Normalize(&zAxis, &look);
    // An up vector parallel to the view direction makes this product zero, and the x and y axes
    // with it.
    D3DXVec3Cross(&xAxis, pUp, &zAxis);
    D3DXVec3Normalize(&xAxis, &xAxis);
    // Two perpendicular unit vectors have a unit cross product, so this axis needs no normalizing.
    // The axes then form the columns, and the last row moves the eye to the origin.
    D3DXVec3Cross(&yAxis, &zAxis, &xAxis);
    *pOut = D3DXMATRIX(xAxis.x, yAxis.x, zAxis.x, 0.0f,
                       xAxis.y, yAxis.y, zAxis.y, 0.0f,
                       xAxis.z, yAxis.z, zAxis.z, 0.0f,
                       -D3DXVec3Dot(&xAxis, pEye), -D3DXVec3Dot(&yAxis, pEye), -D3DXVec3Dot(&zAxis, pEye), 1.0f);
    return pOut;
}
