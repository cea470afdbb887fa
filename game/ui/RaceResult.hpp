#pragma once
// The race clock of a lap level and the time read-outs of its level-complete screen: the time
// this race took (in game time, so pauses do not count) and the best time for the level, kept
// in the store under the level's own key and replaced by a faster race.
#include <string>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class RaceResult : public ComponentOf<RaceResult> {
public:
    static constexpr std::string_view kTypeName = "RaceResult";
    static void describe(SchemaBuilder<RaceResult>& b);

    Handle<Text> TimeText;
    Handle<Text> BestText;
    std::string BestTimeKey;  // a float key of the store, one per level
    float RaceTime = 0;       // scaled seconds since the level started
    bool Finished = false;

    void onFrame() override;
    void Finish();  // stops the clock and shows the read-outs; once

    // "m:ss.cc"
    static std::string format(float seconds);
};

}  // namespace qv
