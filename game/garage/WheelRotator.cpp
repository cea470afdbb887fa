/*
 * Reads the stored speed once, then turns the wheel by a seventh of the growing value every frame:
 * 70 gives 10 degrees.
 */
#include "game/garage/WheelRotator.hpp"

namespace qv {

void WheelRotator::describe(SchemaBuilder<WheelRotator>& b) {
    b.readOnly("temp", "float", [](const WheelRotator& w) {
         return Value(w.temp);
     }).field("MaxSpeed", &WheelRotator::MaxSpeed);
}

void WheelRotator::onFirstFrame() {
    temp = runtime().store.getFloat("PlayerCarSpeed", 0);
}

void WheelRotator::onFrame() {
    if (temp <= MaxSpeed) temp += 0.005f;
    object().transform().rotate({temp / 7, 0, 0});
}

}  // namespace qv
