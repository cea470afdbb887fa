#pragma once
// The boot screen's privacy notice: shown, with play frozen behind it, until the player
// accepts it once; on later runs the boot screen only asks for its ads.
#include <string>

#include "engine/runtime.hpp"

namespace qv {

class StartLoading : public ComponentOf<StartLoading> {
public:
    static constexpr std::string_view kTypeName = "StartLoading";
    static void describe(SchemaBuilder<StartLoading>& b);

    Handle<GameObject> Privacypolicypanel;
    // Scene configuration: the page link() opens.
    std::string PrivacyPolicyUrl = "https://quorvex.example.com/privacy";

    void onFirstFrame() override;
    void Accept();
    void link();
    void OpenPrivacypolicy();
    void DoLoad();

private:
    void requestBootAds();
};

}  // namespace qv
