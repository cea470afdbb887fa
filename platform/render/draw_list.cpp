/*
 * Builds the matrices and rotations that place objects and the camera, with trs() as the base that
 * viewMatrix() inverts.
 */
#include "platform/render/draw_list.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace qv::render {

glm::mat4 trs(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1), scale);
}

// `forward` must not be zero or parallel to `up`, since either leaves a zero vector to normalise.
// The last cross product needs no normalising: z and x are perpendicular unit vectors.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    const glm::vec3 z = glm::normalize(forward);
    const glm::vec3 x = glm::normalize(glm::cross(up, z));
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

glm::mat4 viewMatrix(const Camera& c) {
    // The world looks along +z; GL's eye looks along -z, hence the mirror.
    const glm::mat4 mirror = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));
    return mirror * glm::inverse(trs(c.position, c.rotation));
}

glm::mat4 projectionMatrix(const Camera& c, float aspect) {
    return glm::perspective(glm::radians(c.fovY), aspect, c.nearPlane, c.farPlane);
}

}  // namespace qv::render
