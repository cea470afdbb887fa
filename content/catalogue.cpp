#include "content/catalogue.hpp"

#include "assets/sounds/clip_manifest.hpp"
#include "content/ad_triggers_prefab.hpp"
#include "content/ads_prefab.hpp"
#include "content/boot_scene.hpp"
#include "content/level_data.hpp"
#include "content/level_prefab.hpp"
#include "content/level_selection_scene.hpp"
#include "content/menu_scene.hpp"
#include "content/objective_scenes.hpp"
#include "content/shop_scene.hpp"
#include "content/sound_prefab.hpp"
#include "engine/audio.hpp"
#include "engine/runtime.hpp"

namespace qv {

SceneCatalogue gameCatalogue(const std::string& dataDir) {
    SceneCatalogue c;
    // The ad manager is made in the first scene and kept; a run that starts further on makes
    // it where it starts.
    auto withAds = [](void (*build)(SceneBuild&)) {
        return [build](SceneBuild& b) {
            build(b);
            ensureAdsManager(b);
        };
    };
    c.add("Boot", withAds(buildBootScene));
    c.add("DummyMenu", withAds(buildMenuScene));
    c.add("LevelSelectionScene", withAds(buildLevelSelectionScene));
    c.add("Shop", withAds(buildShopScene));
    c.add("AdTest", withAds(buildAdTestScene));
    addObjectiveAndTutorialScenes(c, dataDir);
    // The circuit, survival and race levels close the list in play order, so a level's Next
    // is the following level and the last one's leads back to choosing one.
    for (const std::string& scene : levelScenes()) {
        c.add(scene, [scene, dataDir](SceneBuild& b) {
            // The data is read when the scene is built, so a bad file stops that load only.
            buildLevelScene(b, std::make_shared<LevelData>(loadLevel(DataSource(dataDir), scene)));
        });
    }
    return withSceneSound(c);
}

void prepareGameRuntime(Runtime& rt) {
    std::string error;
    const auto manifest = parseClipManifest(builtInClipManifestText(), error);
    if (!manifest) {
        rt.log.write("Sound clip list unreadable: " + error);
        return;
    }
    for (const ClipInfo& clip : manifest->clips)
        audio(rt).addClip(clip.name, static_cast<float>(clip.seconds));
}

}  // namespace qv
