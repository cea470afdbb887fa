#pragma once
// The road as a mesh: a ribbon along a closed chain of waypoints with three lanes, dashed lane
// markings, solid edge lines, red and white kerbs, gravel verges and a barrier on each side.
#include <vector>

#include "platform/render/mesh_data.hpp"

namespace qv::render {

constexpr int kLaneCount = 3;
constexpr float kLaneOffset = 14;     // lane centres at -14, 0 and +14 from the centre line
constexpr float kRoadHalfWidth = 21;  // the asphalt ends half a lane beyond the outer lanes
constexpr float kBarrierOffset = 29;  // inner face of the barriers
constexpr float kBarrierHeight = 2.6f;

struct RoadFrame {
    glm::vec3 centre;
    glm::vec3 forward;  // along the direction of travel
    glm::vec3 right;    // level, to the driver's right
};

// The frame at waypoint i, its heading taken from both neighbours so corners stay smooth.
RoadFrame roadFrame(const std::vector<glm::vec3>& waypoints, size_t i);
// lane -1, 0 or +1 (left, middle, right)
glm::vec3 lanePosition(const std::vector<glm::vec3>& waypoints, size_t i, int lane);

// The segments from waypoint `first` to `first + count` (wrapping past the last waypoint back
// to the first). Long circuits are cut into pieces so that the unseen ones can be skipped.
MeshData roadRibbon(const std::vector<glm::vec3>& waypoints, size_t first, size_t count);
inline MeshData roadRibbon(const std::vector<glm::vec3>& waypoints) {
    return roadRibbon(waypoints, 0, waypoints.size());
}

namespace road_colors {
constexpr uint32_t kAsphalt = 0x55585e;
constexpr uint32_t kMarking = 0xf2f0e6;
constexpr uint32_t kKerbRed = 0xc7352d;
constexpr uint32_t kKerbWhite = 0xeeeeee;
constexpr uint32_t kVerge = 0xa39a80;
constexpr uint32_t kBarrier = 0xc4c2ba;
constexpr uint32_t kBarrierStripe = 0x2f5fb3;
}  // namespace road_colors

}  // namespace qv::render
