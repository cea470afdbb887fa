#include "engine/math.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/random.hpp"

namespace qv::test {
namespace {

TEST(Math, EulerAnglesRoundTripAndRotateTheWayTheGameExpects) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {10, 200, 350}, {80, 5, 170}};
    for (const Vec3& e : cases) {
        const Quat q = Quat::euler(e);
        const Quat back = Quat::euler(q.eulerAngles());
        // Different Euler triples can describe the same rotation, so the angles themselves are not
        // compared. Two perpendicular axes landing in the same place fix the whole rotation.
        for (const Vec3 axis : {Vec3::forward(), Vec3::up()})
            EXPECT_LT(distance(q * axis, back * axis), 1e-4f) << e.x << " " << e.y << " " << e.z;
    }
    const Vec3 f = Quat::euler({0, 90, 0}) * Vec3::forward();  // a right turn faces +x
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    const Vec3 yaw = Quat::euler({0, -30, 0}).eulerAngles();
    // Angles read back as positive values: -30 becomes 330.
    EXPECT_NEAR(yaw.y, 330, 1e-3);
}

// Recorded runs replay bit for bit only while an Euler rotation is exactly the product of its
// three turns about the axes, signed zeros included: headings alone (pitch and roll +0, which
// skip the products) round the circle and past it, below zero, and infinite or NaN.
TEST(Math, EulerIsBitForBitTheProductOfItsAxisTurns) {
    std::vector<Vec3> cases = {{0, 0, 0},        {-0.0f, 180, -0.0f}, {30, 45, 60},
                               {-10, -200, -350}, {90, 270, 360},      {1e-3f, -1e-3f, 7},
                               {359.9f, 0, 180},  {-90, 90, -180},     {0, -0.0f, 0},
                               {0, 1e-40f, 0},    {0, -1e-40f, 0},     {0, 720, 0},
                               {0, 1e30f, 0},     {0, INFINITY, 0},    {0, NAN, 0},
                               {-0.0f, 90, 0},    {0, 90, -0.0f},      {1e-45f, 90, 0}};
    for (int i = -300; i <= 800; ++i) cases.push_back({0, static_cast<float>(i) * 0.731f, 0});
    for (const Vec3& e : cases) {
        const Quat fast = Quat::euler(e);
        const Quat full = Quat::angleAxis(e.y, Vec3::up()) * Quat::angleAxis(e.x, Vec3::right()) *
                          Quat::angleAxis(e.z, Vec3::forward());
        const float f[] = {fast.x, fast.y, fast.z, fast.w}, g[] = {full.x, full.y, full.z, full.w};
        for (int k = 0; k < 4; ++k) {
            if (std::isnan(f[k]) && std::isnan(g[k])) continue;  // any NaN matches any NaN
            EXPECT_EQ(std::memcmp(&f[k], &g[k], sizeof(float)), 0)
                << e.x << " " << e.y << " " << e.z << ": part " << k;
        }
    }
}

// The angles of a rotation, as the z-x-y decomposition gives them with the library's arcsine
// and arctangent called for every angle: level headings, whose pitch and roll are zeros of
// either sign, must come out the same bits as tilted ones do.
Vec3 libraryAngles(Quat rotation) {
    const Quat q = rotation.normalized();
    const float sx = std::clamp(-2 * (q.y * q.z - q.w * q.x), -1.0f, 1.0f);
    float ay = 0, az = 0;
    if (std::fabs(sx) < 0.99999f) {
        ay = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
        az = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
    } else {
        ay = std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
    }
    auto wrap = [](float deg) {
        const float r = repeat(deg, 360.0f);
        return r >= 359.9999f ? 0.0f : r;
    };
    return {wrap(std::asin(sx) * kRadToDeg), wrap(ay * kRadToDeg), wrap(az * kRadToDeg)};
}

TEST(Math, EulerAnglesAreBitForBitTheLibrarysForLevelAndTiltedRotations) {
    const Quat cases[] = {Quat{},
                          Quat::euler({0, 37, 0}),
                          Quat::euler({-0.0f, 200, -0.0f}),
                          Quat::euler({0, -90, 0}),
                          Quat::lookRotation({1, 0, 0}),
                          Quat::lookRotation({-3, 0, -4}),
                          Quat::lookRotation({0, 0, -1}),
                          Quat::lookRotation({2, 0.5f, 1}),
                          Quat::euler({12, 0, -0.0f}),
                          Quat::euler({0, 0, 45}),
                          Quat::euler({90, 30, 0}),
                          Quat{-0.0f, 0.6f, -0.0f, -0.8f},
                          Quat{0.0f, 0.0f, 0.0f, -1.0f}};
    for (const Quat& q : cases) {
        const Vec3 got = q.eulerAngles(), want = libraryAngles(q);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
            << q.x << " " << q.y << " " << q.z << " " << q.w << ": " << got.x << " " << got.y
            << " " << got.z;
    }
}

