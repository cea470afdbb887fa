#pragma once
// One wheel of the player car: spins with the time scale while the car races, and winds down
// over a few frames once the car lies crashed.
#include "engine/runtime.hpp"
#include "game/car/NamedRef.hpp"

namespace qv {

class PlayerCarWheelSpeedManager : public ComponentOf<PlayerCarWheelSpeedManager> {
public:
    static constexpr std::string_view kTypeName = "PlayerCarWheelSpeedManager";
    static void describe(SchemaBuilder<PlayerCarWheelSpeedManager>& b);

    NamedRef<CrashCarKind> CC;  // its `once` is set while the car lies crashed
    float Temp = 1;

    static constexpr float kDegreesPerFrame = 50;  // times the time scale

    void afterFrame() override;

private:
    StoreKey paused_{"IS_PAUSED"};
};

}  // namespace qv
