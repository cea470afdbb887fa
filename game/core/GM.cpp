/*
 * Runs a level from its help panel to its end screen. The first frame shows the help and hides the
 * speed text, and beforePlayScreen swaps the two. Both end methods call DisableListener, queue the
 * time stop and set the stored pause flag, then show their screen; ads are requested through
 * stored flags.
 */
#include "game/core/GM.hpp"

#include "engine/platform_services.hpp"
#include "game/ads/adsManagerInstance.hpp"

namespace qv {

void GM::describe(SchemaBuilder<GM>& b) {
    describeShared(b, false);
    b.field("ObjHelp", &GM::ObjHelp).field("SpeedText", &GM::SpeedText);
    b.op("ShowLevelCompleteObjects", &GM::ShowLevelCompleteObjects)
        .op("ShowLevelFailedObjects", &GM::ShowLevelFailedObjects)
        .op("LoadMenu", &GM::LoadMenu)
        .op("Objective1", &GM::Objective1)
        .op("Objective2", &GM::Objective2)
        .op("Objective3", &GM::Objective3)
        .op("Objective4", &GM::Objective4)
        .op("Objective5", &GM::Objective5);
}

void GM::onFirstFrame() {
    DisableListener();
    // The lookup by path replaces whatever handle the scene had set.
    ObjHelp = runtime().find("Canvas/Help");
    setActive(ObjHelp, true);
    setActive(SpeedText, false);
    callAdsManager(runtime(), "HideRectBannerAd");
    platform(runtime()).setKeepScreenAwake(true);
}

void GM::onFrame() {
    handleBackKey();
    showLoadProgress();
}

void GM::beforePlayScreen() {
    setActive(ObjHelp, false);
    setActive(SpeedText, true);
}

void GM::ShowLevelCompleteObjects() {
    SettingsStore& s = runtime().store;
    DisableListener();
    schedule("SetTimeScaleZero", 2);
    s.setInt("IS_PAUSED", 1);
    showScreen(Screen::Complete);
    // Winning level 1 stores 2 and level 2 stores 3; other levels leave the lock alone.
    if (currentLevel == 2)
        s.setInt("Objective_Lock", 3);
    else if (currentLevel == 1)
        s.setInt("Objective_Lock", 2);
    // Zero is the value that lets ads show.
    if (s.getInt("CAN_SHOW_ADS") == 0) s.setInt("levelComAds", 1);
    addStock(1, 1);
}

void GM::ShowLevelFailedObjects() {
    SettingsStore& s = runtime().store;
    DisableListener();
    schedule("SetTimeScaleZero", 2);
    s.setInt("IS_PAUSED", 1);
    showScreen(Screen::Failed);
    if (s.getInt("CAN_SHOW_ADS") == 0) s.setInt("levelFailAds", 1);
}

void GM::LoadMenu() {
    runtime().loadScene("DummyMenu");
}

}  // namespace qv
