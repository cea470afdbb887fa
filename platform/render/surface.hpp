#pragma once
// What a face is made of, beyond its colour: each surface is one layer of the renderer's
// surface texture (surfaces.hpp paints them). A mesh with no surface at all is drawn by the
// cheaper flat program, as the cars and pickups are; a face of no surface inside a surfaced
// mesh samples the flat layer and looks the same.
#include <cstdint>

namespace qv::render {

enum class Surface : uint8_t {
    None,
    Asphalt,
    Paint,   // lane markings and kerbs: worn paint over grit
    Gravel,  // the verges between kerb and barrier
    Grass,
    Concrete,  // barriers, the gantry's feet
    Bark,
    Leaves,
    Rock,
    Siding,      // ribbed metal walls of the harbour sheds
    Roof,        // their roofs, in ribs across the slope
    Corrugated,  // container sides
    Metal,       // posts, beams and fittings
};
constexpr int kSurfaceLayers = static_cast<int>(Surface::Metal) + 1;

constexpr int surfaceLayer(Surface s) {
    return static_cast<int>(s);
}

}  // namespace qv::render
