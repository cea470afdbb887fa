/*
 * Schedules DeactMe by its registered name from onEnable, so a countdown starts each time the
 * object is shown.
 */
#include "game/core/DeactivateMeAfter.hpp"

namespace qv {

void DeactivateMeAfter::describe(SchemaBuilder<DeactivateMeAfter>& b) {
    b.field("DeactivationTime", &DeactivateMeAfter::DeactivationTime)
        .op("DeactMe", &DeactivateMeAfter::DeactMe);
}

void DeactivateMeAfter::onEnable() {
    schedule("DeactMe", DeactivationTime);
}

void DeactivateMeAfter::DeactMe() {
    object().setActive(false);
}

}  // namespace qv
