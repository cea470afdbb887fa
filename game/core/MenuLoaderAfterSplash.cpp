/*
 * The first frame schedules LM by name, and LM starts the load and keeps its handle in load_, so
 * the load has an owner here.
 */
#include "game/core/MenuLoaderAfterSplash.hpp"

namespace qv {

void MenuLoaderAfterSplash::describe(SchemaBuilder<MenuLoaderAfterSplash>& b) {
    b.field("SceneName", &MenuLoaderAfterSplash::SceneName)
        .field("LoadingDelay", &MenuLoaderAfterSplash::LoadingDelay)
        .op("LM", &MenuLoaderAfterSplash::LM);
}

void MenuLoaderAfterSplash::onFirstFrame() {
    schedule("LM", LoadingDelay);
}

void MenuLoaderAfterSplash::LM() {
    load_ = runtime().loadSceneAsync(SceneName);
}

}  // namespace qv
