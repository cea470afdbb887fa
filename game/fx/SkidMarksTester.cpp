/*
 * Compares the player's current waypoint with eight ranges every frame and switches the marks and
 * squeals to match. onFrame calls ShowSkidMarks or OffSkidMarks on each frame with a mover, not
 * just on entering or leaving a bend, so both must bear being repeated. The squeals go through the
 * scheduler, the second half a second after the first, and OffSkidMarks cancels what is still
 * pending.
 */
#include "game/fx/SkidMarksTester.hpp"

#include <string>

#include "engine/audio.hpp"

namespace qv {

namespace {

using Bound = int SkidMarksTester::*;

struct Range {
    Bound low, high;
};

// Row i holds the bounds of Point i + 1. describe builds the field names from the same index and
// setRange takes it from its caller, so the order of the rows matters.
constexpr Range kBounds[SkidMarksTester::kRanges] = {
    {&SkidMarksTester::Point1StartPos1, &SkidMarksTester::Point1StartPos2},
    {&SkidMarksTester::Point2StartPos1, &SkidMarksTester::Point2StartPos2},
    {&SkidMarksTester::Point3StartPos1, &SkidMarksTester::Point3StartPos2},
    {&SkidMarksTester::Point4StartPos1, &SkidMarksTester::Point4StartPos2},
    {&SkidMarksTester::Point5StartPos1, &SkidMarksTester::Point5StartPos2},
    {&SkidMarksTester::Point6StartPos1, &SkidMarksTester::Point6StartPos2},
    {&SkidMarksTester::Point7StartPos1, &SkidMarksTester::Point7StartPos2},
    {&SkidMarksTester::Point8StartPos1, &SkidMarksTester::Point8StartPos2},
};

void setLooping(const Handle<GameObject>& h, bool on) {
    if (GameObject* o = h.get())
        if (AudioSource* src = o->get<AudioSource>()) src->loop = on;
}

void setActive(const Handle<GameObject>& h, bool on) {
    if (GameObject* o = h.get()) o->setActive(on);
}

}  // namespace

void SkidMarksTester::describe(SchemaBuilder<SkidMarksTester>& b) {
    b.field("TurningSkidMarks", &SkidMarksTester::TurningSkidMarks)
        .field("TurningSkidMarksSound", &SkidMarksTester::TurningSkidMarksSound)
        .field("TurningSkidMarksSound2", &SkidMarksTester::TurningSkidMarksSound2)
        .field("PlayerPathMover", &SkidMarksTester::PlayerPathMover);
    for (int i = 0; i < kRanges; ++i) {
        const std::string n = "Point" + std::to_string(i + 1) + "StartPos";
        b.field(n + "1", kBounds[i].low).field(n + "2", kBounds[i].high);
    }
    b.op("OffSkidMarks", &SkidMarksTester::OffSkidMarks)
        .op("ShowSkidMarks", &SkidMarksTester::ShowSkidMarks)
        .op("PlaySkidSound1", &SkidMarksTester::PlaySkidSound1)
        .op("PlaySkidSound2", &SkidMarksTester::PlaySkidSound2);
}

void SkidMarksTester::setRange(int index, int low, int high) {
    if (index < 0 || index >= kRanges) return;
    this->*kBounds[index].low = low;
    this->*kBounds[index].high = high;
}

bool SkidMarksTester::inBend(int p) const {
    // Ranges may overlap or stand in any order, as one match is enough. Bounds 12 and 15 match
    // waypoints 12, 13, 14 and 15; a pair whose low is above its high matches nothing.
    for (const Range& r : kBounds)
        if (this->*r.low <= p && p <= this->*r.high) return true;
    return false;
}

void SkidMarksTester::onFirstFrame() {
    OffSkidMarks();
}

void SkidMarksTester::onFrame() {
    const PathMover* mover = PlayerPathMover.get();
    if (!mover) return;
    if (inBend(mover->currentWaypoint()))
        ShowSkidMarks();
    else
        OffSkidMarks();
}

void SkidMarksTester::OffSkidMarks() {
    setActive(TurningSkidMarks, false);
    // Without this, a PlaySkidSound2 scheduled up to half a second earlier would turn the second
    // squeal back on after the bend.
    cancelScheduled();
    setLooping(TurningSkidMarksSound, false);
    setLooping(TurningSkidMarksSound2, false);
    setActive(TurningSkidMarksSound, false);
    setActive(TurningSkidMarksSound2, false);
}

void SkidMarksTester::ShowSkidMarks() {
    setActive(TurningSkidMarks, true);
    const SettingsStore& s = runtime().store;
    // Only the squeals depend on these settings; the marks are already showing by now, even with
    // sound off or the game paused.
    if (s.getInt("SOUND", 0) != 1 || s.getInt("IS_PAUSED", 0) != 0) return;
    schedule("PlaySkidSound1", 0);
    schedule("PlaySkidSound2", 0.5f);
}

void SkidMarksTester::PlaySkidSound1() {
    setLooping(TurningSkidMarksSound, true);
    setActive(TurningSkidMarksSound, true);
}

void SkidMarksTester::PlaySkidSound2() {
    setLooping(TurningSkidMarksSound2, true);
    setActive(TurningSkidMarksSound2, true);
}

}  // namespace qv
