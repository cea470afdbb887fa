/*
 * The caller owns the load handle throughout: startSceneLoad hands it out, and showLoadReadout,
 * called every frame, prints its progress and empties the caller's handle once the load is done.
 */
#include "game/core/SceneLoadReadout.hpp"

#include <algorithm>

namespace qv {

std::shared_ptr<AsyncLoad> startSceneLoad(Runtime& rt, const std::string& name,
                                          const Handle<GameObject>& overlay) {
    auto load = rt.loadSceneAsync(name);
    if (load)
        if (GameObject* o = overlay.get()) o->setActive(true);
    return load;
}

int loadPercent(const AsyncLoad& load) {
    // The cast drops the fraction, so 0.456 gives 45, and the cap turns 1.0 into 99.
    return std::min(99, static_cast<int>(load.progress() * 100.0f));
}

void showLoadReadout(std::shared_ptr<AsyncLoad>& load, Text* text, const std::string& prefix,
                     const std::string& suffix) {
    if (!load) return;
    if (load->isDone()) {
        load.reset();
        return;
    }
    if (text) text->text = prefix + std::to_string(loadPercent(*load)) + suffix;
}

}  // namespace qv
