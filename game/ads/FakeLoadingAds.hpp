#pragma once
// A timed loading screen in front of a scene load: counts up for `Sec` scaled seconds and
// loads `NextScene` once six have passed.
#include <string>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

struct FakeLoadingAdsStatics {
    bool ShowAdOnce = false;
};

class FakeLoadingAds : public ComponentOf<FakeLoadingAds> {
public:
    static constexpr std::string_view kTypeName = "FakeLoadingAds";
    static void describe(SchemaBuilder<FakeLoadingAds>& b);

    static constexpr float kLoadAfter = 6;  // scaled seconds, whatever Sec holds

    Handle<Text> LoadingText;
    std::string NextScene;
    float Sec = 6;

    void onFrame() override;

private:
    float Timer = 0;
    bool Once = false;
};

}  // namespace qv
