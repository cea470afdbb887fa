#include "engine/physics_geometry.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace qv {

// ---------------------------------------------------------------- matrices

Mat3 Mat3::rotation(Quat q) {
    // The turned basis vectors become columns, so multiplying a vector by the matrix turns it as q
    // does.
    const Vec3 x = q * Vec3{1, 0, 0}, y = q * Vec3{0, 1, 0}, z = q * Vec3{0, 0, 1};
    return {{{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}}};
}

Mat3 Mat3::inverse() const {
    const Vec3 c0 = cross(row[1], row[2]), c1 = cross(row[2], row[0]), c2 = cross(row[0], row[1]);
    const float det = dot(row[0], c0);
    // A matrix too close to singular gives zero instead of huge numbers; as an inverse inertia
    // that means torque causes no spin. For diagonal 2, 4, 5 the determinant is 40 and the first
    // entry 20 / 40 = 0.5.
    if (std::fabs(det) < 1e-12f) return zero();
    // The cofactor vectors are the columns of the inverse.
    return Mat3{{c0 / det, c1 / det, c2 / det}}.transposed();
}

// ---------------------------------------------------------------- boxes

namespace {

float at(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Inlined: the edge axes of every box test take eighteen of these.
[[gnu::always_inline]] inline float projectedRadius(const Obb& box, Vec3 axis) {
    return box.half.x * std::fabs(dot(box.axis[0], axis)) +
           box.half.y * std::fabs(dot(box.axis[1], axis)) +
           box.half.z * std::fabs(dot(box.axis[2], axis));
}

// The separation starts at the lowest float, so the first axis tried replaces it, and a kind with
// no usable axis loses every comparison. i and j index the axes of the first and second box; -1
// means not involved.
struct Axis {
    float separation = -std::numeric_limits<float>::max();
    Vec3 normal;  // from the first box towards the second
    int i = -1, j = -1;
};

// The three kinds are kept separate so collideBoxes can favour faces. Once `apart` is set the
// search has stopped early and the axes are incomplete.
struct AxisSearch {
    Axis faceA, faceB, edge;
    bool apart = false;
};

// Keeps `best` as the axis of largest separation; true once the boxes are known to be apart.
// `d` is the distance between the centres along the axis, `ra` and `rb` the boxes' reach along it.
bool keepAxis(float d, float ra, float rb, Vec3 axis, int i, int j, float stopAbove, Axis& best) {
    const float s = std::fabs(d) - ra - rb;
    if (s > best.separation) best = {s, d >= 0 ? axis : -axis, i, j};
    return s > stopAbove;
}

// How far a box reaches along an axis, from the dot products of its own axes with it.
float reach(Vec3 half, float d0, float d1, float d2) {
    return half.x * std::fabs(d0) + half.y * std::fabs(d1) + half.z * std::fabs(d2);
}

// The face axes need the dot products of every axis of one box with every axis of the other,
// and of each box's axes with its own: each is worked out once here. A dot product is the same
// sum of the same products whichever side it is taken from, so these are the very numbers a
// projection onto each axis in turn would give.
AxisSearch searchAxes(const Obb& a, const Obb& b, float stopAbove) {
    AxisSearch r;
    const Vec3 t = b.center - a.center;
    float ab[3][3], aa[3][3], bb[3][3];
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) {
            ab[i][k] = dot(a.axis[i], b.axis[k]);
            aa[i][k] = dot(a.axis[k], a.axis[i]);
            bb[i][k] = dot(b.axis[k], b.axis[i]);
        }
    for (int i = 0; i < 3; ++i) {
        const float ra = reach(a.half, aa[i][0], aa[i][1], aa[i][2]);
        const float rb = reach(b.half, ab[i][0], ab[i][1], ab[i][2]);
        if (keepAxis(dot(t, a.axis[i]), ra, rb, a.axis[i], i, -1, stopAbove, r.faceA))
            return r.apart = true, r;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = reach(a.half, ab[0][j], ab[1][j], ab[2][j]);
        const float rb = reach(b.half, bb[j][0], bb[j][1], bb[j][2]);
        if (keepAxis(dot(t, b.axis[j]), ra, rb, b.axis[j], -1, j, stopAbove, r.faceB))
            return r.apart = true, r;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const Vec3 c = cross(a.axis[i], b.axis[j]);
            const float len = c.length();
            // Nearly parallel edges give no axis the faces have not already tried.
            if (len < 1e-3f) continue;
            const Vec3 axis = c / len;
            if (keepAxis(dot(t, axis), projectedRadius(a, axis), projectedRadius(b, axis), axis, i,
                         j, stopAbove, r.edge))
                return r.apart = true, r;
        }
    return r;
}

// Sutherland-Hodgman against the plane dot(v - origin, dir) <= limit.
int clipPolygon(const Vec3* in, int n, Vec3 origin, Vec3 dir, float limit, Vec3* out) {
    int m = 0;
    for (int k = 0; k < n; ++k) {
        const Vec3 p = in[k], q = in[(k + 1) % n];
        const float dp = dot(p - origin, dir) - limit, dq = dot(q - origin, dir) - limit;
        if (dp <= 0) out[m++] = p;
        // Adds the point where the edge crosses the plane. With dp = -1 and dq = 3 it lies a
        // quarter of the way from p to q.
        if ((dp < 0) != (dq < 0) && dp != dq) out[m++] = p + (q - p) * (dp / (dp - dq));
    }
    return m;
}

// Clips the face of `inc` that faces `ref` against the face of `ref` whose outward normal is
// `refNormal` (pointing at `inc`).
void faceContact(const Obb& ref, int refAxis, Vec3 refNormal, const Obb& inc, float margin,
                 Manifold& out) {
    // The incident face belongs to the axis most nearly parallel to the reference normal, on the
    // side that looks back at `ref`.
    int m = 0;
    for (int k = 1; k < 3; ++k)
        if (std::fabs(dot(inc.axis[k], refNormal)) > std::fabs(dot(inc.axis[m], refNormal))) m = k;
    const Vec3 outward = dot(inc.axis[m], refNormal) > 0 ? -inc.axis[m] : inc.axis[m];
    const Vec3 ic = inc.center + outward * at(inc.half, m);
    const Vec3 up = inc.axis[(m + 1) % 3] * at(inc.half, (m + 1) % 3);
    const Vec3 uq = inc.axis[(m + 2) % 3] * at(inc.half, (m + 2) % 3);

    // Corners go round the face in order, as clipping needs. Each of the four clips adds at most
    // two points to a convex outline, so twelve at most fit in sixteen.
    Vec3 bufA[16] = {ic + up + uq, ic - up + uq, ic - up - uq, ic + up - uq};
    Vec3 bufB[16];
    int n = 4;
    Vec3* cur = bufA;
    Vec3* next = bufB;
    for (int side = 1; side < 3 && n > 0; ++side) {
        const int s = (refAxis + side) % 3;
        const float limit = at(ref.half, s);
        n = clipPolygon(cur, n, ref.center, ref.axis[s], limit, next);
        // The second clip writes back into `cur`, so the result is there after each round.
        n = clipPolygon(next, n, ref.center, -ref.axis[s], limit, cur);
    }
    const Vec3 faceCenter = ref.center + refNormal * at(ref.half, refAxis);
    for (int k = 0; k < n && out.count < kMaxManifoldPoints; ++k) {
        const float sep = dot(cur[k] - faceCenter, refNormal);
        // The point is placed midway between the clipped corner and the reference face: at a
        // separation of -0.1 it moves 0.05 out along the normal.
        if (sep <= margin) out.points[out.count++] = {cur[k] - refNormal * (sep * 0.5f), sep};
    }
}

// Picks, among the four edges parallel to axis `along`, the one farthest in the direction
// `towards`.
Vec3 supportEdgeMidpoint(const Obb& box, int along, Vec3 towards) {
    Vec3 p = box.center;
    for (int k = 0; k < 3; ++k) {
        if (k == along) continue;
        const float h = at(box.half, k);
        p += box.axis[k] * (dot(box.axis[k], towards) >= 0 ? h : -h);
    }
    return p;
}

void edgeContact(const Obb& a, const Obb& b, const Axis& axis, Manifold& out) {
    const Vec3 pa = supportEdgeMidpoint(a, axis.i, axis.normal);
    const Vec3 pb = supportEdgeMidpoint(b, axis.j, -axis.normal);
    const Vec3 da = a.axis[axis.i], db = b.axis[axis.j];
    const Vec3 w = pa - pb;
    const float k = dot(da, db), d = dot(da, w), e = dot(db, w);
    const float denom = 1 - k * k;
    const float ha = at(a.half, axis.i), hb = at(b.half, axis.j);
    // Closest points of two lines with unit directions. Parallel edges make the denominator
    // vanish, so the midpoint is used; t is then found from the clamped s.
    const float s = clamp(denom > 1e-6f ? (k * e - d) / denom : 0.0f, -ha, ha);
    const float t = clamp(e + k * s, -hb, hb);
    out.points[0] = {(pa + da * s + pb + db * t) * 0.5f, axis.separation};
    out.count = 1;
}

}  // namespace

