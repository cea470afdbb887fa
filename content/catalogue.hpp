#pragma once
#include <string>

#include "engine/scene.hpp"

namespace qv {

class Runtime;

// Every scene of the game, in list order. Level data comes from the files built into the
// program, or from `dataDir` when one is given.
//
//   0  Boot
//   1  level1 ... 5 level5                 circuit levels
//   6  level6Survival ... 10 level10Survival
//   11 levelraceone, 12 levelracetwo
SceneCatalogue gameCatalogue(const std::string& dataDir = {});

// What every runtime of the game needs before its first scene: the sound clips it can play.
void prepareGameRuntime(Runtime& rt);

}  // namespace qv
