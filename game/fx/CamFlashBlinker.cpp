#include "game/fx/CamFlashBlinker.hpp"

#include <functional>
#include <string>

namespace qv {

void CamFlashBlinker::describe(SchemaBuilder<CamFlashBlinker>& b) {
    b.op("OnRender", &CamFlashBlinker::OnRender).op("OffRender", &CamFlashBlinker::OffRender);
}

void CamFlashBlinker::onFirstFrame() {
    // Seeded by place as well as by run, so a row of flashes never blinks in step.
    const auto place = static_cast<uint32_t>(std::hash<std::string>{}(object().path()));
    rng_.seed(runtime().seed() ^ 0x5f1a5u ^ place);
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
