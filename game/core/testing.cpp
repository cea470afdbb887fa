/*
 * The first frame moves the mover in h, if there is one, to waypoint pos.
 */
#include "game/core/testing.hpp"

namespace qv {

void testing::describe(SchemaBuilder<testing>& b) {
    b.field("h", &testing::h).field("pos", &testing::pos);
}

void testing::onFirstFrame() {
    if (PathMover* mover = h.get()) mover->moveToWaypoint(pos);
}

}  // namespace qv
