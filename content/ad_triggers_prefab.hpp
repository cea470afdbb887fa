#pragma once
// The small ad triggers on the screens that carry them, the promotional banners, and the ad
// test scene.
#include "engine/scene.hpp"

namespace qv {

struct MenuAdsPlaces {
    GameObject* manager;    // gets the ad display component
    GameObject* quitPanel;  // opened to ask, closed to stay
    GameObject* loading;    // shown while a scene loads
    GameObject* daily;      // the daily deal panel
    GameObject* main;       // the menu's main panel, where the promotional banners sit
};
void addMenuAds(Scene& s, const MenuAdsPlaces& at);

// The level selection screen, opened from the menu or an end screen, and its loading overlay.
void addLevelSelectionAds(GameObject& screen, GameObject& loading);

// "AdTest": a button for every kind of ad, a timed cover on arrival and a timed loading screen
// back to the menu.
void buildAdTestScene(SceneBuild& b);

}  // namespace qv
