/*
 * Polls the store's Showing_TUTORAIL every frame, which TutorialManagerJS sets to 1 when it starts
 * and to 0 when it ends.
 */
#pragma once
// Hides the speed read-out while the tutorial runs.
#include "engine/runtime.hpp"

namespace qv {

class SpeedMeterAtTutorial : public ComponentOf<SpeedMeterAtTutorial> {
public:
    static constexpr std::string_view kTypeName = "SpeedMeterAtTutorial";
    static void describe(SchemaBuilder<SpeedMeterAtTutorial>& b) {
        b.field("SpeedMeter", &SpeedMeterAtTutorial::SpeedMeter);
    }

    Handle<GameObject> SpeedMeter;

    void onFrame() override {
        const int tutorial = runtime().store.getInt("Showing_TUTORAIL");
        GameObject* meter = SpeedMeter.get();
        // Values other than 0 and 1 leave the meter as it is, for whoever else switches it.
        if (!meter || (tutorial != 0 && tutorial != 1)) return;
        meter->setActive(tutorial == 0);
    }
};

}  // namespace qv