// Headings on level ground are read without the pitch and roll: the same bits as the full
// decomposition for every heading round the circle, zeros of either sign where pitch and roll
// would be, rotations not of unit length, the smallest and largest parts, and the infinities and
// NaN that must take the full way (any NaN matches any NaN).
TEST(Math, LevelHeadingsGiveTheFullDecompositionsBits) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Quat> cases = {{0, 1, 0, 0},          {-0.0f, -1, -0.0f, 0},   {0, 0, 0, -1},
                               {-0.0f, 0, 0, -0.0f},  {0, -0.0f, -0.0f, 1},    {0, 3, 0, 4},
                               {0, tiny, 0, 1},       {-0.0f, 1, 0, tiny},     {0, -tiny, -0.0f, -1},
                               {0, 3e38f, 0, 3e38f},  {0, 1e-30f, 0, -1e-30f}, {0, 0.6f, 0, -0.8f},
                               {0, inf, 0, 1},        {0, 1, -0.0f, -inf},     {0, nan, 0, 1},
                               {-0.0f, 0.5f, 0, nan}, {tiny, 0.6f, 0, 0.8f},   {0, 0.6f, tiny, 0.8f},
                               {nan, 0.6f, 0, 0.8f},  {0, 0.6f, inf, 0.8f}};
    for (int i = -40; i <= 400; ++i) {
        const float yaw = static_cast<float>(i) * 1.37f;
        cases.push_back(Quat::euler({0, yaw, 0}));
        cases.push_back(Quat::euler({-0.0f, yaw, -0.0f}));
        cases.push_back(Quat::lookRotation({std::sin(yaw), 0, std::cos(yaw)}));
    }
    for (const Quat& q : cases) {
        const Vec3 got = q.eulerAngles(), want = libraryAngles(q);
        const float g[] = {got.x, got.y, got.z}, w[] = {want.x, want.y, want.z};
        for (int k = 0; k < 3; ++k) {
            if (std::isnan(g[k]) && std::isnan(w[k])) continue;
            EXPECT_EQ(std::memcmp(&g[k], &w[k], sizeof(float)), 0)
                << q.x << " " << q.y << " " << q.z << " " << q.w << ": angle " << k << " is "
                << g[k] << " instead of " << w[k];
        }
    }
}

