#pragma once
// The play screen's and end screens' finishing touches, laid over what the level prefab built:
// icons on the bars and read-outs, the speed's unit, the minimap of the circuit with its cars,
// and the race time and best time on the level-complete screen.
#include "content/level_data.hpp"
#include "engine/scene.hpp"

namespace qv {

void decorateLevelScreens(Scene& s, const LevelData& level);

}  // namespace qv
