/*
 * Forwards simple ad requests to the ad manager by operation name, from a component that other
 * code can reach through Instance. The handle to the chosen component lives in the runtime's
 * globals, and the three interstitial methods send the same request.
 */
#include "game/ads/AdsFacade.hpp"

#include "game/ads/adsManagerInstance.hpp"

namespace qv {

namespace {

AdsManager* firstIn(const Scene& scene) {
    for (const auto& obj : scene.objects())
        if (AdsManager* facade = obj->get<AdsManager>(); facade && !obj->destroyPending())
            return facade;
    return nullptr;
}

}  // namespace

void AdsManager::describe(SchemaBuilder<AdsManager>& b) {
    b.op("showBanner", &AdsManager::showBanner)
        .op("ShowInterstitail", &AdsManager::ShowInterstitail)
        .op("Levelcomplete", &AdsManager::Levelcomplete)
        .op("levelfailed", &AdsManager::levelfailed);
}

AdsManager* AdsManager::Instance(Runtime& rt) {
    Handle<Component>& instance = rt.global<AdsManagerStatics>().Instance;
    if (!instance) {
        // The current scene is searched before the persistent one; the root of the object found is
        // then kept across scene loads, so the stored handle stays usable.
        AdsManager* found = firstIn(rt.scene());
        if (!found) found = firstIn(rt.persistentScene());
        if (!found) return nullptr;
        rt.dontDestroyOnLoad(found->object().root());
        instance = found;
    }
    return static_cast<AdsManager*>(instance.get());
}

void AdsManager::showBanner() {
    callAdsManager(runtime(), "ShowBannerAdBottom");
}

void AdsManager::ShowInterstitail() {
    callAdsManager(runtime(), "ShowInterstitialAd");
}

void AdsManager::Levelcomplete() {
    callAdsManager(runtime(), "ShowInterstitialAd");
}

void AdsManager::levelfailed() {
    callAdsManager(runtime(), "ShowInterstitialAd");
}

}  // namespace qv
