/*
 * Each handler looks up the ad facade anew when called and forwards one request to it; if the
 * lookup gives null, the press does nothing.
 */
#include "game/ads/adtest.hpp"

#include "game/ads/AdsFacade.hpp"

namespace qv {

void adtest::describe(SchemaBuilder<adtest>& b) {
    b.op("showinterstial", &adtest::showinterstial).op("showbannerww", &adtest::showbannerww);
}

void adtest::showinterstial() {
    if (AdsManager* facade = AdsManager::Instance(runtime())) facade->ShowInterstitail();
}

void adtest::showbannerww() {
    if (AdsManager* facade = AdsManager::Instance(runtime())) facade->showBanner();
}

}  // namespace qv
