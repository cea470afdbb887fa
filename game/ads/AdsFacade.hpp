#pragma once
// A small front to the ad manager for scenes that want a banner or an interstitial without
// knowing its operations. The first one found is kept for the whole process.
#include "engine/runtime.hpp"

namespace qv {

struct AdsManagerStatics {
    Handle<Component> Instance;
};

class AdsManager : public ComponentOf<AdsManager> {
public:
    static constexpr std::string_view kTypeName = "AdsManager";
    static void describe(SchemaBuilder<AdsManager>& b);

    // Null when no scene so far held one.
    static AdsManager* Instance(Runtime& rt);

    void showBanner();
    void ShowInterstitail();
    void Levelcomplete();
    void levelfailed();
};

}  // namespace qv
