/*
 * Lays fuel and health packs lap by lap for up to six laps, a set when the counter is first seen
 * on its lap. onFrame maps the lap to a Place method, which fixes or draws a lane for a pair of
 * waypoint bounds; fuel, health and fuelRun then add the template, the path and the random stream
 * and call the drop helpers. Fuel comes as single drops or as runs whose length and direction are
 * chosen per call. Lanes and drops share one stream, so statement order is part of the layout a
 * seed gives.
 */
#include "game/items/PickUpsManagerL2.hpp"

#include "engine/path_mover.hpp"

namespace qv {

void PickUpsManagerL2::describe(SchemaBuilder<PickUpsManagerL2>& b) {
    // The laps' bounds are registered one by one, and the Place methods follow as ops. An op calls
    // its method straight away and leaves the once flag as it is.
    b.field("PathParent", &PickUpsManagerL2::PathParent)
        .field("PlayerPath", &PickUpsManagerL2::PlayerPath)
        .field("LCM", &PickUpsManagerL2::LCM)
        .field("FuelPackk", &PickUpsManagerL2::FuelPackk)
        .field("HealthPackk", &PickUpsManagerL2::HealthPackk)
        .field("Lap1_FuelPoint1", &PickUpsManagerL2::Lap1_FuelPoint1)
        .field("Lap1_FuelPoint2", &PickUpsManagerL2::Lap1_FuelPoint2)
        .field("Lap1_FuelPoint3", &PickUpsManagerL2::Lap1_FuelPoint3)
        .field("Lap1_FuelPoint4", &PickUpsManagerL2::Lap1_FuelPoint4)
        .field("Lap2_FuelPoint1", &PickUpsManagerL2::Lap2_FuelPoint1)
        .field("Lap2_FuelPoint2", &PickUpsManagerL2::Lap2_FuelPoint2)
        .field("Lap2_FuelPoint3", &PickUpsManagerL2::Lap2_FuelPoint3)
        .field("Lap2_FuelPoint4", &PickUpsManagerL2::Lap2_FuelPoint4)
        .field("Lap3_FuelPoint1", &PickUpsManagerL2::Lap3_FuelPoint1)
        .field("Lap3_FuelPoint2", &PickUpsManagerL2::Lap3_FuelPoint2)
        .field("Lap3_FuelPoint3", &PickUpsManagerL2::Lap3_FuelPoint3)
        .field("Lap3_FuelPoint4", &PickUpsManagerL2::Lap3_FuelPoint4)
        .field("Lap4_FuelPoint1", &PickUpsManagerL2::Lap4_FuelPoint1)
        .field("Lap4_FuelPoint2", &PickUpsManagerL2::Lap4_FuelPoint2)
        .field("Lap4_FuelPoint3", &PickUpsManagerL2::Lap4_FuelPoint3)
        .field("Lap4_FuelPoint4", &PickUpsManagerL2::Lap4_FuelPoint4)
        .field("Lap5_FuelPoint1", &PickUpsManagerL2::Lap5_FuelPoint1)
        .field("Lap5_FuelPoint2", &PickUpsManagerL2::Lap5_FuelPoint2)
        .field("Lap5_FuelPoint3", &PickUpsManagerL2::Lap5_FuelPoint3)
        .field("Lap5_FuelPoint4", &PickUpsManagerL2::Lap5_FuelPoint4)
        .field("Lap6_FuelPoint1", &PickUpsManagerL2::Lap6_FuelPoint1)
        .field("Lap6_FuelPoint2", &PickUpsManagerL2::Lap6_FuelPoint2)
        .field("Lap6_FuelPoint3", &PickUpsManagerL2::Lap6_FuelPoint3)
        .field("Lap6_FuelPoint4", &PickUpsManagerL2::Lap6_FuelPoint4)
        .field("Lap1_HealthPoint1", &PickUpsManagerL2::Lap1_HealthPoint1)
        .field("Lap1_HealthPoint2", &PickUpsManagerL2::Lap1_HealthPoint2)
        .field("Lap1_HealthPoint3", &PickUpsManagerL2::Lap1_HealthPoint3)
        .field("Lap1_HealthPoint4", &PickUpsManagerL2::Lap1_HealthPoint4)
        .field("Lap2_HealthPoint1", &PickUpsManagerL2::Lap2_HealthPoint1)
        .field("Lap2_HealthPoint2", &PickUpsManagerL2::Lap2_HealthPoint2)
        .field("Lap2_HealthPoint3", &PickUpsManagerL2::Lap2_HealthPoint3)
        .field("Lap2_HealthPoint4", &PickUpsManagerL2::Lap2_HealthPoint4)
        .field("Lap3_HealthPoint1", &PickUpsManagerL2::Lap3_HealthPoint1)
        .field("Lap3_HealthPoint2", &PickUpsManagerL2::Lap3_HealthPoint2)
        .field("Lap3_HealthPoint3", &PickUpsManagerL2::Lap3_HealthPoint3)
        .field("Lap3_HealthPoint4", &PickUpsManagerL2::Lap3_HealthPoint4)
        .field("Lap4_HealthPoint1", &PickUpsManagerL2::Lap4_HealthPoint1)
        .field("Lap4_HealthPoint2", &PickUpsManagerL2::Lap4_HealthPoint2)
        .field("Lap4_HealthPoint3", &PickUpsManagerL2::Lap4_HealthPoint3)
        .field("Lap4_HealthPoint4", &PickUpsManagerL2::Lap4_HealthPoint4)
        .field("Lap5_HealthPoint1", &PickUpsManagerL2::Lap5_HealthPoint1)
        .field("Lap5_HealthPoint2", &PickUpsManagerL2::Lap5_HealthPoint2)
        .field("Lap5_HealthPoint3", &PickUpsManagerL2::Lap5_HealthPoint3)
        .field("Lap5_HealthPoint4", &PickUpsManagerL2::Lap5_HealthPoint4)
        .field("Lap6_HealthPoint1", &PickUpsManagerL2::Lap6_HealthPoint1)
        .field("Lap6_HealthPoint2", &PickUpsManagerL2::Lap6_HealthPoint2)
        .field("Lap6_HealthPoint3", &PickUpsManagerL2::Lap6_HealthPoint3)
        .field("Lap6_HealthPoint4", &PickUpsManagerL2::Lap6_HealthPoint4)
        .op("PlaceLap1Items", &PickUpsManagerL2::PlaceLap1Items)
        .op("PlaceLap2Items", &PickUpsManagerL2::PlaceLap2Items)
        .op("PlaceLap3Items", &PickUpsManagerL2::PlaceLap3Items)
        .op("PlaceLap4Items", &PickUpsManagerL2::PlaceLap4Items)
        .op("PlaceLap5Items", &PickUpsManagerL2::PlaceLap5Items)
        .op("PlaceLap6Items", &PickUpsManagerL2::PlaceLap6Items);
}

// Returns a reference, so each caller advances the one shared sequence; drawing from a copy would
// repeat the same numbers.
Random& PickUpsManagerL2::draws() {
    // A stream of its own, so laying items never shifts the draws of the cars on the track.
    if (!seeded_) {
        // The constant matches the one the other placers use, so for one runtime seed each
        // placer's stream starts from the same seed.
        rng_.seed(runtime().seed() ^ 0x9a1c0u);
        seeded_ = true;
    }
    return rng_;
}

void PickUpsManagerL2::onFrame() {
    const LapCountManager* counter = LCM.get();
    // No flag is touched on this way out, so nothing is lost for a counter that appears later.
    if (!counter) return;
    struct Set {
        bool* once;
        void (PickUpsManagerL2::*place)();
    };
    // The row number is the lap minus one: lap 5 takes sets[4]. A row put in the wrong place would
    // lay another lap's set.
    const Set sets[] = {
        {&once1, &PickUpsManagerL2::PlaceLap1Items}, {&once2, &PickUpsManagerL2::PlaceLap2Items},
        {&once3, &PickUpsManagerL2::PlaceLap3Items}, {&once4, &PickUpsManagerL2::PlaceLap4Items},
        {&once5, &PickUpsManagerL2::PlaceLap5Items}, {&once6, &PickUpsManagerL2::PlaceLap6Items}};
    // Keyed on the lap itself: a lap the counter jumps over never gets its set.
    const int lap = counter->CurrentLap;
    // The bounds are tested first because || stops at the first true part, so sets is read only
    // with an index from 0 to 5. The last part ends the frame for a lap already laid.
    if (lap < 1 || lap > 6 || *sets[lap - 1].once) return;
    *sets[lap - 1].once = true;
    (this->*sets[lap - 1].place)();
}

// Calling draws() here only fetches the stream; a lane drawn by the caller has already been taken
// from it by now.
void PickUpsManagerL2::fuel(int low, int high, float dx) {
    dropFrom(runtime(), draws(), FuelPackk.get(), PathParent.get(), low, high, dx);
}

// Differs from fuel in the template alone, so a change to how drops are made belongs in both.
void PickUpsManagerL2::health(int low, int high, float dx) {
    dropFrom(runtime(), draws(), HealthPackk.get(), PathParent.get(), low, high, dx);
}

// Count and step are open here, so a run can be longer than four packs or go backwards along the
// path. The calls below that leave out the step or dx take the defaults of the declaration.
void PickUpsManagerL2::fuelRun(int low, int high, int count, int step, float dx) {
    dropRun(runtime(), draws(), FuelPackk.get(), PathParent.get(), low, high, count, step, dx);
}

void PickUpsManagerL2::PlaceLap1Items() {
    fuel(Lap1_FuelPoint1, Lap1_FuelPoint2, threeWay(draws()));
    // Step -1 walks the path backwards: a run that starts at waypoint 50 covers 50, 49, 48 and 47.
    fuelRun(Lap1_FuelPoint3, Lap1_FuelPoint4, 4, -1);
    // This lane is drawn after the two fuel drops have used the stream, so changing either of them
    // can change it.
    health(Lap1_HealthPoint3, Lap1_HealthPoint4, threeWay(draws()));
}

void PickUpsManagerL2::PlaceLap2Items() {
    // The step of 1 has to be written out to reach dx, the last argument. This run is held at
    // +kSideLane without a draw.
    fuelRun(Lap2_FuelPoint1, Lap2_FuelPoint2, 4, 1, kSideLane);
    fuelRun(Lap2_FuelPoint3, Lap2_FuelPoint4, 4);
    health(Lap2_HealthPoint1, Lap2_HealthPoint2, 0);
    // The one lane draw of this lap; the other lanes are settled without the stream.
    health(Lap2_HealthPoint3, Lap2_HealthPoint4, threeWay(draws()));
}

void PickUpsManagerL2::PlaceLap3Items() {
    fuel(Lap3_FuelPoint1, Lap3_FuelPoint2, threeWay(draws()));
    // Five packs in place of the four used on the laps before.
    fuelRun(Lap3_FuelPoint3, Lap3_FuelPoint4, 5);
    health(Lap3_HealthPoint1, Lap3_HealthPoint2, 0);
    // twoWay is used here where the first fuel pack of this lap uses threeWay, so the two lanes
    // come from different choices.
    health(Lap3_HealthPoint3, Lap3_HealthPoint4, twoWay(draws()));
}

// Two runs of five make ten fuel packs asked for, the largest fuel set of the six laps.
void PickUpsManagerL2::PlaceLap4Items() {
    fuelRun(Lap4_FuelPoint1, Lap4_FuelPoint2, 5);
    fuelRun(Lap4_FuelPoint3, Lap4_FuelPoint4, 5);
    health(Lap4_HealthPoint1, Lap4_HealthPoint2, 0);
    health(Lap4_HealthPoint3, Lap4_HealthPoint4, threeWay(draws()));
}

// No runs on this lap: two single fuel drops with drawn lanes, then two health packs at shift 0,
// so the fuel lines hold its only lane draws.
void PickUpsManagerL2::PlaceLap5Items() {
    fuel(Lap5_FuelPoint1, Lap5_FuelPoint2, threeWay(draws()));
    fuel(Lap5_FuelPoint3, Lap5_FuelPoint4, twoWay(draws()));
    health(Lap5_HealthPoint1, Lap5_HealthPoint2, 0);
    health(Lap5_HealthPoint3, Lap5_HealthPoint4, 0);
}

// Mixes both forms, a run of four and then a single drop. The single drop's lane is drawn after
// the run, so it depends on what the run took from the stream.
void PickUpsManagerL2::PlaceLap6Items() {
    fuelRun(Lap6_FuelPoint1, Lap6_FuelPoint2, 4);
    fuel(Lap6_FuelPoint3, Lap6_FuelPoint4, threeWay(draws()));
    health(Lap6_HealthPoint1, Lap6_HealthPoint2, 0);
    // Drawn last of the lap, after the fixed-lane pack above has had its turn on the stream.
    health(Lap6_HealthPoint3, Lap6_HealthPoint4, threeWay(draws()));
}

}  // namespace qv
