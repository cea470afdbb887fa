#pragma once
// The slow-motion button's stock: its count, and its picture coloured by whether slow motion runs,
// blinking faintly while the stock is empty.
#include "game/items/StockBlink.hpp"

namespace qv {

class SlowPickupsMang : public StockDisplay<SlowPickupsMang> {
public:
    static constexpr std::string_view kTypeName = "SlowPickupsMang";
    static constexpr std::string_view kStockKey = "SLOW_PICKUP_NUMBERS";
    static constexpr std::string_view kEffectKey = "SLOW_EFFECT";
    static void describe(SchemaBuilder<SlowPickupsMang>& b) { describeFields(b, "SlowImage"); }

    Handle<Image> SlowImage;
    static constexpr Handle<Image> SlowPickupsMang::*kPicture = &SlowPickupsMang::SlowImage;
};

}  // namespace qv
