/*
 * Sends two ad manager calls on the first frame, or neither.
 */
#include "game/ads/banrroffmodeselectn.hpp"

#include "game/ads/adsManagerInstance.hpp"

namespace qv {

void banrroffmodeselectn::onFirstFrame() {
    // Despite the key's name, nonzero means ads are off; an unset key reads 0 and lets both calls
    // run.
    if (runtime().store.getInt("CAN_SHOW_ADS", 0) != 0) return;
    callAdsManager(runtime(), "ShowBannerAdBottom");
    callAdsManager(runtime(), "HideRectBannerAd");
}

}  // namespace qv
