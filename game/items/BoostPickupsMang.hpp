#pragma once
// The boost button's stock: its picture coloured by whether a boost runs, blinking faintly while
// the stock is empty. The count itself is the swipe input's to show; a label set here shows it
// too.
#include "game/items/StockBlink.hpp"

namespace qv {

class BoostPickupsMang : public StockDisplay<BoostPickupsMang> {
public:
    static constexpr std::string_view kTypeName = "BoostPickupsMang";
    static constexpr std::string_view kStockKey = "BOOST_PICKUP_NUMBERS";
    static constexpr std::string_view kEffectKey = "MOTION_BLUR";
    static void describe(SchemaBuilder<BoostPickupsMang>& b) { describeFields(b, "BoostImage"); }

    Handle<Image> BoostImage;
    static constexpr Handle<Image> BoostPickupsMang::*kPicture = &BoostPickupsMang::BoostImage;
};

}  // namespace qv
