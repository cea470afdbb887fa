#pragma once
// Shows an interstitial shortly after its loading panel appears, unless ads are off by then.
#include "engine/runtime.hpp"

namespace qv {

class MainLoadingAd : public ComponentOf<MainLoadingAd> {
public:
    static constexpr std::string_view kTypeName = "MainLoadingAd";
    static void describe(SchemaBuilder<MainLoadingAd>& b);

    void onEnable() override;
    void CallInterstital();
};

}  // namespace qv
