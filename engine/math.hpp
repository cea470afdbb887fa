#pragma once
// Vectors, rotations and the interpolation helpers the game uses everywhere.
// Axes: +x right, +y up, +z forward; positive yaw turns +z towards +x.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qv {

// A float's bits, and two values compared bit for bit: a cached result may stand only while its
// inputs are the same to the bit (a zero's sign and a NaN's payload included).
inline uint32_t bitsOf(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // No guard: s = 0 gives infinities or NaN, so test the length first as normalized() does.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const;
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
};

// dot(a, a) is the squared length, enough for comparing distances without a square root.
constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Order matters: cross(up, forward) is right, and the swapped call is its negative.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

// x, y, z hold the axis times the sine of half the angle, w the cosine. The default is no
// rotation.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
    // The conjugate, which undoes the rotation only at unit length.
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    // Exact, so q and -q differ here though they turn alike; angleBetween() treats them as equal.
    constexpr bool operator==(const Quat&) const = default;

    // Euler angles in degrees, applied z first, then x, then y.
    static Quat euler(Vec3 degrees);
    Vec3 eulerAngles() const;  // each angle in [0, 360)
    static Quat angleAxis(float degrees, Vec3 axis);
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
};

// Products and normalising are in the hot path of every transform: inline, not a call each.
// A length of exactly 1 divides nothing: the value is its own unit, bit for bit. Rotations
// are normalised again on every write and read, and most already are.
inline Vec3 Vec3::normalized() const {
    const float len = length();
    if (len == 1) return *this;
    return len > 1e-6f ? *this / len : Vec3{};
}

inline Quat Quat::normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n == 1) return *this;
    return n > 1e-9f ? Quat{x / n, y / n, z / n, w / n} : Quat{};
}

// Products are in the hot path of every transform: inline, not a call each.
inline Quat Quat::operator*(Quat o) const {
    // The right-hand operand acts first: (a * b) * v matches a * (b * v).
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

inline Vec3 Quat::operator*(Vec3 v) const {
    // Rotates without building a matrix. For a 90 degree yaw applied to +z, t is (1.414, 0, 0),
    // and (1, 0, 1) + (0, 0, -1) gives +x.
    const Vec3 u{x, y, z};
    const Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

// Neither infinite nor NaN, told on the bits: those have every exponent bit set.
inline bool isFinite(float f) {
    constexpr uint32_t kExponent = 0x7f800000u;
    return (bitsOf(f) & kExponent) != kExponent;
}

// Finite and not -0, told on the bits (all exponent bits set is an infinity or a NaN, -0 is the
// sign bit alone): a rotation made only of such parts comes out of a product with the unturned
// rotation (+0, +0, +0, 1), on either side, as it went in, bit for bit. Starting from +0 or from
// a nonzero value, the product only adds and takes away zeros, which changes nothing; a -0, an
// infinity or a NaN would not come through (a zero times those is NaN).
inline bool finiteWithoutNegativeZero(float f) {
    constexpr uint32_t kNegativeZero = 0x80000000u;
    return isFinite(f) && bitsOf(f) != kNegativeZero;
}
inline bool finiteWithoutNegativeZero(const Quat& q) {
    return finiteWithoutNegativeZero(q.x) && finiteWithoutNegativeZero(q.y) &&
           finiteWithoutNegativeZero(q.z) && finiteWithoutNegativeZero(q.w);
}

float angleBetween(Quat a, Quat b);   // degrees
Quat slerp(Quat a, Quat b, float t);  // t clamped to [0, 1]

// NaN fails both tests and comes back unchanged; lo must not exceed hi.
constexpr float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    const float k = clamp01(t);
    return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k};
}
constexpr Color lerp(Color a, Color b, float t) {
    const float k = clamp01(t);
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
            a.a + (b.a - a.a) * k};
}
float repeat(float t, float length);         // t wrapped into [0, length)
float deltaAngle(float from, float to);      // shortest signed difference, degrees
float lerpAngle(float a, float b, float t);  // the shorter way around
// Each axis takes its own shorter way, so the motion can differ from slerp().
Vec3 lerpAngles(Vec3 a, Vec3 b, float t);
inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}
inline float distance(Vec2 a, Vec2 b) {
    return (a - b).length();
}

}  // namespace qv