Aabb Obb::bounds() const {
    const Vec3 r{projectedRadius(*this, {1, 0, 0}), projectedRadius(*this, {0, 1, 0}),
                 projectedRadius(*this, {0, 0, 1})};
    return {center - r, center + r};
}

float boxSeparation(const Obb& a, const Obb& b, float stopAbove) {
    const AxisSearch r = searchAxes(a, b, stopAbove);
    // The search stopped at the first axis above stopAbove, so the true gap is unknown and the
    // largest float stands for it.
    if (r.apart) return std::numeric_limits<float>::max();
    return std::max(r.faceA.separation, std::max(r.faceB.separation, r.edge.separation));
}

namespace {

// Whether a box's axes are unit and square to each other within `tolerance`, as they are when
// they come from a normalised quaternion: what the depth below rests on.
bool orthonormal(const Obb& b, float tolerance) {
    for (int i = 0; i < 3; ++i) {
        const Vec3& axis = b.axis[i];
        if (!(std::fabs(dot(axis, axis) - 1) < tolerance)) return false;
        if (!(std::fabs(dot(axis, b.axis[(i + 1) % 3])) < tolerance)) return false;
    }
    return true;
}

// How deep `inner` is sure to overlap `outer` along any axis at all, from where its centre
// sits (`t` from outer's centre): with the centre m inside every pair of outer's faces (m
// below 0 outside them), the distance between the centres along a unit axis less outer's
// reach along it is at most -m, or 1.75 |m| for m below 0, as the axis leans on outer's
// three axes by between 1 and the root of 3 in all. Inner reaches at least its smallest half
// extent along any axis.
float sureDepth(const Obb& outer, const Obb& inner, Vec3 t) {
    float m = std::numeric_limits<float>::max();
    for (int k = 0; k < 3; ++k)
        m = std::min(m, at(outer.half, k) - std::fabs(dot(t, outer.axis[k])));
    const float least = std::min(inner.half.x, std::min(inner.half.y, inner.half.z));
    if (!(least >= 0)) return -1;
    return least + (m >= 0 ? m : 1.75f * m);
}

}  // namespace

