/*
 * Asks for the banner once, on the first frame; a missing CAN_SHOW_ADS counts as zero and shows
 * it.
 */
#include "game/ads/mainmenuadsss.hpp"

#include "game/ads/AdsFacade.hpp"

namespace qv {

void mainmenuadsss::onFirstFrame() {
    if (runtime().store.getInt("CAN_SHOW_ADS", 0) != 0) return;
    if (AdsManager* facade = AdsManager::Instance(runtime())) facade->showBanner();
}

}  // namespace qv
