#pragma once
// Plays the lane-change clips on the car body; quicker as the race goes on, and corrected for
// boost and slow motion so that a lane change keeps a steady feel in real time.
#include "engine/animation.hpp"
#include "engine/runtime.hpp"

namespace qv {

class LaneChanger : public ComponentOf<LaneChanger> {
public:
    static constexpr std::string_view kTypeName = "LaneChanger";
    static void describe(SchemaBuilder<LaneChanger>& b);

    float LaneChangingSpeed = 1.75f;

    static constexpr const char* kRightFromMiddle = "PlayerCarMovingRightFromMiddle";
    static constexpr const char* kLeftFromMiddle = "PlayerCarMovingLeftFromMiddle";
    static constexpr const char* kMiddleFromRight = "PlayerCarMovingMiddleFromRight";
    static constexpr const char* kMiddleFromLeft = "PlayerCarMovingMiddleFromLeft";
    static constexpr float kCrossFade = 0.2f;

    // The playback factor for a global time scale.
    static float speedFactor(float timeScale);

    void onFirstFrame() override;

    void PlayMovingFromMiddleToRight() { play(kRightFromMiddle); }
    void PlayMovingFromMiddleToLeft() { play(kLeftFromMiddle); }
    void PlayMovingFromRightToMiddle() { play(kMiddleFromRight); }
    void PlayMovingFromLeftToMiddle() { play(kMiddleFromLeft); }
    void IncreaseLaneChangingSpeed() { LaneChangingSpeed += 0.25f; }

private:
    void play(const char* clip);
};

}  // namespace qv
