#pragma once
// Movement along a closed loop of waypoints.
//
// A waypoint loop is the polyline through the children of a path object, in order, closed back
// to the first child. Waypoint 0 is the start/finish line; "distance along the lap" counts from
// it.
//
// PathMover moves its own object along a loop in "each frame" at `speed` units per scaled
// second. It keeps the index of the last waypoint reached and a record of every waypoint passed
// by its latest move, in order, so that a component watching for one index sees it even when
// the mover covers several waypoints (or laps) in one frame. The record stays until the mover's
// next move and is cleared when the mover stops running: a component that reads it once per
// frame sees every pass exactly once, whichever of the two runs first in the frame.
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace qv {

class GameObject;

class WaypointLoop {
public:
    WaypointLoop() = default;
    explicit WaypointLoop(std::vector<Vec3> waypoints);
    static WaypointLoop fromPath(const GameObject& path);  // world positions of the children

    int size() const { return static_cast<int>(points_.size()); }
    bool empty() const { return points_.empty(); }
    float length() const { return length_; }  // once round, back to waypoint 0
    Vec3 waypoint(int index) const { return points_[static_cast<size_t>(index)]; }
    float distanceAt(int index) const { return starts_[static_cast<size_t>(index)]; }

    // Distances wrap round the lap, so any value (negative too) names a point.
    float wrap(float distance) const;
    int segmentAt(float distance) const;  // the last waypoint reached at that distance
    Vec3 pointAt(float distance) const;
    // The same point, the segment it is on looked for first at `near` and the two after it:
    // a mover asks for points on the segment it is on or one just ahead.
    Vec3 pointAt(float distance, int near) const;
    Vec3 directionAt(float distance) const;  // unit length, towards the next waypoint

    int nearestWaypoint(Vec3 point) const;     // -1 for an empty loop
    float distanceAlongLap(Vec3 point) const;  // of the closest point on the loop

private:
    int segmentOf(float wrapped, int near) const;
    Vec3 pointOn(int segment, float wrapped) const;
    std::vector<Vec3> points_;
    std::vector<float> starts_;   // distance from waypoint 0 to each waypoint
    std::vector<float> lengths_;  // of each segment, to the next waypoint
    float length_ = 0;
};

class PathMover : public ComponentOf<PathMover> {
public:
    static constexpr std::string_view kTypeName = "PathMover";
    static void describe(SchemaBuilder<PathMover>& b);

    Handle<GameObject> path;  // its children, in order, are the waypoints
    float speed = 0;          // units per scaled second; 0 (or less) holds the mover in place
    int startWaypoint = 0;    // where the mover is placed before its first move
    bool faceAlongPath = true;
    // The object faces the point this far ahead on the path. 0 turns sharply at each waypoint;
    // a few units turn it smoothly through the corners of a sampled curve.
    float lookAhead = 2;

    void setSpeed(float unitsPerSecond);
    void moveToWaypoint(int index);  // a teleport: no pass is recorded
    void refreshPath();              // re-reads the waypoints after the path object changed

    int currentWaypoint() const { return current_; }
    int lapsCompleted() const { return laps_; }
    const std::vector<int>& passedThisFrame() const { return passed_; }
    bool passed(int index) const;  // part of passedThisFrame()
    float distanceAlongLap() const { return distance_; }

    const WaypointLoop& loop();
    int nearestWaypoint(Vec3 point) { return loop().nearestWaypoint(point); }
    float distanceAlongLap(Vec3 point) { return loop().distanceAlongLap(point); }

    void onCreate() override;
    void onDisable() override;
    void onFrame() override;

private:
    bool ensureLoop();
    void advance(float step);
    void reach(int index);
    void place();

    WaypointLoop loop_;
    Handle<GameObject> loopOf_;
    int loopChildren_ = -1;
    int current_ = 0;
    float distance_ = 0;
    int laps_ = 0;
    bool placed_ = false;
    std::vector<int> passed_;
    // The turn last made to face along the path, and the direction it was made from: on a
    // straight the direction often comes out the same to the bit from frame to frame.
    Vec3 facedAlong_;
    Quat facing_;
    bool faced_ = false;
};

}  // namespace qv
