/*
 * Starts its countdown from the first-frame callback alone, so showing the object again later does
 * not start another.
 */
#include "game/core/DisableMeAfterTime.hpp"

namespace qv {

void DisableMeAfterTime::describe(SchemaBuilder<DisableMeAfterTime>& b) {
    b.field("DisableTime", &DisableMeAfterTime::DisableTime)
        .op("DisME", &DisableMeAfterTime::DisME);
}

void DisableMeAfterTime::onFirstFrame() {
    schedule("DisME", DisableTime);
}

void DisableMeAfterTime::DisME() {
    object().setActive(false);
}

}  // namespace qv
