/*
 * Times a race from its first frame until RACE_COMPLETED reads 1 in the store, then fills in the
 * time, best-time and unlock texts. The locks are noted on the first frame, because by the finish
 * the win may already have opened them. Finish does the closing work once, whether onFrame or the
 * registered operation calls it.
 */
#include "game/ui/RaceResult.hpp"

#include <cmath>
#include <cstdio>

#include "game/core/Game_Manager.hpp"
#include "game/core/WonLevelRecord.hpp"

namespace qv {

void RaceResult::describe(SchemaBuilder<RaceResult>& b) {
    b.field("TimeText", &RaceResult::TimeText)
        .field("BestText", &RaceResult::BestText)
        .field("UnlockText", &RaceResult::UnlockText)
        .field("BestTimeKey", &RaceResult::BestTimeKey)
        .field("BestTimePrefix", &RaceResult::BestTimePrefix)
        .field("RaceTime", &RaceResult::RaceTime)
        .field("Finished", &RaceResult::Finished)
        .op("Finish", &RaceResult::Finish);
}

std::string RaceResult::format(float seconds) {
    // Rounding to whole hundredths before splitting lets the carry reach the minutes: 59.999
    // becomes 6000 and prints "1:00.00", not "0:60.00". Negative times print as zero.
    const long hundredths = std::lround(std::max(0.0f, seconds) * 100);
    char out[32];
    std::snprintf(out, sizeof out, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return out;
}

std::string RaceResult::unlockLine(const std::vector<std::string>& keys, bool modesWereShut) {
    std::string line;
    auto add = [&](const std::string& what) { line += (line.empty() ? "" : " - ") + what; };
    for (const std::string& key : keys) {
        // "IS_LEVEL3_LOCKED", "IS_SURVIVAL2_LOCKED", "IS_RACE4_LOCKED"
        const size_t digit = key.find_first_of("0123456789");
        if (digit == std::string::npos) continue;
        // Skips the three characters of "IS_": "IS_SURVIVAL2_LOCKED" gives "SURVIVAL" and "2",
        // hence "SURVIVAL LEVEL 2 UNLOCKED". One digit is taken, so level numbers must stay below
        // 10.
        const std::string group = key.substr(3, digit - 3), number = key.substr(digit, 1);
        add((group == "LEVEL" ? "LEVEL " : group + " LEVEL ") + number + " UNLOCKED");
    }
    if (modesWereShut) add("NEW MODES UNLOCKED");
    return line;
}

// The level manager opens what a win unlocks as its end screen comes up, which may be before
// or after the finish is seen here; the locks as the race began tell what is new.
void RaceResult::onFirstFrame() {
    const SettingsStore& store = runtime().store;
    for (const std::string& key :
         Game_Manager::unlocksFor(runtime().sceneName(), store.getInt("GameMode")))
        if (store.getInt(key) != 1) shutAtStart_.push_back(key);
    modesShutAtStart_ = store.getInt("SurvivalMode") != 1;
}

void RaceResult::onFrame() {
    if (Finished) return;
    if (runtime().store.getInt(completed_, 0) == 1) {
        Finish();
        return;
    }
    RaceTime += runtime().time.deltaTime();
}

void RaceResult::Finish() {
    // A second pass would compare the time with the record it had just stored and replace "NEW
    // BEST TIME!" with "BEST".
    if (Finished) return;
    Finished = true;
    SettingsStore& store = runtime().store;
    std::string key = BestTimeKey;
    if (key.empty() && !BestTimePrefix.empty())
        key = BestTimePrefix +
              WonLevelRecord::recordName(runtime().sceneName(), store.getInt("GameMode"));
    const float best = key.empty() ? 0 : store.getFloat(key, 0);
    // A best of 0 means none is stored yet, so a first finish is a record. Against a stored 62.5,
    // a race of 61.25 replaces it, while 63 or an equal 62.5 shows "BEST 1:02.50".
    const bool record = best <= 0 || RaceTime < best;
    if (record && !key.empty()) store.setFloat(key, RaceTime);
    if (Text* t = TimeText.get()) t->text = "TIME " + format(RaceTime);
    if (Text* t = BestText.get()) t->text = record ? "NEW BEST TIME!" : "BEST " + format(best);
    if (Text* t = UnlockText.get()) t->text = unlockLine(shutAtStart_, modesShutAtStart_);
}

}  // namespace qv
