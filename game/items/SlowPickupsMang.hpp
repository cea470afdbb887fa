#pragma once
// The slow-motion button's stock: its count, and its picture coloured by whether slow motion runs,
// blinking faintly while the stock is empty.
#include "game/items/StockBlink.hpp"

namespace qv {

class SlowPickupsMang : public ComponentOf<SlowPickupsMang> {
public:
    static constexpr std::string_view kTypeName = "SlowPickupsMang";
    static void describe(SchemaBuilder<SlowPickupsMang>& b);

    Handle<Text> MyText;
    Handle<Image> SlowImage;
    Color NormalColor{1, 1, 1, 1};
    Color FaintColor{1, 1, 1, 1};
    float MinAlphaValue = 50;
    float MaxAlphaValue = 200;
    float BlinkingSpeedLight = 5;
    float BlinkingSpeedDark = 5;
    Color AcquiredColor{1, 1, 1, 1};
    bool reducing = false;

    void onFirstFrame() override;
    void afterFrame() override;

    float alpha() const { return blink_.temp; }  // the blink's alpha, in units of 1/255

private:
    StockBlink blink_;
    void syncBlink();
};

}  // namespace qv
