#include "platform/render/primitives.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>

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
