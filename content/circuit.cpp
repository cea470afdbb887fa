/*
 * Turns a handful of control points into a closed track of evenly spaced waypoints, then measures
 * how that track bends. The points are first expanded into a dense curve; walking its running
 * length places the waypoints, since equal steps of the curve parameter would bunch up where
 * controls lie close. loadCircuit checks the data before sampling. The bend search works from the
 * heading changes and needs no other state. Indices wrap round the lap, except inside a bend's
 * range.
 */
#include "content/circuit.hpp"

#include <algorithm>

#include "engine/scene.hpp"

namespace qv {

namespace {
// Centripetal Catmull-Rom keeps the curve from looping on itself between close points.
Vec2 catmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    // Knots are spaced by the square root of the distance, so points 100 apart lie 10 apart in
    // knots. The floor keeps the divisions in mix from dividing by zero when two points coincide.
    auto knot = [](Vec2 a, Vec2 b) { return std::max(std::sqrt(distance(a, b)), 1e-4f); };
    const float t1 = knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    // Maps t from 0..1 onto the middle knot span, so the curve leaves p1 at 0 and reaches p2 at 1;
    // p0 and p3 just shape it.
    const float u = t1 + (t2 - t1) * t;
    auto mix = [](Vec2 a, Vec2 b, float ta, float tb, float x) {
        return a * ((tb - x) / (tb - ta)) + b * ((x - ta) / (tb - ta));
    };
    const Vec2 a1 = mix(p0, p1, 0, t1, u), a2 = mix(p1, p2, t1, t2, u), a3 = mix(p2, p3, t2, t3, u);
    const Vec2 b1 = mix(a1, a2, 0, t2, u), b2 = mix(a2, a3, t1, t3, u);
    return mix(b1, b2, t1, t2, u);
}

// The modulo lets the last control lead back into the first. Step 64 is left out because it is the
// next piece's step 0, so no join is doubled: 10 controls give 640 points.
std::vector<Vec2> denseCurve(const std::vector<Vec2>& c) {
    constexpr int kSteps = 64;
    const size_t n = c.size();
    std::vector<Vec2> out;
    for (size_t i = 0; i < n; ++i)
        for (int s = 0; s < kSteps; ++s)
            out.push_back(catmullRom(c[(i + n - 1) % n], c[i], c[(i + 1) % n], c[(i + 2) % n],
                                     static_cast<float>(s) / kSteps));
    return out;
}
}  // namespace

std::vector<Vec3> sampleClosedCurve(const std::vector<Vec2>& controls, int count) {
    const std::vector<Vec2> dense = denseCurve(controls);
    // along[i] is the distance from the first dense point to point i. The extra last entry
    // includes the closing segment and so holds the whole lap.
    std::vector<float> along(dense.size() + 1, 0);
    for (size_t i = 0; i < dense.size(); ++i)
        along[i + 1] = along[i] + distance(dense[i], dense[(i + 1) % dense.size()]);
    const float total = along.back();
    std::vector<Vec3> out;
    // Targets only grow, so the segment index moves forward and one pass over the dense curve
    // serves all waypoints.
    size_t seg = 0;
    for (int k = 0; k < count; ++k) {
        // A lap of 1400 with 140 waypoints gives targets 0, 10 and so on to 1390. The lap's end is
        // not emitted, as it is the start again.
        const float target = total * static_cast<float>(k) / static_cast<float>(count);
        while (seg + 1 < dense.size() && along[seg + 1] < target) ++seg;
        // A segment of zero length would divide by zero, so its start is used instead.
        const float span = along[seg + 1] - along[seg];
        const float t = span > 0 ? (target - along[seg]) / span : 0;
        const Vec2 a = dense[seg], b = dense[(seg + 1) % dense.size()];
        const Vec2 p = a + (b - a) * t;
        out.push_back({p.x, 0, p.y});
    }
    return out;
}

Circuit loadCircuit(const DataSource& data, const std::string& name) {
    const std::string file = "circuits/" + name + ".json";
    const DataReader r(file, data.read(file));
    r.onlyFields({"waypoints", "points", "about"});
    const int count = r.integer("waypoints", kShortCircuitWaypoints, 4000);
    const std::vector<Vec2> points = r.points("points", 4);
    // The last point is also checked against the first, so a list that closes itself by repeating
    // its start is refused.
    for (size_t i = 0; i < points.size(); ++i)
        if (distance(points[i], points[(i + 1) % points.size()]) < 1.0f)
            r.fail("points[" + std::to_string(i) + "]", "repeats the next point");
    Circuit c;
    c.name = name;
    c.waypoints = sampleClosedCurve(points, count);
    // Summed along straight lines between waypoints, closing one included, so it comes out
    // slightly under the true curve length in bends.
    for (size_t i = 0; i < c.waypoints.size(); ++i)
        c.length += distance(c.waypoints[i], c.waypoints[(i + 1) % c.waypoints.size()]);
    return c;
}

std::vector<float> headingChanges(const Circuit& c) {
    const auto& w = c.waypoints;
    const size_t n = w.size();
    auto heading = [&](size_t i) {
        // With x before z, 0 degrees points along +z and 90 along +x.
        const Vec3 d = w[(i + 1) % n] - w[i];
        return std::atan2(d.x, d.z) * kRadToDeg;
    };
    std::vector<float> turn(n, 0);
    // deltaAngle takes the short way round: from 350 to 10 degrees is 20, not -340.
    for (size_t i = 0; i < n; ++i) turn[i] = deltaAngle(heading((i + n - 1) % n), heading(i));
    return turn;
}

std::vector<Bend> findBends(const Circuit& c, float minDegrees) {
    const std::vector<float> turn = headingChanges(c);
    const int n = static_cast<int>(turn.size());
    auto side = [&](int i) {
        const float t = turn[static_cast<size_t>(i)];
        return t >= minDegrees ? 1 : (t <= -minDegrees ? -1 : 0);
    };
    std::vector<Bend> bends;
    // The loop has no step of its own: a straight waypoint advances by one, a bend jumps past its
    // end.
    for (int i = 0; i < n;) {
        const int s = side(i);
        if (s == 0) {
            ++i;
            continue;
        }
        // With a limit of 2, turns of 0, 3, 4, -3 give a bend from 1 to 2 of 7 degrees and another
        // at 3 of -3, since a change of side ends a run.
        Bend b{i, i, 0};
        while (b.to + 1 < n && side(b.to + 1) == s) ++b.to;
        for (int k = b.from; k <= b.to; ++k) b.degrees += turn[static_cast<size_t>(k)];
        bends.push_back(b);
        i = b.to + 1;
    }
    return bends;
}

}  // namespace qv
