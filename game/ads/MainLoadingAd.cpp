#include "game/ads/MainLoadingAd.hpp"

#include "game/ads/adsManagerInstance.hpp"

namespace qv {

namespace {
constexpr float kAfterShown = 0.2f;  // scaled seconds: waits while the game is frozen
}  // namespace

void MainLoadingAd::describe(SchemaBuilder<MainLoadingAd>& b) {
    b.op("CallInterstital", &MainLoadingAd::CallInterstital);
}

void MainLoadingAd::onEnable() {
    schedule("CallInterstital", kAfterShown);
}

void MainLoadingAd::CallInterstital() {
    if (runtime().store.getInt("CAN_SHOW_ADS", 0) != 0) return;
    callAdsManager(runtime(), "ShowInterstitialAd");
}

}  // namespace qv
