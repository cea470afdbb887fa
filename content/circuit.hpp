#pragma once
// Circuits: closed curves through a few control points, sampled into evenly spaced waypoints.
#include <string>
#include <vector>

#include "content/data_file.hpp"
#include "engine/math.hpp"

namespace qv {

struct Circuit {
    std::string name;
    std::vector<Vec3> waypoints;  // in driving order; index 0 is the start and finish
    float length = 0;             // of one lap
};

// A smooth closed curve through the control points (x, z), cut into `count` pieces of equal
// length along the curve.
std::vector<Vec3> sampleClosedCurve(const std::vector<Vec2>& controls, int count);

// circuits/<name>.json: {"waypoints": N, "points": [[x, z], ...]}
Circuit loadCircuit(const DataSource& data, const std::string& name);

// The turn of the track at each waypoint: the change of heading, in degrees, from the segment
// that arrives there to the one that leaves it; positive turns right (+z towards +x).
std::vector<float> headingChanges(const Circuit& circuit);

// A run of waypoints, both ends included, where the track keeps turning one way.
struct Bend {
    int from = 0;
    int to = 0;
    float degrees = 0;  // the whole turn, positive to the right
};

// The bends that turn at least `minDegrees` per waypoint throughout, in lap order. A bend that
// runs through waypoint 0 comes as two: the part before the line (ending at the last
// waypoint) and the part after it (starting at 0), since waypoint ranges never wrap.
std::vector<Bend> findBends(const Circuit& circuit, float minDegrees);

constexpr int kLongCircuitWaypoints = 280;
constexpr int kShortCircuitWaypoints = 140;

}  // namespace qv
