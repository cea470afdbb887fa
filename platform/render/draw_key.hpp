#pragma once
// What a mesh draw binds besides the mesh itself: the program, and how a surfaced one lays
// its texture. Draws of equal keys can follow one another, or share a batch, without a
// change of program or texture state.
#include "platform/render/draw_list.hpp"

namespace qv::render {

struct DrawKey {
    bool surfaced = false;  // the surfaced program; else the flat one
    float planarTiles = 0;  // > 0: the texture lies on the world's xz plane, tiles a unit
    int planarLayer = 0;
    bool operator==(const DrawKey&) const = default;
};

// Beyond this many units from the camera a surface's tiles are finer than its pixels and
// average out to the flat colour, so the flat program draws them for less.
constexpr float kSurfaceReach = 170;

// `meshHasSurface`: some vertex of the instance's mesh names a surface; `distance`: from the
// camera to the nearest point of the instance's bounds (0 inside them).
DrawKey drawKey(const MeshInstance& m, bool meshHasSurface, float distance);

}  // namespace qv::render
