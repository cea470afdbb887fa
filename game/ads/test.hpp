#pragma once
// The ad test panel: a button for every ad kind, tried by hand.
#include "engine/runtime.hpp"

namespace qv {

class test : public ComponentOf<test> {
public:
    static constexpr std::string_view kTypeName = "test";
    static void describe(SchemaBuilder<test>& b);

    Handle<GameObject> remoteobje;

    void bannerShow();
    void bannerhide();
    void interstitialshow();
    void rewardedVideo();
    void ShowMediationTestSuite();
    void Remoteconfigurationbtn();
};

}  // namespace qv
