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
