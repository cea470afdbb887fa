/*
 * Adds up frame time in delayTime and, once that exceeds delay, switches the whole tree on again
 * every frame.
 */
#include "game/core/activateWithDelay.hpp"

namespace qv {

namespace {
// Each child is activated itself, because activating a parent leaves a child's own off switch as
// it was.
void activateTree(GameObject& o) {
    o.setActive(true);
    for (GameObject* child : o.children()) activateTree(*child);
}
}  // namespace

void activateWithDelay::describe(SchemaBuilder<activateWithDelay>& b) {
    b.field("activateThis", &activateWithDelay::activateThis)
        .field("delay", &activateWithDelay::delay)
        .field("delayTime", &activateWithDelay::delayTime);
}

void activateWithDelay::onFrame() {
    delayTime += runtime().time.deltaTime();
    if (delayTime <= delay) return;
    if (GameObject* o = activateThis.get()) activateTree(*o);
}

}  // namespace qv
