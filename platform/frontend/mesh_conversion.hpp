#pragma once
// The runtime's meshes and matrices in the renderer's terms.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/mesh_data.hpp"

namespace qv::frontend {

inline glm::vec3 toGlm(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec4 toGlm(Color c) {
    return {c.r, c.g, c.b, c.a};
}
glm::mat4 toGlm(const Mat4& m);
glm::quat toGlm(Quat q);

// Without normals every triangle gets its own corners and its face's normal: the low-poly look.
// Missing colours are white, so the renderer's colour paints the mesh.
render::MeshData toRenderMesh(const MeshData& mesh);

// The circuit through `waypoints`: road and scenery in stretches (so unseen ones are culled)
// and the start gantry over waypoint 0, each handed to `take` as soon as it is made. A whole
// circuit's vertices run to megabytes; made one stretch at a time and uploaded at once, they
// never pile up next to the driver's copy of them.
void circuitMeshes(const std::vector<glm::vec3>& waypoints,
                   const std::function<void(const render::MeshData&)>& take);

}  // namespace qv::frontend
