/*
 * Runs the panel from opening to closing. The first frame after opening reads the spins left and
 * sets the read-out, the notice and the shine; rotate_wheel spends a spin and sets the wheel
 * going; back_to_menu hides the panel and brings back prev_cat. The store holds the real count,
 * and the text only mirrors it.
 */
#include "game/daily/daily_deal_handler.hpp"

#include <string>

#include "game/daily/play_tik_tik.hpp"
#include "game/daily/rotate_wheel.hpp"

namespace qv {

namespace {
void setActive(const Handle<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get()) o->setActive(on);
}
}  // namespace

void daily_deal_handler::describe(SchemaBuilder<daily_deal_handler>& b) {
    b.field("initializer", &daily_deal_handler::initializer)
        .field("prev_cat", &daily_deal_handler::prev_cat)
        .field("no_more_daily_deals", &daily_deal_handler::no_more_daily_deals)
        .field("wheel", &daily_deal_handler::wheel)
        .field("shine", &daily_deal_handler::shine)
        .field("wait_for_touch_again", &daily_deal_handler::wait_for_touch_again)
        .field("chances_remm", &daily_deal_handler::chances_remm);
    b.op("rotate_wheel", &daily_deal_handler::rotate_wheel)
        .op("back_to_menu", &daily_deal_handler::back_to_menu)
        .op("close_no_more_daily_deals", &daily_deal_handler::close_no_more_daily_deals);
}

void daily_deal_handler::onFrame() {
    // Done once per opening rather than every frame, so a notice the player has closed stays
    // closed.
    if (!initializer) {
        initializer = true;
        const int chances = runtime().store.getInt("daily_deals_chances", 0);
        chances_remm->text = std::to_string(chances);
        setActive(no_more_daily_deals, chances == 0);
        setActive(shine, chances != 0);
    }
    if (runtime().input.keyDown(Key::Escape)) back_to_menu();
}

void daily_deal_handler::back_to_menu() {
    object().setActive(false);
    // Makes the next opening read the count afresh, since it may have changed in between.
    initializer = false;
    setActive(prev_cat, true);
}

void daily_deal_handler::close_no_more_daily_deals() {
    setActive(no_more_daily_deals, false);
}

void daily_deal_handler::rotate_wheel() {
    SettingsStore& s = runtime().store;
    if (s.getInt("daily_deals_chances", 0) <= 0) {
        setActive(shine, false);
        // The notice is held back while wait_for_touch_again is set: the last spin may still be
        // running, and its prize can be another spin.
        if (!wait_for_touch_again) setActive(no_more_daily_deals, true);
        return;
    }
    // The qualifier is needed because inside this class plain rotate_wheel names the method, not
    // the component.
    auto& motion = *wheel->get<qv::rotate_wheel>();
    // A press while the wheel still turns would spend a spin that pays nothing: the prize is
    // paid once, when the wheel stops.
    if (!wait_for_touch_again && !motion.spinning()) {
        wait_for_touch_again = true;
        // The minus sign fixes the direction of turn, so a draw of 320 gives -320; the wheel and
        // its overlay receive the same speed.
        const float speed = -static_cast<float>(runtime().random.range(200, 500));
        motion.rotation = speed;
        motion.activate_transparent_image(speed);
        const int left = s.getInt("daily_deals_chances", 0) - 1;
        // The spin is paid for at launch, so leaving the panel before the wheel stops does not
        // give it back.
        s.setInt("daily_deals_chances", left);
        chances_remm->text = std::to_string(left);
        if (s.getInt("Sound", 0) == 0) wheel->get<play_tik_tik>()->play_tik_tik_sound = true;
    }
    setActive(shine, s.getInt("daily_deals_chances", 0) >= 2);
}

}  // namespace qv
