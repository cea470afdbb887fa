/*
 * The nearest marker's index selects both the message to type and the prize to pay. The markers in
 * objs, the messages of the animated_text on win_text and kPrizes must therefore keep the same
 * order; reordering one alone would announce a prize other than the one paid.
 */
#include "game/daily/daily_deals_wins.hpp"

#include "game/daily/animated_text.hpp"

namespace qv {

namespace {

struct Prize {
    const char* key;
    int amount;
};

// One per segment, in the markers' order; a wheel with more markers pays nothing beyond these.
constexpr Prize kPrizes[] = {
    {"boost_motion", 1},  {"daily_deals_chances", 1}, {"slow_motion", 2}, {"Score", 500},
    {"Revive_chance", 1}, {"boost_motion", 2},        {"Score", 750},     {"slow_motion", 1},
};

}  // namespace

void daily_deals_wins::describe(SchemaBuilder<daily_deals_wins>& b) {
    b.field("objs", &daily_deals_wins::objs).field("win_text", &daily_deals_wins::win_text);
    b.op("find_out_daily_deal_wins", &daily_deals_wins::find_out_daily_deal_wins);
}

int daily_deals_wins::nearestMarker() const {
    const Vec3 pointer = transform().position();
    // Only markers closer than 1000 units can be chosen; if none is, the index stays 0.
    float best = 1000;
    int index = 0;
    for (size_t i = 0; i < objs.size(); ++i) {
        const float d = distance(pointer, objs[i]->transform().position());
        if (d < best) {
            best = d;
            index = static_cast<int>(i);
        }
    }
    return index;
}

void daily_deals_wins::find_out_daily_deal_wins() {
    const int index = nearestMarker();
    win_text->get<animated_text>()->StartTyping(index);
    if (index >= static_cast<int>(std::size(kPrizes))) return;
    const Prize& p = kPrizes[index];
    SettingsStore& s = runtime().store;
    // The prize is added to the stored total, a missing key counting as 0: index 3 turns a Score
    // of 1200 into 1700.
    s.setInt(p.key, s.getInt(p.key, 0) + p.amount);
}

}  // namespace qv
