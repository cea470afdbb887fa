#include "game/daily/same_day_or_not.hpp"

#include "engine/platform_services.hpp"

namespace qv {

namespace {

// "1" to "31", as the grant writes them; anything else did not come from the grant.
bool isDayNumber(const std::string& s) {
    if (s.empty() || s.size() > 2 || s[0] < '1' || s[0] > '9') return false;
    if (s.size() == 2 && (s[1] < '0' || s[1] > '9')) return false;
    const int day = std::stoi(s);
    return day >= 1 && day <= 31;
}

}  // namespace

void same_day_or_not::describe(SchemaBuilder<same_day_or_not>& b) {
    b.field("date", &same_day_or_not::date);
}

void same_day_or_not::onFirstFrame() {
    SettingsStore& s = runtime().store;
    const std::string today = std::to_string(platform(runtime()).now().day);
    const auto grant = [&](int spins) {
        s.setString("Daily_Deals", today);
        s.setInt("daily_deals_chances", s.getInt("daily_deals_chances", 0) + spins);
    };
    // Only a string comes back the same whatever default the read names.
    const bool isString = s.getString("Daily_Deals", "") == s.getString("Daily_Deals", "-");
    const std::string last = s.getString("Daily_Deals", "null");
    if (!s.hasKey("Daily_Deals") || (isString && last == "null")) {
        grant(2);
        return;
    }
    date = last;
    // A value the grant never writes (a damaged store, a number stored as another type) is
    // mended to today without a spin, so that the next day grants again as usual.
    if (!isString || !isDayNumber(last)) {
        runtime().log.write("Daily_Deals held no day number; set to today, no spin granted");
        grant(0);
        return;
    }
    if (last != today) grant(1);
}

}  // namespace qv
