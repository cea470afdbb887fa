#pragma once
// Keeps an object (the car's ground shadow) where it was placed under the car, and hides it
// once the car lies wrecked.
#include "engine/runtime.hpp"
#include "game/car/CrashCar.hpp"

namespace qv {

class FreezeMyPositionPlayer : public ComponentOf<FreezeMyPositionPlayer> {
public:
    static constexpr std::string_view kTypeName = "FreezeMyPositionPlayer";
    static void describe(SchemaBuilder<FreezeMyPositionPlayer>& b);

    Vec3 initialPosition;
    Handle<CrashCar> CC;

    void onFirstFrame() override { initialPosition = transform().localPosition(); }
    void onFrame() override;
};

}  // namespace qv
