/*
 * Schedules Up by its registered name, three seconds in, to load scene 1.
 */
#include "game/core/AAA.hpp"

namespace qv {

void AAA::describe(SchemaBuilder<AAA>& b) {
    b.op("Up", &AAA::Up);
}

void AAA::onFirstFrame() {
    schedule("Up", 3);
}

void AAA::Up() {
    runtime().loadScene(1);
}

}  // namespace qv
