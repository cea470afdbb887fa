/*
 * Switches the car object off on the first frame and schedules DummyCar to switch it on again one
 * second later.
 */
#include "game/garage/Car2Activator.hpp"

namespace qv {

void Car2Activator::describe(SchemaBuilder<Car2Activator>& b) {
    b.field("Car", &Car2Activator::Car).op("DummyCar", &Car2Activator::DummyCar);
}

void Car2Activator::onFirstFrame() {
    if (GameObject* c = Car.get()) c->setActive(false);
    schedule("DummyCar", 1);
}

void Car2Activator::DummyCar() {
    if (GameObject* c = Car.get()) c->setActive(true);
}

}  // namespace qv
