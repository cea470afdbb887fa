/*
 * Keeps one model of nine active by sending the first frame, the step button and the direct
 * choices through one routine, which also records the number the next step starts from.
 */
#include "game/garage/SwitchCar.hpp"

namespace qv {

void SwitchCar::describe(SchemaBuilder<SwitchCar>& b) {
    b.field("Car1", &SwitchCar::Car1)
        .field("Car2", &SwitchCar::Car2)
        .field("Car3", &SwitchCar::Car3)
        .field("Car4", &SwitchCar::Car4)
        .field("Car5", &SwitchCar::Car5)
        .field("Car6", &SwitchCar::Car6)
        .field("Car7", &SwitchCar::Car7)
        .field("Car8", &SwitchCar::Car8)
        .field("Car9", &SwitchCar::Car9)
        .field("CarNumber", &SwitchCar::CarNumber);
    b.op("SwitchCar", &SwitchCar::switchCar)
        .op("ShowCar1", &SwitchCar::ShowCar1)
        .op("ShowCar2", &SwitchCar::ShowCar2)
        .op("ShowCar3", &SwitchCar::ShowCar3)
        .op("ShowCar4", &SwitchCar::ShowCar4)
        .op("ShowCar5", &SwitchCar::ShowCar5)
        .op("ShowCar6", &SwitchCar::ShowCar6)
        .op("ShowCar7", &SwitchCar::ShowCar7)
        .op("ShowCar8", &SwitchCar::ShowCar8)
        .op("ShowCar9", &SwitchCar::ShowCar9);
}

void SwitchCar::onFirstFrame() {
    showOnly(1);
}

void SwitchCar::switchCar() {
    // The remainder wraps before one is added: 4 gives 5, and 9 gives 0 + 1 = 1.
    showOnly(CarNumber % kCars + 1);
}

void SwitchCar::showOnly(int car) {
    Handle<GameObject>* models[] = {&Car1, &Car2, &Car3, &Car4, &Car5, &Car6, &Car7, &Car8, &Car9};
    // A slot without an object is skipped yet keeps its number, so stepping onto it shows no car.
    for (int i = 0; i < kCars; ++i)
        if (GameObject* o = models[i]->get()) o->setActive(i + 1 == car);
    CarNumber = car;
}

}  // namespace qv
