#pragma once
// A text run as the renderer draws it: one coverage-textured quad per glyph, laid out by the
// font atlas and placed in the run's box on screen.
#include <vector>

#include "platform/common/font_atlas.hpp"
#include "platform/render/draw_list.hpp"

namespace qv::render {

// The face a run asks for at its size; the regular face stands in for an unknown name.
const FontFace* faceFor(const FontAtlas& atlas, const TextRun& run);

// The glyphs of a run in reading order, textured from `texture` (the atlas on the GPU).
std::vector<UiQuad> textQuads(const FontAtlas& atlas, TextureId texture, const TextRun& run);

}  // namespace qv::render
