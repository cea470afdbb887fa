#pragma once
// Turns the menu's wheel icon while spins are waiting.
#include "engine/runtime.hpp"

namespace qv {

class is_daily_deal_present : public ComponentOf<is_daily_deal_present> {
public:
    static constexpr std::string_view kTypeName = "is_daily_deal_present";
    static void describe(SchemaBuilder<is_daily_deal_present>& b);

    static constexpr float kTurnSpeed = -50;  // degrees per scaled second

    bool can_rotate = false;
    Handle<GameObject> wheel;
    bool initializer = false;

    void onFrame() override;
    void onDisable() override;
};

}  // namespace qv
