#pragma once
// Shared by the lap pickup placers: copies of a template dropped at waypoints of the player's
// path, by waypoint number (a draw from a range pair) or by waypoint index.
#include "engine/object.hpp"
#include "engine/random.hpp"

namespace qv {

class Runtime;

// Sideways shift, in world x, of a pack dropped on the right or left lane.
constexpr float kSideLane = 14.5f;

// The waypoint at `index` of `path`, or null when the index names none.
const GameObject* waypointAt(const GameObject* path, int index);

// A copy of `original` at the waypoint at `index`, shifted by `dx` in world x; nothing when the
// template is unset or the index names no waypoint.
void dropAtIndex(Runtime& rt, const GameObject* original, const GameObject* path, int index,
                 float dx);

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
