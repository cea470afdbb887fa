#pragma once
#include <string>

#include "engine/scene.hpp"

namespace qv {

class Runtime;

// Every scene of the game, in list order. Level data comes from the files built into the
// program, or from `dataDir` when one is given.
//
//   0  Boot                                privacy notice, then on to position 1
//   1  DummyMenu                           main menu
//   2  LevelSelectionScene
//   3  level1 ... 7 level5                 circuit levels
//   8  level6Survival ... 12 level10Survival
//   13 levelraceone, 14 levelracetwo
//   then the garage and the other scenes; the objective levels "Objective Mode 1" ...
//   "Objective Mode 5", the picture sequence "TutorialScene" and the tutorial drive "Scene1"
//   come last
SceneCatalogue gameCatalogue(const std::string& dataDir = {});

// What every runtime of the game needs before its first scene: the sound clips it can play.
void prepareGameRuntime(Runtime& rt);

}  // namespace qv
