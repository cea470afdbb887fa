#pragma once
// The UI canvas and the GUI pass as the renderer's quads and text runs, in the order the
// runtime lists them (later on top).
#include "platform/frontend/pictures.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/pictures.hpp"

namespace qv {
class Runtime;
}

namespace qv::frontend {

// Images whose sprite the table names are drawn with that picture (tinted by their colour);
// others, and every image without a table, as plain rectangles of their colour.
void addUi(Runtime& rt, render::FontId font, render::DrawList& list,
           const render::SpriteTable* sprites = nullptr);

}  // namespace qv::frontend
