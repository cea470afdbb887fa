/*
 * Lays mines once on the first frame, then watches the lap counter every frame and lays the
 * matching set of fuel and health packs the first time each lap from 1 to 8 is seen. The PlaceLap
 * methods go through fuel, health and fuelRun, which hand this component's template, path and
 * random stream to the shared drop functions. Mines go by waypoint index instead, with a running
 * position and a mask of used lanes per waypoint. Everything random comes from one stream, so the
 * order of calls decides the layout a seed gives.
 */
#include "game/items/PickUpsManagerL3.hpp"

#include "engine/path_mover.hpp"

namespace qv {

// Binds the public data fields and the eight placing methods to names. The once flags and the
// random stream are left out, so they remain run state of the instance. A placing method called by
// any route other than onFrame does not mark its lap as laid, and onFrame will still lay that
// lap's set when it comes.
void PickUpsManagerL3::describe(SchemaBuilder<PickUpsManagerL3>& b) {
    b.field("PathParent", &PickUpsManagerL3::PathParent)
        .field("PlayerPath", &PickUpsManagerL3::PlayerPath)
        .field("LCM", &PickUpsManagerL3::LCM)
        .field("FuelPackk", &PickUpsManagerL3::FuelPackk)
        .field("Lap1_FuelPoint1", &PickUpsManagerL3::Lap1_FuelPoint1)
        .field("Lap1_FuelPoint2", &PickUpsManagerL3::Lap1_FuelPoint2)
        .field("Lap1_FuelPoint3", &PickUpsManagerL3::Lap1_FuelPoint3)
        .field("Lap1_FuelPoint4", &PickUpsManagerL3::Lap1_FuelPoint4)
        .field("Lap2_FuelPoint1", &PickUpsManagerL3::Lap2_FuelPoint1)
        .field("Lap2_FuelPoint2", &PickUpsManagerL3::Lap2_FuelPoint2)
        .field("Lap2_FuelPoint3", &PickUpsManagerL3::Lap2_FuelPoint3)
        .field("Lap2_FuelPoint4", &PickUpsManagerL3::Lap2_FuelPoint4)
        .field("Lap2_FuelPoint5", &PickUpsManagerL3::Lap2_FuelPoint5)
        .field("Lap2_FuelPoint6", &PickUpsManagerL3::Lap2_FuelPoint6)
        .field("Lap3_FuelPoint1", &PickUpsManagerL3::Lap3_FuelPoint1)
        .field("Lap3_FuelPoint2", &PickUpsManagerL3::Lap3_FuelPoint2)
        .field("Lap3_FuelPoint3", &PickUpsManagerL3::Lap3_FuelPoint3)
        .field("Lap3_FuelPoint4", &PickUpsManagerL3::Lap3_FuelPoint4)
        .field("Lap3_FuelPoint5", &PickUpsManagerL3::Lap3_FuelPoint5)
        .field("Lap3_FuelPoint6", &PickUpsManagerL3::Lap3_FuelPoint6)
        .field("Lap4_FuelPoint1", &PickUpsManagerL3::Lap4_FuelPoint1)
        .field("Lap4_FuelPoint2", &PickUpsManagerL3::Lap4_FuelPoint2)
        .field("Lap4_FuelPoint3", &PickUpsManagerL3::Lap4_FuelPoint3)
        .field("Lap4_FuelPoint4", &PickUpsManagerL3::Lap4_FuelPoint4)
        .field("Lap4_FuelPoint5", &PickUpsManagerL3::Lap4_FuelPoint5)
        .field("Lap4_FuelPoint6", &PickUpsManagerL3::Lap4_FuelPoint6)
        .field("Lap5_FuelPoint1", &PickUpsManagerL3::Lap5_FuelPoint1)
        .field("Lap5_FuelPoint2", &PickUpsManagerL3::Lap5_FuelPoint2)
        .field("Lap5_FuelPoint3", &PickUpsManagerL3::Lap5_FuelPoint3)
        .field("Lap5_FuelPoint4", &PickUpsManagerL3::Lap5_FuelPoint4)
        .field("Lap5_FuelPoint5", &PickUpsManagerL3::Lap5_FuelPoint5)
        .field("Lap5_FuelPoint6", &PickUpsManagerL3::Lap5_FuelPoint6)
        .field("Lap6_FuelPoint1", &PickUpsManagerL3::Lap6_FuelPoint1)
        .field("Lap6_FuelPoint2", &PickUpsManagerL3::Lap6_FuelPoint2)
        .field("Lap6_FuelPoint3", &PickUpsManagerL3::Lap6_FuelPoint3)
        .field("Lap6_FuelPoint4", &PickUpsManagerL3::Lap6_FuelPoint4)
        .field("Lap6_FuelPoint5", &PickUpsManagerL3::Lap6_FuelPoint5)
        .field("Lap6_FuelPoint6", &PickUpsManagerL3::Lap6_FuelPoint6)
        .field("Lap7_FuelPoint1", &PickUpsManagerL3::Lap7_FuelPoint1)
        .field("Lap7_FuelPoint2", &PickUpsManagerL3::Lap7_FuelPoint2)
        .field("Lap7_FuelPoint3", &PickUpsManagerL3::Lap7_FuelPoint3)
        .field("Lap7_FuelPoint4", &PickUpsManagerL3::Lap7_FuelPoint4)
        .field("Lap7_FuelPoint5", &PickUpsManagerL3::Lap7_FuelPoint5)
        .field("Lap7_FuelPoint6", &PickUpsManagerL3::Lap7_FuelPoint6)
        .field("Lap8_FuelPoint1", &PickUpsManagerL3::Lap8_FuelPoint1)
        .field("Lap8_FuelPoint2", &PickUpsManagerL3::Lap8_FuelPoint2)
        .field("Lap8_FuelPoint3", &PickUpsManagerL3::Lap8_FuelPoint3)
        .field("Lap8_FuelPoint4", &PickUpsManagerL3::Lap8_FuelPoint4)
        .field("Lap8_FuelPoint5", &PickUpsManagerL3::Lap8_FuelPoint5)
        .field("Lap8_FuelPoint6", &PickUpsManagerL3::Lap8_FuelPoint6)
        .field("HealthPackk", &PickUpsManagerL3::HealthPackk)
        .field("LandMine", &PickUpsManagerL3::LandMine)
        .field("Lap1_HealthPoint1", &PickUpsManagerL3::Lap1_HealthPoint1)
        .field("Lap1_HealthPoint2", &PickUpsManagerL3::Lap1_HealthPoint2)
        .field("Lap1_HealthPoint3", &PickUpsManagerL3::Lap1_HealthPoint3)
        .field("Lap1_HealthPoint4", &PickUpsManagerL3::Lap1_HealthPoint4)
        .field("Lap1_HealthPoint5", &PickUpsManagerL3::Lap1_HealthPoint5)
        .field("Lap1_HealthPoint6", &PickUpsManagerL3::Lap1_HealthPoint6)
        .field("Lap1_HealthPoint7", &PickUpsManagerL3::Lap1_HealthPoint7)
        .field("Lap1_HealthPoint8", &PickUpsManagerL3::Lap1_HealthPoint8)
        .field("Lap1_HealthPoint9", &PickUpsManagerL3::Lap1_HealthPoint9)
        .field("Lap1_HealthPoint10", &PickUpsManagerL3::Lap1_HealthPoint10)
        .field("Lap2_HealthPoint1", &PickUpsManagerL3::Lap2_HealthPoint1)
        .field("Lap2_HealthPoint2", &PickUpsManagerL3::Lap2_HealthPoint2)
        .field("Lap2_HealthPoint3", &PickUpsManagerL3::Lap2_HealthPoint3)
        .field("Lap2_HealthPoint4", &PickUpsManagerL3::Lap2_HealthPoint4)
        .field("Lap2_HealthPoint5", &PickUpsManagerL3::Lap2_HealthPoint5)
        .field("Lap2_HealthPoint6", &PickUpsManagerL3::Lap2_HealthPoint6)
        .field("Lap2_HealthPoint7", &PickUpsManagerL3::Lap2_HealthPoint7)
        .field("Lap2_HealthPoint8", &PickUpsManagerL3::Lap2_HealthPoint8)
        .field("Lap2_HealthPoint9", &PickUpsManagerL3::Lap2_HealthPoint9)
        .field("Lap2_HealthPoint10", &PickUpsManagerL3::Lap2_HealthPoint10)
        .field("Lap3_HealthPoint1", &PickUpsManagerL3::Lap3_HealthPoint1)
        .field("Lap3_HealthPoint2", &PickUpsManagerL3::Lap3_HealthPoint2)
        .field("Lap3_HealthPoint3", &PickUpsManagerL3::Lap3_HealthPoint3)
        .field("Lap3_HealthPoint4", &PickUpsManagerL3::Lap3_HealthPoint4)
        .field("Lap3_HealthPoint5", &PickUpsManagerL3::Lap3_HealthPoint5)
        .field("Lap3_HealthPoint6", &PickUpsManagerL3::Lap3_HealthPoint6)
        .field("Lap3_HealthPoint7", &PickUpsManagerL3::Lap3_HealthPoint7)
        .field("Lap3_HealthPoint8", &PickUpsManagerL3::Lap3_HealthPoint8)
        .field("Lap3_HealthPoint9", &PickUpsManagerL3::Lap3_HealthPoint9)
        .field("Lap3_HealthPoint10", &PickUpsManagerL3::Lap3_HealthPoint10)
        .field("Lap4_HealthPoint1", &PickUpsManagerL3::Lap4_HealthPoint1)
        .field("Lap4_HealthPoint2", &PickUpsManagerL3::Lap4_HealthPoint2)
        .field("Lap4_HealthPoint3", &PickUpsManagerL3::Lap4_HealthPoint3)
        .field("Lap4_HealthPoint4", &PickUpsManagerL3::Lap4_HealthPoint4)
        .field("Lap4_HealthPoint5", &PickUpsManagerL3::Lap4_HealthPoint5)
        .field("Lap4_HealthPoint6", &PickUpsManagerL3::Lap4_HealthPoint6)
        .field("Lap4_HealthPoint7", &PickUpsManagerL3::Lap4_HealthPoint7)
        .field("Lap4_HealthPoint8", &PickUpsManagerL3::Lap4_HealthPoint8)
        .field("Lap4_HealthPoint9", &PickUpsManagerL3::Lap4_HealthPoint9)
        .field("Lap4_HealthPoint10", &PickUpsManagerL3::Lap4_HealthPoint10)
        .field("Lap5_HealthPoint1", &PickUpsManagerL3::Lap5_HealthPoint1)
        .field("Lap5_HealthPoint2", &PickUpsManagerL3::Lap5_HealthPoint2)
        .field("Lap5_HealthPoint3", &PickUpsManagerL3::Lap5_HealthPoint3)
        .field("Lap5_HealthPoint4", &PickUpsManagerL3::Lap5_HealthPoint4)
        .field("Lap5_HealthPoint5", &PickUpsManagerL3::Lap5_HealthPoint5)
        .field("Lap5_HealthPoint6", &PickUpsManagerL3::Lap5_HealthPoint6)
        .field("Lap5_HealthPoint7", &PickUpsManagerL3::Lap5_HealthPoint7)
        .field("Lap5_HealthPoint8", &PickUpsManagerL3::Lap5_HealthPoint8)
        .field("Lap5_HealthPoint9", &PickUpsManagerL3::Lap5_HealthPoint9)
        .field("Lap5_HealthPoint10", &PickUpsManagerL3::Lap5_HealthPoint10)
        .field("Lap6_HealthPoint1", &PickUpsManagerL3::Lap6_HealthPoint1)
        .field("Lap6_HealthPoint2", &PickUpsManagerL3::Lap6_HealthPoint2)
        .field("Lap6_HealthPoint3", &PickUpsManagerL3::Lap6_HealthPoint3)
        .field("Lap6_HealthPoint4", &PickUpsManagerL3::Lap6_HealthPoint4)
        .field("Lap6_HealthPoint5", &PickUpsManagerL3::Lap6_HealthPoint5)
        .field("Lap6_HealthPoint6", &PickUpsManagerL3::Lap6_HealthPoint6)
        .field("Lap6_HealthPoint7", &PickUpsManagerL3::Lap6_HealthPoint7)
        .field("Lap6_HealthPoint8", &PickUpsManagerL3::Lap6_HealthPoint8)
        .field("Lap6_HealthPoint9", &PickUpsManagerL3::Lap6_HealthPoint9)
        .field("Lap6_HealthPoint10", &PickUpsManagerL3::Lap6_HealthPoint10)
        .field("Lap7_HealthPoint1", &PickUpsManagerL3::Lap7_HealthPoint1)
        .field("Lap7_HealthPoint2", &PickUpsManagerL3::Lap7_HealthPoint2)
        .field("Lap7_HealthPoint3", &PickUpsManagerL3::Lap7_HealthPoint3)
        .field("Lap7_HealthPoint4", &PickUpsManagerL3::Lap7_HealthPoint4)
        .field("Lap7_HealthPoint5", &PickUpsManagerL3::Lap7_HealthPoint5)
        .field("Lap7_HealthPoint6", &PickUpsManagerL3::Lap7_HealthPoint6)
        .field("Lap7_HealthPoint7", &PickUpsManagerL3::Lap7_HealthPoint7)
        .field("Lap7_HealthPoint8", &PickUpsManagerL3::Lap7_HealthPoint8)
        .field("Lap7_HealthPoint9", &PickUpsManagerL3::Lap7_HealthPoint9)
        .field("Lap7_HealthPoint10", &PickUpsManagerL3::Lap7_HealthPoint10)
        .field("Lap8_HealthPoint1", &PickUpsManagerL3::Lap8_HealthPoint1)
        .field("Lap8_HealthPoint2", &PickUpsManagerL3::Lap8_HealthPoint2)
        .field("Lap8_HealthPoint3", &PickUpsManagerL3::Lap8_HealthPoint3)
        .field("Lap8_HealthPoint4", &PickUpsManagerL3::Lap8_HealthPoint4)
        .field("Lap8_HealthPoint5", &PickUpsManagerL3::Lap8_HealthPoint5)
        .field("Lap8_HealthPoint6", &PickUpsManagerL3::Lap8_HealthPoint6)
        .field("Lap8_HealthPoint7", &PickUpsManagerL3::Lap8_HealthPoint7)
        .field("Lap8_HealthPoint8", &PickUpsManagerL3::Lap8_HealthPoint8)
        .field("Lap8_HealthPoint9", &PickUpsManagerL3::Lap8_HealthPoint9)
        .field("Lap8_HealthPoint10", &PickUpsManagerL3::Lap8_HealthPoint10)
        .field("minesLocation", &PickUpsManagerL3::minesLocation)
        .field("minDis", &PickUpsManagerL3::minDis)
        .field("maxDis", &PickUpsManagerL3::maxDis)
        .field("val", &PickUpsManagerL3::val)
        .field("DoubleLane", &PickUpsManagerL3::DoubleLane)
        .op("PlaceLap1Items", &PickUpsManagerL3::PlaceLap1Items)
        .op("PlaceLap2Items", &PickUpsManagerL3::PlaceLap2Items)
        .op("PlaceLap3Items", &PickUpsManagerL3::PlaceLap3Items)
        .op("PlaceLap4Items", &PickUpsManagerL3::PlaceLap4Items)
        .op("PlaceLap5Items", &PickUpsManagerL3::PlaceLap5Items)
        .op("PlaceLap6Items", &PickUpsManagerL3::PlaceLap6Items)
        .op("PlaceLap7Items", &PickUpsManagerL3::PlaceLap7Items)
        .op("PlaceLap8Items", &PickUpsManagerL3::PlaceLap8Items);
}

// Seeds on the first call and then hands out the same stream for the life of the component. It
// returns a reference because callers must advance the shared state; drawing from a copy would
// make later calls repeat the same numbers.
Random& PickUpsManagerL3::draws() {
    // A stream of its own, so laying items never shifts the draws of the cars on the track.
    if (!seeded_) {
        // XOR with a nonzero constant gives a seed that differs from the runtime's own, yet is the
        // same whenever the runtime's seed is the same.
        rng_.seed(runtime().seed() ^ 0x9a1c0u);
        // Without this mark each call would seed again, and every draw that follows a fresh call
        // would start from the first number of the stream.
        seeded_ = true;
    }
    return rng_;
}

// With no mine template the whole step is skipped, so no draws are used up and val and
// minesLocation keep their scene values. With one, the mine draws come before those of any lap, so
// changing the mine settings also changes where packs land.
void PickUpsManagerL3::onFirstFrame() {
    if (LandMine) layMines();
}

// Lays at most one set per frame. Lap 3, for example, picks entry 2 of the table, sets once3 and
// calls PlaceLap3Items; on later frames of lap 3 the flag makes it return early. The flag is set
// whether or not the set managed to place anything.
void PickUpsManagerL3::onFrame() {
    const LapCountManager* counter = LCM.get();
    // No flag has been touched yet, so a counter that turns up later still gets its current lap
    // laid.
    if (!counter) return;
    const int lap = counter->CurrentLap;
    // Ties a lap's flag to its placing method, so one index selects both and they cannot drift
    // apart.
    struct Set {
        bool* once;
        void (PickUpsManagerL3::*place)();
    };
    // Entries must stay in lap order, since lap - 1 is the index; the bound of 8 in the test below
    // has to match the number of entries.
    const Set sets[] = {
        {&once1, &PickUpsManagerL3::PlaceLap1Items}, {&once2, &PickUpsManagerL3::PlaceLap2Items},
        {&once3, &PickUpsManagerL3::PlaceLap3Items}, {&once4, &PickUpsManagerL3::PlaceLap4Items},
        {&once5, &PickUpsManagerL3::PlaceLap5Items}, {&once6, &PickUpsManagerL3::PlaceLap6Items},
        {&once7, &PickUpsManagerL3::PlaceLap7Items}, {&once8, &PickUpsManagerL3::PlaceLap8Items}};
    // Keyed on the lap itself: a lap the counter jumps over never gets its set.
    if (lap < 1 || lap > 8 || *sets[lap - 1].once) return;
    *sets[lap - 1].once = true;
    (this->*sets[lap - 1].place)();
}

// The bounds are waypoint numbers counted from 1, not child indexes: the pair (5, 5) lands on the
// child at index 4. An unset template or path places nothing, but the number is still drawn, so
// the rest of the lap's layout does not shift.
void PickUpsManagerL3::fuel(int low, int high, float dx) {
    dropFrom(runtime(), draws(), FuelPackk.get(), PathParent.get(), low, high, dx);
}

// Follows the same numbering as fuel and draws from the same stream, so swapping a health call
// with a fuel call moves both for a given seed.
void PickUpsManagerL3::health(int low, int high, float dx) {
    dropFrom(runtime(), draws(), HealthPackk.get(), PathParent.get(), low, high, dx);
}

// Each copy makes its own draw from a range that moves by step. With (10, 12) and step 1, copy 0
// falls in 10 to 12 and copy 1 in 11 to 13, so two copies can share a waypoint. Equal bounds give
// an exact row: (10, 10) with count 5 gives 10, 11, 12, 13 and 14.
void PickUpsManagerL3::fuelRun(int low, int high, int count, int step, float dx) {
    dropRun(runtime(), draws(), FuelPackk.get(), PathParent.get(), low, high, count, step, dx);
}

// Takes a child index counted from 0, unlike fuel and health, and draws nothing. Index 5 is
// therefore the waypoint a fuel range would call number 6.
void PickUpsManagerL3::mine(int index, float dx) {
    dropAtIndex(runtime(), LandMine.get(), PathParent.get(), index, dx);
}

// Walks forward from the scene's val by random gaps and mines each stop. The size of minesLocation
// caps the number of stops, so an empty list lays no mines. An early stop at the limit leaves the
// remaining entries as the scene set them.
void PickUpsManagerL3::layMines() {
    // Lives for the whole walk, not for one step, so a stop that falls on an earlier waypoint
    // still sees which lanes are taken there.
    MinedLanes mined;
    for (size_t i = 0; i < minesLocation.size(); ++i) {
        // The upper end of range is exclusive, hence the + 1: minDis 3 and maxDis 5 give gaps of
        // 3, 4 or 5. From val 0, gaps of 4 and then 3 stop at indexes 4 and 7.
        val += draws().range(minDis, maxDis + 1);
        // Tested before the position is stored or mined, so index 269 is the last that can be
        // used. val itself keeps the value that went over.
        if (val >= kMineLimit) return;
        // Records the stop, not proof of a new mine: layMine may still leave the mine out when the
        // waypoint is visited again.
        minesLocation[i] = val;
        layMineStep(mined);
    }
}

// One or two mines at waypoint `val`, never two in one lane.
void PickUpsManagerL3::layMineStep(MinedLanes& mined) {
    // Refers to the same stream layMines takes its gaps from, so the lane draws made here also
    // decide the next gap.
    Random& random = draws();
    const float first = threeWay(random);
    layMine(mined, first);
    // In single-lane mode a step ends after one lane draw; switching DoubleLane on adds a draw to
    // each step and so changes all later positions too.
    if (!DoubleLane) return;
    // A middle mine leaves both sides open, so the second draw has three equal outcomes: left,
    // right or no second mine.
    if (first == 0) {
        const float second = threeWay(random);  // middle here stands for no second mine
        if (second != 0) layMine(mined, second);
    } else if (random.range(0, 2) == 1) {
        // The first mine is on a side here, so negating its shift names the opposite side, 14.5
        // becoming -14.5, and the middle stays free. This happens on one of two equal outcomes.
        layMine(mined, -first);
    }
}

// A gap of 0 (or a step back) returns to a waypoint already mined; a mine that would take its
// last free lane is left out, so the car can always get through.
void PickUpsManagerL3::layMine(MinedLanes& mined, float dx) {
    // The three lane bits added up: 1 for left, 2 for middle and 4 for right.
    constexpr unsigned kAllLanes = 7;
    // Only the sign of the shift counts, so the mask holds for any lane width.
    const unsigned lane = dx < 0 ? 1u : (dx > 0 ? 4u : 2u);
    // Looking up a waypoint not yet mined inserts a mask of 0. It must be a reference, or the bit
    // set below would never reach the map.
    unsigned& taken = mined[val];
    // The first test stops a second mine in the same lane, the second keeps one lane open. With
    // left taken the mask is 1: a right mine makes 5 and is laid, after which a middle mine would
    // make 7 and is refused.
    if ((taken & lane) || (taken | lane) == kAllLanes) return;
    taken |= lane;
    mine(val, dx);
}

void PickUpsManagerL3::PlaceLap1Items() {
    // Both ends move together and each shift draws afresh. A pair of (20, 20) gives waypoints 20,
    // 21, 24 and 25, two couples with a gap between; a wider pair scatters them.
    for (const int shift : {0, 1, 4, 5}) fuel(Lap1_FuelPoint1 + shift, Lap1_FuelPoint2 + shift, 0);
    for (const int shift : {0, 1, 4, 5}) fuel(Lap1_FuelPoint3 + shift, Lap1_FuelPoint4 + shift, 0);
    // The lane is drawn while the argument is evaluated, before health draws the waypoint. Moving
    // the lane draw after the call would change the layout for a given seed.
    health(Lap1_HealthPoint1, Lap1_HealthPoint2, threeWay(draws()));
    health(Lap1_HealthPoint3, Lap1_HealthPoint4, 0);
}

void PickUpsManagerL3::PlaceLap2Items() {
    // A reference to the stream that fuel and health also use, so lane draws and waypoint draws
    // interleave in the order of the lines below.
    Random& random = draws();
    // Two-way draw: this pack is on the left or the right and never in the middle, unlike the two
    // runs after it.
    fuel(Lap2_FuelPoint1, Lap2_FuelPoint2, twoWay(random));
    fuelRun(Lap2_FuelPoint3, Lap2_FuelPoint4, 5);
    fuelRun(Lap2_FuelPoint5, Lap2_FuelPoint6, 5);
    health(Lap2_HealthPoint1, Lap2_HealthPoint2, threeWay(random));
    health(Lap2_HealthPoint3, Lap2_HealthPoint4, threeWay(random));
    health(Lap2_HealthPoint5, Lap2_HealthPoint6, 0);
}

// The layout shared by laps 3 and 5. Arguments come as low and high pairs, fuel first and then
// health. All twelve are plain ints, so the compiler will not notice a swapped pair. Only the
// single fuel pack between the two runs has a random lane; the rest stay in the middle.
void PickUpsManagerL3::placeLikeLap3(int f1, int f2, int f3, int f4, int f5, int f6, int h1, int h2,
                                     int h3, int h4, int h5, int h6) {
    fuelRun(f1, f2, 5);
    fuel(f3, f4, threeWay(draws()));
    fuelRun(f5, f6, 5);
    health(h1, h2, 0);
    health(h3, h4, 0);
    health(h5, h6, 0);
}

// Supplies lap 3's own numbers in the pair order placeLikeLap3 expects.
void PickUpsManagerL3::PlaceLap3Items() {
    placeLikeLap3(Lap3_FuelPoint1, Lap3_FuelPoint2, Lap3_FuelPoint3, Lap3_FuelPoint4,
                  Lap3_FuelPoint5, Lap3_FuelPoint6, Lap3_HealthPoint1, Lap3_HealthPoint2,
                  Lap3_HealthPoint3, Lap3_HealthPoint4, Lap3_HealthPoint5, Lap3_HealthPoint6);
}

// Up to fifteen fuel packs in three middle-lane runs. Of the three health packs only the second
// can leave the middle.
void PickUpsManagerL3::PlaceLap4Items() {
    fuelRun(Lap4_FuelPoint1, Lap4_FuelPoint2, 5);
    fuelRun(Lap4_FuelPoint3, Lap4_FuelPoint4, 5);
    fuelRun(Lap4_FuelPoint5, Lap4_FuelPoint6, 5);
    health(Lap4_HealthPoint1, Lap4_HealthPoint2, 0);
    health(Lap4_HealthPoint3, Lap4_HealthPoint4, threeWay(draws()));
    health(Lap4_HealthPoint5, Lap4_HealthPoint6, 0);
}

// Differs from lap 3 only in its numbers; a change to placeLikeLap3 alters both laps, so a change
// meant for one of them needs its own body.
void PickUpsManagerL3::PlaceLap5Items() {
    placeLikeLap3(Lap5_FuelPoint1, Lap5_FuelPoint2, Lap5_FuelPoint3, Lap5_FuelPoint4,
                  Lap5_FuelPoint5, Lap5_FuelPoint6, Lap5_HealthPoint1, Lap5_HealthPoint2,
                  Lap5_HealthPoint3, Lap5_HealthPoint4, Lap5_HealthPoint5, Lap5_HealthPoint6);
}

void PickUpsManagerL3::PlaceLap6Items() {
    Random& random = draws();
    fuelRun(Lap6_FuelPoint1, Lap6_FuelPoint2, 5);
    fuelRun(Lap6_FuelPoint3, Lap6_FuelPoint4, 5);
    // The negative step walks the range backwards: (50, 50) gives 50, 49, 48, 47 and 46. The low
    // end must be at least 5, because number 0 becomes index -1 and places nothing.
    fuelRun(Lap6_FuelPoint5, Lap6_FuelPoint6, 5, -1);
    health(Lap6_HealthPoint1, Lap6_HealthPoint2, 0);
    health(Lap6_HealthPoint3, Lap6_HealthPoint4, threeWay(random));
    health(Lap6_HealthPoint5, Lap6_HealthPoint6, threeWay(random));
}

void PickUpsManagerL3::PlaceLap7Items() {
    Random& random = draws();
    fuelRun(Lap7_FuelPoint1, Lap7_FuelPoint2, 5);
    fuelRun(Lap7_FuelPoint3, Lap7_FuelPoint4, 5);
    fuelRun(Lap7_FuelPoint5, Lap7_FuelPoint6, 5);
    health(Lap7_HealthPoint1, Lap7_HealthPoint2, 0);
    // Drawn between the two sides only, whereas the next pack may also be in the middle.
    health(Lap7_HealthPoint3, Lap7_HealthPoint4, twoWay(random));
    health(Lap7_HealthPoint5, Lap7_HealthPoint6, threeWay(random));
}

void PickUpsManagerL3::PlaceLap8Items() {
    // The side is drawn before the waypoint, as the call's argument.
    fuel(Lap8_FuelPoint1, Lap8_FuelPoint2, twoWay(draws()));
    fuelRun(Lap8_FuelPoint3, Lap8_FuelPoint4, 5);
    // Two packs in each of the three lanes, with separate draws per lane. They stand side by side
    // only if the pair is equal: (80, 80) fills all three lanes at 80 and at 81. The step of 1 is
    // written out because the shift comes after it.
    for (const float dx : {0.0f, kSideLane, -kSideLane})
        fuelRun(Lap8_FuelPoint5, Lap8_FuelPoint6, 2, 1, dx);
    health(Lap8_HealthPoint1, Lap8_HealthPoint2, 0);
    health(Lap8_HealthPoint3, Lap8_HealthPoint4, 0);
    // A fixed right lane, so this pack uses one draw, for its waypoint alone.
    health(Lap8_HealthPoint5, Lap8_HealthPoint6, kSideLane);
}

}  // namespace qv
