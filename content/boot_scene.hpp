#pragma once
#include "engine/scene.hpp"

namespace qv {

// The first scene of the list: the privacy notice on the very first run, then a timed move on
// to the scene at list position 1.
void buildBootScene(SceneBuild& b);

}  // namespace qv
