#pragma once
// Moves an opponent into a neighbouring lane with the player car's lane-change clips, either when
// the player closes in or on a steady timer. The lane itself is the driver's `MyLane`; the clip
// carries the body across.
#include "engine/animation.hpp"
#include "engine/runtime.hpp"
#include "game/opponents/Opponent_AI.hpp"

namespace qv {

class OpponentLaneChageController : public ComponentOf<OpponentLaneChageController> {
public:
    static constexpr std::string_view kTypeName = "OpponentLaneChageController";
    static void describe(SchemaBuilder<OpponentLaneChageController>& b);

    static constexpr float kFirstArmDelay = 3;
    static constexpr float kRearmDelay = 10;
    static constexpr float kCrossFade = 0.2f;

    float LaneChangingSpeed = 1.25f;
    float LaneChangingDistance = 80;
    bool RandomlyChangeLane = false;
    float RandomLaneChangingTimeInterval = 10;
    bool CanChangeLane = false;
    bool CanMoveRight = false;
    bool CanMoveCenter = false;
    bool CanMoveLeft = false;
    bool ChangeMyLane = false;
    bool WaitForNextLap = true;
    Handle<GameObject> Player_Car;

    void NoMoreWait() { WaitForNextLap = false; }
    void ChangeLAneTrue();

    void onFirstFrame() override;
    void onFrame() override;

private:
    void approachTrigger();
    void changeLane(Opponent_AI& ai);
    int fromMiddle();  // the lane a car in the middle may take, or 0 when it must stay
    void play(const char* clip);
};

}  // namespace qv
