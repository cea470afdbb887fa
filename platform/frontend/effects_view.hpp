#pragma once
// The scene's effects as the renderer's: sprite renderers showing the "flash" picture become
// camera flashes, and the active screen effects become overlays that move on scaled time, so
// they freeze with the game.
#include "engine/render.hpp"
#include "platform/render/draw_list.hpp"

namespace qv {
class Runtime;
}

namespace qv::frontend {

inline constexpr const char* kFlashSprite = "flash";

void addEffects(Runtime& rt, const RenderFrame& frame, render::DrawList& list);

}  // namespace qv::frontend
