#pragma once
// "TutorialScene": the three gestures in pictures, four seconds each, then on to the tutorial
// drive "Scene1".
#include "engine/scene.hpp"

namespace qv {

void buildTutorialScene(SceneBuild& build);

}  // namespace qv
