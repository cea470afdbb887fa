#pragma once
// Makes lane changes quicker lap by lap.
#include "engine/runtime.hpp"
#include "game/race/LapCountManager.hpp"

namespace qv {

class LaneChangeAnimSpeedManager : public ComponentOf<LaneChangeAnimSpeedManager> {
public:
    static constexpr std::string_view kTypeName = "LaneChangeAnimSpeedManager";
    static void describe(SchemaBuilder<LaneChangeAnimSpeedManager>& b) {
        b.field("LCM", &LaneChangeAnimSpeedManager::LCM);
    }

    Handle<LapCountManager> LCM;

    // The clip speed from lap 2 to lap 8; other laps keep what is there.
    static constexpr float kSpeedByLap[] = {2.4f, 2.5f, 2.6f, 2.7f, 2.8f, 2.9f, 3.0f};
    static constexpr int kFirstLap = 2;

    void onFrame() override;
};

}  // namespace qv
