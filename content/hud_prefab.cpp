/*
 * Adds icons, a minimap, result texts and a win record to screens that already exist in the scene.
 * decorateLevelScreens finds the canvas and its screens by name and passes them to the helpers, so
 * it must run after the level's objects are built. Most widgets are optional: one that is not
 * found is skipped. The level's manager decides which end screen is used and whether race times
 * are shown.
 */
#include "content/hud_prefab.hpp"

#include "content/ui_kit.hpp"
#include "game/core/WonLevelRecord.hpp"
#include "game/ui/CircuitMinimap.hpp"
#include "game/ui/RaceResult.hpp"

namespace qv {

namespace {

// An icon beside a widget: `side` -1 to its left, +1 to its right, 0 over its centre.
Image& iconBeside(Scene& s, GameObject& widget, const std::string& sprite, float side, float size) {
    // The widget needs a RectTransform and a parent. The icon becomes its sibling with the same
    // anchor, so it does not move along if the widget is moved later.
    const RectTransform* at = widget.get<RectTransform>();
    ui::Place place{at->anchorMin, at->anchoredPosition, {size, size}};
    // Half of each width plus a gap of 6: a 30-wide icon left of a 200-wide bar is shifted by
    // -(100 + 15 + 6) = -121.
    place.offset.x += side * (at->sizeDelta.x * 0.5f + size * 0.5f + 6);
    GameObject* parent = widget.parent();
    Image& img = ui::panel(s, *parent, widget.name + "Icon", place, {1, 1, 1, 1});
    img.sprite = sprite;
    img.raycastTarget = false;
    return img;
}

void decoratePlayScreen(Scene& s, GameObject& play) {
    if (GameObject* bar = play.find("HealthBarBack")) iconBeside(s, *bar, "icon_health", -1, 30);
    if (GameObject* bar = play.find("FuelBarBack")) iconBeside(s, *bar, "icon_fuel", -1, 30);
    if (GameObject* cash = play.find("CashText")) {
        cash->get<Text>()->alignment = TextAnchor::MiddleLeft;
        // Shifted before the icon is made, because iconBeside reads the text's position at that
        // moment.
        cash->get<RectTransform>()->anchoredPosition.x += 30;
        iconBeside(s, *cash, "icon_cash", -1, 40);
    }
    if (GameObject* pause = play.find("PauseButton")) {
        // The caption is emptied, not removed, so its object can still be found.
        if (Text* caption = pause->find("Caption") ? pause->find("Caption")->get<Text>() : nullptr)
            caption->text.clear();
        Image& icon = ui::panel(s, *pause, "Icon", {{0.5f, 0.5f}, {0, 0}, {52, 52}}, {1, 1, 1, 1});
        icon.sprite = "icon_pause";
        icon.raycastTarget = false;
    }
    for (const auto& [button, sprite] :
         {std::pair{"BoostButton", "icon_boost"}, std::pair{"SlowButton", "icon_slow"}}) {
        GameObject* b = play.find(button);
        if (!b) continue;
        // The caption moves down to make room for the icon above it.
        if (GameObject* caption = b->find("Caption")) {
            // The caption takes the lower 45 percent of the button's height, and the icon is
            // centred at 70 percent.
            auto& rect = *caption->get<RectTransform>();
            rect.anchorMin = {0, 0};
            rect.anchorMax = {1, 0.45f};
            caption->get<Text>()->fontSize = ui::kCaptionSize;
        }
        Image& icon = ui::panel(s, *b, "Icon", {{0.5f, 0.7f}, {0, 0}, {40, 40}}, {1, 1, 1, 1});
        icon.sprite = sprite;
        icon.raycastTarget = false;
    }
    if (GameObject* speed = play.find("SpeedText")) {
        Text& speedText = *speed->get<Text>();
        speedText.alignment = TextAnchor::MiddleRight;
        auto& rect = *speed->get<RectTransform>();
        rect.sizeDelta.x = 140;
        rect.anchoredPosition.x = -10;
        // The unit hangs on the number, so that whatever hides the number (the tutorial, the
        // objective help) never leaves "KM/H" standing alone.
        ui::label(s, *speed, "SpeedUnit", "KM/H", {{1, 0.5f}, {70, 0}, {120, rect.sizeDelta.y}},
                  ui::kCaptionSize, {0.85f, 0.88f, 0.95f, 1}, TextAnchor::MiddleLeft);
    }
}

// Does nothing without both the map widget and the waypoint path. The path and the car are looked
// up once, here, so they must already be in the scene.
void addMinimap(Scene& s, GameObject& play) {
    GameObject* map = play.find("Minimap");
    GameObject* path = s.findPath("Waypoint Manager/Player");
    if (!map || !path) return;
    auto& m = map->add<CircuitMinimap>();
    m.Path = path;
    m.Player = s.findByName("CarLane");
}

// Skips the levels run by "GM", whose end screen is a different one. The texts start empty and are
// handed to RaceResult by pointer.
void addRaceResult(Scene& s, const LevelData& level, GameObject& complete) {
    GameObject* manager = s.findRoot("GameManager");
    if (!manager || level.manager == "GM") return;
    auto& result = manager->add<RaceResult>();
    result.BestTimePrefix = "QV_BEST_TIME_";
    const Color pale{0.85f, 0.9f, 1, 1};
    result.TimeText =
        &ui::label(s, complete, "RaceTime", "",
                   ui::belowTopBand(ui::kBesideRectBanner, 110, {600, 50}), ui::kHeadingSize, pale);
    result.BestText = &ui::label(s, complete, "BestTime", "",
                                 ui::belowTopBand(ui::kBesideRectBanner, 166, {600, 44}),
                                 ui::kBodySize, {1, 0.85f, 0.2f, 1});
    result.UnlockText = &ui::label(s, complete, "Unlocked", "",
                                   ui::belowTopBand(ui::kBesideRectBanner, 214, {820, 40}),
                                   ui::kCaptionSize, {0.5f, 1, 0.6f, 1});
}

}  // namespace

// Without a root object named "Canvas" nothing is added, not even the win record on the manager.
void decorateLevelScreens(Scene& s, const LevelData& level) {
    GameObject* canvas = s.findRoot("Canvas");
    if (!canvas) return;
    if (GameObject* play = canvas->find("PlayScreen")) {
        decoratePlayScreen(s, *play);
        addMinimap(s, *play);
    }
    if (GameObject* complete = canvas->find("LevelCompleteScreen"))
        addRaceResult(s, level, *complete);
    // The objective levels come to their own end screens; the level manager's stays unused.
    GameObject* won =
        canvas->find(level.manager == "GM" ? "ObjectiveCompleteScreen" : "LevelCompleteScreen");
    // Needs both the manager and the end screen that this kind of level really uses; otherwise no
    // record is attached.
    if (GameObject* manager = s.findRoot("GameManager"); manager && won)
        manager->add<WonLevelRecord>().CompleteScreen = won;
}

}  // namespace qv
