#pragma once
// The level camera rig: slides sideways after the player's lane and yaws by a fixed angle
// inside the marked turn sections, publishing whether the player is in a turn.
#include "engine/path_mover.hpp"
#include "engine/runtime.hpp"
#include "game/car/PlayerCarAI.hpp"

namespace qv {

// One value for the whole program, like the turn flag the opponents read.
struct CubeRotationStatics {
    int waypointLength = 0;
    bool isTurning = false;
};

class CubeRotationManager : public ComponentOf<CubeRotationManager> {
public:
    static constexpr std::string_view kTypeName = "CubeRotationManager";
    static void describe(SchemaBuilder<CubeRotationManager>& b);

    static constexpr int kPairs = 8;
    static constexpr float kLaneOffset = 15;
    static constexpr float kSlideRate = 2;

    Handle<PathMover> PlayerPathMover;
    Handle<PlayerCarAI> PCAI;
    float RotationValue = 0;
    // Inclusive pairs of waypoint indices: (1, 2), (3, 4) ... (15, 16).
    int RightTurnPoint1 = 1000, RightTurnPoint2 = 1000, RightTurnPoint3 = 1000,
        RightTurnPoint4 = 1000;
    int RightTurnPoint5 = 1000, RightTurnPoint6 = 1000, RightTurnPoint7 = 1000,
        RightTurnPoint8 = 1000;
    int RightTurnPoint9 = 1000, RightTurnPoint10 = 1000, RightTurnPoint11 = 1000,
        RightTurnPoint12 = 1000;
    int RightTurnPoint13 = 1000, RightTurnPoint14 = 1000, RightTurnPoint15 = 1000,
        RightTurnPoint16 = 1000;
    int LeftTurnPoint1 = 1000, LeftTurnPoint2 = 1000, LeftTurnPoint3 = 1000, LeftTurnPoint4 = 1000;
    int LeftTurnPoint5 = 1000, LeftTurnPoint6 = 1000, LeftTurnPoint7 = 1000, LeftTurnPoint8 = 1000;
    int LeftTurnPoint9 = 1000, LeftTurnPoint10 = 1000, LeftTurnPoint11 = 1000,
        LeftTurnPoint12 = 1000;
    int LeftTurnPoint13 = 1000, LeftTurnPoint14 = 1000, LeftTurnPoint15 = 1000,
        LeftTurnPoint16 = 1000;

    float xposValue() const { return XposValue; }
    CubeRotationStatics& statics() const { return runtime().global<CubeRotationStatics>(); }
    void setRightTurn(int pair, int from, int to);  // pair 0 to 7
    void setLeftTurn(int pair, int from, int to);

    void onFrame() override;

private:
    void slide();
    float yawAt(int waypoint, bool& turning) const;
    bool within(int CubeRotationManager::*const* points, int waypoint) const;

    float XposValue = 0;
};

}  // namespace qv
