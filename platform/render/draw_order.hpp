#pragma once
// Which meshes a frame draws and in what order. A software rasteriser pays for every fragment
// it shades, so the opaque meshes go nearest first (what they hide then fails the depth test
// before it is shaded), and the track and then the ground go after everything that stands on
// them.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/draw_list.hpp"

namespace qv::render {

struct Sphere {
    glm::vec3 centre{0};
    float radius = 0;
};

// A mesh-space bounding sphere moved into the world by `world` (scaled by its largest axis).
Sphere worldSphere(const glm::mat4& world, const Sphere& local);
// From the eye to the nearest point of the sphere; 0 from inside it.
float nearestDistance(const Sphere& s, glm::vec3 eye);

struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& viewProjection);
    bool sees(const Sphere& s) const;
};

struct Drawn {
    const MeshInstance* instance = nullptr;
    Sphere bounds;
};

// Opaque meshes: underlays last, ground before them, the rest first; within each, by how near
// their nearest point is, and among those the eye stands in, by their centres.
void orderOpaque(std::vector<Drawn>& items, glm::vec3 eye);
// Blended meshes: farthest first, so nearer ones blend over them.
void orderBlended(std::vector<Drawn>& items, glm::vec3 eye);

}  // namespace qv::render
