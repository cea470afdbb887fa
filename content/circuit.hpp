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

constexpr int kLongCircuitWaypoints = 280;
constexpr int kShortCircuitWaypoints = 140;

}  // namespace qv
