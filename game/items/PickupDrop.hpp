#pragma once
// Shared by the lap pickup placers: copies of a template dropped at waypoints of the player's
// path, by waypoint number (a draw from a range pair) or by waypoint index.
#include "engine/object.hpp"
#include "engine/random.hpp"

namespace qv {

class Runtime;

// Sideways shift of a pack dropped on the right or left lane.
constexpr float kSideLane = 14.5f;

// The waypoint at `index` of `path`, or null when the index names none.
const GameObject* waypointAt(const GameObject* path, int index);

// A copy of `original` at the waypoint at `index`, shifted by `dx` along the waypoint's own
// sideways axis and by `dz` along its heading (on a straight that runs along z: world x and z);
// nothing when the template is unset or the index names no waypoint. The circuits turn every
// way, so a shift in world x would put a "side lane" pack between lanes on a bend.
void dropAtIndex(Runtime& rt, const GameObject* original, const GameObject* path, int index,
                 float dx, float dz = 0);

// One copy at a waypoint number drawn from low to high, both included.
void dropFrom(Runtime& rt, Random& random, const GameObject* original, const GameObject* path,
              int low, int high, float dx);

// `count` copies; copy k is drawn from (low + k * step, high + k * step).
void dropRun(Runtime& rt, Random& random, const GameObject* original, const GameObject* path,
             int low, int high, int count, int step, float dx);

// A lane drawn evenly among middle, left and right, or between left and right only.
float threeWay(Random& random, float side = kSideLane);
float twoWay(Random& random, float side = kSideLane);

}  // namespace qv
