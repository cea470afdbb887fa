#pragma once
// The fuel tank of the player car. It lives on the fuel bar image and treats that image's fill
// (0 to 1) as the fuel level: it burns in scaled time, a pickup tops it up, and an empty tank
// fails the level a few seconds later.
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "game/core/Game_Manager.hpp"

namespace qv {

class PlayerFuelManager : public ComponentOf<PlayerFuelManager> {
public:
    static constexpr std::string_view kTypeName = "PlayerFuelManager";
    static void describe(SchemaBuilder<PlayerFuelManager>& b);

    float FuelConsumtionSpeed = 0.05f;  // of a full bar per scaled second
    bool Once = false;
    bool REFILL = false;
    Handle<Game_Manager> GM;

    static constexpr float kEmpty = 1e-6f;
    static constexpr float kFailDelay = 3;
    static constexpr float kRefillStep = 0.1f;

    void onFirstFrame() override;
    void afterFrame() override;

    void ShowLevelFailBox();

private:
    Image* bar() const { return object().get<Image>(); }
    void refill(Image& tank);
    void runDry();

    StoreKey completed_{"RACE_COMPLETED"}, tutorial_{"Showing_TUTORAIL"};
};

}  // namespace qv
