#pragma once
// The daily deal panel: the spin button, the spins-left read-out, the no-more-spins notice and
// the way back to the menu.
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class daily_deal_handler : public ComponentOf<daily_deal_handler> {
public:
    static constexpr std::string_view kTypeName = "daily_deal_handler";
    static void describe(SchemaBuilder<daily_deal_handler>& b);

    bool initializer = false;
    Handle<GameObject> prev_cat;
    Handle<GameObject> no_more_daily_deals;
    Handle<GameObject> wheel;
    Handle<GameObject> shine;
    bool wait_for_touch_again = false;
    Handle<Text> chances_remm;

    void onFrame() override;

    void rotate_wheel();
    void back_to_menu();
    void close_no_more_daily_deals();
};

}  // namespace qv
