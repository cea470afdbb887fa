/*
 * Picks the flat program beyond kSurfaceReach; nearer, an instance's own surface takes precedence
 * over those its mesh's vertices name.
 */
#include "platform/render/draw_key.hpp"

#include "platform/render/surfaces.hpp"

namespace qv::render {

DrawKey drawKey(const MeshInstance& m, bool meshHasSurface, float distance) {
    if (distance > kSurfaceReach) return {};
    if (m.surface != Surface::None)
        return {true, 1 / surfaceTile(m.surface), surfaceLayer(m.surface)};
    return {meshHasSurface, 0, 0};
}

}  // namespace qv::render
