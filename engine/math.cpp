#include "engine/math.hpp"

#include <limits>

namespace qv {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
}  // namespace

// The axis may have any usable length. Halving the angle makes 90 degrees about up (0, 0.7071, 0,
// 0.7071).
Quat Quat::angleAxis(float degrees, Vec3 axis) {
    const Vec3 a = axis.normalized();
    const float h = degrees * kDegToRad * 0.5f;
    const float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

namespace {
// A half angle of zero (either sign) has a sine of that same zero and a cosine of exactly 1,
// as the library's sine and cosine give them: flat circuits turn about one axis only, and the
// other two need no call.
float sineOf(float h) {
    return h == 0 ? h : std::sin(h);
}
float cosineOf(float h) {
    return h == 0 ? 1.0f : std::cos(h);
}

// angleAxis about a unit axis, which normalising leaves bit for bit as it is: the same
// quaternion without the root and the divisions. The zero parts are still 0 * sin, whose
// sign follows the sine's.
Quat aboutX(float degrees) {
    const float h = degrees * kDegToRad * 0.5f;
    const float s = sineOf(h);
    return {1.0f * s, 0.0f * s, 0.0f * s, cosineOf(h)};
}
Quat aboutY(float degrees) {
    const float h = degrees * kDegToRad * 0.5f;
    const float s = sineOf(h);
    return {0.0f * s, 1.0f * s, 0.0f * s, cosineOf(h)};
}
Quat aboutZ(float degrees) {
    const float h = degrees * kDegToRad * 0.5f;
    const float s = sineOf(h);
    return {0.0f * s, 0.0f * s, 1.0f * s, cosineOf(h)};
}

// The arcsine of a zero and the angle of a zero over a positive number are that same zero,
// exactly as the library gives them: a heading on level ground has no pitch or roll to work out.
float arcsineOf(float v) {
    return v == 0 ? v : std::asin(v);
}
float angleOf(float y, float x) {
    return y == 0 && x > 0 ? y : std::atan2(y, x);
}
}  // namespace

Quat Quat::euler(Vec3 d) {
    const Quat heading = aboutY(d.y);
    // No pitch or roll, both +0 as level headings have them: their turns are (+0, +0, +0, 1)
    // exactly, and the products with them give a heading with no -0 and nothing infinite back
    // as it is.
    if ((bitsOf(d.x) | bitsOf(d.z)) == 0 && finiteWithoutNegativeZero(heading)) return heading;
    return heading * aboutX(d.x) * aboutZ(d.z);
}

// A tiny negative angle such as -0.00001 rounds up to 360 inside repeat(); it is reported as 0.
static float wrap360(float deg) {
    const float r = repeat(deg, 360.0f);
    return r >= 359.9999f ? 0.0f : r;
}

namespace {
// Turned about y alone: x and z zeros of either sign, y and w finite. Told on the bits.
bool headingOnly(const Quat& q) {
    return ((bitsOf(q.x) | bitsOf(q.z)) << 1) == 0 && isFinite(q.y) && isFinite(q.w);
}
}  // namespace

Vec3 Quat::eulerAngles() const {
    const Quat q = normalized();
    // A heading on level ground, every carrier's and mover's turn: with x and z zeros, and y and
    // w finite, every term of the pitch and of the roll's sine is a zero and the roll's cosine is
    // exactly 1, so the arcsine and the roll's angle are zeros, which wrap to +0 below. Only the
    // heading is left to work out, by the same sums.
    if (headingOnly(q)) {
        const float m02 = 2 * (q.x * q.z + q.w * q.y);
        const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
        return {0.0f, wrap360(angleOf(m02, m22) * kRadToDeg), 0.0f};
    }
    // Rotation matrix entries used by the z-x-y decomposition.
    const float m12 = 2 * (q.y * q.z - q.w * q.x);
    const float sx = clamp(-m12, -1.0f, 1.0f);
    const float ax = arcsineOf(sx);
    float ay = 0, az = 0;
    if (std::fabs(sx) < 0.99999f) {
        const float m02 = 2 * (q.x * q.z + q.w * q.y);
        const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
        const float m10 = 2 * (q.x * q.y + q.w * q.z);
        const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
        ay = angleOf(m02, m22);
        az = angleOf(m10, m11);
    } else {
        const float m20 = 2 * (q.x * q.z - q.w * q.y);
        const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        ay = angleOf(-m20, m00);
    }
    return {wrap360(ax * kRadToDeg), wrap360(ay * kRadToDeg), wrap360(az * kRadToDeg)};
}

namespace {
// The same test as length() < 0.5 without the root: the root is correctly rounded and rises
// with its argument, and the root of 0.25 is 0.5 exactly, so it is below 0.5 just when the sum
// of squares is below 0.25.
bool shorterThanHalf(Vec3 v) {
    return dot(v, v) < 0.25f;
}
}  // namespace

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.normalized();
    if (shorterThanHalf(f)) return {};
    Vec3 r = cross(up, f).normalized();
    if (shorterThanHalf(r)) r = cross(Vec3::forward(), f).normalized();
    const Vec3 u = cross(f, r);
    // Columns r, u, f form the rotation matrix.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

float angleBetween(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value.
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(clamp(d, 0.0f, 1.0f)) * kRadToDeg;
}

Quat slerp(Quat a, Quat b, float t) {
    const float k = clamp01(t);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // sin(theta) nears zero here, so blend straight and renormalize. This also keeps a dot product
    // rounded above 1 away from acos.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k,
                    a.w + (b.w - a.w) * k}
            .normalized();
    }
    const float theta = std::acos(d);
    const float sa = std::sin((1 - k) * theta) / std::sin(theta);
    const float sb = std::sin(k * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float repeat(float t, float length) {
    // A t already in [0, length) is its own remainder: its quotient rounds to less than 1, so
    // the floor is 0 and the product +0, and the subtraction gives t back bit for bit (a zero of
    // either sign as +0, which adding +0 gives too). Headings come in range nearly always.
    if (t >= 0 && t < length && length < kInfinity) return t + 0.0f;
    const float r = t - std::floor(t / length) * length;
    return clamp(r, 0.0f, length);
}

float deltaAngle(float from, float to) {
    // No turn at all, the carriers' pitch and roll on level ground frame after frame: a zero of
    // either sign wraps to +0 exactly, without the division and the floor.
    const float turn = to - from;
    if (turn == 0) return 0.0f;
    float d = repeat(turn, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

Vec3 lerpAngles(Vec3 a, Vec3 b, float t) {
    return {lerpAngle(a.x, b.x, t), lerpAngle(a.y, b.y, t), lerpAngle(a.z, b.z, t)};
}

}  // namespace qv
