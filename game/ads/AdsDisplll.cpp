/*
 * Turns named scene messages, request flags in the settings store and button presses into ad
 * calls, made either through the AdsManager facade or by operation name on the ad manager. Each
 * frame the request flags are polled, and each one found set is cleared before it is acted on.
 * Show and hide messages instead start sequences that act after a short real-time wait. The
 * buttons open links, pay a one-time reward, or write "GameMode" for a race and then ask for its
 * scene.
 */
#include "game/ads/AdsDisplll.hpp"

#include "engine/platform_services.hpp"
#include "game/ads/AdsFacade.hpp"
#include "game/ads/adsManagerInstance.hpp"

namespace qv {

namespace {

constexpr double kAdStepDelay = 0.2;  // real seconds: the end screens freeze the game
// Stands in for a mode in loadRace: the "GameMode" already in the store is then left untouched.
constexpr int kKeepGameMode = -1;

// Takes a member pointer so that one null check serves the callers here: without a facade the
// request is dropped.
void callFacade(Runtime& rt, void (AdsManager::*op)()) {
    if (AdsManager* facade = AdsManager::Instance(rt)) (facade->*op)();
}

}  // namespace

// The strings are the names that scene data and named calls use, so a renamed C++ member must keep
// its string here.
void AdsDisplll::describe(SchemaBuilder<AdsDisplll>& b) {
    b.field("WaitForNextCall", &AdsDisplll::WaitForNextCall)
        .field("youtubebool", &AdsDisplll::youtubebool)
        .field("quitobjcgo", &AdsDisplll::quitobjcgo)
        .field("counteryoutube", &AdsDisplll::counteryoutube)
        .field("StorePageLink", &AdsDisplll::StorePageLink)
        .field("DeveloperPageLink", &AdsDisplll::DeveloperPageLink)
        .field("VideoChannelLink", &AdsDisplll::VideoChannelLink)
        .field("SecondVideoChannelLink", &AdsDisplll::SecondVideoChannelLink);
    b.op("LogLevelStarted", &AdsDisplll::LogLevelStarted)
        .op("showAds", &AdsDisplll::showAds)
        .op("showAds2", &AdsDisplll::showAds2)
        .op("hideAds", &AdsDisplll::hideAds)
        .op("LoadNextLevel", &AdsDisplll::LoadNextLevel)
        .op("onshare", &AdsDisplll::onshare)
        .op("onrateusss", &AdsDisplll::onrateusss)
        .op("onmoresssads", &AdsDisplll::onmoresssads)
        .op("SubscribeUsOnYoututbenew", &AdsDisplll::SubscribeUsOnYoututbenew)
        .op("onyoutubewatch", &AdsDisplll::onyoutubewatch)
        .op("onquitpress", &AdsDisplll::onquitpress)
        .op("onrewardedvideogo", &AdsDisplll::onrewardedvideogo)
        .op("modechange", &AdsDisplll::modechange)
        .op("Racescenone", &AdsDisplll::Racescenone)
        .op("Racescentwo", &AdsDisplll::Racescentwo)
        .op("Racescenthree", &AdsDisplll::Racescenthree)
        .op("Racescenfour", &AdsDisplll::Racescenfour)
        .op("Racescenfive", &AdsDisplll::Racescenfive);
}

// A missing "CAN_SHOW_ADS" reads as 0, which lets ads through; a non-zero value stops them. Scenes
// other than "DummyMenu" get nothing from this method.
void AdsDisplll::onFirstFrame() {
    if (runtime().store.getInt("CAN_SHOW_ADS", 0) != 0 || runtime().sceneName() != "DummyMenu")
        return;
    callFacade(runtime(), &AdsManager::showBanner);
    // The ad manager outlives scene loads, so a rectangle banner from an earlier scene can still
    // be up when the menu starts.
    callAdsManager(runtime(), "HideRectBannerAd");
}

void AdsDisplll::onFrame() {
    SettingsStore& s = runtime().store;
    if (s.getInt(both_, 0) == 1) s.setInt("SHOW_BOTH_ADS", 0);
    if (s.getInt(paused_, 0) == 1) pollLevelRequests();
}

// The writers set "IS_PAUSED" before the request, so a request waits for a paused frame.
void AdsDisplll::pollLevelRequests() {
    SettingsStore& s = runtime().store;
    if (s.getInt(pauseAds_, 0) == 1) s.setInt("SHOW_PAUSE_ADS", 0);
    if (s.getInt(completeAds_, 0) == 1) {
        // Cleared before "CAN_SHOW_ADS" is tested: one request gives at most one call, and a
        // request made while ads are off is dropped, not kept for later.
        s.setInt("levelComAds", 0);
        if (s.getInt(canShow_, 0) == 0) callFacade(runtime(), &AdsManager::Levelcomplete);
    }
    if (s.getInt(failAds_, 0) == 1) {
        s.setInt("levelFailAds", 0);
        if (s.getInt(canShow_, 0) == 0) callFacade(runtime(), &AdsManager::levelfailed);
    }
}

void AdsDisplll::LogLevelStarted() {
    // In the scene "levelraceone" the event is "levelraceone_started".
    callAdsManager(runtime(), "LogEvent", Value(runtime().sceneName() + "_started"));
}

void AdsDisplll::showAds() {
    runtime().log.write("showAds called");
    startSequence(showAdsLater(false));
}

void AdsDisplll::showAds2() {
    runtime().log.write("showAds called");
    startSequence(showAdsLater(true));
}

// Serves both show messages: they ask for the bottom banner and the rectangle, and only showAds2
// adds the interstitial.
Sequence AdsDisplll::showAdsLater(bool withInterstitial) {
    co_await waitReal(kAdStepDelay);
    Runtime& rt = runtime();
    callAdsManager(rt, "ShowBannerAdBottom");
    callAdsManager(rt, "ShowRectBannerAd");
    if (withInterstitial) callAdsManager(rt, "ShowInterstitialAd");
}

void AdsDisplll::hideAds() {
    runtime().log.write("hideAds called");
    startSequence(hideAdsLater());
}

Sequence AdsDisplll::hideAdsLater() {
    co_await waitReal(kAdStepDelay);
    callAdsManager(runtime(), "HideRectBannerAd");
}

void AdsDisplll::LoadNextLevel() {
    // This only starts the delayed hide, so the interstitial and the scene load are asked for
    // before the rectangle banner is touched.
    hideAds();
    callAdsManager(runtime(), "ShowInterstitialAd");
    runtime().loadScene("LevelSelectionScene");
}

// ---------------------------------------------------------------- buttons

void AdsDisplll::onshare() {
    platform(runtime()).share("Quorvex\n" + StorePageLink);
}

void AdsDisplll::onrateusss() {
    platform(runtime()).openUrl(StorePageLink);
}

void AdsDisplll::onmoresssads() {
    platform(runtime()).openUrl(DeveloperPageLink);
}

// Both video pages share one flag: whichever is pressed first pays, once for good.
void AdsDisplll::grantChannelReward(const char* cashKey, int amount) {
    SettingsStore& s = runtime().store;
    // If SubscribeUsOnYoututbenew comes first, "cash" grows by 500 and the flag becomes 1; a later
    // onyoutubewatch returns here and "TOTAL_CASH" keeps its value.
    if (s.getInt("subscribeUsOnYT", 0) != 0) return;
    s.setInt(cashKey, s.getInt(cashKey, 0) + amount);
    s.setInt("subscribeUsOnYT", 1);
}

// The page opens on each press, paid or not. The two video buttons pay into different store keys.
void AdsDisplll::SubscribeUsOnYoututbenew() {
    platform(runtime()).openUrl(VideoChannelLink);
    grantChannelReward("cash", 500);
}

void AdsDisplll::onyoutubewatch() {
    platform(runtime()).openUrl(SecondVideoChannelLink);
    grantChannelReward("TOTAL_CASH", 1000);
}

void AdsDisplll::onquitpress() {
    if (GameObject* panel = quitobjcgo.get()) panel->setActive(true);
}

void AdsDisplll::onrewardedvideogo() {
    runtime().store.setInt("GameMode", 30);
}

void AdsDisplll::modechange() {
    runtime().store.setInt("GameMode", 88);
}

// The mode is stored before the load is asked for, so the new scene can read it from its first
// frame.
void AdsDisplll::loadRace(const char* scene, int gameMode) {
    if (gameMode != kKeepGameMode) runtime().store.setInt("GameMode", gameMode);
    runtime().loadScene(scene);
}

void AdsDisplll::Racescenone() {
    loadRace("levelraceone", 78);
}
void AdsDisplll::Racescentwo() {
    loadRace("levelracetwo", kKeepGameMode);
}
// Loads the same scene as Racescenone and Racescenfive; only the stored mode, here 3 and not 78 or
// 5, tells them apart.
void AdsDisplll::Racescenthree() {
    loadRace("levelraceone", 3);
}
void AdsDisplll::Racescenfour() {
    loadRace("levelracetwo", 4);
}
void AdsDisplll::Racescenfive() {
    loadRace("levelraceone", 5);
}

}  // namespace qv
