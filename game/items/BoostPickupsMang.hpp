#pragma once
// The boost button's stock: its picture coloured by whether a boost runs, blinking faintly while
// the stock is empty. The count itself is the swipe input's to show; a label set here shows it
// too.
#include "game/items/StockBlink.hpp"

namespace qv {

class BoostPickupsMang : public ComponentOf<BoostPickupsMang> {
public:
    static constexpr std::string_view kTypeName = "BoostPickupsMang";
    static void describe(SchemaBuilder<BoostPickupsMang>& b);

    Handle<Text> MyText;
    Handle<Image> BoostImage;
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
