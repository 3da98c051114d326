// The engine's 3-D vector: positions, directions, velocities, Euler angles and
// colours. A plain value of three floats; compound operators return the
// result by value.
#pragma once

class cVector3 {
public:
    cVector3() {}   // components unset: assign before reading
    explicit cVector3(float v) : x(v), y(v), z(v) {}
    cVector3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}

    cVector3 operator=(float v) { x = y = z = v; return *this; }
    void     Set(float vx, float vy, float vz) { x = vx; y = vy; z = vz; }

    cVector3 operator+=(const cVector3& v) { x += v.x; y += v.y; z += v.z; return *this; }
    cVector3 operator-=(const cVector3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    cVector3 operator*=(const cVector3& v) { x *= v.x; y *= v.y; z *= v.z; return *this; }
    cVector3 operator/=(const cVector3& v) { x /= v.x; y /= v.y; z /= v.z; return *this; }
    cVector3 operator+=(float s) { x += s; y += s; z += s; return *this; }
    cVector3 operator-=(float s) { x -= s; y -= s; z -= s; return *this; }
    cVector3 operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    cVector3 operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    cVector3 operator+() const { return *this; }
    cVector3 operator-() const { return cVector3(-x, -y, -z); }

    bool operator==(const cVector3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const cVector3& v) const { return !(*this == v); }

    float x, y, z;
};

inline cVector3 operator+(const cVector3& a, const cVector3& b) { return cVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
inline cVector3 operator-(const cVector3& a, const cVector3& b) { return cVector3(a.x - b.x, a.y - b.y, a.z - b.z); }
inline cVector3 operator*(const cVector3& a, const cVector3& b) { return cVector3(a.x * b.x, a.y * b.y, a.z * b.z); }
inline cVector3 operator/(const cVector3& a, const cVector3& b) { return cVector3(a.x / b.x, a.y / b.y, a.z / b.z); }
inline cVector3 operator*(const cVector3& v, float s) { return cVector3(v.x * s, v.y * s, v.z * s); }
inline cVector3 operator*(float s, const cVector3& v) { return v * s; }
// Takes the reciprocal once and multiplies by it.
inline cVector3 operator/(const cVector3& v, float s) { return v * (1.0f / s); }

inline float VectorDot(const cVector3& a, const cVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float VectorLengthSq(const cVector3& v) { return VectorDot(v, v); }
float        VectorLength(const cVector3& v);
// No zero check: a zero vector gives non-finite components.
cVector3     VectorNormalize(const cVector3& v);
cVector3     VectorCross(const cVector3& a, const cVector3& b);
float        VectorDistance(const cVector3& a, const cVector3& b);
// The unit direction of a heading (yaw about Y) and an elevation (pitch up from
// the X-Z plane), in radians; (0, 0) gives (0, 0, 1).
cVector3     VectorFromAngles(float yaw, float pitch);
// atan2(y, x), in -pi..pi.
float        AngleFromXY(float x, float y);
// atan(y / x), with +-pi/2 for x = 0 and exactly 0 whenever y = 0.
float        SlopeAngleXY(float x, float y);
// Each component from -1.0 to 0.999 in steps of 0.001, drawn with rand().
cVector3     VectorRandom();
