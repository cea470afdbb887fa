/*
 * Measures a closed polyline by distance from its first point and carries an object round it by
 * adding speed times frame time to that distance. A loop precomputes where each segment starts, so
 * a query wraps its distance, finds the segment and interpolates. Each frame the mover drops its
 * old passes, brings the loop up to date, takes its start place if it has none, advances and then
 * writes the transform. current_ and distance_ change together, and the index also serves as the
 * hint for finding the segment.
 */
#include "engine/path_mover.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/object.hpp"
#include "engine/runtime.hpp"

namespace qv {

namespace {
// Compared with plain lengths, but with a squared one in closestOnSegment, where it stands for
// 0.001 units.
constexpr float kTiny = 1e-6f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Closest {
    float distanceSq;
    float t;  // 0..1 along the segment
};

// For a = (0,0,0), b = (10,0,0), p = (12,3,0), t is 120/100 clamped to 1 and distanceSq is 4 + 9 =
// 13.
Closest closestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    const Vec3 ab = b - a;
    const float lenSq = dot(ab, ab);
    const float t = lenSq > kTiny ? clamp01(dot(p - a, ab) / lenSq) : 0.0f;
    const Vec3 d = p - (a + ab * t);
    return {dot(d, d), t};
}
}  // namespace

// ---------------------------------------------------------------- waypoint loop

WaypointLoop::WaypointLoop(std::vector<Vec3> waypoints) : points_(std::move(waypoints)) {
    starts_.reserve(points_.size());
    lengths_.reserve(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) {
        // Stored before the segment is added, so starts_ begins at 0 and never falls, as the
        // binary search needs. A square of side 10 gives 0, 10, 20, 30 and a length of 40.
        starts_.push_back(length_);
        lengths_.push_back(distance(points_[i], points_[(i + 1) % points_.size()]));
        length_ += lengths_.back();
    }
}

WaypointLoop WaypointLoop::fromPath(const GameObject& path) {
    std::vector<Vec3> points;
    points.reserve(path.children().size());
    for (const GameObject* c : path.children()) points.push_back(c->transform().position());
    return WaypointLoop(std::move(points));
}

float WaypointLoop::wrap(float d) const {
    if (length_ <= kTiny) return 0;
    // A distance already on the lap is its own remainder, as in repeat(): a mover's distance
    // nearly always is, and a wrapped one is wrapped again on the way to its segment.
    if (d >= 0 && d < length_ && length_ < kInfinity) return d + 0.0f;
    // floor rounds down, so negative distances wrap forwards: -5 on a lap of 40 gives -5 + 40 =
    // 35.
    const float r = d - std::floor(d / length_) * length_;
    // A tiny negative distance can round up to the full length, which is waypoint 0 again.
    return r >= length_ ? 0.0f : r;
}

int WaypointLoop::segmentAt(float d) const {
    if (points_.empty()) return -1;
    // The first start beyond the distance, less one: with starts 0, 10, 20, 30, a distance of 10
    // finds index 2 and returns 1. Where waypoints coincide, the last of them wins.
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), wrap(d));
    return static_cast<int>(it - starts_.begin()) - 1;
}

// segmentAt(wrapped), found without the search where it is `near` or just after: the last
// waypoint that starts at or before the distance.
int WaypointLoop::segmentOf(float wrapped, int near) const {
    const float d = wrap(wrapped);  // as segmentAt wraps it once more
    const int n = size();
    // The hint affects only the cost. These tries do not run on past the last waypoint, so a point
    // over the finish line falls to the search.
    for (int i = std::max(near, 0); i < n && i < near + 3; ++i) {
        if (!(starts_[static_cast<size_t>(i)] <= d)) break;
        if (i + 1 == n || starts_[static_cast<size_t>(i) + 1] > d) return i;
    }
    return segmentAt(wrapped);
}

Vec3 WaypointLoop::pointAt(float d) const {
    if (points_.empty()) return {};
    const float at = wrap(d);
    return pointOn(segmentAt(at), at);
}

Vec3 WaypointLoop::pointAt(float d, int near) const {
    if (points_.empty()) return {};
    const float at = wrap(d);
    return pointOn(segmentOf(at, near), at);
}

Vec3 WaypointLoop::pointOn(int i, float at) const {
    const Vec3 a = waypoint(i);
    const Vec3 b = waypoint((i + 1) % size());
    const float segLength = lengths_[static_cast<size_t>(i)];
    // `at` must be wrapped and lie on segment i. A segment of no length yields its start instead
    // of dividing by zero.
    return segLength > kTiny ? a + (b - a) * ((at - distanceAt(i)) / segLength) : a;
}

Vec3 WaypointLoop::directionAt(float d) const {
    if (points_.size() < 2) return {};
    const int i = segmentAt(d);
    return (waypoint((i + 1) % size()) - waypoint(i)).normalized();
}

int WaypointLoop::nearestWaypoint(Vec3 p) const {
    int best = -1;
    float bestSq = 0;
    for (int i = 0; i < size(); ++i) {
        const Vec3 d = waypoint(i) - p;
        if (best < 0 || dot(d, d) < bestSq) best = i, bestSq = dot(d, d);
    }
    return best;
}

float WaypointLoop::distanceAlongLap(Vec3 p) const {
    if (points_.size() < 2) return 0;
    float best = 0;
    float bestSq = -1;
    for (int i = 0; i < size(); ++i) {
        const Closest c = closestOnSegment(waypoint(i), waypoint((i + 1) % size()), p);
        // On a tie the earlier segment stays, so a point nearest to waypoint 0 gives 0 rather than
        // the end of the lap.
        if (bestSq >= 0 && c.distanceSq >= bestSq) continue;
        bestSq = c.distanceSq;
        const float segEnd = i + 1 < size() ? distanceAt(i + 1) : length_;
        best = distanceAt(i) + (segEnd - distanceAt(i)) * c.t;
    }
    return wrap(best);
}

