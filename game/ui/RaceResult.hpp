#pragma once
// The race clock of a lap level and the time read-outs of its level-complete screen: the time
// this race took (in game time, so pauses do not count) and the best time for the level, kept
// in the store under the level's own key and replaced by a faster race.
#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class RaceResult : public ComponentOf<RaceResult> {
public:
    static constexpr std::string_view kTypeName = "RaceResult";
    static void describe(SchemaBuilder<RaceResult>& b);

    Handle<Text> TimeText;
    Handle<Text> BestText;
    Handle<Text> UnlockText;  // what this win opens, against the locks as the race began
    std::string BestTimeKey;  // a float key of the store, one per level
    // Without BestTimeKey: the key is this followed by the level's record name (WonLevelRecord),
    // so that the race levels sharing a scene keep a best time each.
    std::string BestTimePrefix;
    float RaceTime = 0;  // scaled seconds since the level started
    bool Finished = false;

    void onFirstFrame() override;
    void onFrame() override;
    void Finish();  // stops the clock and shows the read-outs; once

    // "m:ss.cc"
    static std::string format(float seconds);
    // The line that names what a win opens, from the keys it sets (Game_Manager::unlocksFor)
    // and whether the other modes were still shut; empty when nothing new opens.
    static std::string unlockLine(const std::vector<std::string>& keys, bool modesWereShut);

private:
    std::vector<std::string> shutAtStart_;
    bool modesShutAtStart_ = false;
    StoreKey completed_{"RACE_COMPLETED"};
};

}  // namespace qv
