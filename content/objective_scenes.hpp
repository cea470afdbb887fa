#pragma once
// The scenes of the objective mode and the tutorial: "Objective Mode 1" ... "Objective Mode 5",
// the picture sequence "TutorialScene" and the tutorial drive "Scene1".
#include <string>
#include <vector>

#include "engine/scene.hpp"

namespace qv {

// The level scenes run by GM, in scene-list order; each has a data file.
const std::vector<std::string>& objectiveLevelScenes();

// Appends them to the scene list, "TutorialScene" before "Scene1".
void addObjectiveAndTutorialScenes(SceneCatalogue& c, const std::string& dataDir);

}  // namespace qv
