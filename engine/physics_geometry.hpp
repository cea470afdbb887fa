#pragma once
// The geometry under the physics world: 3x3 matrices for inertia, axis-aligned bounds for the
// broad phase, oriented boxes and what two of them touch in (separating axes, contact points).
#include <array>

#include "engine/math.hpp"

namespace qv {

struct Mat3 {
    Vec3 row[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static Mat3 zero() { return {{{}, {}, {}}}; }
    static Mat3 diagonal(Vec3 d) { return {{{d.x, 0, 0}, {0, d.y, 0}, {0, 0, d.z}}}; }
    static Mat3 rotation(Quat q);  // columns are the rotated axes
    Vec3 operator*(Vec3 v) const { return {dot(row[0], v), dot(row[1], v), dot(row[2], v)}; }
    // Inline, as the vector products are: every dynamic body's inertia takes a few each step.
    Mat3 operator*(const Mat3& o) const {
        const Mat3 t = o.transposed();
        return {{t * row[0], t * row[1], t * row[2]}};
    }
    Mat3 operator+(const Mat3& o) const {
        return {{row[0] + o.row[0], row[1] + o.row[1], row[2] + o.row[2]}};
    }
    Mat3 transposed() const {
        return {{{row[0].x, row[1].x, row[2].x},
                 {row[0].y, row[1].y, row[2].y},
                 {row[0].z, row[1].z, row[2].z}}};
    }
    Mat3 inverse() const;  // zero for a singular matrix
};

struct Aabb {
    Vec3 min, max;
    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    Aabb grown(float by) const { return {min - Vec3{by, by, by}, max + Vec3{by, by, by}}; }
};

struct Obb {
    Vec3 center;
    Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit, right-handed
    Vec3 half;                                         // half extents along each axis

    Aabb bounds() const;
    float volume() const { return 8 * half.x * half.y * half.z; }
};

constexpr int kMaxManifoldPoints = 8;

struct ManifoldPoint {
    Vec3 position;     // midway between the two surfaces
    float separation;  // below 0 where the boxes overlap
};

struct Manifold {
    Vec3 normal;       // unit, from the first box towards the second
    float separation;  // along the axis of least overlap; below 0 when the boxes overlap
    std::array<ManifoldPoint, kMaxManifoldPoints> points{};
    int count = 0;
};

// The largest separation along any of the fifteen separating axes: below 0 means overlap.
// Stops early once it is sure the boxes are apart by more than `stopAbove`.
float boxSeparation(const Obb& a, const Obb& b, float stopAbove = 0);

// Exactly whether boxSeparation(a, b) is below 0, without the search over the axes when the
// centre of one box sits so deep in the other that every axis is sure to show an overlap: a
// car driving through a pickup is most of the time.
bool boxesOverlap(const Obb& a, const Obb& b);

// The contact of two boxes no further apart than `margin`; false when they are further.
// Points further apart than `margin` are left out, so a margin above 0 gives points for boxes
// that are about to touch.
bool collideBoxes(const Obb& a, const Obb& b, float margin, Manifold& out);

// Where a ray first enters the box, as a distance along the unit direction; false on a miss.
bool rayBox(Vec3 origin, Vec3 direction, float maxDistance, const Obb& box, float& distance,
            Vec3& normal);

}  // namespace qv
