/*
 * Keeps a slow-pickup button's display and blink up to date, passing its widgets, colours and
 * blink state to showStock after each frame. The settings are copied into blink_ beforehand and
 * the fade direction is copied back afterwards.
 */
#include "game/items/SlowPickupsMang.hpp"

namespace qv {

void SlowPickupsMang::describe(SchemaBuilder<SlowPickupsMang>& b) {
    using C = SlowPickupsMang;
    b.field("MyText", &C::MyText)
        .field("SlowImage", &C::SlowImage)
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

void SlowPickupsMang::syncBlink() {
    blink_.MinAlphaValue = MinAlphaValue;
    blink_.MaxAlphaValue = MaxAlphaValue;
    blink_.BlinkingSpeedLight = BlinkingSpeedLight;
    blink_.BlinkingSpeedDark = BlinkingSpeedDark;
    blink_.reducing = reducing;
}

void SlowPickupsMang::onFirstFrame() {
    syncBlink();
    blink_.start();  // one above the top: an empty button first fades out
}

void SlowPickupsMang::afterFrame() {
    // Repeated each frame so that settings changed during play reach the blink at once.
    syncBlink();
    showStock(runtime(), "SLOW_PICKUP_NUMBERS", "SLOW_EFFECT", MyText.get(), SlowImage.get(),
              NormalColor, AcquiredColor, FaintColor, blink_);
    // Without this, the next syncBlink would overwrite the blink's current direction with the old
    // one.
    reducing = blink_.reducing;
}

}  // namespace qv
