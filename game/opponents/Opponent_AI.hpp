#pragma once
// An opponent's driver. It rides its own path mover round the circuit at its racing speed, in
// one lane. It cannot be left behind: once the player leads it by enough waypoints it turns
// into a ghost and rushes ahead for about a second. At each lap's end it runs, as a ghost, to
// its starting waypoint just ahead of the player and joins the race there again.
#include "engine/box_collider.hpp"
#include "engine/path_mover.hpp"
#include "engine/rigidbody.hpp"
#include "engine/runtime.hpp"
#include "game/car/KeptComponent.hpp"
#include "game/opponents/AIRecord.hpp"
#include "game/opponents/OpponentCrashManager.hpp"
#include "game/race/LapCountManager.hpp"

namespace qv {

class Opponent_AI : public ComponentOf<Opponent_AI> {
public:
    static constexpr std::string_view kTypeName = "Opponent_AI";
    static void describe(SchemaBuilder<Opponent_AI>& b);

    static constexpr float kLaneOffset = 14;
    static constexpr float kFirstFrameFastSpeed = 1050;
    static constexpr float kStartRunFactor = 10;
    static constexpr float kSpeedSlack = 5;  // closer than this to NormalSpeed is left alone
    static constexpr int kLapStartGuard = 6;
    static constexpr int kLapEndGuard = 5;

    Handle<PathMover> CarScript;  // this opponent's own path mover
    int StartingPoint = 20;
    Handle<GameObject> MyCarMesh;
    float NormalSpeed = 20;
    float FastSpeed = 1000;
    Handle<OpponentCrashManager> OCM;
    bool Once = false;
    int CarNumber = 0;
    int MyLane = 0;
    Handle<PathMover> PlayerCarScript;  // the player car's path mover
    Handle<AIRecord> AI;
    bool done = false;
    Handle<GameObject> child;
    Handle<LapCountManager> LCM;
    int disapperDistance = 0;
    int turningDisapperDistance = 0;
    int normalDisapperDistance = 0;
    bool ck = false;

    void SetCarLane(int lane);
    void changePosition();
    void normalSpeed();

    void onFirstFrame() override;
    void onFrame() override;

private:
    BoxCollider* box() { return box_.of(object()); }
    void setGravity(bool on);
    void setChildShown(bool on) const;
    bool reachedStart();
    void leftBehind(int player, int mine);
    void lapEnd(int player, int mine);
    void hitReaction();
    void runToStart();
    void race();

    KeptComponent<BoxCollider> box_;
    KeptComponent<Rigidbody> body_;
};

}  // namespace qv
