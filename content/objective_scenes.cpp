/*
 * Registers builders for the objective levels, the tutorial pictures and the tutorial drive. The
 * level files are read when a builder runs, not while registering.
 */
#include "content/objective_scenes.hpp"

#include <memory>

#include "content/ads_prefab.hpp"
#include "content/level_data.hpp"
#include "content/level_prefab.hpp"
#include "content/tutorial_scene.hpp"

namespace qv {

const std::vector<std::string>& objectiveLevelScenes() {
    static const std::vector<std::string> scenes = {"Objective Mode 1", "Objective Mode 2",
                                                    "Objective Mode 3", "Objective Mode 4",
                                                    "Objective Mode 5"};
    return scenes;
}

void addObjectiveAndTutorialScenes(SceneCatalogue& c, const std::string& dataDir) {
    auto level = [dataDir](const std::string& scene) {
        // Captures copies, because the builder can run after this function and its loop variable
        // are gone.
        return [scene, dataDir](SceneBuild& b) {
            // The data file is read anew on each build.
            buildLevelScene(b, std::make_shared<LevelData>(loadLevel(DataSource(dataDir), scene)));
        };
    };
    for (const std::string& scene : objectiveLevelScenes()) c.add(scene, level(scene));
    c.add("TutorialScene", [](SceneBuild& b) {
        buildTutorialScene(b);
        ensureAdsManager(b);
    });
    c.add("Scene1", level("Scene1"));
}

}  // namespace qv
