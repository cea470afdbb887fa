#pragma once
// A circle of waypoints on the ground, driven anticlockwise seen from above (+x to +z): the
// simplest circuit the road and scenery builders can be tried on.
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace qv::render {

inline std::vector<glm::vec3> ring(float radius, int count) {
    std::vector<glm::vec3> w;
    for (int i = 0; i < count; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
        w.emplace_back(radius * std::cos(a), 0, radius * std::sin(a));
    }
    return w;
}

}  // namespace qv::render
