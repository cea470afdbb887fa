/*
 * Keeps a fixed table of five cars and looks one up by its number, counted from 1.
 */
#include "content/car_bodies.hpp"

namespace qv {

namespace {
// Mirrors one front and one rear wheel across the middle line: left front, left rear, right front,
// right rear. Each centre is as high as its radius, so the tyres just touch the ground.
std::vector<WheelSpot> fourWheels(float x, float frontZ, float rearZ, float rFront, float rRear,
                                  float width) {
    std::vector<WheelSpot> w;
    for (const float side : {-x, x}) {
        w.push_back({{side, rFront, frontZ}, rFront, width});
        w.push_back({{side, rRear, rearZ}, rRear, width});
    }
    return w;
}

// STREAK is written out because its rear wheels stand wider (4.2) than its front ones (4.0), which
// the single x of fourWheels can't give. Its order is both fronts, then both rears.
const CarBody kBodies[] = {
    {"VORTEX", fourWheels(3.7f, 5.7f, -5.6f, 1.45f, 1.55f, 1.3f), {5, 5, 6, 4}},
    {"BRUTE", fourWheels(3.9f, 6.0f, -5.8f, 1.6f, 1.85f, 1.6f), {6, 7, 4, 8}},
    {"STREAK",
     {{{-4.0f, 1.35f, 5.9f}, 1.35f, 1.5f},
      {{4.0f, 1.35f, 5.9f}, 1.35f, 1.5f},
      {{-4.2f, 1.7f, -5.2f}, 1.7f, 2.0f},
      {{4.2f, 1.7f, -5.2f}, 1.7f, 2.0f}},
     {9, 8, 8, 3}},
    {"MUDLARK", fourWheels(3.7f, 4.6f, -4.4f, 1.8f, 1.8f, 1.4f), {7, 9, 9, 7}},
    {"ORBIT", fourWheels(3.5f, 5.4f, -5.4f, 1.4f, 1.4f, 1.2f), {10, 9, 9, 9}},
};
}  // namespace

const CarBody& carBody(int car) {
    // A number outside 1 to 5 gets the first car: 0 and 6 both give index 0, while 5 gives index
    // 4.
    const int i = car >= 1 && car <= 5 ? car - 1 : 0;
    return kBodies[i];
}

}  // namespace qv
