#pragma once
// The five race cars as the scenes need them: the name the garage shows, where the renderer's
// model of each ("car1" ... "car5") has its wheels, and the figures of its stats panel.
#include <array>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace qv {

struct WheelSpot {
    Vec3 centre;  // model frame: origin on the ground under the middle, +z forward
    float radius;
    float width;
};

struct CarBody {
    std::string name;
    std::vector<WheelSpot> wheels;
    // Out of 10 each: top speed, acceleration, grip, armour.
    std::array<int, 4> stats;
};

const CarBody& carBody(int car);  // 1 to 5

}  // namespace qv
