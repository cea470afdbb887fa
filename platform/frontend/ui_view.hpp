#pragma once
// The UI canvas and the GUI pass as the renderer's quads and text runs, in the order the
// runtime lists them (later on top).
#include "platform/frontend/pictures.hpp"
#include "platform/render/draw_list.hpp"

namespace qv {
class Runtime;
}

namespace qv::frontend {

// Images with a picture the index holds show it, tinted by their colour.
void addUi(Runtime& rt, render::FontId font, render::DrawList& list,
           const PictureIndex* pictures = nullptr);

}  // namespace qv::frontend
