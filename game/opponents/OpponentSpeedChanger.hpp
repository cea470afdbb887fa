#pragma once
// Gives an opponent a short surge when the player closes in: faster for two seconds, then as
// much slower for two more, then back to its usual racing speed. It works on the driver's
// `NormalSpeed`, which the driver hands on to its path mover.
#include "engine/runtime.hpp"
#include "game/opponents/Opponent_AI.hpp"

namespace qv {

class OpponentSpeedChanger : public ComponentOf<OpponentSpeedChanger> {
public:
    static constexpr std::string_view kTypeName = "OpponentSpeedChanger";
    static void describe(SchemaBuilder<OpponentSpeedChanger>& b);

    static constexpr float kInitialRest = 2;
    static constexpr float kSurgeGap = 10;  // from the start of one surge to the next
    static constexpr float kSlumpAfter = 2;
    static constexpr float kRecoverAfter = 4;

    bool CanChangeSpeed = false;
    Handle<GameObject> Player_Car;
    float SpeedChangingDistance = 70;
    float SpeedIncrementValue = 10;
    bool once = false;
    bool IntialRest = true;
    float normalSpeed = 0;

    void changeSpeed() { changeSpeed(1); }
    void changeSpeed(int x);
    void InitREstFAlse() { IntialRest = false; }
    void OnceFalse() { once = false; }
    void DecreaseSpeed();
    void NormalSpeedAgain();

    void onFirstFrame() override;
    void onFrame() override;

private:
    Opponent_AI* driver() const { return object().get<Opponent_AI>(); }
    bool playerClose() const;
};

}  // namespace qv
