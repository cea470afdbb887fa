/*
 * Turns a touch into a spin when a stored chance is left and the wheel is at rest. Began sets
 * start_point and each Moved is measured from it, so the spin starts during the drag, without
 * waiting for the release. An accepted swipe locks out further ones, sets rotate_wheel's speed and
 * takes one from daily_deals_chances.
 */
#include "game/daily/swape_wheel.hpp"

#include <algorithm>
#include <cmath>

#include "game/daily/play_tik_tik.hpp"
#include "game/daily/rotate_wheel.hpp"

namespace qv {

namespace {
constexpr float kLongestSwipe = 1500;   // pixels; longer swipes spin no faster
constexpr float kSpeedPerPixel = 0.5f;  // degrees per second
}  // namespace

void swape_wheel::describe(SchemaBuilder<swape_wheel>& b) {
    b.field("start_point", &swape_wheel::start_point)
        .field("end_point", &swape_wheel::end_point)
        .field("current_swipe_dir", &swape_wheel::current_swipe_dir)
        .field("swape_distt", &swape_wheel::swape_distt)
        .field("wheel", &swape_wheel::wheel)
        .field("wait_for_touch_again", &swape_wheel::wait_for_touch_again);
}

void swape_wheel::onFirstFrame() {
    wait_for_touch_again = false;
}

void swape_wheel::onFrame() {
    SettingsStore& s = runtime().store;
    const Input& in = runtime().input;
    if (s.getInt("daily_deals_chances", 0) <= 0 || wait_for_touch_again || in.touchCount() == 0)
        return;
    auto& motion = *wheel->get<rotate_wheel>();
    // A swipe while the wheel still turns would spend a spin that pays nothing.
    if (motion.spinning()) return;
    const Touch& t = in.touch(0);
    if (t.phase == TouchPhase::Began) start_point = t.position;
    if (t.phase != TouchPhase::Moved) return;
    end_point = t.position;
    current_swipe_dir = end_point - start_point;
    const float length = current_swipe_dir.length();
    const bool down = end_point.y < start_point.y;  // screen y grows upwards
    const bool upright = std::fabs(current_swipe_dir.x) < std::fabs(current_swipe_dir.y);
    // The comparisons are strict: a drag of exactly swape_distt pixels, or one at exactly 45
    // degrees, does not count.
    if (!(length > swape_distt && down && upright)) return;
    wait_for_touch_again = true;
    // Negative because rotate_wheel takes only speeds below -0.5 as spinning: 400 pixels give
    // -200, and 1500 or more give -750.
    motion.rotation = -(std::min(length, kLongestSwipe) * kSpeedPerPixel);
    s.setInt("daily_deals_chances", s.getInt("daily_deals_chances", 0) - 1);
    // A Sound value of 0, which is also the default, lets the tick play.
    if (s.getInt("Sound", 0) == 0) wheel->get<play_tik_tik>()->play_tik_tik_sound = true;
}

}  // namespace qv
