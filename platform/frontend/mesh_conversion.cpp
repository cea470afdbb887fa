#include "platform/frontend/mesh_conversion.hpp"

#include <algorithm>

#include "platform/render/road.hpp"
#include "platform/render/scenery.hpp"

namespace qv::frontend {

namespace {
// Short pieces: the ones behind the camera or off to the side are skipped whole, and those
// past the textures' reach are drawn flat, so a frame shades fewer texels and sets up fewer
// triangles than with a piece reaching from under the camera to the horizon.
constexpr size_t kWaypointsPerPiece = 8;
constexpr uint32_t kScenerySeed = 7;

glm::vec4 colorAt(const MeshData& mesh, uint32_t i) {
    return i < mesh.colors.size() ? toGlm(mesh.colors[i]) : glm::vec4(1);
}
}  // namespace

glm::mat4 toGlm(const Mat4& m) {
    glm::mat4 out;
    // Both sides run down the columns: out[3][1] is read from m.m[13].
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) out[c][r] = m.m[c * 4 + r];
    return out;
}

glm::quat toGlm(Quat q) {
    // glm's constructor takes w first.
    return glm::quat(q.w, q.x, q.y, q.z);
}

render::MeshData toRenderMesh(const MeshData& mesh) {
    render::MeshData out;
    const bool smooth = mesh.normals.size() == mesh.vertices.size() && !mesh.normals.empty();
    if (smooth) {
        for (size_t i = 0; i < mesh.vertices.size(); ++i)
            out.vertices.push_back({toGlm(mesh.vertices[i]), toGlm(mesh.normals[i]),
                                    render::packColor(colorAt(mesh, static_cast<uint32_t>(i)))});
        out.indices = mesh.indices;
        return out;
    }
    // Stops before an incomplete triple: with 7 indices it takes 0 to 5 and leaves the last. The
    // first corner's colour fills the whole face.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        render::addTriangle(out, toGlm(mesh.vertices[a]), toGlm(mesh.vertices[b]),
                            toGlm(mesh.vertices[c]), colorAt(mesh, a));
    }
    return out;
}

void circuitMeshes(const std::vector<glm::vec3>& waypoints,
                   const std::function<void(const render::MeshData&)>& take) {
    if (waypoints.size() < 3) return;
    // Every camera rides above the road, so nothing is seen from under its lowest point.
    float lowest = waypoints[0].y;
    for (const glm::vec3& w : waypoints) lowest = std::min(lowest, w.y);
    constexpr float kOnTheGround = 1e-3f;
    const render::SceneryOptions scenery{kScenerySeed, kWaypointsPerPiece};
    for (size_t first = 0; first < waypoints.size(); first += kWaypointsPerPiece) {
        render::MeshData piece = render::roadRibbon(
            waypoints, first, std::min(kWaypointsPerPiece, waypoints.size() - first));
        render::append(piece, render::circuitSceneryChunk(waypoints, first, scenery), glm::mat4(1));
        render::dropUndersidesBelow(piece, lowest + kOnTheGround);
        take(piece);
    }
    const render::RoadFrame start = render::roadFrame(waypoints, 0);
    render::MeshData gantry;
    render::append(gantry, render::startGantryMesh(2 * (render::kBarrierOffset + 2)),
                   render::trs(start.centre, render::lookRotation(start.forward)));
    render::dropUndersidesBelow(gantry, lowest + kOnTheGround);
    take(gantry);
}

}  // namespace qv::frontend
