/*
 * Lays a lap's fuel and health packs when the counter is first seen on that lap. onFrame picks the
 * lap's Place method and marks it done; that method chooses the lanes and passes pairs of waypoint
 * bounds to fuelRun or health, which add the template, the path and the random stream for the drop
 * helpers. Lanes and drops share that one stream, so the order of the statements in a Place method
 * shapes the layout a seed gives.
 */
#include "game/items/PickUpsManager.hpp"

#include "engine/path_mover.hpp"

namespace qv {

void PickUpsManager::describe(SchemaBuilder<PickUpsManager>& b) {
    // The ops at the end run a lap's placement directly, without testing or setting its once flag,
    // so onFrame can still lay the same lap again when the counter gets there.
    b.field("PathParent", &PickUpsManager::PathParent)
        .field("PlayerPath", &PickUpsManager::PlayerPath)
        .field("LCM", &PickUpsManager::LCM)
        .field("FuelPackk", &PickUpsManager::FuelPackk)
        .field("HealthPackk", &PickUpsManager::HealthPackk)
        .field("Lap1_FuelPoint1", &PickUpsManager::Lap1_FuelPoint1)
        .field("Lap1_FuelPoint2", &PickUpsManager::Lap1_FuelPoint2)
        .field("Lap1_FuelPoint3", &PickUpsManager::Lap1_FuelPoint3)
        .field("Lap1_FuelPoint4", &PickUpsManager::Lap1_FuelPoint4)
        .field("Lap1_HealthPoint1", &PickUpsManager::Lap1_HealthPoint1)
        .field("Lap1_HealthPoint2", &PickUpsManager::Lap1_HealthPoint2)
        .field("Lap1_HealthPoint3", &PickUpsManager::Lap1_HealthPoint3)
        .field("Lap1_HealthPoint4", &PickUpsManager::Lap1_HealthPoint4)
        .field("Lap2_FuelPoint1", &PickUpsManager::Lap2_FuelPoint1)
        .field("Lap2_FuelPoint2", &PickUpsManager::Lap2_FuelPoint2)
        .field("Lap2_FuelPoint3", &PickUpsManager::Lap2_FuelPoint3)
        .field("Lap2_FuelPoint4", &PickUpsManager::Lap2_FuelPoint4)
        .field("Lap2_HealthPoint1", &PickUpsManager::Lap2_HealthPoint1)
        .field("Lap2_HealthPoint2", &PickUpsManager::Lap2_HealthPoint2)
        .field("Lap2_HealthPoint3", &PickUpsManager::Lap2_HealthPoint3)
        .field("Lap2_HealthPoint4", &PickUpsManager::Lap2_HealthPoint4)
        .field("Lap3_FuelPoint1", &PickUpsManager::Lap3_FuelPoint1)
        .field("Lap3_FuelPoint2", &PickUpsManager::Lap3_FuelPoint2)
        .field("Lap3_FuelPoint3", &PickUpsManager::Lap3_FuelPoint3)
        .field("Lap3_FuelPoint4", &PickUpsManager::Lap3_FuelPoint4)
        .field("Lap3_HealthPoint1", &PickUpsManager::Lap3_HealthPoint1)
        .field("Lap3_HealthPoint2", &PickUpsManager::Lap3_HealthPoint2)
        .field("Lap3_HealthPoint3", &PickUpsManager::Lap3_HealthPoint3)
        .field("Lap3_HealthPoint4", &PickUpsManager::Lap3_HealthPoint4)
        .field("Lap4_FuelPoint1", &PickUpsManager::Lap4_FuelPoint1)
        .field("Lap4_FuelPoint2", &PickUpsManager::Lap4_FuelPoint2)
        .field("Lap4_FuelPoint3", &PickUpsManager::Lap4_FuelPoint3)
        .field("Lap4_FuelPoint4", &PickUpsManager::Lap4_FuelPoint4)
        .field("Lap4_HealthPoint1", &PickUpsManager::Lap4_HealthPoint1)
        .field("Lap4_HealthPoint2", &PickUpsManager::Lap4_HealthPoint2)
        .field("Lap4_HealthPoint3", &PickUpsManager::Lap4_HealthPoint3)
        .field("Lap4_HealthPoint4", &PickUpsManager::Lap4_HealthPoint4)
        .op("PlaceLap1Items", &PickUpsManager::PlaceLap1Items)
        .op("PlaceLap2Items", &PickUpsManager::PlaceLap2Items)
        .op("PlaceLap3Items", &PickUpsManager::PlaceLap3Items)
        .op("PlaceLap4Items", &PickUpsManager::PlaceLap4Items)
        .op("PlaceLap5Items", &PickUpsManager::PlaceLap5Items)
        .op("PlaceLap6Items", &PickUpsManager::PlaceLap6Items);
}

// Seeding waits for the first use, so a Place method called by name before any frame has run still
// gets a seeded stream.
Random& PickUpsManager::draws() {
    // A stream of its own, so laying items never shifts the draws of the cars on the track.
    if (!seeded_) {
        // Equal runtime seeds give equal draws here, while the xor keeps this seed different from
        // the runtime's own. Seeding again on a later call would restart the sequence, which the
        // flag prevents.
        rng_.seed(runtime().seed() ^ 0x9a1c0u);
        seeded_ = true;
    }
    return rng_;
}

void PickUpsManager::onFrame() {
    // With no counter nothing is marked as done, so the current lap's set is still laid once the
    // handle resolves.
    const LapCountManager* counter = LCM.get();
    if (!counter) return;
    struct Set {
        bool* once;
        void (PickUpsManager::*place)();
    };
    // Entry i serves lap i + 1, so lap 3 uses sets[2]. The order of the rows must follow the laps.
    const Set sets[] = {
        {&once1, &PickUpsManager::PlaceLap1Items}, {&once2, &PickUpsManager::PlaceLap2Items},
        {&once3, &PickUpsManager::PlaceLap3Items}, {&once4, &PickUpsManager::PlaceLap4Items},
        {&once5, &PickUpsManager::PlaceLap5Items}, {&once6, &PickUpsManager::PlaceLap6Items}};
    // Keyed on the lap itself: a lap the counter jumps over never gets its set.
    const int lap = counter->CurrentLap;
    // The range tests must stand before the lookup: they keep lap - 1 within 0 to 5, and || stops
    // before sets is indexed for lap 0 or lap 7.
    if (lap < 1 || lap > 6 || *sets[lap - 1].once) return;
    *sets[lap - 1].once = true;
    (this->*sets[lap - 1].place)();
}

// Reached through the Instantiate methods of the class; the lap sets lay their fuel with fuelRun.
void PickUpsManager::fuel(int low, int high, float dx) {
    dropFrom(runtime(), draws(), FuelPackk.get(), PathParent.get(), low, high, dx);
}

void PickUpsManager::health(int low, int high, float dx) {
    dropFrom(runtime(), draws(), HealthPackk.get(), PathParent.get(), low, high, dx);
}

// Four packs, one waypoint further each, all in the lane drawn once for the whole run.
void PickUpsManager::fuelRun(int low, int high, float dx) {
    // The 4 is the count and the 1 the step: a run that starts at waypoint 20 covers 20, 21, 22
    // and 23.
    dropRun(runtime(), draws(), FuelPackk.get(), PathParent.get(), low, high, 4, 1, dx);
}

void PickUpsManager::PlaceLap1Items() {
    Random& random = draws();
    // The lane is an argument, so it is drawn before the run takes anything from the same stream.
    fuelRun(Lap1_FuelPoint3, Lap1_FuelPoint4, twoWay(random));
    health(Lap1_HealthPoint3, Lap1_HealthPoint4, threeWay(random));
}

void PickUpsManager::PlaceLap2Items() {
    Random& random = draws();
    fuelRun(Lap2_FuelPoint1, Lap2_FuelPoint2, threeWay(random));
    fuelRun(Lap2_FuelPoint3, Lap2_FuelPoint4, threeWay(random));
    // The upper bound is left out, so the draw is 0 or 1: 0 leaves the pack at no shift, 1 moves
    // it by +kSide. This pack never goes to the minus side.
    health(Lap2_HealthPoint3, Lap2_HealthPoint4, random.range(0, 2) == 0 ? 0 : kSide);
}

void PickUpsManager::PlaceLap3Items() {
    Random& random = draws();
    fuelRun(Lap3_FuelPoint1, Lap3_FuelPoint2, threeWay(random));
    fuelRun(Lap3_FuelPoint3, Lap3_FuelPoint4, twoWay(random));
    health(Lap3_HealthPoint1, Lap3_HealthPoint2, threeWay(random));
    // A fixed 0 takes no lane draw, unlike the three lanes above.
    health(Lap3_HealthPoint3, Lap3_HealthPoint4, 0);
}

void PickUpsManager::PlaceLap4Items() {
    Random& random = draws();
    // The one fuel run of this lap keeps to shift 0; only the two health packs draw their lanes.
    fuelRun(Lap4_FuelPoint1, Lap4_FuelPoint2, 0);
    health(Lap4_HealthPoint1, Lap4_HealthPoint2, threeWay(random));
    health(Lap4_HealthPoint3, Lap4_HealthPoint4, threeWay(random));
}

}  // namespace qv
