/*
 * Shows FinishBanner from the disable callback, and does nothing when that handle is empty.
 */
#include "game/core/ActiveAnother.hpp"

namespace qv {

void ActiveAnother::describe(SchemaBuilder<ActiveAnother>& b) {
    b.field("FinishBanner", &ActiveAnother::FinishBanner);
}

void ActiveAnother::onDisable() {
    if (GameObject* o = FinishBanner.get()) o->setActive(true);
}

}  // namespace qv
