/*
 * Works out the car's speed in temp and hands it to the path mover once per frame, after the
 * frame's other updates. Waypoints decide between climbing and slowing, the lap count raises the
 * ceiling, and stored flags or the win switch from cruise to stop. The same waypoint and lap data
 * choose when the finish camera takes over, and time is eased only while that camera is active.
 */
#include "game/car/PlayerCarSpeedManager.hpp"

#include <iterator>
#include <string>

namespace qv {

namespace {
using Self = PlayerCarSpeedManager;
// Entries pair up as start and end of a turn, so their order matters to setTurn, inTurn and the
// names built in describe.
constexpr int Self::*kTurnPoints[] = {&Self::DecreasingSpeedPoint1, &Self::DecreasingSpeedPoint2,
                                      &Self::DecreasingSpeedPoint3, &Self::DecreasingSpeedPoint4,
                                      &Self::DecreasingSpeedPoint5, &Self::DecreasingSpeedPoint6,
                                      &Self::DecreasingSpeedPoint7, &Self::DecreasingSpeedPoint8,
                                      &Self::DecreasingSpeedPoint9, &Self::DecreasingSpeedPoint10};
// Indexed by lap number minus one.
constexpr bool Self::*kLapBonus[] = {&Self::once1, &Self::once2, &Self::once3,
                                     &Self::once4, &Self::once5, &Self::once6};
}  // namespace

void PlayerCarSpeedManager::describe(SchemaBuilder<PlayerCarSpeedManager>& b) {
    b.field("CarScript", &Self::CarScript)
        .field("temp", &Self::temp)
        .field("MaxSpeed", &Self::MaxSpeed)
        .field("MinSpeed", &Self::MinSpeed)
        .field("SpeedIncrementThreshold", &Self::SpeedIncrementThreshold)
        .field("SpeedDeccrementThreshold", &Self::SpeedDeccrementThreshold)
        .field("LCM", &Self::LCM);
    // Names count from 1 while the table counts from 0: entry 0 is registered as
    // DecreasingSpeedPoint1.
    for (size_t i = 0; i < std::size(kTurnPoints); ++i)
        b.field("DecreasingSpeedPoint" + std::to_string(i + 1), kTurnPoints[i]);
    b.field("PerLapSpeedIncrementValue", &Self::PerLapSpeedIncrementValue);
    for (size_t i = 0; i < std::size(kLapBonus); ++i)
        b.field("once" + std::to_string(i + 1), kLapBonus[i]);
    b.field("CarSpeedText", &Self::CarSpeedText)
        .field("chk", &Self::chk)
        .field("FinalCam", &Self::FinalCam)
        .field("MainCam", &Self::MainCam)
        .field("ref1", &Self::ref1)
        .field("ref2", &Self::ref2)
        .field("ref3", &Self::ref3)
        .op("OnRevive", &Self::OnRevive);
}

// Range 2, for example, writes entries 4 and 5, which are DecreasingSpeedPoint5 and 6. The range
// is not checked, so it must stay within 0 to 4.
void PlayerCarSpeedManager::setTurn(int range, int from, int to) {
    this->*kTurnPoints[2 * range] = from;
    this->*kTurnPoints[2 * range + 1] = to;
}

bool PlayerCarSpeedManager::inTurn(int w) const {
    // A range left at its default 1000 to 1000 matches waypoint 1000 alone.
    for (size_t i = 0; i + 1 < std::size(kTurnPoints); i += 2)
        if (this->*kTurnPoints[i] <= w && w <= this->*kTurnPoints[i + 1]) return true;
    return false;
}

int PlayerCarSpeedManager::waypoint() const {
    const PathMover* mover = CarScript.get();
    return mover ? mover->currentWaypoint() : 0;
}

bool PlayerCarSpeedManager::shortCircuit() const {
    const std::string& scene = runtime().sceneName();
    return scene == "level2" || scene == "level4" || scene == "Objective Mode 1" ||
           scene == "Objective Mode 3";
}

void PlayerCarSpeedManager::onFirstFrame() {
    temp = MinSpeed = runtime().store.getFloat("PlayerCarSpeed", 0);
}

// stop() has run temp down by now, so the saved speed is loaded again. MaxSpeed and the lap flags
// keep what the race has earned.
void PlayerCarSpeedManager::OnRevive() {
    temp = MinSpeed = runtime().store.getFloat("PlayerCarSpeed", 0);
}

void PlayerCarSpeedManager::afterFrame() {
    // The camera goes first so that time easing sees it active in the same frame, and the lap
    // bonus precedes commandSpeed so that the new ceiling counts at once.
    placeFinishCamera();
    easeTimeAtFinish();
    showSpeed();
    giveLapBonus();
    commandSpeed();
}

void PlayerCarSpeedManager::placeFinishCamera() {
    const LapCountManager* laps = LCM.get();
    const int after = shortCircuit() ? 131 : 267;
    if (chk || !laps || !CarScript || laps->CurrentLap != laps->FinalLap || waypoint() <= after)
        return;
    // Set before anything else so the random placement is drawn once and the camera does not jump
    // between spots.
    chk = true;
    const Handle<GameObject>* refs[] = {&ref1, &ref2, &ref3};
    const GameObject* placement = refs[runtime().random.range(0, 3)]->get();
    if (GameObject* cam = FinalCam.get()) {
        // Without a placement the camera still takes over, from wherever it stands.
        if (placement) {
            cam->transform().setPosition(placement->transform().position());
            cam->transform().setRotation(placement->transform().rotation());
        }
        cam->setActive(true);
    }
    if (GameObject* main = MainCam.get()) main->setActive(false);
}

void PlayerCarSpeedManager::easeTimeAtFinish() {
    const GameObject* cam = FinalCam.get();
    if (!cam || !cam->activeInHierarchy()) return;
    const int w = waypoint(), until = shortCircuit() ? 139 : 272;
    const float target = w >= kFinishSlowFrom && w <= until ? kFinishTimeScale : 1.0f;
    Time& time = runtime().time;
    // Moves part of the way each frame: from scale 1 towards 0.3 with a delta of 0.02, the step is
    // 3 percent of the gap, giving 0.979.
    time.setTimeScale(lerp(time.timeScale(), target, time.deltaTime() * kFinishEase));
}

void PlayerCarSpeedManager::showSpeed() {
    Text* text = CarSpeedText.get();
    const PathMover* mover = CarScript.get();
    if (text && mover) text->text = std::to_string(static_cast<int>(mover->speed));
}

void PlayerCarSpeedManager::giveLapBonus() {
    const LapCountManager* laps = LCM.get();
    if (!laps) return;
    const int lap = laps->CurrentLap;
    if (lap < 1 || lap > static_cast<int>(std::size(kLapBonus))) return;
    // Each lap pays once, although this runs every frame. With the defaults lap 1 lifts MaxSpeed
    // from 180 to 190, and all six laps bring it to 240.
    bool& given = this->*kLapBonus[lap - 1];
    if (given) return;
    given = true;
    MaxSpeed += PerLapSpeedIncrementValue;
}

void PlayerCarSpeedManager::commandSpeed() {
    const SettingsStore& s = runtime().store;
    const int fuelEnded = s.getInt(fuelEnded_, 0), crashed = s.getInt(crashed_, 0);
    const bool won = LCM && LCM->LevelCompleted;
    // A crash or an empty tank stops the car even if the race is won. A pause holds back cruise
    // but not the stop after a win.
    if (fuelEnded == 1 || crashed == 1)
        stop();
    else if (!won && fuelEnded == 0 && s.getInt(paused_, 0) == 0)
        cruise();
    else if (won && fuelEnded == 0)
        stop();
}

void PlayerCarSpeedManager::cruise() {
    const float dt = runtime().time.deltaTime();
    if (inTurn(waypoint())) {
        // Both branches close a fraction of the remaining gap, so the change slows as it nears its
        // goal. From 100 towards 190 with a delta of 0.02, one frame adds 90 * 0.0002 = 0.018.
        if (temp > MinSpeed) temp = lerp(temp, MinSpeed, dt * SpeedDeccrementThreshold);
    } else if (temp <= MaxSpeed) {
        temp = lerp(temp, MaxSpeed, dt * SpeedIncrementThreshold);
    }
    if (PathMover* mover = CarScript.get()) mover->setSpeed(temp);
}

void PlayerCarSpeedManager::stop() {
    PathMover* mover = CarScript.get();
    if (!mover) return;
    // The current temp is sent before it is lowered, so each step reaches the mover on the next
    // frame. The check against the mover's speed ends the countdown near zero.
    mover->setSpeed(temp);
    if (mover->speed >= kStopStep) temp -= kStopStep;
}

}  // namespace qv