TEST(Math, LerpsClampAndAnglesTakeTheShortWay) {
    struct Case {
        float a, b, t, expected;
    };
    // From 350 to 10 the short way is +20, so halfway is 360: the result is not wrapped to 0. From
    // 0 to 270 it is -90. The last two rows have t outside 0 to 1, which is clamped to the nearer
    // end.
    const Case angles[] = {{350, 10, 0.5f, 360},
                           {10, 350, 0.5f, 0},
                           {0, 270, 1, -90},
                           {90, 180, 2, 180},
                           {90, 180, -1, 90}};
    for (const Case& c : angles) EXPECT_NEAR(lerpAngle(c.a, c.b, c.t), c.expected, 1e-4);
    EXPECT_EQ(lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(lerp(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 0.5f), (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(distance(Vec3{1, 2, 3}, Vec3{4, 6, 3}), 5.0f);
}

// No turn is +0 whichever zeros it comes from, as wrapping the difference gives it: a carrier's
// angles are fed back frame after frame, so a stray -0 would be kept.
TEST(Math, NoTurnBetweenEqualAnglesIsPositiveZero) {
    struct Case {
        float from, to;
    };
    const Case cases[] = {{0, 0},       {-0.0f, -0.0f}, {0, -0.0f},     {-0.0f, 0},
                          {360, 360},   {-720, -720},   {1e-30f, 1e-30f}, {359.99f, 359.99f}};
    for (const Case& c : cases) {
        const float d = deltaAngle(c.from, c.to);
        const float want = repeat(c.to - c.from, 360.0f);
        EXPECT_EQ(std::memcmp(&d, &want, sizeof d), 0) << c.from << " " << c.to << ": " << d;
        EXPECT_FALSE(std::signbit(d)) << c.from << " " << c.to;
    }
}

// A length of exactly 1 is not divided by: the result must still be what dividing gives, bit for
// bit, for units with zeros of either sign, near-units whose root rounds to 1 and ones it does
// not, and the unit rotations the turns make.
TEST(Math, NormalisingIsBitForBitTheDivisionByTheLength) {
    const Quat quats[] = {Quat{},
                          Quat{-0.0f, 0, -0.0f, 1},
                          Quat{0, -1, 0, -0.0f},
                          Quat{0.6f, 0, 0.8f, 0},
                          Quat{0.5f, 0.5f, 0.5f, 0.5f},
                          Quat{0, std::nextafter(1.0f, 0.0f), 0, 0},
                          Quat{0, 0, std::nextafter(1.0f, 2.0f), 0},
                          Quat::euler({0, 37, 0}),
                          Quat::euler({12, 200, -30}),
                          Quat::lookRotation({-3, 0, -4}),
                          Quat{1, 2, 3, 4}};
    for (const Quat& q : quats) {
        const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        const Quat want{q.x / n, q.y / n, q.z / n, q.w / n}, got = q.normalized();
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << q.x << " " << q.y << " " << q.z;
    }
    const Vec3 vecs[] = {{1, 0, 0},    {-0.0f, -1, 0}, {0.6f, -0.0f, 0.8f},
                         {0, 0, std::nextafter(1.0f, 0.0f)}, {3, 0, 4}, {1e-3f, 2e-3f, 0}};
    for (const Vec3& v : vecs) {
        const float n = v.length();
        const Vec3 want = v / n, got = v.normalized();
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << v.x << " " << v.y << " " << v.z;
    }
}

// repeat() as the remainder's formula gives it, every value through the division and floor.
float repeatInFull(float t, float length) {
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// A value already in range is returned without the division: it must be the formula's bits,
// up to the last float below the length in every binade, zeros of either sign, and values that
// take the formula (out of range, infinite, NaN, an infinite length).
TEST(Math, RepeatIsBitForBitTheRemaindersFormula) {
    const float lengths[] = {360, 1.5f, 1, 3, 1e-3f, 1e-40f, 3e38f, INFINITY};
    std::vector<float> values;
    for (const float length : lengths) {
        values = {0,
                  -0.0f,
                  std::nextafter(0.0f, 1.0f),
                  -std::nextafter(0.0f, 1.0f),
                  length / 2,
                  std::nextafter(length, 0.0f),
                  length,
                  std::nextafter(length, INFINITY),
                  -length / 2,
                  -length,
                  2.5f * length,
                  7,
                  -7,
                  INFINITY,
                  -INFINITY,
                  NAN};
        Random random(11);
        for (int i = 0; i < 200; ++i) {
            const float below = std::nextafter(length, 0.0f);
            values.push_back(random.range(0.0f, below));
            values.push_back(below * (1 - static_cast<float>(i) * 1e-7f));
        }
        for (const float t : values) {
            const float got = repeat(t, length), want = repeatInFull(t, length);
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
                << t << " in " << length << ": " << got << " instead of " << want;
        }
    }
}

// A turn towards a direction tells a direction too short to face by its sum of squares: that
// must agree with its length below 0.5 on both sides of 0.25, down to the smallest floats.
TEST(Math, ASumOfSquaresBelowAQuarterIsALengthBelowAHalf) {
    std::vector<float> sums = {0, 0.25f, 0.2f, 0.3f, 1, 1e-45f, 1e-38f, INFINITY, NAN};
    float below = 0.25f, above = 0.25f;
    for (int i = 0; i < 64; ++i) {
        sums.push_back(below = std::nextafter(below, 0.0f));
        sums.push_back(above = std::nextafter(above, 1.0f));
    }
    for (const float sum : sums) EXPECT_EQ(std::sqrt(sum) < 0.5f, sum < 0.25f) << sum;
}

TEST(Math, LookRotationFacesTheTarget) {
    // The last direction is almost straight down, nearly parallel to the up axis, where building a
    // rotation from cross products loses precision.
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, -1, 0.001f}};
    for (const Vec3& d : dirs) {
        const Vec3 f = Quat::lookRotation(d) * Vec3::forward();
        EXPECT_LT(distance(f, d.normalized()), 1e-3f);
    }
}

TEST(Random, RangesKeepTheirEndsAndSeedsRepeat) {
    Random a(7), b(7);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.range(1, 11);  // "CARS_PATTERN" style: 1 to 10
        EXPECT_EQ(v, b.range(1, 11));
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 10);
        sawMin |= v == 1;
        sawMax |= v == 10;
        const float f = a.range(155.0f, 210.0f);
        // Draws the same kind of number from b to keep it in step with a; without it the integer
        // comparison would fail on the next pass.
        b.range(155.0f, 210.0f);
        ASSERT_GE(f, 155.0f);
        ASSERT_LE(f, 210.0f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(5, 2), 5);
    // The same numbers on every compiler: pinned for seed 1.
    Random c(1);
    EXPECT_EQ(c.next(), 1791095845u);
}

}  // namespace
}  // namespace qv::test
