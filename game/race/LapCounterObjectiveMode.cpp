/*
 * Runs an objective level from first frame to end screen. The star and checkpoint counts are
 * copied from the settings store each frame, and onTriggerEnter tests those copies when the player
 * car arrives. It then schedules the braking and one of the two screens. A crash or an empty tank
 * takes another path, through watchForCarOut and CarOut, to the same failed screen; finishEntered_
 * makes the finish win over that path.
 */
#include "game/race/LapCounterObjectiveMode.hpp"

#include "engine/collider.hpp"
#include "engine/ui.hpp"

namespace qv {

using Self = LapCounterObjectiveMode;

void LapCounterObjectiveMode::describe(SchemaBuilder<Self>& b) {
    b.field("currentLevel", &Self::currentLevel)
        .field("totalStars", &Self::totalStars)
        .field("needStars", &Self::needStars)
        .field("totalCheckPoints", &Self::totalCheckPoints)
        .field("needCheckPoints", &Self::needCheckPoints)
        .field("ObjCmpleteScrn", &Self::ObjCmpleteScrn)
        .field("ObjFailScrn", &Self::ObjFailScrn)
        .field("FinishLine", &Self::FinishLine)
        .field("Player", &Self::Player)
        .field("ChkFinishLine", &Self::ChkFinishLine)
        .field("StarsText", &Self::StarsText)
        .field("CheckPointsText", &Self::CheckPointsText)
        .field("Over", &Self::Over)
        .field("StopMe", &Self::StopMe)
        .field("temp", &Self::temp)
        .field("OncePass", &Self::OncePass)
        .field("OnceFail", &Self::OnceFail)
        .field("CollectedStar", &Self::CollectedStar)
        .field("CollectedCheckpoints", &Self::CollectedCheckpoints)
        .op("ActiveFinishLine", &Self::ActiveFinishLine)
        .op("StopMeFun", &Self::StopMeFun)
        .op("ObjectiveComplete", &Self::ObjectiveComplete)
        .op("ObjectiveFail", &Self::ObjectiveFail)
        .op("CarOut", &Self::CarOut);
}

namespace {
void showText(const Handle<GameObject>& obj, int count, int total) {
    const GameObject* o = obj.get();
    if (Text* t = o ? o->get<Text>() : nullptr)
        t->text = std::to_string(count) + "/" + std::to_string(total);
}

void setActive(const Handle<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get()) o->setActive(on);
}
}  // namespace

void LapCounterObjectiveMode::onFirstFrame() {
    schedule("ActiveFinishLine", kFinishLineDelay);
    GameObject* follower = runtime().find("ParentFollower");
    StopMe = follower ? follower->get<PathMover>() : nullptr;
    // Braking later starts from this stored speed, not from the mover's speed at the finish.
    temp = runtime().store.getFloat("PlayerCarSpeed", 0);
}

void LapCounterObjectiveMode::onFrame() {
    const SettingsStore& s = runtime().store;
    showText(StarsText, s.getInt("Stars"), totalStars);
    showText(CheckPointsText, s.getInt("CheckPoints"), totalCheckPoints);
    CollectedStar = s.getInt("Stars");
    CollectedCheckpoints = s.getInt("CheckPoints");
    if (Over) {
        if (PathMover* mover = StopMe.get()) {
            mover->setSpeed(temp);
            // Stepping stops once the mover is below the crawl speed, so temp does not run on
            // below zero. From 20 this takes about 98 frames at 0.2 each, ending near 0.4, which
            // is then set again on later frames.
            if (mover->speed >= kCrawl) temp -= kBrakeStep;
        }
    }
    watchForCarOut();
}

// A crash or an empty tank stops the car short of the finish; the level ends as a failure
// then instead of standing still behind no screen at all.
void LapCounterObjectiveMode::watchForCarOut() {
    // carOutNoticed_ keeps CarOut from being scheduled again on each frame while the crash or fuel
    // flag stays set.
    if (carOutNoticed_ || finishEntered_) return;
    const SettingsStore& s = runtime().store;
    if (s.getInt("CAR_CRASHED") != 1 && s.getInt("FUEL_ENDED") != 1) return;
    carOutNoticed_ = true;
    schedule("CarOut", kScreenDelay);
}

void LapCounterObjectiveMode::CarOut() {
    const SettingsStore& s = runtime().store;
    // A revive taken meanwhile puts the car back on the road.
    if (s.getInt("ShowingReviveScreen") == 1 ||
        (s.getInt("CAR_CRASHED") != 1 && s.getInt("FUEL_ENDED") != 1)) {
        // Puts the watch back on. If the car is still out behind the revive screen, the next frame
        // schedules another CarOut, so the state is tested again every 2 seconds or so until the
        // screen is gone.
        carOutNoticed_ = false;
        return;
    }
    // The car may have reached the finish during the delay; the result scheduled there then
    // stands.
    if (s.getInt("RACE_COMPLETED") == 1 || finishEntered_) return;
    ObjectiveFail();
}

void LapCounterObjectiveMode::onTriggerEnter(Collider& other) {
    if (other.object().tag != "PlayerCar") return;
    finishEntered_ = true;
    // Braking begins after 1.5 seconds and the screen comes after 2, so the car slows for about
    // half a second before the time scale drops to 0.
    schedule("StopMeFun", kBrakeDelay);
    // Both quotas have to be met, and an exact match is enough: with needStars 3, 3 stars pass and
    // 2 fail whatever the checkpoints.
    if (CollectedStar < needStars || CollectedCheckpoints < needCheckPoints) {
        schedule("ObjectiveFail", kScreenDelay);
        runtime().log.write("Objective failed");
    } else {
        schedule("ObjectiveComplete", kScreenDelay);
        runtime().log.write("Objective complete");
    }
}

void LapCounterObjectiveMode::ActiveFinishLine() {
    setActive(FinishLine, true);
    ChkFinishLine = true;
}

void LapCounterObjectiveMode::StopMeFun() {
    Over = true;
    // From here the finish owns the car's speed; the cruise control would undo the braking.
    if (GameObject* follower = runtime().find("ParentFollower"))
        if (Component* cruise = follower->component("PlayerCarSpeedManager"))
            cruise->setEnabled(false);
}

// RACE_COMPLETED is set here because LapCountManager stops early in objective mode and does not
// reach its own completion.
void LapCounterObjectiveMode::ObjectiveComplete() {
    SettingsStore& s = runtime().store;
    s.setInt("RACE_COMPLETED", 1);
    s.setInt("IS_PAUSED", 1);
    runtime().time.setTimeScale(0);
    setActive(ObjCmpleteScrn, true);
    if (currentLevel == 1)
        s.setInt("Objective2_Lock", 1);
    else if (currentLevel == 2 || currentLevel == 3)
        s.setInt("Objective3_Lock", 1);
    if (s.getInt("CAN_SHOW_ADS") == 0) s.setInt("levelComAds", 1);
}

// Unlike ObjectiveComplete, leaves RACE_COMPLETED alone, so objects that wait for a won race stay.
void LapCounterObjectiveMode::ObjectiveFail() {
    SettingsStore& s = runtime().store;
    setActive(ObjFailScrn, true);
    runtime().time.setTimeScale(0);
    s.setInt("IS_PAUSED", 1);
    if (s.getInt("CAN_SHOW_ADS") == 0) s.setInt("levelFailAds", 1);
}

}  // namespace qv
