#include "game/ads/FakeLoadingAds.hpp"

#include "game/ads/loadingAds.hpp"

namespace qv {

void FakeLoadingAds::describe(SchemaBuilder<FakeLoadingAds>& b) {
    b.field("LoadingText", &FakeLoadingAds::LoadingText)
        .field("NextScene", &FakeLoadingAds::NextScene)
        .field("Timer", &FakeLoadingAds::Timer)
        .field("Sec", &FakeLoadingAds::Sec)
        .field("Once", &FakeLoadingAds::Once);
}

// Until the new scene replaces this one the load is asked for again each frame; the runtime
// switches once, at the end of the frame.
void FakeLoadingAds::onFrame() {
    Timer += runtime().time.deltaTime();
    if (Timer < Sec) LoadingText->text = loadingPercent(Timer);
    if (Timer > kLoadAfter) Once = true;
    if (Once) {
        runtime().loadScene(NextScene);
        Once = false;
    }
}

}  // namespace qv
