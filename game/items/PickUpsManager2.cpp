/*
 * Lays a fixed-lane set of fuel and health packs when the counter is first seen on a lap. onFrame
 * looks up the lap's Place method, sets its flag and calls it; the method names a shift for each
 * pair of waypoint bounds, and fuel and health pass these on to dropFrom with the template, path
 * and random stream. In laps 1 to 4 no lane is drawn, so the stream serves the drops alone.
 */
#include "game/items/PickUpsManager2.hpp"

#include "engine/path_mover.hpp"

namespace qv {

void PickUpsManager2::describe(SchemaBuilder<PickUpsManager2>& b) {
    // Each string is given apart from the member it stands for, so renaming a member leaves the
    // registered name as it was, and a new bound needs a line of its own here.
    b.field("PathParent", &PickUpsManager2::PathParent)
        .field("PlayerPath", &PickUpsManager2::PlayerPath)
        .field("LCM", &PickUpsManager2::LCM)
        .field("FuelPackk", &PickUpsManager2::FuelPackk)
        .field("HealthPackk", &PickUpsManager2::HealthPackk)
        .field("Lap1_FuelPoint1", &PickUpsManager2::Lap1_FuelPoint1)
        .field("Lap1_FuelPoint2", &PickUpsManager2::Lap1_FuelPoint2)
        .field("Lap1_FuelPoint3", &PickUpsManager2::Lap1_FuelPoint3)
        .field("Lap1_FuelPoint4", &PickUpsManager2::Lap1_FuelPoint4)
        .field("Lap1_HealthPoint1", &PickUpsManager2::Lap1_HealthPoint1)
        .field("Lap1_HealthPoint2", &PickUpsManager2::Lap1_HealthPoint2)
        .field("Lap1_HealthPoint3", &PickUpsManager2::Lap1_HealthPoint3)
        .field("Lap1_HealthPoint4", &PickUpsManager2::Lap1_HealthPoint4)
        .field("Lap2_FuelPoint1", &PickUpsManager2::Lap2_FuelPoint1)
        .field("Lap2_FuelPoint2", &PickUpsManager2::Lap2_FuelPoint2)
        .field("Lap2_FuelPoint3", &PickUpsManager2::Lap2_FuelPoint3)
        .field("Lap2_FuelPoint4", &PickUpsManager2::Lap2_FuelPoint4)
        .field("Lap2_HealthPoint1", &PickUpsManager2::Lap2_HealthPoint1)
        .field("Lap2_HealthPoint2", &PickUpsManager2::Lap2_HealthPoint2)
        .field("Lap2_HealthPoint3", &PickUpsManager2::Lap2_HealthPoint3)
        .field("Lap2_HealthPoint4", &PickUpsManager2::Lap2_HealthPoint4)
        .field("Lap3_FuelPoint1", &PickUpsManager2::Lap3_FuelPoint1)
        .field("Lap3_FuelPoint2", &PickUpsManager2::Lap3_FuelPoint2)
        .field("Lap3_FuelPoint3", &PickUpsManager2::Lap3_FuelPoint3)
        .field("Lap3_FuelPoint4", &PickUpsManager2::Lap3_FuelPoint4)
        .field("Lap3_HealthPoint1", &PickUpsManager2::Lap3_HealthPoint1)
        .field("Lap3_HealthPoint2", &PickUpsManager2::Lap3_HealthPoint2)
        .field("Lap3_HealthPoint3", &PickUpsManager2::Lap3_HealthPoint3)
        .field("Lap3_HealthPoint4", &PickUpsManager2::Lap3_HealthPoint4)
        .field("Lap4_FuelPoint1", &PickUpsManager2::Lap4_FuelPoint1)
        .field("Lap4_FuelPoint2", &PickUpsManager2::Lap4_FuelPoint2)
        .field("Lap4_FuelPoint3", &PickUpsManager2::Lap4_FuelPoint3)
        .field("Lap4_FuelPoint4", &PickUpsManager2::Lap4_FuelPoint4)
        .field("Lap4_HealthPoint1", &PickUpsManager2::Lap4_HealthPoint1)
        .field("Lap4_HealthPoint2", &PickUpsManager2::Lap4_HealthPoint2)
        .field("Lap4_HealthPoint3", &PickUpsManager2::Lap4_HealthPoint3)
        .field("Lap4_HealthPoint4", &PickUpsManager2::Lap4_HealthPoint4)
        .op("PlaceLap1Items", &PickUpsManager2::PlaceLap1Items)
        .op("PlaceLap2Items", &PickUpsManager2::PlaceLap2Items)
        .op("PlaceLap3Items", &PickUpsManager2::PlaceLap3Items)
        .op("PlaceLap4Items", &PickUpsManager2::PlaceLap4Items)
        .op("PlaceLap5Items", &PickUpsManager2::PlaceLap5Items)
        .op("PlaceLap6Items", &PickUpsManager2::PlaceLap6Items);
}

// Every user of the stream comes through here, so whichever call is first does the seeding and the
// order of calls after that decides who gets which draw.
Random& PickUpsManager2::draws() {
    // A stream of its own, so laying items never shifts the draws of the cars on the track.
    if (!seeded_) {
        // The seed follows the runtime's, so the same runtime seed repeats the same sequence of
        // draws.
        rng_.seed(runtime().seed() ^ 0x9a1c0u);
        seeded_ = true;
    }
    return rng_;
}

void PickUpsManager2::onFrame() {
    const LapCountManager* counter = LCM.get();
    // Leaving here sets no flag, so a counter that turns up later still gets the set of the lap it
    // shows.
    if (!counter) return;
    struct Set {
        bool* once;
        void (PickUpsManager2::*place)();
    };
    // The table pairs a lap's flag with its method, in lap order: lap 1 is row 0 and lap 6 is row
    // 5.
    const Set sets[] = {
        {&once1, &PickUpsManager2::PlaceLap1Items}, {&once2, &PickUpsManager2::PlaceLap2Items},
        {&once3, &PickUpsManager2::PlaceLap3Items}, {&once4, &PickUpsManager2::PlaceLap4Items},
        {&once5, &PickUpsManager2::PlaceLap5Items}, {&once6, &PickUpsManager2::PlaceLap6Items}};
    // Keyed on the lap itself: a lap the counter jumps over never gets its set.
    const int lap = counter->CurrentLap;
    // For lap 0 or lap 7 the first two tests end the condition, so the row lookup is not reached.
    // On a lap's second frame its flag is already true and the frame ends here.
    if (lap < 1 || lap > 6 || *sets[lap - 1].once) return;
    *sets[lap - 1].once = true;
    (this->*sets[lap - 1].place)();
}

// dx goes through unchanged; low and high bound the waypoint, and the stream is handed over for
// dropFrom to draw from.
void PickUpsManager2::fuel(int low, int high, float dx) {
    dropFrom(runtime(), draws(), FuelPackk.get(), PathParent.get(), low, high, dx);
}

// Same path and same stream as fuel, with the health template, so fuel and health drops take turns
// on one sequence.
void PickUpsManager2::health(int low, int high, float dx) {
    dropFrom(runtime(), draws(), HealthPackk.get(), PathParent.get(), low, high, dx);
}

// Four packs, one waypoint further each, all in the lane drawn once for the whole run.
void PickUpsManager2::fuelRun(int low, int high, float dx) {
    // Count 4 and step 1: starting at waypoint 8, the packs stand at 8, 9, 10 and 11.
    dropRun(runtime(), draws(), FuelPackk.get(), PathParent.get(), low, high, 4, 1, dx);
}

// Two fuel packs, then two health packs, all at shift 0. Swapping two lines would hand their draws
// to each other and change the layout for a given seed.
void PickUpsManager2::PlaceLap1Items() {
    fuel(Lap1_FuelPoint1, Lap1_FuelPoint2, 0);
    fuel(Lap1_FuelPoint3, Lap1_FuelPoint4, 0);
    health(Lap1_HealthPoint1, Lap1_HealthPoint2, 0);
    health(Lap1_HealthPoint3, Lap1_HealthPoint4, 0);
}

// Same pattern as lap 1 with the bounds of lap 2, continuing the stream where lap 1 left it.
void PickUpsManager2::PlaceLap2Items() {
    fuel(Lap2_FuelPoint1, Lap2_FuelPoint2, 0);
    fuel(Lap2_FuelPoint3, Lap2_FuelPoint4, 0);
    health(Lap2_HealthPoint1, Lap2_HealthPoint2, 0);
    health(Lap2_HealthPoint3, Lap2_HealthPoint4, 0);
}

// The one lap here that leaves the middle: the first fuel pack goes to -kSide, the other three
// packs to +kSide, whatever the seed.
void PickUpsManager2::PlaceLap3Items() {
    fuel(Lap3_FuelPoint1, Lap3_FuelPoint2, -kSide);
    fuel(Lap3_FuelPoint3, Lap3_FuelPoint4, kSide);
    health(Lap3_HealthPoint1, Lap3_HealthPoint2, kSide);
    health(Lap3_HealthPoint3, Lap3_HealthPoint4, kSide);
}

// Lap 4 keeps its row in the table so that the rows stay in step with the laps; reaching it sets
// the flag and lays nothing.
void PickUpsManager2::PlaceLap4Items() {}

}  // namespace qv
