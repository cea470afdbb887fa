/*
 * Gives the path object a renderer that names the custom "track" mesh.
 */
#include "content/track_prefab.hpp"

#include "engine/render.hpp"

namespace qv {

void buildTrack(GameObject& path) {
    auto& track = path.add<MeshRenderer>();
    track.mesh = MeshKind::Custom;
    track.meshName = "track";
}

}  // namespace qv
