/*
 * Drives the boost button's look through a blink state: the settings are copied in, the stock
 * display runs on them, and the fade direction is copied back out.
 */
#include "game/items/BoostPickupsMang.hpp"

namespace qv {

void BoostPickupsMang::describe(SchemaBuilder<BoostPickupsMang>& b) {
    using C = BoostPickupsMang;
    b.field("MyText", &C::MyText)
        .field("BoostImage", &C::BoostImage)
        .field("NormalColor", &C::NormalColor)
        .field("FaintColor", &C::FaintColor)
        .field("MinAlphaValue", &C::MinAlphaValue)
        .field("MaxAlphaValue", &C::MaxAlphaValue)
        .field("BlinkingSpeedLight", &C::BlinkingSpeedLight)
        .field("BlinkingSpeedDark", &C::BlinkingSpeedDark)
        .field("AcquiredColor", &C::AcquiredColor)
        .field("reducing", &C::reducing)
        .readOnly("temp", "float", [](const C& c) { return Value(c.alpha()); });
}

void BoostPickupsMang::syncBlink() {
    blink_.MinAlphaValue = MinAlphaValue;
    blink_.MaxAlphaValue = MaxAlphaValue;
    blink_.BlinkingSpeedLight = BlinkingSpeedLight;
    blink_.BlinkingSpeedDark = BlinkingSpeedDark;
    blink_.reducing = reducing;
}

void BoostPickupsMang::onFirstFrame() {
    syncBlink();
    blink_.start();  // one above the top: an empty button first fades out
}

void BoostPickupsMang::afterFrame() {
    // Repeated every frame so that settings changed since the last one reach the display.
    syncBlink();
    showStock(runtime(), "BOOST_PICKUP_NUMBERS", "MOTION_BLUR", MyText.get(), BoostImage.get(),
              NormalColor, AcquiredColor, FaintColor, blink_);
    // Without this copy back, the next syncBlink would restore the old direction and undo a turn
    // made during the fade.
    reducing = blink_.reducing;
}

}  // namespace qv
