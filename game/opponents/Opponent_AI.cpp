/*
 * Drives the opponent through three phases: the run to its starting waypoint, the race, and the
 * ghost rush when it falls too far behind. `Once` means it has joined the race for this lap, `ck`
 * that a rush is under way, and `done` that falling behind has already set one off. Each frame
 * first checks for falling behind, the lap's end and a pending hit, then acts on the phase that
 * results. A rush begins in changePosition(), which normally schedules normalSpeed() to end it.
 */
#include "game/opponents/Opponent_AI.hpp"

#include "game/car/CubeRotationManager.hpp"
#include "game/opponents/OppCarHitAnim.hpp"

namespace qv {

void Opponent_AI::describe(SchemaBuilder<Opponent_AI>& b) {
    b.field("CarScript", &Opponent_AI::CarScript)
        .field("StartingPoint", &Opponent_AI::StartingPoint)
        .field("MyCarMesh", &Opponent_AI::MyCarMesh)
        .field("NormalSpeed", &Opponent_AI::NormalSpeed)
        .field("FastSpeed", &Opponent_AI::FastSpeed)
        .field("OCM", &Opponent_AI::OCM)
        .field("Once", &Opponent_AI::Once)
        .field("CarNumber", &Opponent_AI::CarNumber)
        .field("MyLane", &Opponent_AI::MyLane)
        .field("PlayerCarScript", &Opponent_AI::PlayerCarScript)
        .field("AI", &Opponent_AI::AI)
        .field("done", &Opponent_AI::done)
        .field("child", &Opponent_AI::child)
        .field("LCM", &Opponent_AI::LCM)
        .field("disapperDistance", &Opponent_AI::disapperDistance)
        .field("turningDisapperDistance", &Opponent_AI::turningDisapperDistance)
        .field("normalDisapperDistance", &Opponent_AI::normalDisapperDistance)
        .field("ck", &Opponent_AI::ck)
        .op("SetCarLane", &Opponent_AI::SetCarLane)
        .op("changePosition", &Opponent_AI::changePosition)
        .op("normalSpeed", &Opponent_AI::normalSpeed);
}

void Opponent_AI::SetCarLane(int lane) {
    if (lane < -1 || lane > 1) return;
    transform().setLocalPosition({kLaneOffset * static_cast<float>(lane), 0, 0});
    MyLane = lane;
}

void Opponent_AI::onFirstFrame() {
    // Replaces whatever value the field held before, so the runs below use 1050 rather than the
    // default of 1000.
    FastSpeed = kFirstFrameFastSpeed;
    if (GameObject* mesh = MyCarMesh.get()) mesh->setActive(false);
    SetCarLane(MyLane);
    const auto& kids = object().children();
    // The object shown and hidden with the ghost phases is the first child of the first child.
    // Without one the handle stays null and setChildShown() does nothing.
    child = nullptr;
    if (!kids.empty() && !kids.front()->children().empty())
        child = kids.front()->children().front();
}

void Opponent_AI::onFrame() {
    // A wrecked opponent lies where physics left it until it is removed.
    if (OCM && OCM->once) return;
    // The helpers below use both movers without checking them again, so this test must stay ahead
    // of them.
    if (!CarScript || !PlayerCarScript) return;
    disapperDistance = runtime().global<CubeRotationStatics>().isTurning ? turningDisapperDistance
                                                                         : normalDisapperDistance;
    const int player = PlayerCarScript->currentWaypoint();
    leftBehind(player, CarScript->currentWaypoint());
    lapEnd(player, CarScript->currentWaypoint());
    hitReaction();
    // Checked before `ck`, so a run to the start takes precedence over a rush still in progress.
    if (!Once && !reachedStart()) {
        runToStart();
        return;
    }
    // During a rush race() must not run: it would turn gravity back on and, unless `done` is set,
    // show the child and reset the speed.
    if (ck) return;
    race();
}

void Opponent_AI::leftBehind(int player, int mine) {
    // With a distance of 10 and the opponent at waypoint 40, the player at 50 changes nothing and
    // at 51 starts a rush. `done` keeps later frames from starting it again before normalSpeed()
    // clears it.
    if (player > mine + disapperDistance && Once && !done) {
        changePosition();
        done = true;
    }
}

void Opponent_AI::lapEnd(int player, int mine) {
    if (!AI) return;
    const int last = AI->waypointLength - 1;
    // A fast player can step over the last waypoint between two frames, so the pass record is
    // asked as well.
    const bool atLast = player == last || PlayerCarScript->passed(last);
    // With 100 waypoints, only an opponent at 6 to 94 is sent to its start; one close to either
    // end of the lap is left racing.
    if (atLast && Once && mine >= kLapStartGuard && mine < AI->waypointLength - kLapEndGuard) {
        Once = false;
        done = false;
    }
}

void Opponent_AI::hitReaction() {
    if (!OCM || !OCM->Play_First_Hit_Animation) return;
    // Cleared even if there is no mesh to animate, so an old request cannot fire later.
    OCM->Play_First_Hit_Animation = false;
    if (GameObject* mesh = MyCarMesh.get())
        if (auto* anim = mesh->get<OppCarHitAnim>()) anim->Test = true;
}

// A mover at ten times the rush speed covers several waypoints a frame: the pass record tells
// that the start went by, and the opponent is put back on it so it joins exactly there.
bool Opponent_AI::reachedStart() {
    if (CarScript->currentWaypoint() == StartingPoint) return true;
    if (!CarScript->passed(StartingPoint)) return false;
    CarScript->moveToWaypoint(StartingPoint);
    return true;
}

void Opponent_AI::runToStart() {
    setChildShown(false);
    // As a trigger the box still reports overlaps but pushes nothing, so the opponent can run
    // through other cars.
    if (BoxCollider* b = box()) b->isTrigger = true;
    setGravity(false);
    // Set on every frame of the run, here 1050 * 10 = 10500, so a scheduled normalSpeed() that
    // falls due meanwhile cannot slow it for long.
    CarScript->setSpeed(FastSpeed * kStartRunFactor);
}

void Opponent_AI::race() {
    Once = true;
    if (!done) {
        setChildShown(true);
        const float speed = CarScript->speed;
        // With a NormalSpeed of 20, speeds between 15 and 25 are left as they are, while 15 or 25
        // itself is set back to 20.
        if (speed >= NormalSpeed + kSpeedSlack || speed <= NormalSpeed - kSpeedSlack)
            CarScript->setSpeed(NormalSpeed);
    }
    if (BoxCollider* b = box()) b->isTrigger = false;
    setGravity(true);
    // Every stored selection drives some car (drivenCar), so the body always shows: a rival
    // the player can hit but not see would be no race.
    if (GameObject* mesh = MyCarMesh.get()) mesh->setActive(true);
}

void Opponent_AI::changePosition() {
    // The rush switches the box off entirely, unlike the run to the start, and normalSpeed() must
    // switch it on again.
    if (BoxCollider* b = box()) b->setEnabled(false);
    setGravity(false);
    setChildShown(false);
    if (CarScript) CarScript->setSpeed(FastSpeed);
    ck = true;
    const int blur = runtime().store.getInt("MOTION_BLUR", 0);
    if (blur == 0 || blur == 1) {
        const float r = runtime().random.range(0.1f, 0.3f);
        const float lap = LCM ? static_cast<float>(LCM->CurrentLap) * 0.05f : 0;
        const float zap = AI ? AI->zapTime : 0;
        // A boost doubles the time scale: the longer rush keeps it about as long in real time.
        const float boost = blur == 1 ? 0.35f : 0;
        // With a zap time of 0.55, r at 0.2 and lap 2, the rush lasts 0.55 + 0.2 + 0.35 + 0.1 =
        // 1.2 seconds, or 1.55 with the boost. Later laps lengthen it by 0.05 each.
        schedule("normalSpeed", zap + boost + r + 0.35f + lap);
    }
    transform().setLocalRotation(Quat{});
}

void Opponent_AI::normalSpeed() {
    // Undoes what changePosition() set. Clearing `ck` lets race() resume, and clearing `done` lets
    // the opponent rush again if it falls behind once more.
    ck = false;
    if (BoxCollider* b = box()) b->setEnabled(true);
    setGravity(true);
    if (CarScript) CarScript->setSpeed(NormalSpeed);
    setChildShown(true);
    done = false;
}

void Opponent_AI::setGravity(bool on) {
    if (Rigidbody* rb = body_.of(object())) rb->useGravity = on;
}

void Opponent_AI::setChildShown(bool on) const {
    if (GameObject* c = child.get()) c->setActive(on);
}

}  // namespace qv
