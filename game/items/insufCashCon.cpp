/*
 * Restores the starting colour and books the hiding call on each enable, then lowers the alpha
 * frame by frame until that call deactivates the object.
 */
#include "game/items/insufCashCon.hpp"

#include <algorithm>

namespace qv {

void insufCashCon::describe(SchemaBuilder<insufCashCon>& b) {
    b.field("MyImage", &insufCashCon::MyImage)
        .field("MyColor", &insufCashCon::MyColor)
        .field("MyColor2", &insufCashCon::MyColor2)
        .op("DisableMe", &insufCashCon::DisableMe);
}

void insufCashCon::onEnable() {
    // A hide still pending from an earlier showing would cut this one short.
    cancelScheduled();
    MyColor = MyColor2;
    schedule("DisableMe", kShowSeconds);
}

void insufCashCon::onDisable() {
    cancelScheduled();
    MyColor = MyColor2;
}

void insufCashCon::onFrame() {
    // A frame of 0.02 s removes 0.025 of the remaining alpha, so 1 becomes 0.975; the clamp stops
    // a long frame from taking it below zero.
    const float t = std::clamp(kFadeRate * runtime().time.deltaTime(), 0.0f, 1.0f);
    MyColor.a += (0 - MyColor.a) * t;
    if (Image* img = MyImage.get()) img->color = MyColor;
}

void insufCashCon::DisableMe() {
    object().setActive(false);
}

}  // namespace qv
