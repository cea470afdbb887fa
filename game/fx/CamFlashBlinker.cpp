#include "game/fx/CamFlashBlinker.hpp"

#include <string_view>

namespace qv {

namespace {
// FNV-1a: the same on every compiler, so a seed gives the same flashes on desktop and web.
uint32_t placeHash(std::string_view text) {
    uint32_t h = 2166136261u;
    for (const char c : text) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}
}  // namespace

void CamFlashBlinker::describe(SchemaBuilder<CamFlashBlinker>& b) {
    b.op("OnRender", &CamFlashBlinker::OnRender).op("OffRender", &CamFlashBlinker::OffRender);
}

void CamFlashBlinker::onFirstFrame() {
    // Seeded by place as well as by run, so a row of flashes never blinks in step.
    rng_.seed(runtime().seed() ^ 0x5f1a5u ^ placeHash(object().path()));
    schedule("OnRender", kFirstDelay);
}

void CamFlashBlinker::OnRender() {
    if (SpriteRenderer* s = sprite()) s->setEnabled(true);
    schedule("OffRender", kLitSeconds);
}

void CamFlashBlinker::OffRender() {
    if (SpriteRenderer* s = sprite()) s->setEnabled(false);
    const int r = rng_.range(1, 11);
    schedule("OnRender", kShortestGap + kGapStep * static_cast<float>(r - 1));
}

}  // namespace qv
