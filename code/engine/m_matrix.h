// The engine's 4 x 4 transform over a Direct3D matrix: row vectors (p x M),
// rows 0 to 2 the transformed axes, row 3 the translation.
//
// The composing builders (Translate, Rotate*, Scale, RotateAxis) build B and
// set this := B x this, so the new transform acts on a point before what the
// matrix already holds. LookAt, LookAtFrom, SetOrientation and Perspective
// replace the matrix. Rotations about one axis take degrees; Rotate and
// RotateAxis take radians.
#pragma once

#include <d3dx8math.h>

#include "m_vector.h"

class cMatrix {
public:
    explicit cMatrix(bool identity = true);   // false leaves the elements unset
    cMatrix(const cMatrix& m) : m_matrix(m.m_matrix) {}
    virtual ~cMatrix() {}

    cMatrix operator=(const cMatrix& m);
    cMatrix operator=(const D3DMATRIX& m);

    // The held matrix, for Direct3D calls.
    operator D3DXMATRIX*() { return &m_matrix; }
    operator const D3DXMATRIX*() const { return &m_matrix; }

    float& operator()(int row, int col) { return m_matrix.m[row][col]; }
    float  operator()(int row, int col) const { return m_matrix.m[row][col]; }

    void     Identity();
    void     SetTranslation(const cVector3& t);   // row 3 only; (3, 3) kept
    cVector3 GetTranslation() const;
    cVector3 GetScale() const;                    // the diagonal
    void     PreMultiply(const cMatrix& m);       // this := m x this
    cMatrix  operator*=(const cMatrix& m);        // this := this x m

    void Translate(float x, float y, float z);
    void Translate(const cVector3& t);
    void Scale(float x, float y, float z);
    void Scale(const cVector3& s);
    void RotateX(float degrees);
    void RotateY(float degrees);
    void RotateZ(float degrees);
    void Rotate(const cVector3& angles);          // yaw = y, pitch = x, roll = z
    void RotateAxis(const cVector3& axis, float angle);
    void RotateAxis(float x, float y, float z, float angle);

    // A left-handed view matrix. Leaves the matrix unchanged when eye and at
    // coincide or no up vector can be found across the look direction.
    void LookAt(const cVector3& eye, const cVector3& at, const cVector3& up);
    // The same axes, with row 3 set to eye itself.
    void LookAtFrom(const cVector3& eye, const cVector3& at, const cVector3& up);
    // Look and up vectors from three angles (radians), from the origin or eye.
    void LookAt(float a, float b, float c);
    void LookAt(const cVector3& eye, float a, float b, float c);
    void LookAtFrom(float a, float b, float c);
    void LookAtFrom(const cVector3& eye, float a, float b, float c);

    // Rows right, up and forward (forward as given, not normalised).
    void SetOrientation(const cVector3& forward, const cVector3& up);
    // Does nothing when far and near nearly coincide or fov / 2 is near 0.
    void Perspective(float fov, float aspect, float nearPlane, float farPlane);

private:
    void ComposeBefore(const D3DXMATRIX& b);      // this := b x this
    // The look-at axes, row 3 the view translation or eye itself; unchanged
    // when no axes exist.
    void SetViewAxes(const cVector3& eye, const cVector3& at, const cVector3& up, bool eyeIsTranslation);

    D3DXMATRIX m_matrix;
};

// The product b x a: b acts first on a point, then a.
cMatrix  operator*(const cMatrix& a, const cMatrix& b);
// (p, 1) x m, the first three components, without division by w.
cVector3 operator*(const cVector3& p, const cMatrix& m);
