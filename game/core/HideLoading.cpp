/*
 * Schedules hideit by name, so the string in onEnable has to match the one in describe.
 */
#include "game/core/HideLoading.hpp"

namespace qv {

void HideLoading::describe(SchemaBuilder<HideLoading>& b) {
    b.op("hideit", &HideLoading::hideit);
}

void HideLoading::onEnable() {
    schedule("hideit", 3);
}

void HideLoading::hideit() {
    object().setActive(false);
}

}  // namespace qv