// ---------------------------------------------------------------- mover

void PathMover::describe(SchemaBuilder<PathMover>& b) {
    b.field("path", &PathMover::path)
        .field("speed", &PathMover::speed)
        .field("startWaypoint", &PathMover::startWaypoint)
        .field("faceAlongPath", &PathMover::faceAlongPath)
        .field("lookAhead", &PathMover::lookAhead)
        .readOnly("currentWaypoint", "int",
                  [](const PathMover& m) { return Value(m.currentWaypoint()); })
        .readOnly("lapsCompleted", "int",
                  [](const PathMover& m) { return Value(m.lapsCompleted()); })
        .readOnly("distanceAlongLap", "float",
                  [](const PathMover& m) { return Value(m.distanceAlongLap()); })
        .op("SetSpeed", &PathMover::setSpeed)
        .op("MoveToWaypoint", &PathMover::moveToWaypoint)
        .op("RefreshPath", &PathMover::refreshPath);
}

void PathMover::setSpeed(float unitsPerSecond) {
    speed = unitsPerSecond;
}

bool PathMover::passed(int index) const {
    return std::find(passed_.begin(), passed_.end(), index) != passed_.end();
}

const WaypointLoop& PathMover::loop() {
    ensureLoop();
    return loop_;
}

void PathMover::refreshPath() {
    // No child count equals -1, so the next ensureLoop() reads the waypoints again. Needed when
    // they moved but their number stayed the same.
    loopChildren_ = -1;
}

// The waypoints are read once and again only when the path object or its number of children
// changes: a loop of hundreds of waypoints is not worth re-reading every frame.
bool PathMover::ensureLoop() {
    const GameObject* p = path.get();
    if (!p) {
        loop_ = WaypointLoop();
        loopOf_ = nullptr;
        return false;
    }
    const int children = static_cast<int>(p->children().size());
    if (loopOf_.get() != p || loopChildren_ != children) {
        loop_ = WaypointLoop::fromPath(*p);
        loopOf_ = path;
        loopChildren_ = children;
        // A smaller loop could leave the index past its end. The distance is folded likewise: 45
        // on a new lap of 40 becomes 5.
        if (current_ >= loop_.size()) current_ = 0;
        distance_ = loop_.wrap(distance_);
    }
    // False for a path without children too: callers rely on this before they index the loop or
    // divide by its size.
    return !loop_.empty();
}

void PathMover::moveToWaypoint(int index) {
    if (!ensureLoop()) return;
    if (index < 0 || index >= loop_.size()) {
        runtime().log.write("PathMover on \"" + object().path() + "\": no waypoint " +
                            std::to_string(index) + " of " + std::to_string(loop_.size()));
        return;
    }
    current_ = index;
    distance_ = loop_.distanceAt(index);
    placed_ = true;
    place();
}

void PathMover::onCreate() {
    // A teleport made earlier is not overridden. If the path is not there yet, placed_ stays false
    // and onFrame() tries again.
    if (!placed_) moveToWaypoint(startWaypoint);
}

void PathMover::onDisable() {
    passed_.clear();
}

void PathMover::onFrame() {
    passed_.clear();
    if (!ensureLoop()) return;
    if (!placed_) moveToWaypoint(startWaypoint);
    const float step = speed * runtime().time.deltaTime();
    if (step > 0) advance(step);
    // Runs even without a step, so a mover at rest still follows a loop that was read again.
    place();
}

void PathMover::advance(float step) {
    // A loop whose waypoints all coincide would be passed endlessly without moving.
    if (loop_.length() <= kTiny) return;
    const int n = loop_.size();
    while (step > 0) {
        const int next = (current_ + 1) % n;
        // The closing segment ends at the full length, as waypoint 0 itself has distance 0.
        const float end = next == 0 ? loop_.length() : loop_.distanceAt(next);
        const float gap = std::max(end - distance_, 0.0f);
        // Landing exactly on a waypoint counts as reaching it. On the square of 40, a step of 18
        // from 35 spends 5 to reach 0, 10 to reach 1, and stops at 13 with passes 0 and 1.
        if (step < gap) {
            distance_ += step;
            return;
        }
        step -= gap;
        reach(next);
    }
}

void PathMover::reach(int index) {
    current_ = index;
    // Taken from the table rather than summed, so rounding does not build up and the distance
    // restarts at 0 on each lap.
    distance_ = loop_.distanceAt(index);
    passed_.push_back(index);
    // Counts crossings of the line, so a mover that starts at waypoint 2 completes its first lap
    // after only part of one.
    if (index == 0) ++laps_;
}

void PathMover::place() {
    Transform& t = transform();
    const Vec3 at = loop_.pointAt(distance_, current_);
    t.setPosition(at);
    if (!faceAlongPath || loop_.size() < 2) return;
    const Vec3 dir = lookAhead > kTiny ? loop_.pointAt(distance_ + lookAhead, current_) - at
                                       : loop_.directionAt(distance_);
    // Written so that NaN fails as well. Without a usable direction, as when lookAhead is a whole
    // lap, the object keeps its rotation.
    if (!(dir.length() > kTiny)) return;
    if (!faced_ || !sameBits(dir, facedAlong_)) {
        facing_ = Quat::lookRotation(dir);
        facedAlong_ = dir;
        faced_ = true;
    }
    // Set even when the turn is reused, since something else may have rotated the object in
    // between.
    t.setRotation(facing_);
}

}  // namespace qv
