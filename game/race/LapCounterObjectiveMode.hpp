#pragma once
// The finish of an objective level, on the object named "Lap Counter": the in-run read-outs,
// the quota test when the player car enters the finish, the braking after it and the objective
// complete and failed screens.
#include "engine/path_mover.hpp"
#include "engine/runtime.hpp"

namespace qv {

class LapCounterObjectiveMode : public ComponentOf<LapCounterObjectiveMode> {
public:
    static constexpr std::string_view kTypeName = "LapCounterObjectiveMode";
    static void describe(SchemaBuilder<LapCounterObjectiveMode>& b);

    int currentLevel = 1;
    int totalStars = 0;
    int needStars = 0;
    int totalCheckPoints = 0;
    int needCheckPoints = 0;
    Handle<GameObject> ObjCmpleteScrn;
    Handle<GameObject> ObjFailScrn;
    Handle<GameObject> FinishLine;
    Handle<GameObject> Player;
    bool ChkFinishLine = false;
    Handle<GameObject> StarsText;
    Handle<GameObject> CheckPointsText;
    bool Over = false;
    Handle<PathMover> StopMe;
    float temp = 0;
    bool OncePass = false;
    bool OnceFail = false;
    int CollectedStar = 0;
    int CollectedCheckpoints = 0;

    static constexpr float kFinishLineDelay = 5;
    static constexpr float kBrakeDelay = 1.5f;
    static constexpr float kScreenDelay = 2;
    static constexpr float kBrakeStep = 0.2f;  // speed units a frame
    static constexpr float kCrawl = 0.5f;

    void onFirstFrame() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;

    void ActiveFinishLine();
    void StopMeFun();
    void ObjectiveComplete();
    void ObjectiveFail();
    void CarOut();

private:
    bool carOutNoticed_ = false;
    bool finishEntered_ = false;
    void watchForCarOut();
};

}  // namespace qv
