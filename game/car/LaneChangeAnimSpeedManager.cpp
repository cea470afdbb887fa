/*
 * Indexes the table by lap minus 2, so lap 5 gives 2.7, and overwrites the speed of the
 * LaneChanger on the same object every frame.
 */
#include "game/car/LaneChangeAnimSpeedManager.hpp"

#include <iterator>

#include "game/car/LaneChanger.hpp"

namespace qv {

void LaneChangeAnimSpeedManager::onFrame() {
    const LapCountManager* laps = LCM.get();
    LaneChanger* changer = object().get<LaneChanger>();
    if (!laps || !changer) return;
    const int i = laps->CurrentLap - kFirstLap;
    if (i >= 0 && i < static_cast<int>(std::size(kSpeedByLap)))
        changer->LaneChangingSpeed = kSpeedByLap[i];
}

}  // namespace qv
