#include "game/ads/PromotionAdCalling.hpp"

#include "engine/platform_services.hpp"

namespace qv {

namespace {
constexpr double kBeforeDraw = 0.01;  // real seconds: the rotation runs while play is frozen
constexpr double kOnShow = 2.5;
}  // namespace

void PromotionAdCalling::describe(SchemaBuilder<PromotionAdCalling>& b) {
    b.field("temp", &PromotionAdCalling::temp)
        .field("LastSaved", &PromotionAdCalling::LastSaved)
        .field("PromotionlBanners", &PromotionAdCalling::PromotionlBanners);
    b.op("CallingMethod", &PromotionAdCalling::CallingMethod)
        .op("ButtonAdsCalling", &PromotionAdCalling::ButtonAdsCalling)
        .op("RandomValueGenator", &PromotionAdCalling::RandomValueGenator);
}

void PromotionAdCalling::onFirstFrame() {
    runtime().log.write("I M IN");
    RandomValueGenator();
}

void PromotionAdCalling::CallingMethod(const std::string& url) {
    platform(runtime()).openUrl(url);
}

void PromotionAdCalling::ButtonAdsCalling() {
    const int n = static_cast<int>(PromotionlBanners.size());
    if (temp < 0 || temp >= n) return;
    if (LastSaved >= 0 && LastSaved < n)
        if (GameObject* shown = PromotionlBanners[static_cast<size_t>(LastSaved)].get())
            shown->setActive(false);
    LastSaved = temp;
    if (GameObject* next = PromotionlBanners[static_cast<size_t>(temp)].get())
        next->setActive(true);
}

void PromotionAdCalling::RandomValueGenator() {
    startSequence(rotation());
}

int PromotionAdCalling::draw() {
    return runtime().random.range(0, static_cast<int>(PromotionlBanners.size()));
}

// One cycle, then a fresh sequence for the next: a draw that repeats the banner on show is
// drawn again but changes nothing until the next cycle.
Sequence PromotionAdCalling::rotation() {
    co_await waitReal(kBeforeDraw);
    temp = draw();
    if (temp == LastSaved)
        temp = draw();
    else
        ButtonAdsCalling();
    co_await waitReal(kOnShow);
    RandomValueGenator();
}

}  // namespace qv
