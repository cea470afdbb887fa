#include "game/garage/WheelRotatorShop.hpp"

namespace qv {

void WheelRotatorShop::describe(SchemaBuilder<WheelRotatorShop>& b) {
    b.field("TyreSpeed", &WheelRotatorShop::TyreSpeed)
        .field("CanRotate", &WheelRotatorShop::CanRotate)
        .op("PlayTyreRotatingAnim", &WheelRotatorShop::PlayTyreRotatingAnim);
}

// The flag is set for whoever wants to read it; the wheel turns regardless.
void WheelRotatorShop::onCreate() {
    CanRotate = true;
}

void WheelRotatorShop::onFrame() {
    object().transform().rotate({TyreSpeed, 0, 0});
}

// Kept so a button or clip bound to it finds it; the wheel already turns every frame.
void WheelRotatorShop::PlayTyreRotatingAnim() {}

}  // namespace qv
