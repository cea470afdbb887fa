/*
 * At 9 degrees a frame, a full turn takes 40 frames.
 */
#include "game/core/rotationnew.hpp"

namespace qv {

void rotationnew::onFrame() {
    transform().rotate({0, 0, kDegreesPerFrame}, Space::Self);
}

}  // namespace qv