bool boxesOverlap(const Obb& a, const Obb& b) {
    const Vec3 t = b.center - a.center;
    auto spread = [](Vec3 v) { return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z); };
    const float size = spread(t) + spread(a.half) + spread(b.half);
    // Far above what rounding moves any gap the search works out, or the depth itself, by;
    // and no certainty for NaNs or infinities.
    const float tolerance = 1e-3f * (1 + size);
    const bool sure = size < std::numeric_limits<float>::infinity() && orthonormal(a, 1e-5f) &&
                      orthonormal(b, 1e-5f) &&
                      (sureDepth(a, b, t) > tolerance || sureDepth(b, a, t) > tolerance);
    return sure || boxSeparation(a, b) < 0;
}

// Accepts gaps up to `margin` as well as overlaps, and leaves `out` untouched when it returns
// false.
bool collideBoxes(const Obb& a, const Obb& b, float margin, Manifold& out) {
    const AxisSearch r = searchAxes(a, b, margin);
    if (r.apart) return false;
    // Faces give whole patches of points and stay put from step to step: an edge or the
    // second box's face wins only when clearly better.
    // Aligned boxes also give edge axes equal to face normals; those must lose too.
    auto clearlyBetter = [](float candidate, float than) {
        // At a separation of -0.1 a rival has to exceed -0.093, so -0.095 does not displace the
        // current axis.
        return candidate > than + 0.005f + 0.02f * std::fabs(than);
    };
    Axis best = r.faceA;
    bool refIsA = true;
    if (clearlyBetter(r.faceB.separation, best.separation)) best = r.faceB, refIsA = false;
    const bool edge = clearlyBetter(r.edge.separation, best.separation);
    out = {};
    // The largest of the three, even if preference chose another axis, so whether boxes touch does
    // not depend on that choice.
    out.separation = std::max(r.faceA.separation, std::max(r.faceB.separation, r.edge.separation));
    if (edge) {
        out.normal = r.edge.normal;
        edgeContact(a, b, r.edge, out);
    } else if (refIsA) {
        out.normal = best.normal;
        faceContact(a, best.i, best.normal, b, margin, out);
    } else {
        out.normal = best.normal;
        // The second box is the reference here, so the normal is negated to point at the first;
        // out.normal keeps its direction.
        faceContact(b, best.j, -best.normal, a, margin, out);
    }
    return true;
}

bool rayBox(Vec3 origin, Vec3 direction, float maxDistance, const Obb& box, float& distance,
            Vec3& normal) {
    // Starting at zero makes a ray that begins inside the box hit at distance 0, with the reversed
    // direction as its normal.
    float enter = 0, leave = maxDistance;
    Vec3 enterNormal = -direction;
    const Vec3 rel = origin - box.center;
    for (int i = 0; i < 3; ++i) {
        const float o = dot(rel, box.axis[i]), d = dot(direction, box.axis[i]);
        const float h = at(box.half, i);
        // A ray parallel to these two faces can hit only if it starts between them, and dividing
        // by d would fail.
        if (std::fabs(d) < 1e-9f) {
            if (std::fabs(o) > h) return false;
            continue;
        }
        // From 5 before the centre, with a half extent of 1 and d = 1, the ray enters at 4 and
        // leaves at 6.
        float t0 = (-h - o) / d, t1 = (h - o) / d;
        // Entering through the face the ray looks at: its outward normal opposes the ray.
        const Vec3 n = d > 0 ? -box.axis[i] : box.axis[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) enter = t0, enterNormal = n;
        leave = std::min(leave, t1);
        // Also rejects a box behind the ray, whose exit distance is negative and so below the
        // starting zero.
        if (enter > leave) return false;
    }
    distance = enter;
    normal = enterNormal;
    return true;
}

}  // namespace qv
