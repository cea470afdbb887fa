#pragma once
// Which UI quads need no drawing because a later one paints over them: a quad of plain opaque
// colour (no texture, nothing of it cut away) leaves nothing of what lay under it, and a
// software rasteriser would still blend every pixel of the quads beneath. A full health bar
// hides its track this way.
#include <vector>

#include "platform/render/draw_list.hpp"

namespace qv::render {

// One flag a quad, in the order given (the order they are drawn): true where a later quad
// covers every pixel the quad would draw.
std::vector<bool> coveredQuads(const std::vector<UiQuad>& quads);

}  // namespace qv::render
