#pragma once
// How many fragments a frame shades, pass by pass: the measure of overdraw on a software
// rasteriser, where the frame's cost is mostly fragments. Counted by drawing the frame's
// meshes again with a program that adds one step of red per fragment, into whatever
// framebuffer is bound.
#include <cstdint>
#include <vector>

#include "platform/render/shaders.hpp"

namespace qv::render {

struct ShadingCount {
    uint64_t pixels = 0;
    uint64_t opaque = 0;   // fragments of the solid meshes that passed the depth test
    uint64_t sky = 0;      // pixels the solid meshes left bare, which the sky shades
    uint64_t blended = 0;  // fragments of the blended meshes
    uint64_t ui = 0;       // pixels under UI quads and glyphs, once per quad
    double perPixel(uint64_t n) const {
        return pixels ? static_cast<double>(n) / static_cast<double>(pixels) : 0;
    }
};

// The lit program's inputs (position, the world and view-projection matrices), one count out.
extern const ShaderSource kCountShader;

// Fragments counted in an RGBA read-back of a count pass, and how many pixels hold none.
struct CountedPixels {
    uint64_t fragments = 0, empty = 0;
};
CountedPixels countFragments(const std::vector<uint8_t>& rgba);

}  // namespace qv::render
