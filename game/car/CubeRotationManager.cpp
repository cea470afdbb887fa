/*
 * Each frame the lane number pulls a remembered sideways offset toward its target, and the path
 * mover's current waypoint is looked up in two sets of index ranges to choose the yaw. Both
 * results go into the local transform, and whether a range matched goes into the program-wide
 * statics. The range ends are separately named fields, so the schema can expose each one, and
 * tables of member pointers let the code walk them by index.
 */
#include "game/car/CubeRotationManager.hpp"

#include <iterator>
#include <string>

namespace qv {

namespace {
using Self = CubeRotationManager;
// Order matters: entries 2p and 2p + 1 are the first and last waypoint of pair p, so pair 3 is
// RightTurnPoint7 and RightTurnPoint8.
constexpr int Self::*kRight[] = {
    &Self::RightTurnPoint1,  &Self::RightTurnPoint2,  &Self::RightTurnPoint3,
    &Self::RightTurnPoint4,  &Self::RightTurnPoint5,  &Self::RightTurnPoint6,
    &Self::RightTurnPoint7,  &Self::RightTurnPoint8,  &Self::RightTurnPoint9,
    &Self::RightTurnPoint10, &Self::RightTurnPoint11, &Self::RightTurnPoint12,
    &Self::RightTurnPoint13, &Self::RightTurnPoint14, &Self::RightTurnPoint15,
    &Self::RightTurnPoint16};
constexpr int Self::*kLeft[] = {
    &Self::LeftTurnPoint1,  &Self::LeftTurnPoint2,  &Self::LeftTurnPoint3,  &Self::LeftTurnPoint4,
    &Self::LeftTurnPoint5,  &Self::LeftTurnPoint6,  &Self::LeftTurnPoint7,  &Self::LeftTurnPoint8,
    &Self::LeftTurnPoint9,  &Self::LeftTurnPoint10, &Self::LeftTurnPoint11, &Self::LeftTurnPoint12,
    &Self::LeftTurnPoint13, &Self::LeftTurnPoint14, &Self::LeftTurnPoint15, &Self::LeftTurnPoint16};
static_assert(std::size(kRight) == 2 * Self::kPairs && std::size(kLeft) == 2 * Self::kPairs);
}  // namespace

void CubeRotationManager::describe(SchemaBuilder<CubeRotationManager>& b) {
    b.readOnly("waypointLength", "int",
               [](const Self& c) { return Value(c.statics().waypointLength); })
        .readOnly("isTurning", "bool", [](const Self& c) { return Value(c.statics().isTurning); })
        .field("PlayerPathMover", &Self::PlayerPathMover)
        .field("PCAI", &Self::PCAI)
        .readOnly("XposValue", "float", [](const Self& c) { return Value(c.XposValue); })
        .field("RotationValue", &Self::RotationValue);
    for (int i = 0; i < 2 * kPairs; ++i)
        b.field("RightTurnPoint" + std::to_string(i + 1), kRight[i]);
    for (int i = 0; i < 2 * kPairs; ++i) b.field("LeftTurnPoint" + std::to_string(i + 1), kLeft[i]);
}

void CubeRotationManager::setRightTurn(int pair, int from, int to) {
    this->*kRight[2 * pair] = from;
    this->*kRight[2 * pair + 1] = to;
}

void CubeRotationManager::setLeftTurn(int pair, int from, int to) {
    this->*kLeft[2 * pair] = from;
    this->*kLeft[2 * pair + 1] = to;
}

void CubeRotationManager::onFrame() {
    slide();
    Transform& t = transform();
    t.setLocalPosition({XposValue, t.localPosition().y, t.localPosition().z});
    bool turning = false;
    const float yaw = PlayerPathMover ? yawAt(PlayerPathMover->currentWaypoint(), turning) : 0;
    t.setLocalEulerAngles({0, yaw, 0});
    statics().isTurning = turning;
}

void CubeRotationManager::slide() {
    const PlayerCarAI* car = PCAI.get();
    // A lane outside -1 to 1 has no target, so the rig holds its last offset.
    if (!car || car->CarLane < -1 || car->CarLane > 1) return;
    const float target = kLaneOffset * static_cast<float>(car->CarLane);
    // Covers a share of the remaining gap, so the slide eases out: from 0 toward 15 with a 0.02 s
    // frame, it moves 4%, to 0.6.
    XposValue = lerp(XposValue, target, kSlideRate * runtime().time.deltaTime());
}

bool CubeRotationManager::within(int Self::*const* points, int w) const {
    // A pair left at 1000 and 1000 matches only waypoint 1000, and one whose start exceeds its end
    // matches nothing.
    for (int i = 0; i < 2 * kPairs; i += 2)
        if (this->*points[i] <= w && w <= this->*points[i + 1]) return true;
    return false;
}

float CubeRotationManager::yawAt(int w, bool& turning) const {
    // Right turns win where a right and a left section overlap.
    turning = true;
    if (within(kRight, w)) return RotationValue;
    if (within(kLeft, w)) return -RotationValue;
    turning = false;
    return 0;
}

}  // namespace qv
