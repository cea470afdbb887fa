/*
 * Shows and hides one object with two repeating timers of equal period.
 */
#include "game/garage/MenuCars.hpp"

namespace qv {

void MenuCars::describe(SchemaBuilder<MenuCars>& b) {
    b.field("Cars", &MenuCars::Cars)
        .op("MenuCarOn", &MenuCars::MenuCarOn)
        .op("MenuCarOff", &MenuCars::MenuCarOff);
}

void MenuCars::onFirstFrame() {
    scheduleRepeating("MenuCarOn", 1, 5);
    // The timers keep a fixed offset: on at 1, 6 and 11 s, off at 5, 10 and 15 s.
    scheduleRepeating("MenuCarOff", 5, 5);
}

void MenuCars::MenuCarOn() {
    if (GameObject* c = Cars.get()) c->setActive(true);
}

void MenuCars::MenuCarOff() {
    if (GameObject* c = Cars.get()) c->setActive(false);
}

}  // namespace qv
