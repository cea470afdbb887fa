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
    const uint32_t seed = runtime().seed() ^ 0x5f1a5u ^ placeHash(object().path());
    rngState_ = 0;
    nextRandom();
    rngState_ += seed;
    nextRandom();
    schedule("OnRender", kFirstDelay);
}

void CamFlashBlinker::OnRender() {
    if (SpriteRenderer* s = sprite()) s->setEnabled(true);
    schedule("OffRender", kLitSeconds);
}

void CamFlashBlinker::OffRender() {
    if (SpriteRenderer* s = sprite()) s->setEnabled(false);
    const int r = gapSteps();
    schedule("OnRender", kShortestGap + kGapStep * static_cast<float>(r - 1));
}

uint32_t CamFlashBlinker::nextRandom() {
    // PCG32 (XSH RR): one 64-bit multiply-add a draw, the same on every compiler.
    const uint64_t old = rngState_;
    rngState_ = old * 6364136223846793005ull + 1442695040888963407ull;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

int CamFlashBlinker::gapSteps() {
    constexpr uint32_t kSteps = 10;
    // Rejection keeps every step equally likely.
    constexpr uint32_t kLimit = 0xffffffffu - (0xffffffffu % kSteps + 1) % kSteps;
    uint32_t r = nextRandom();
    while (r > kLimit) r = nextRandom();
    return 1 + static_cast<int>(r % kSteps);
}

}  // namespace qv
