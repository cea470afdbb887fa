#pragma once
// The pictures of the world's surfaces (asphalt, paint, gravel, grass, concrete, bark, leaves,
// rock, metal walls and roofs), painted by code when the renderer starts: one square tile a
// layer, in the order of `Surface`, each seamless and averaging mid-grey in every channel, so
// that a surfaced face keeps its vertex colour on average and reads the same from afar.
#include <vector>

#include "platform/render/pictures.hpp"
#include "platform/render/surface.hpp"

namespace qv::render {

constexpr int kSurfaceSide = 128;  // texels a tile side

// One picture a layer, kSurfaceLayers of them, each kSurfaceSide square; row 0 is v = 0.
std::vector<Picture> paintSurfaces();
Picture paintSurface(Surface s);  // the one layer of paintSurfaces for `s`

// How many world units one tile of each surface covers where the mesh builders lay it.
namespace surface_tiles {
constexpr float kAsphalt = 8;
constexpr float kPaint = 6;
constexpr float kGravel = 5;
constexpr float kGrass = 14;
constexpr float kConcrete = 4;
constexpr float kBark = 3;
constexpr float kLeaves = 5;
constexpr float kRock = 4;
constexpr float kSiding = 6;
constexpr float kRoof = 6;
constexpr float kCorrugated = 3;
constexpr float kMetal = 2;
}  // namespace surface_tiles
float surfaceTile(Surface s);  // the above, by surface; 1 for the flat layer

class Renderer;
void uploadSurfaces(Renderer& renderer, const std::vector<Picture>& layers);

// The surfaces painted a layer at a time, so that a game can show its first frame without
// waiting for all of them: the renderer draws surfaced meshes flat until it is handed the
// whole array, which then looks as if it had been painted at start-up.
class SurfacesInSlices {
public:
    // Paints the next layer; with the last one, hands them all to the renderer. True once
    // that is done (and from then on, without painting anything).
    bool paintNext(Renderer& renderer);
    bool done() const { return done_; }

private:
    std::vector<Picture> layers_;
    bool done_ = false;
};

}  // namespace qv::render
