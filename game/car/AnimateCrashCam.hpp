#pragma once
// The crash camera pulls back and up from the wreck: its follow distance and height grow a
// fixed step every frame up to their limits.
#include "engine/runtime.hpp"
#include "game/fx/SmoothFollow.hpp"

namespace qv {

class AnimateCrashCam : public ComponentOf<AnimateCrashCam> {
public:
    static constexpr std::string_view kTypeName = "AnimateCrashCam";
    static void describe(SchemaBuilder<AnimateCrashCam>& b) {
        using C = AnimateCrashCam;
        b.field("MaxDistance", &C::MaxDistance)
            .field("DistanceIncreasingSpeed", &C::DistanceIncreasingSpeed)
            .field("MaxHeight", &C::MaxHeight)
            .field("HeightIncreasingSpeed", &C::HeightIncreasingSpeed)
            .field("MySmoothFollow", &C::MySmoothFollow);
    }

    float MaxDistance = 70;
    float DistanceIncreasingSpeed = 0.01f;
    float MaxHeight = 35;
    float HeightIncreasingSpeed = 0.005f;
    Handle<SmoothFollow> MySmoothFollow;

    void onFrame() override {
        SmoothFollow* follow = MySmoothFollow.get();
        if (!follow) return;
        if (follow->distance < MaxDistance) follow->distance += DistanceIncreasingSpeed;
        if (follow->height < MaxHeight) follow->height += HeightIncreasingSpeed;
    }
};

}  // namespace qv
