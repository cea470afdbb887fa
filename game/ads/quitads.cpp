/*
 * Sends its ad requests by operation name; onDisable hides the rectangle and leaves the bottom
 * banner alone.
 */
#include "game/ads/quitads.hpp"

#include "game/ads/adsManagerInstance.hpp"

namespace qv {

void quitads::onEnable() {
    callAdsManager(runtime(), "ShowBannerAdBottom");
    callAdsManager(runtime(), "ShowRectBannerAd");
}

void quitads::onDisable() {
    callAdsManager(runtime(), "HideRectBannerAd");
}

}  // namespace qv
