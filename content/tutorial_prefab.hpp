#pragma once
// The first-drive tutorial of a level: its three hints, closing text and voices on the
// level's "Canvas/TutorialUI" overlay (which the level manager switches on for a first play),
// wired to the player car's swipe input.
#include "content/level_data.hpp"
#include "engine/scene.hpp"

namespace qv {

// The levels the level managers start the tutorial in: "level1" and the tutorial drive.
bool hasTutorial(const LevelData& level);

// Needs "Canvas/TutorialUI", the player car and "GameManager" already built.
void buildTutorial(Scene& scene, const LevelData& level);

// The pictures of the three gestures, drawn at build time (tools/tutgen).
inline constexpr const char* kLanePicture = "tutorial_lane";
inline constexpr const char* kBoostPicture = "tutorial_boost";
inline constexpr const char* kSlowPicture = "tutorial_slow";

}  // namespace qv
