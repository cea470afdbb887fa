#pragma once
// A timed loading cover: counts up in steps of 18% a second and takes itself away after `Sec`.
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class loadingAds : public ComponentOf<loadingAds> {
public:
    static constexpr std::string_view kTypeName = "loadingAds";
    static void describe(SchemaBuilder<loadingAds>& b);

    Handle<Text> LoadingText;
    float Sec = 6;

    void onFirstFrame() override;
    void onFrame() override;

private:
    float Timer = 0;
    bool Once = false;
};

// What both loading covers show after `timer` scaled seconds: whole seconds times 18, then "%".
std::string loadingPercent(float timer);

}  // namespace qv
