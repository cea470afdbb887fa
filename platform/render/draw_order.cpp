/*
 * Moves mesh bounds into the world as spheres, tests them against the view's planes and sorts
 * draws by their distance from the eye.
 */
#include "platform/render/draw_order.hpp"

#include <algorithm>
#include <glm/gtc/matrix_access.hpp>

namespace qv::render {

Sphere worldSphere(const glm::mat4& world, const Sphere& local) {
    // The longest axis keeps the sphere around a mesh stretched unevenly: scales 1, 3, 2 turn
    // radius 2 into 6.
    const float scale =
        std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                  glm::length(glm::vec3(world[2]))});
    return {glm::vec3(world * glm::vec4(local.centre, 1)), local.radius * scale};
}

float nearestDistance(const Sphere& s, glm::vec3 eye) {
    return std::max(glm::length(s.centre - eye) - s.radius, 0.0f);
}

Frustum::Frustum(const glm::mat4& m) {
    const glm::vec4 row[4] = {glm::row(m, 0), glm::row(m, 1), glm::row(m, 2), glm::row(m, 3)};
    for (int i = 0; i < 3; ++i) {
        // Clip space keeps -w <= x <= w, so these sums are positive inside. The planes stay
        // unnormalised, which is why sees() scales the radius by the normal's length.
        planes[2 * i] = row[3] + row[i];
        planes[2 * i + 1] = row[3] - row[i];
    }
}

bool Frustum::sees(const Sphere& s) const {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), s.centre) + p.w < -s.radius * glm::length(glm::vec3(p)))
            return false;
    return true;
}

void orderOpaque(std::vector<Drawn>& items, glm::vec3 eye) {
    struct Key {
        // Compared in this order, false before true; with the eye inside two spheres both nearest
        // distances are 0 and the centres decide.
        bool underlay, ground;
        float nearest, centre;
        auto operator<=>(const Key&) const = default;
    };
    auto key = [&](const Drawn& d) {
        return Key{d.instance->underlay, d.instance->ground, nearestDistance(d.bounds, eye),
                   glm::length(d.bounds.centre - eye)};
    };
    std::stable_sort(items.begin(), items.end(),
                     [&](const Drawn& a, const Drawn& b) { return key(a) < key(b); });
}

void orderBlended(std::vector<Drawn>& items, glm::vec3 eye) {
    std::stable_sort(items.begin(), items.end(), [&](const Drawn& a, const Drawn& b) {
        return glm::length(a.bounds.centre - eye) > glm::length(b.bounds.centre - eye);
    });
}

}  // namespace qv::render
