#include "game/core/StartLoading.hpp"

#include "engine/platform_services.hpp"
#include "game/ads/adsManagerInstance.hpp"

namespace qv {

void StartLoading::describe(SchemaBuilder<StartLoading>& b) {
    b.field("Privacypolicypanel", &StartLoading::Privacypolicypanel)
        .field("PrivacyPolicyUrl", &StartLoading::PrivacyPolicyUrl)
        .op("Accept", &StartLoading::Accept)
        .op("link", &StartLoading::link)
        .op("OpenPrivacypolicy", &StartLoading::OpenPrivacypolicy)
        .op("DoLoad", &StartLoading::DoLoad);
}

void StartLoading::onFirstFrame() {
    // Any other stored value is not a state this screen knows: it neither asks nor shows ads.
    const int accepted = runtime().store.getInt("accepted");
    if (accepted == 0)
        schedule("OpenPrivacypolicy", 0.5f);
    else if (accepted == 1)
        schedule("DoLoad", 2);
}

void StartLoading::OpenPrivacypolicy() {
    if (GameObject* panel = Privacypolicypanel.get()) panel->setActive(true);
    // Every timed loader of the boot scene counts scaled time, so it waits for the answer.
    runtime().time.setTimeScale(0);
}

void StartLoading::Accept() {
    if (GameObject* panel = Privacypolicypanel.get()) panel->setActive(false);
    runtime().store.setInt("accepted", 1);
    runtime().time.setTimeScale(1);
    requestBootAds();
}

void StartLoading::link() {
    platform(runtime()).openUrl(PrivacyPolicyUrl);
}

void StartLoading::DoLoad() {
    requestBootAds();
}

void StartLoading::requestBootAds() {
    callAdsManager(runtime(), "ShowBannerAdBottom");
    callAdsManager(runtime(), "ShowInterstitialAd");
}

}  // namespace qv
