/*
 * Starts the countdown from onEnable, so an object shown again after DisME ran is hidden again
 * after DisableTime.
 */
#include "game/core/DisableMeAfterTime2.hpp"

namespace qv {

void DisableMeAfterTime2::describe(SchemaBuilder<DisableMeAfterTime2>& b) {
    b.field("DisableTime", &DisableMeAfterTime2::DisableTime)
        .op("DisME", &DisableMeAfterTime2::DisME);
}

void DisableMeAfterTime2::onEnable() {
    schedule("DisME", DisableTime);
}

void DisableMeAfterTime2::DisME() {
    object().setActive(false);
}

}  // namespace qv
