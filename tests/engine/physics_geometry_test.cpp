#include "engine/physics_geometry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace qv::test {
namespace {

Obb boxAt(Vec3 center, Vec3 half, Quat rotation) {
    Obb b;
    b.center = center;
    b.half = half;
    b.axis[0] = rotation * Vec3{1, 0, 0};
    b.axis[1] = rotation * Vec3{0, 1, 0};
    b.axis[2] = rotation * Vec3{0, 0, 1};
    return b;
}

// The separation along one axis, projected the plain way: each box's reach is the sum of its
// half extents times how far each of its own axes leans along the one tested.
float gapAlong(const Obb& a, const Obb& b, Vec3 axis) {
    auto reach = [&](const Obb& o) {
        return o.half.x * std::fabs(dot(o.axis[0], axis)) +
               o.half.y * std::fabs(dot(o.axis[1], axis)) +
               o.half.z * std::fabs(dot(o.axis[2], axis));
    };
    return std::fabs(dot(b.center - a.center, axis)) - reach(a) - reach(b);
}

// The largest gap over the fifteen axes (nearly parallel edges give none), or the largest
// float once any gap is above `stopAbove`.
float plainSeparation(const Obb& a, const Obb& b, float stopAbove) {
    std::vector<float> gaps;
    for (const Vec3& axis : a.axis) gaps.push_back(gapAlong(a, b, axis));
    for (const Vec3& axis : b.axis) gaps.push_back(gapAlong(a, b, axis));
    for (const Vec3& i : a.axis)
        for (const Vec3& j : b.axis) {
            const Vec3 c = cross(i, j);
            if (c.length() >= 1e-3f) gaps.push_back(gapAlong(a, b, c / c.length()));
        }
    const float most = *std::max_element(gaps.begin(), gaps.end());
    return most > stopAbove ? std::numeric_limits<float>::max() : most;
}

struct Case {
    const char* name;
    Obb a, b;
};

// Boxes of unequal sides, turned about every axis, so that no two dot products of their axes
// are alike: overlapping deep and shallow, touching edge on edge, and apart.
std::vector<Case> cases() {
    const Quat yaw = Quat::angleAxis(30, {0, 1, 0});
    const Quat tilt = Quat::angleAxis(17, Vec3{1, 0.3f, -0.4f}.normalized());
    const Quat roll = Quat::angleAxis(-63, Vec3{0.2f, -1, 0.7f}.normalized());
    const Vec3 car{4, 2.5f, 8.5f}, pack{1.5f, 1, 0.75f};
    return {
        {"car over a pack", boxAt({0, 0, 0}, car, yaw), boxAt({1, 0.5f, 2}, pack, tilt)},
        {"shallow overlap", boxAt({0, 0, 0}, car, tilt), boxAt({4.5f, 1, 6}, pack, roll)},
        {"edge on edge", boxAt({0, 0, 0}, pack, Quat::angleAxis(45, {0, 0, 1})),
         boxAt({2.4f, 2.4f, 0.3f}, pack, Quat::angleAxis(45, {1, 0, 0}))},
        {"aligned side by side", boxAt({0, 0, 0}, pack, Quat{}), boxAt({3, 0, 0}, pack, Quat{})},
        {"apart along a turned face", boxAt({0, 0, 0}, car, yaw), boxAt({14, 0, 3}, pack, roll)},
        {"apart along an edge axis", boxAt({0, 0, 0}, car, roll), boxAt({-6, 9, -9}, car, tilt)},
    };
}

TEST(BoxGeometry, SeparationIsTheLargestGapOfAPlainProjectionBitForBit) {
    for (const Case& c : cases())
        for (const float stopAbove : {0.0f, 0.5f, 100.0f}) {
            EXPECT_EQ(boxSeparation(c.a, c.b, stopAbove), plainSeparation(c.a, c.b, stopAbove))
                << c.name << ", stopping above " << stopAbove;
            // Either way round, the same gap.
            EXPECT_EQ(boxSeparation(c.b, c.a, stopAbove), plainSeparation(c.b, c.a, stopAbove))
                << c.name << " swapped, stopping above " << stopAbove;
        }
}

// The quick answer must be the search's own, wherever the second box's centre sits: deep in
// the first, near its faces, just outside, far off. Thin and flat boxes reach least along
// some axis; boxes whose axes are not unit (from a quaternion that was never normalised) and
// NaNs must leave the answer to the search.
TEST(BoxGeometry, OverlapIsExactlyWhetherTheSeparationIsBelowZero) {
    const Quat turns[] = {Quat{}, Quat::angleAxis(30, {0, 1, 0}),
                          Quat::angleAxis(17, Vec3{1, 0.3f, -0.4f}.normalized()),
                          Quat::angleAxis(-63, Vec3{0.2f, -1, 0.7f}.normalized())};
    const Quat unnormalised{0.1f, 0.5f, 0.05f, 0.4f};
    struct Shape {
        const char* name;
        Vec3 half;
    };
    const Shape shapes[] = {{"car", {4, 2.5f, 8.5f}},
                            {"pack", {1.5f, 1, 0.75f}},
                            {"plate", {3, 0, 2}},
                            {"needle", {0.01f, 0.01f, 5}},
                            {"inside out", {-1, 2, 2}}};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    int overlapping = 0, apart = 0;
    auto check = [&](const Obb& a, const Obb& b, const char* what) {
        const bool expected = boxSeparation(a, b) < 0;
        ASSERT_EQ(boxesOverlap(a, b), expected)
            << what << " at " << b.center.x << "," << b.center.y << "," << b.center.z;
        ++(expected ? overlapping : apart);
    };
    for (const Quat& outerTurn : turns)
        for (const Quat& innerTurn : {turns[2], turns[3], unnormalised})
            for (const Shape& inner : shapes) {
                SCOPED_TRACE(inner.name);
                const Obb car = boxAt({100, 3, -40}, shapes[0].half, outerTurn);
                for (float x = -13; x <= 13; x += 0.9f)
                    for (float y = -5; y <= 5; y += 1.3f)
                        for (float z = -16; z <= 16; z += 0.7f) {
                            const Obb b = boxAt(car.center + Vec3{x, y, z}, inner.half, innerTurn);
                            check(car, b, "around the car");
                            check(b, car, "the car around it");
                        }
            }
    EXPECT_GT(overlapping, 1000);
    EXPECT_GT(apart, 1000);
    const Obb pack = boxAt({0, 0, 0}, shapes[1].half, Quat{});
    check(pack, boxAt({nan, 0, 0}, shapes[1].half, Quat{}), "a NaN centre");
    check(pack, boxAt({0, 0, 0}, {nan, 1, 1}, Quat{}), "a NaN extent");
    check(pack, boxAt({0, 0, 0}, shapes[1].half, Quat{nan, 0, 0, 1}), "a NaN turn");
}

TEST(BoxGeometry, AContactCarriesTheSeparationAndPointsFromTheFirstBoxToTheSecond) {
    for (const Case& c : cases()) {
        const float margin = 0.5f;
        const float expected = plainSeparation(c.a, c.b, margin);
        Manifold m;
        const bool near = collideBoxes(c.a, c.b, margin, m);
        ASSERT_EQ(near, expected != std::numeric_limits<float>::max()) << c.name;
        if (!near) continue;
        EXPECT_EQ(m.separation, expected) << c.name;
        EXPECT_GE(dot(m.normal, c.b.center - c.a.center), 0) << c.name;
        EXPECT_GT(m.count, 0) << c.name;
    }
}

}  // namespace
}  // namespace qv::test
