#pragma once
// The revive offer over the play screen, and the health bar's blink and beep read-outs.
#include "engine/scene.hpp"
#include "game/car/CollisionDetector.hpp"

namespace qv {

// `canvas` holds the screens; `lanePath` is where the buttons find the CollisionDetector.
void buildReviveScreen(Scene& s, GameObject& canvas, CollisionDetector& cd,
                       const std::string& lanePath);

}  // namespace qv
