/*
 * Reads two stored flags after each frame and picks the bar's colour from them, a revive taking
 * precedence over low health. Both blinks share temp and reducing, so a change from one to the
 * other carries on from the current level and direction.
 */
#include "game/car/HealthPickUpAndRiviveAnim.hpp"

#include "engine/math.hpp"

namespace qv {

void HealthPickUpAndRiviveAnim::describe(SchemaBuilder<HealthPickUpAndRiviveAnim>& b) {
    using C = HealthPickUpAndRiviveAnim;
    b.field("MyImage", &C::MyImage)
        .field("NormalColor", &C::NormalColor)
        .field("FaintColor", &C::FaintColor)
        .field("MinAlphaValue", &C::MinAlphaValue)
        .field("MaxAlphaValue", &C::MaxAlphaValue)
        .field("temp", &C::temp)
        .field("reducing", &C::reducing)
        .field("Revive", &C::Revive)
        .field("LowHealth", &C::LowHealth);
}

void HealthPickUpAndRiviveAnim::onFirstFrame() {
    // Starting above the maximum makes the first rising step turn the blink downward: with a
    // maximum of 200, temp goes from 201 to 211 at the low-health step and reducing is set.
    temp = MaxAlphaValue + 1;
    runtime().store.setInt("REVIVED", 0);
    runtime().store.setInt("LOW_HEALTH", 0);
}

// A value other than 0 or 1 is not a verdict, so the flag keeps what it had.
void HealthPickUpAndRiviveAnim::follow(const StoreKey& key, bool& flag) const {
    const int v = runtime().store.getInt(key, 0);
    if (v == 0) flag = false;
    if (v == 1) flag = true;
}

void HealthPickUpAndRiviveAnim::afterFrame() {
    follow(revived_, Revive);
    follow(lowHealth_, LowHealth);
    Image* img = MyImage.get();
    if (!img) return;
    if (Revive) {
        blink(*img, kReviveRise, kReviveFall);
    } else if (LowHealth) {
        blink(*img, kLowHealthStep, kLowHealthStep);
    } else {
        img->color = NormalColor;
    }
}

void HealthPickUpAndRiviveAnim::blink(Image& img, float rise, float fall) {
    if (reducing) {
        temp -= fall;
        if (temp <= MinAlphaValue) reducing = false;
    } else {
        temp += rise;
        if (temp >= MaxAlphaValue) reducing = true;
    }
    // A step can overshoot the range; the colour itself stays a valid alpha.
    Color c = FaintColor;
    // The first revive step can take temp from 201 to 261, which is about 1.02 before the clamp.
    c.a = clamp01(temp / 255);
    img.color = c;
}

}  // namespace qv
