#pragma once
#include "engine/scene.hpp"

namespace qv {

// "DummyMenu": the main menu with its quit confirmation and loading overlay.
void buildMenuScene(SceneBuild& b);

}  // namespace qv
