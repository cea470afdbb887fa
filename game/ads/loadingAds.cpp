#include "game/ads/loadingAds.hpp"

#include <cmath>
#include <string>

namespace qv {

std::string loadingPercent(float timer) {
    return std::to_string(static_cast<int>(std::floor(timer)) * 18) + "%";
}

void loadingAds::describe(SchemaBuilder<loadingAds>& b) {
    b.field("LoadingText", &loadingAds::LoadingText)
        .field("Timer", &loadingAds::Timer)
        .field("Sec", &loadingAds::Sec)
        .field("Once", &loadingAds::Once);
}

void loadingAds::onFirstFrame() {
    Once = false;
}

// The timer is kept when the cover goes: shown again later, it leaves at once.
void loadingAds::onFrame() {
    Timer += runtime().time.deltaTime();
    if (Timer < Sec) LoadingText->text = loadingPercent(Timer);
    if (Timer > Sec) Once = true;
    if (Once) {
        object().setActive(false);
        Once = false;
    }
}

}  // namespace qv
