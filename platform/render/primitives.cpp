#include "platform/render/primitives.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <iterator>

namespace qv::render {

MeshData boxMesh() {
    MeshData m;
    addBox(m, glm::vec3(0), glm::vec3(1), glm::vec4(1));
    return m;
}

MeshData cylinderMesh() {
    MeshData m;
    addCylinder(m, {0, -1, 0}, {0, 1, 0}, 2, 0.5f, 0.5f, 16, glm::vec4(1));
    return m;
}

MeshData sphereMesh() {
    MeshData m;
    addSphere(m, glm::vec3(0), glm::vec3(0.5f), 8, 12, glm::vec4(1));
    return m;
}

MeshData planeMesh() {
    MeshData m;
    addQuad(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, glm::vec4(1));
    return m;
}

MeshData groundMesh(bool far) {
    // Rings closer together near the middle, where the camera is: fog is worked out at the
    // corners, and a distance varies fastest across the faces nearest the eye.
    constexpr int kRings = 12, kSegments = 32;
    constexpr float kRadius = 5;
    MeshData m;
    auto at = [](int ring, int seg) {
        const float t = static_cast<float>(ring) / kRings;
        const float a = glm::two_pi<float>() * static_cast<float>(seg) / kSegments;
        return glm::vec3(std::cos(a), 0, std::sin(a)) * (kRadius * t * t);
    };
    for (int r = far ? kGroundNearRings : 0; r < (far ? kRings : kGroundNearRings); ++r)
        for (int s = 0; s < kSegments; ++s) {
            // Angles grow from +x towards +z: inner, outer, next outer turns the face up.
            if (r == 0) {
                addTriangle(m, at(0, 0), at(1, s + 1), at(1, s), glm::vec4(1));
                continue;
            }
            addQuad(m, at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s), glm::vec4(1));
        }
    return m;
}

MeshData skyDomeMesh() {
    // Latitudes in degrees, crowded near the horizon where the clouds' look-up moves fastest.
    constexpr float kLatitudes[] = {-90, -30, -8, 0,  1,  2,  3,  5,  7, 10,
                                    14,  19,  25, 33, 42, 52, 63, 76, 90};
    constexpr int kSegments = 48;
    MeshData m;
    auto at = [](float latitude, int seg) {
        const float lat = glm::radians(latitude);
        const float a = glm::two_pi<float>() * static_cast<float>(seg) / kSegments;
        return glm::vec3(std::cos(lat) * std::cos(a), std::sin(lat), std::cos(lat) * std::sin(a));
    };
    for (size_t r = 0; r + 1 < std::size(kLatitudes); ++r)
        for (int s = 0; s < kSegments; ++s)
            addQuad(m, at(kLatitudes[r], s), at(kLatitudes[r + 1], s), at(kLatitudes[r + 1], s + 1),
                    at(kLatitudes[r], s + 1), glm::vec4(1));
    return m;
}

MeshData shadowBlobMesh() {
    constexpr int kSegments = 16;
    MeshData m;
    m.vertices.push_back({glm::vec3(0), {0, 1, 0}, packColor({0, 0, 0, 0.55f})});
    for (int i = 0; i < kSegments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
        m.vertices.push_back({{std::cos(a), 0, std::sin(a)}, {0, 1, 0}, packColor({0, 0, 0, 0})});
    }
    for (uint32_t i = 0; i < kSegments; ++i) {
        // Angles grow from +x towards +z, so centre, next, this turns the face up.
        const uint32_t here = 1 + i, next = 1 + (i + 1) % kSegments;
        m.indices.insert(m.indices.end(), {0, next, here});
    }
    return m;
}

}  // namespace qv::render
