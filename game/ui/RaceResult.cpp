#include "game/ui/RaceResult.hpp"

#include <cmath>
#include <cstdio>

namespace qv {

void RaceResult::describe(SchemaBuilder<RaceResult>& b) {
    b.field("TimeText", &RaceResult::TimeText)
        .field("BestText", &RaceResult::BestText)
        .field("BestTimeKey", &RaceResult::BestTimeKey)
        .field("RaceTime", &RaceResult::RaceTime)
        .field("Finished", &RaceResult::Finished)
        .op("Finish", &RaceResult::Finish);
}

std::string RaceResult::format(float seconds) {
    const long hundredths = std::lround(std::max(0.0f, seconds) * 100);
    char out[32];
    std::snprintf(out, sizeof out, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return out;
}

void RaceResult::onFrame() {
    if (Finished) return;
    if (runtime().store.getInt("RACE_COMPLETED", 0) == 1) {
        Finish();
        return;
    }
    RaceTime += runtime().time.deltaTime();
}

void RaceResult::Finish() {
    if (Finished) return;
    Finished = true;
    SettingsStore& store = runtime().store;
    const float best = BestTimeKey.empty() ? 0 : store.getFloat(BestTimeKey, 0);
    const bool record = best <= 0 || RaceTime < best;
    if (record && !BestTimeKey.empty()) store.setFloat(BestTimeKey, RaceTime);
    if (Text* t = TimeText.get()) t->text = "TIME " + format(RaceTime);
    if (Text* t = BestText.get()) t->text = record ? "NEW BEST TIME!" : "BEST " + format(best);
}

}  // namespace qv
