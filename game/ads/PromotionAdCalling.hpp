#pragma once
// Rotates the promotional banners, one on show at a time, about every two and a half real
// seconds; each banner's button opens its own page.
#include <string>
#include <vector>

#include "engine/runtime.hpp"

namespace qv {

class PromotionAdCalling : public ComponentOf<PromotionAdCalling> {
public:
    static constexpr std::string_view kTypeName = "PromotionAdCalling";
    static void describe(SchemaBuilder<PromotionAdCalling>& b);

    int temp = 0;
    int LastSaved = 0;
    std::vector<Handle<GameObject>> PromotionlBanners;

    void onFirstFrame() override;

    void CallingMethod(const std::string& url);
    void ButtonAdsCalling();
    void RandomValueGenator();

private:
    Sequence rotation();
    int draw();
};

}  // namespace qv
