/*
 * Forwards panel buttons to the ads manager by operation name, so the strings here have to match
 * the names it answers to. Remoteconfigurationbtn is the exception: it reads the manager's values
 * directly and switches a scene object instead of requesting an ad.
 */
#include "game/ads/test.hpp"

#include "game/ads/adsManager.hpp"
#include "game/ads/adsManagerInstance.hpp"

namespace qv {

void test::describe(SchemaBuilder<test>& b) {
    b.field("remoteobje", &test::remoteobje);
    b.op("bannerShow", &test::bannerShow)
        .op("bannerhide", &test::bannerhide)
        .op("interstitialshow", &test::interstitialshow)
        .op("rewardedVideo", &test::rewardedVideo)
        .op("ShowMediationTestSuite", &test::ShowMediationTestSuite)
        .op("Remoteconfigurationbtn", &test::Remoteconfigurationbtn);
}

void test::bannerShow() {
    callAdsManager(runtime(), "ShowBannerAd");
}

void test::bannerhide() {
    callAdsManager(runtime(), "HideBannerAd");
}

void test::interstitialshow() {
    callAdsManager(runtime(), "ShowInterstitialAd");
}

void test::rewardedVideo() {
    callAdsManager(runtime(), "ShowRewardedVideoAd");
}

void test::ShowMediationTestSuite() {
    callAdsManager(runtime(), "ShowMediationTestSuite");
    callAdsManager(runtime(), "ShowMediationTestSuite");
}

// The remote configuration's first switch decides whether this button does anything.
void test::Remoteconfigurationbtn() {
    const adsManager* ads = adsManager::Instance(runtime());
    // The order of the tests matters: front() may be read only once the manager exists and its
    // list has an entry.
    if (!ads || ads->_BoleanValues.empty() || !ads->_BoleanValues.front().value) return;
    // Each press flips the object's own active flag, so a second press undoes the first.
    if (GameObject* target = remoteobje.get()) target->setActive(!target->activeSelf());
}

}  // namespace qv
