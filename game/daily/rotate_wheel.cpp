/*
 * Turns the wheel by its signed speed and settles each spin once. A spin begins when swape_wheel
 * writes a negative rotation; onFrame then adds decrease to it, turns the transform and fades the
 * overlay until spinning() is false. The next frame silences the tick, has daily_deals_wins look
 * up the prize and draws a new decrease.
 */
#include "game/daily/rotate_wheel.hpp"

#include "engine/ui.hpp"
#include "game/daily/daily_deals_wins.hpp"
#include "game/daily/play_tik_tik.hpp"

namespace qv {

namespace {
constexpr float kFullyShownFrom = -10;  // degrees per second
}  // namespace

void rotate_wheel::describe(SchemaBuilder<rotate_wheel>& b) {
    b.field("rotation", &rotate_wheel::rotation)
        .field("decrease", &rotate_wheel::decrease)
        .field("main_obj", &rotate_wheel::main_obj)
        .field("daily_deal_win_obj", &rotate_wheel::daily_deal_win_obj)
        .field("wheel_is_rotated", &rotate_wheel::wheel_is_rotated)
        .field("transparent_image", &rotate_wheel::transparent_image)
        .field("Low_end", &rotate_wheel::Low_end);
    b.op("activate_transparent_image", &rotate_wheel::activate_transparent_image)
        .op("de_activate_transparent_image", &rotate_wheel::de_activate_transparent_image);
}

void rotate_wheel::onFirstFrame() {
    wheel_is_rotated = false;
    decrease = runtime().random.range(0.75f, 1.0f);
}

void rotate_wheel::onFrame() {
    if (spinning()) {
        wheel_is_rotated = true;
        // Added once per frame, whatever the frame time: from -750 with a decrease of 0.75, the
        // wheel takes 1000 frames to pass kStopped.
        rotation += decrease;
        transform().rotate({0, 0, rotation * runtime().time.deltaTime()});
        fadeOverlay();
    } else if (wheel_is_rotated) {
        wheel_is_rotated = false;
        if (auto* tick = object().get<play_tik_tik>()) tick->play_tik_tik_sound = false;
        daily_deal_win_obj->get<daily_deals_wins>()->find_out_daily_deal_wins();
        decrease = runtime().random.range(0.75f, 1.0f);
    }
}

void rotate_wheel::fadeOverlay() {
    GameObject* overlay = transparent_image.get();
    Image* img = overlay ? overlay->get<Image>() : nullptr;
    if (!img) return;
    // Between the limits the fade is linear: with Low_end at -100, a speed of -55 gives 45 / 90 =
    // 0.5. That branch is reached only when Low_end is below -10, so the divisor is positive.
    float alpha = 0;
    if (rotation >= kFullyShownFrom)
        alpha = 1;
    else if (rotation > Low_end)
        alpha = (rotation - Low_end) / (kFullyShownFrom - Low_end);
    img->color = {1, 1, 1, alpha};
}

void rotate_wheel::activate_transparent_image(float val) {
    if (GameObject* overlay = transparent_image.get()) overlay->setActive(true);
    Low_end = val;
}

void rotate_wheel::de_activate_transparent_image() {
    if (GameObject* overlay = transparent_image.get()) overlay->setActive(false);
    Low_end = 0;
}

}  // namespace qv
