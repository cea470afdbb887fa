#pragma once
// Restarts a button's animation clip on a fixed beat, to draw the eye to it.
#include <string>

#include "engine/runtime.hpp"

namespace qv {

class ButonEffectPlayer : public ComponentOf<ButonEffectPlayer> {
public:
    static constexpr std::string_view kTypeName = "ButonEffectPlayer";
    static void describe(SchemaBuilder<ButonEffectPlayer>& b);

    static constexpr float kFadeSeconds = 0.005f;

    std::string animName = "Enter Animation Name";  // each scene names its clip
    float EffectOuccrenceTime = 2.5f;

    void onFirstFrame() override;
    void PlayAnim();
};

}  // namespace qv
