#pragma once
// The stars label of an objective level: "<collected> out of <placed>".
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "game/race/LapCounterObjectiveMode.hpp"

namespace qv {

class StarsCollectes : public ComponentOf<StarsCollectes> {
public:
    static constexpr std::string_view kTypeName = "StarsCollectes";
    static void describe(SchemaBuilder<StarsCollectes>& b);

    Handle<GameObject> Stars;
    Handle<LapCounterObjectiveMode> total;

    void onFirstFrame() override;
    void onFrame() override;
};

// The objective counter of the level, on the object named "Lap Counter".
LapCounterObjectiveMode* objectiveCounter(Runtime& rt);
// "<count> out of <total>", or nothing to write without a label.
void writeOutOf(const Handle<GameObject>& label, int count, int total);

}  // namespace qv
