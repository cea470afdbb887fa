/*
 * Selects among three cars: the button and the direct choices end in one routine, which activates
 * the chosen model, deactivates the others and stores the number for the next step.
 */
#include "game/garage/SwitchCarSelected.hpp"

namespace qv {

void SwitchCarSelected::describe(SchemaBuilder<SwitchCarSelected>& b) {
    b.field("Car1", &SwitchCarSelected::Car1)
        .field("Car2", &SwitchCarSelected::Car2)
        .field("Car3", &SwitchCarSelected::Car3)
        .field("CarNumber", &SwitchCarSelected::CarNumber);
    b.op("SwitchCar", &SwitchCarSelected::switchCar)
        .op("ShowCar1", &SwitchCarSelected::ShowCar1)
        .op("ShowCar2", &SwitchCarSelected::ShowCar2)
        .op("ShowCar3", &SwitchCarSelected::ShowCar3);
}

void SwitchCarSelected::onFirstFrame() {
    showOnly(1);
}

void SwitchCarSelected::switchCar() {
    // Numbers run from 1, so 2 goes to 3 and 3 % 3 + 1 wraps to 1.
    showOnly(CarNumber % kCars + 1);
}

void SwitchCarSelected::showOnly(int car) {
    Handle<GameObject>* models[] = {&Car1, &Car2, &Car3};
    for (int i = 0; i < kCars; ++i)
        if (GameObject* o = models[i]->get()) o->setActive(i + 1 == car);
    CarNumber = car;
}

}  // namespace qv
