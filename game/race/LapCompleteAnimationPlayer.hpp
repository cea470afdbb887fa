#pragma once
// The camera moves played when the car crosses the finish line.
#include "engine/animation.hpp"
#include "engine/runtime.hpp"

namespace qv {

class LapCompleteAnimationPlayer : public ComponentOf<LapCompleteAnimationPlayer> {
public:
    static constexpr std::string_view kTypeName = "LapCompleteAnimationPlayer";
    static void describe(SchemaBuilder<LapCompleteAnimationPlayer>& b);

    bool test = false;

    void onFrame() override;
    void PlayRandomAnimation();
    void PlayBoostCamAnim();
    void PlaySlowCamAnim();

private:
    bool effectRunning() const;
    void restartAt(const char* clip, float speed);
};

}  // namespace qv
