/*
 * Enabling schedules SetFalse by name, and that call deactivates the whole object, not just this
 * component.
 */
#include "game/core/SetFalseMe.hpp"

namespace qv {

void SetFalseMe::describe(SchemaBuilder<SetFalseMe>& b) {
    b.field("timer", &SetFalseMe::timer).op("SetFalse", &SetFalseMe::SetFalse);
}

void SetFalseMe::onEnable() {
    schedule("SetFalse", timer);
}

void SetFalseMe::SetFalse() {
    object().setActive(false);
}

}  // namespace qv
