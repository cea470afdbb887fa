#include "game/daily/is_daily_deal_present.hpp"

namespace qv {

void is_daily_deal_present::describe(SchemaBuilder<is_daily_deal_present>& b) {
    b.field("can_rotate", &is_daily_deal_present::can_rotate)
        .field("wheel", &is_daily_deal_present::wheel)
        .field("initializer", &is_daily_deal_present::initializer);
}

void is_daily_deal_present::onFrame() {
    if (!initializer) {
        initializer = true;
        can_rotate = runtime().store.getInt("daily_deals_chances", 0) != 0;
    }
    if (can_rotate) wheel->transform().rotate({0, 0, kTurnSpeed * runtime().time.deltaTime()});
}

// Checked again each time the icon comes back, after a visit to the wheel for example.
void is_daily_deal_present::onDisable() {
    initializer = false;
}

}  // namespace qv
