/*
 * Gives an opponent car its four lane-change clips and the two components for changing lane and
 * speed. The clips move the car's own local position, so its parents can go on following the road
 * meanwhile. One level flag, opponentMoves, sets whether the components may act.
 */
#include "content/opponent_moves_prefab.hpp"

#include "game/car/LaneChanger.hpp"
#include "game/opponents/OpponentLaneChageController.hpp"
#include "game/opponents/OpponentSpeedChanger.hpp"

namespace qv {

namespace {
constexpr float kClipSeconds = 1;  // at playback speed 1
constexpr float kLean = 6;         // degrees the car turns into its new lane
}  // namespace

// From lane 0 to 1 the car goes from x 0 to 14, passing 2.1 at 0.25 s and 11.9 at 0.75 s, and is
// turned by 6 degrees at 0.4 s. From 0 to -1 the signs flip.
AnimationClip opponentLaneClip(const char* name, int fromLane, int toLane) {
    const float from = Opponent_AI::kLaneOffset * static_cast<float>(fromLane);
    const float to = Opponent_AI::kLaneOffset * static_cast<float>(toLane);
    const float lean = kLean * static_cast<float>(toLane - fromLane);
    const float t = kClipSeconds;
    AnimationClip clip;
    clip.name = name;
    // The same easing as the player's car, so both kinds of car cross a lane alike.
    clip.position("", {{0, {from, 0, 0}},
                       {t * 0.25f, {from + (to - from) * 0.15f, 0, 0}},
                       {t * 0.75f, {from + (to - from) * 0.85f, 0, 0}},
                       {t, {to, 0, 0}}});
    clip.rotation("", {{0, {0, 0, 0}}, {t * 0.4f, {0, lean, 0}}, {t, {0, 0, 0}}});
    return clip;
}

void addOpponentMoves(GameObject& car, GameObject* player, const LevelData& level) {
    auto& anim = car.add<Animation>();
    // A clip must wait for a lane change, not run as the car appears.
    anim.playAutomatically = false;
    anim.addClip(opponentLaneClip(LaneChanger::kRightFromMiddle, 0, 1));
    anim.addClip(opponentLaneClip(LaneChanger::kLeftFromMiddle, 0, -1));
    anim.addClip(opponentLaneClip(LaneChanger::kMiddleFromRight, 1, 0));
    anim.addClip(opponentLaneClip(LaneChanger::kMiddleFromLeft, -1, 0));

    auto& lanes = car.add<OpponentLaneChageController>();
    lanes.Player_Car = player;
    lanes.CanChangeLane = level.opponentMoves;
    lanes.CanMoveCenter = lanes.CanMoveLeft = lanes.CanMoveRight = level.opponentMoves;

    auto& speed = car.add<OpponentSpeedChanger>();
    speed.Player_Car = player;
    speed.CanChangeSpeed = level.opponentMoves;
}

}  // namespace qv
