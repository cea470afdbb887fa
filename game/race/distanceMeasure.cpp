/*
 * Sums the straight step between the object's positions on successive frames, so the total is path
 * length, not distance from the start.
 */
#include "game/race/distanceMeasure.hpp"

namespace qv {

void distanceMeasure::describe(SchemaBuilder<distanceMeasure>& b) {
    b.field("distanceTravelled", &distanceMeasure::distanceTravelled);
}

void distanceMeasure::onFirstFrame() {
    // Gives the first onFrame a real starting point to measure from.
    lastPosition_ = transform().position();
}

void distanceMeasure::onFrame() {
    const Vec3 now = transform().position();
    distanceTravelled += distance(lastPosition_, now);
    lastPosition_ = now;
    runtime().log.write("Total Distance... " + std::to_string(distanceTravelled));
}

}  // namespace qv
