/*
 * Builds the daily deal: a button on the menu's main panel and a hidden full-screen panel with a
 * prize wheel, its legend, the spin controls and a notice for when no spins are left. wheel()
 * returns the turning part, the pointer and the highlight, and buildDailyDeal connects them to the
 * components that spin, tick, name the prize and type the message. The order of kWheel ties the
 * parts together: segments, markers, legend rows and messages share its index. Buttons reach the
 * handler by path and method name, so those strings must follow any renaming.
 */
#include "content/daily_deal_prefab.hpp"

#include <cmath>
#include <numbers>

#include "content/ui_kit.hpp"
#include "engine/audio.hpp"
#include "game/daily/animated_text.hpp"
#include "game/daily/daily_deal_handler.hpp"
#include "game/daily/daily_deals_wins.hpp"
#include "game/daily/demaining_time.hpp"
#include "game/daily/is_daily_deal_present.hpp"
#include "game/daily/play_tik_tik.hpp"
#include "game/daily/rotate_wheel.hpp"
#include "game/daily/same_day_or_not.hpp"
#include "game/daily/swape_wheel.hpp"

namespace qv {

namespace {

// Must match the canvas's name and the name given to the panel in buildDailyDeal, since the
// panel's buttons find their handler through it.
constexpr const char* kPanelPath = "Canvas/DailyDeal";
constexpr const char* kHandler = "daily_deal_handler.";
constexpr int kSegments = 8;
// The same slice in two units: 0.125 of a turn for fill amounts and 45 degrees for angles.
constexpr float kSegmentTurn = 1.0f / kSegments;
constexpr float kSegmentDegrees = 360.0f / kSegments;
// Reference pixels from the wheel's centre. The markers and pegs are placed by their
// transforms (what the wheel's components measure); the dials are drawn over the wheel's rect.
constexpr float kWheelSize = 420;
// Pegs lie just inside the wheel's edge, which is at 210, and the pointer at 240 just outside it,
// so the top peg passes 40 from the pointer.
constexpr float kPegRadius = 200;
constexpr float kMarkerRadius = 150;
constexpr float kPointerHeight = 240;

struct Segment {
    Color color;
    const char* prize;  // what landing on it pays, as the legend and the message say it
};
// In the prize order of daily_deals_wins: segment i is marker i.
constexpr Segment kWheel[kSegments] = {
    {{0.95f, 0.45f, 0.1f, 1}, "1 BOOST"},     {{0.2f, 0.7f, 0.35f, 1}, "1 EXTRA SPIN"},
    {{0.2f, 0.5f, 0.9f, 1}, "2 SLOW MOTION"}, {{0.95f, 0.8f, 0.15f, 1}, "500 SCORE"},
    {{0.85f, 0.2f, 0.3f, 1}, "1 REVIVE"},     {{0.6f, 0.3f, 0.85f, 1}, "2 BOOSTS"},
    {{0.15f, 0.75f, 0.8f, 1}, "750 SCORE"},   {{0.45f, 0.55f, 0.95f, 1}, "1 SLOW MOTION"},
};

// Zero is twelve o'clock, so sine gives x and cosine gives y: 90 degrees at radius 150 is (150, 0,
// 0).
Vec3 onCircle(float clockwiseDegrees, float radius) {
    const float a = clockwiseDegrees * std::numbers::pi_v<float> / 180.0f;
    return {radius * std::sin(a), radius * std::cos(a), 0};
}

// A dial over the whole wheel starting `startDegrees` clockwise from twelve: the object's turn
// sets where it starts, so it turns with the wheel.
Image& dial(Scene& s, GameObject& parent, const std::string& name, float startDegrees, float turns,
            Color color) {
    Image& img = ui::panel(s, parent, name, ui::kFill, color);
    img.fillMethod = FillMethod::Radial360;
    img.fillOrigin = 2;  // twelve o'clock
    // A fraction of the full circle, not degrees: 0.125 draws one segment.
    img.fillAmount = turns;
    // The dials cover the whole wheel, so they must not catch pointer input meant for what lies
    // behind them.
    img.raycastTarget = false;
    // Positive z turns counter-clockwise, hence the minus: segment 2 starts at 90 clockwise and
    // gets -90.
    img.object().transform().setLocalEulerAngles({0, 0, -startDegrees});
    return img;
}

// The parts that buildDailyDeal still has to connect once wheel() is done; the scene owns the
// objects.
struct Wheel {
    GameObject* wheel;
    GameObject* pointer;
    GameObject* overlay;
};

Wheel wheel(Scene& s, GameObject& panel) {
    // The stand stays still and only its "Wheel" child turns. Rim, hub, pointer and highlight hang
    // from the stand so that they keep their place during a spin.
    GameObject& stand =
        ui::group(s, panel, "WheelStand", {{0.33f, 0.5f}, {0, 0}, {kWheelSize, kWheelSize}});
    ui::panel(s, stand, "Rim", {{0.5f, 0.5f}, {0, 0}, {kWheelSize + 24, kWheelSize + 24}},
              {0.9f, 0.9f, 0.95f, 1})
        .raycastTarget = false;

    GameObject& w = ui::group(s, stand, "Wheel");
    auto& motion = w.add<rotate_wheel>();
    auto& tick = w.add<play_tik_tik>();
    auto& sound = w.add<AudioSource>();
    sound.clip = "wheel_tick";
    // Keeps the tick from sounding as soon as the panel opens.
    sound.playOnAwake = false;
    // An empty object that serves as the point to measure from; what the player sees is
    // "PointerMark" below.
    auto& pointer = s.create("Pointer", &stand);
    pointer.transform().setLocalPosition({0, kPointerHeight, 0});
    auto& wins = pointer.add<daily_deals_wins>();
    for (int i = 0; i < kSegments; ++i) {
        const std::string n = std::to_string(i);
        dial(s, w, "Segment" + n, static_cast<float>(i) * kSegmentDegrees, kSegmentTurn,
             kWheel[i].color);
        // The segments' own transforms sit at the wheel's centre and cannot tell where a segment
        // is, so each gets a marker in its middle. Marker 2 is at 2.5 * 45 = 112.5 degrees, about
        // (139, -57).
        GameObject& marker = s.create("Marker" + n, &w);
        marker.transform().setLocalPosition(
            onCircle((static_cast<float>(i) + 0.5f) * kSegmentDegrees, kMarkerRadius));
        // The position in this list is the prize index, so markers must be added in kWheel order.
        wins.objs.emplace_back(&marker);
    }
    // Pegs on the segments' borders, drawn as thin dark spokes.
    for (int i = 0; i < kSegments; ++i) {
        const float at = static_cast<float>(i) * kSegmentDegrees;
        // A spoke 1.6 degrees wide, started 0.8 early to centre it on the border: peg 1 covers
        // 44.2 to 45.8.
        Image& spoke =
            dial(s, w, "Peg" + std::to_string(i), at - 0.8f, 1.6f / 360.0f, {0.1f, 0.1f, 0.15f, 1});
        // Replaces only the position that dial() left at the centre and keeps its turn, giving the
        // tick component a point on the border to measure.
        spoke.object().transform().setLocalPosition(onCircle(at, kPegRadius));
        tick.objs.emplace_back(&spoke.object());
    }
    // Made after the wheel, so it covers the middle where the spokes meet.
    ui::panel(s, stand, "Hub", {{0.5f, 0.5f}, {0, 0}, {70, 70}}, {0.95f, 0.95f, 1, 1})
        .raycastTarget = false;
    // Lights up the segment under the pointer as the wheel comes to rest.
    Image& glow = dial(s, stand, "Highlight", -kSegmentDegrees / 2, kSegmentTurn, {1, 1, 1, 0});
    // Starts inactive as well as fully transparent; rotate_wheel receives it as transparent_image
    // below.
    glow.object().setActive(false);
    ui::panel(s, stand, "PointerMark", {{0.5f, 1}, {0, 6}, {26, 56}}, {1, 1, 1, 1}).raycastTarget =
        false;

    // The pointer is the fixed reference for both: the ticking is measured from it, and the
    // component that decides the prize sits on it.
    tick.distance_from = &pointer;
    motion.daily_deal_win_obj = &pointer;
    motion.transparent_image = &glow.object();
    motion.main_obj = &panel;
    return {&w, &pointer, &glow.object()};
}

void legend(Scene& s, GameObject& panel) {
    GameObject& list = ui::group(s, panel, "Prizes", {{0.62f, 0.5f}, {0, 0}, {260, 380}});
    for (int i = 0; i < kSegments; ++i) {
        // Eight rows 47 apart run from 165 down to -164, which fits the list's height of 380.
        const float y = 165 - 47 * static_cast<float>(i);
        ui::panel(s, list, "Chip" + std::to_string(i), {{0, 0.5f}, {14, y}, {28, 28}},
                  kWheel[i].color)
            .raycastTarget = false;
        ui::label(s, list, "Prize" + std::to_string(i), kWheel[i].prize,
                  {{0, 0.5f}, {150, y}, {220, 40}}, 24, {1, 1, 1, 1}, TextAnchor::MiddleLeft);
    }
}

Button& panelButton(Scene& s, GameObject& parent, const std::string& name,
                    const std::string& caption, ui::Place at, const std::string& op) {
    // Joins the handler's prefix and the operation into one string, such as
    // "daily_deal_handler.rotate_wheel". The compiler cannot check it against the method's real
    // name.
    return ui::button(s, parent, name, caption, at, kPanelPath, kHandler + op);
}

GameObject& noMoreSpins(Scene& s, GameObject& panel) {
    // Fills the panel, and is built after the other widgets so that it lies over them when shown.
    GameObject& notice = ui::panel(s, panel, "NoMoreSpins", ui::kFill, {0, 0, 0, 0.8f}).object();
    ui::label(s, notice, "Message", "NO SPINS LEFT\nCOME BACK TOMORROW",
              {{0.5f, 0.6f}, {0, 0}, {900, 180}}, 56);
    panelButton(s, notice, "OkButton", "OK", {{0.5f, 0.36f}, {0, 0}, {220, 80}},
                "close_no_more_daily_deals");
    notice.setActive(false);
    return notice;
}

GameObject& menuButton(Scene& s, GameObject& main, const std::string& menuPath,
                       const std::string& menuOp) {
    GameObject& btn = ui::panel(s, main, "DailyDealButton", {{0.88f, 0.5f}, {0, 0}, {230, 110}},
                                {0.15f, 0.55f, 0.3f, 1})
                          .object();
    // Bound to the caller's path, not the panel's: opening the deal is the menu's own operation.
    btn.add<Button>().bind(menuPath, menuOp);
    GameObject& icon = ui::group(s, btn, "Icon", {{0, 0.5f}, {52, 0}, {76, 76}});
    // Four quarter dials make a small wheel, using every second colour (entries 0, 2, 4 and 6 of
    // kWheel).
    for (int i = 0; i < 4; ++i)
        dial(s, icon, "Quarter" + std::to_string(i), 90.0f * static_cast<float>(i), 0.25f,
             kWheel[i * 2].color);
    ui::label(s, btn, "Caption", "DAILY\nSPIN", {{0.5f, 0.5f}, {42, 0}, {130, 100}}, 30);
    // Gets the icon rather than the prize wheel, and sits on the button so that it runs while the
    // deal's panel is closed.
    btn.add<is_daily_deal_present>().wheel = &icon;
    return btn;
}

}  // namespace

DailyDeal buildDailyDeal(Scene& s, GameObject& canvas, GameObject& main,
                         const std::string& menuPath, const std::string& menuOp) {
    // On the canvas, whose components run before those of the widgets on it: the grant is
    // made on the menu's first frame before the icon asks whether spins wait.
    canvas.add<same_day_or_not>();
    GameObject& button = menuButton(s, main, menuPath, menuOp);

    GameObject& panel =
        ui::panel(s, canvas, "DailyDeal", ui::kFill, {0.02f, 0.03f, 0.08f, 0.96f}).object();
    ui::label(s, panel, "Title", "DAILY DEAL", ui::belowTopBand(0.5f, 0, {700, 70}), ui::kTitleSize,
              {1, 0.6f, 0.1f, 1});
    const Wheel w = wheel(s, panel);
    legend(s, panel);

    // The side column stands between the back button and the top banners on any screen.
    GameObject& side = ui::group(s, panel, "Side", ui::aboveBottomBand(0.86f, 80, {300, 340}));
    ui::label(s, side, "SpinsCaption", "SPINS LEFT", {{0.5f, 0.95f}, {0, 0}, {300, 50}}, 30);
    Text& chances = ui::label(s, side, "SpinsLeft", "0", {{0.5f, 0.78f}, {0, 0}, {300, 66}}, 60,
                              {1, 0.85f, 0.2f, 1});
    // Shares the spin button's centre but is 270 by 100 against 240 by 84, so a rim of 15 at the
    // sides and 8 above and below shows. It has to be made before the button to lie behind it.
    GameObject& shine =
        ui::panel(s, side, "Shine", {{0.5f, 0.56f}, {0, 0}, {270, 100}}, {1, 0.9f, 0.4f, 0.6f})
            .object();
    shine.get<Image>()->raycastTarget = false;
    panelButton(s, side, "SpinButton", "SPIN", {{0.5f, 0.56f}, {0, 0}, {240, 84}}, "rotate_wheel");
    ui::label(s, side, "Hint", "OR SWIPE DOWN\nON THE WHEEL", {{0.5f, 0.33f}, {0, 0}, {300, 66}},
              24, {0.8f, 0.85f, 0.95f, 1});
    ui::label(s, side, "NextCaption", "NEXT FREE SPIN IN", {{0.5f, 0.17f}, {0, 0}, {300, 36}}, 24,
              {0.8f, 0.85f, 0.95f, 1});
    // Starts empty; the component added to the label's own object supplies the remaining time.
    ui::label(s, side, "Countdown", "", {{0.5f, 0.05f}, {0, 0}, {300, 44}}, 36)
        .object()
        .add<demaining_time>();
    panelButton(s, side, "BackButton", "BACK", {{0.5f, 0}, {0, -44}, {220, 64}}, "back_to_menu");

    Text& prize = ui::label(s, panel, "PrizeText", "", ui::aboveBottomBand(0.33f, 4, {700, 50}), 40,
                            {1, 0.9f, 0.3f, 1});
    auto& typer = prize.object().add<animated_text>();
    typer.AllTextRefugee = &prize;
    typer.letterPause = 0.05f;
    typer.rotating_wheel = w.wheel;
    // One message per prize in wheel order, so a prize index also picks its message: index 3 reads
    // "YOU WON 500 SCORE!".
    for (const Segment& seg : kWheel)
        typer.allMessages.push_back(std::string("YOU WON ") + seg.prize + "!");
    // Set here because the label does not exist yet when wheel() runs. The result of get needs no
    // check, as wheel() puts that component on the pointer.
    w.pointer->get<daily_deals_wins>()->win_text = &prize.object();

    auto& swipe = panel.add<swape_wheel>();
    swipe.swape_distt = 120;
    swipe.wheel = w.wheel;

    auto& handler = panel.add<daily_deal_handler>();
    // The menu button is made before the panel so that it can be handed over here.
    handler.prev_cat = &button;
    handler.no_more_daily_deals = &noMoreSpins(s, panel);
    handler.wheel = w.wheel;
    handler.shine = &shine;
    handler.chances_remm = &chances;
    // Comes last, once everything is connected. Components inside the panel wait until it is
    // opened, which is why the daily grant sits on the canvas and the icon's check on the menu
    // button.
    panel.setActive(false);
    return {&panel, &button};
}

}  // namespace qv
