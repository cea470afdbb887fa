#pragma once
// A photographer's flash: its sprite lights for a tenth of a second, then stays dark for a
// random half second to almost three seconds, on scaled time so it freezes with the game.
#include "engine/random.hpp"
#include "engine/render.hpp"
#include "engine/runtime.hpp"

namespace qv {

class CamFlashBlinker : public ComponentOf<CamFlashBlinker> {
public:
    static constexpr std::string_view kTypeName = "CamFlashBlinker";
    static void describe(SchemaBuilder<CamFlashBlinker>& b);

    static constexpr float kFirstDelay = 0.1f;
    static constexpr float kLitSeconds = 0.1f;
    static constexpr float kShortestGap = 0.5f;
    static constexpr float kGapStep = 0.25f;  // per step of the draw from 1 to 10

    void onFirstFrame() override;
    void OnRender();
    void OffRender();

private:
    SpriteRenderer* sprite() const { return object().get<SpriteRenderer>(); }

    // Its own draws, so flashes never shift the numbers the race is laid out with; a level
    // holds dozens of flashes, hence the small generator.
    SmallRandom rng_;
};

}  // namespace qv
