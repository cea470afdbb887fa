#include "game/items/CashPlacer.hpp"

#include <cmath>

namespace qv {

Random& CashPlacer::draws() {
    // A stream of its own, so laying cash never shifts the draws of the other placers or cars.
    if (!seeded_) {
        rng_.seed(runtime().seed() ^ 0xca5b0u);
        seeded_ = true;
    }
    return rng_;
}

void CashPlacer::drop(const Handle<GameObject>& original, int low, int high, float dx, float dz) {
    const int number = draws().range(low, high + 1);
    dropAtIndex(runtime(), original.get(), PathParent.get(), number - 1, dx, dz);
}

void CashPlacer::InstantiateRevivePackOnRightLane(int low, int high) {
    drop(RevivePack, low, high, kReviveBeside);
}

void CashPlacer::InstantiateRevivePackOnCenterLane(int low, int high) {
    drop(RevivePack, low, high, 0, kReviveAhead);
}

void CashPlacer::lapTrigger() {
    const LapCountManager* counter = LCM.get();
    if (!counter) return;
    const size_t laps = layout().size();
    if (once_.size() != laps) once_.assign(laps, false);
    // Keyed on the lap itself: a lap the counter jumps over never gets its layout.
    const int lap = counter->CurrentLap;
    if (lap < 1 || static_cast<size_t>(lap) > laps || once_[static_cast<size_t>(lap - 1)]) return;
    once_[static_cast<size_t>(lap - 1)] = true;
    placeLap(lap);
}

void CashPlacer::lay(const CashRow& row) {
    float dx = 0;
    if (!row.middle) {
        const int pattern = runtime().store.getInt("CARS_PATTERN", 0);
        if (pattern < 1 || pattern > 10) return;
        dx = pattern % 2 == 1 ? row.odd : row.even;
        if (!std::isfinite(dx)) return;
    }
    for (int n = row.first; n <= row.last; n += row.step) drop(CashPack, n, n, dx);
}

void CashPlacer::layExtra(const CashLap& lap) {
    if (lap.extra == CashLap::Extra::None) return;
    const Handle<GameObject>& original =
        lap.extra == CashLap::Extra::Boost ? BoostPack : SlowMotionPack;
    // The lane is drawn before the waypoint: the operation is chosen first, then it draws.
    const float dx = threeWay(draws());
    drop(original, lap.extraLow, lap.extraHigh, dx);
}

void CashPlacer::placeLap(int lap) {
    const auto& laps = layout();
    if (lap < 1 || static_cast<size_t>(lap) > laps.size()) return;
    const CashLap& set = laps[static_cast<size_t>(lap - 1)];
    for (const CashRow& row : set.rows) lay(row);
    layExtra(set);
    if (set.revive == CashLap::Revive::Beside)
        InstantiateRevivePackOnRightLane(kReviveWaypoint, kReviveWaypoint);
    else if (set.revive == CashLap::Revive::Ahead)
        InstantiateRevivePackOnCenterLane(kReviveWaypoint, kReviveWaypoint);
}

}  // namespace qv
