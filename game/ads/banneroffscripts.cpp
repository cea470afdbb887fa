/*
 * Sends one banner request on the first frame; a CAN_SHOW_ADS that is unset or 0 permits it,
 * nonzero blocks it.
 */
#include "game/ads/banneroffscripts.hpp"

#include "game/ads/adsManagerInstance.hpp"

namespace qv {

void banneroffscripts::onFirstFrame() {
    if (runtime().store.getInt("CAN_SHOW_ADS", 0) != 0) return;
    callAdsManager(runtime(), "ShowBannerAdBottom");
}

}  // namespace qv
