/*
 * Sets only the volume, each frame: a nonzero IS_PAUSED or a time scale of exactly 0 selects
 * MinVolume, while slow motion above 0 still leaves the beep at MaxVolume.
 */
#include "game/car/LowHealthBeepManager.hpp"

namespace qv {

void LowHealthBeepManager::describe(SchemaBuilder<LowHealthBeepManager>& b) {
    b.field("MyAudio", &LowHealthBeepManager::MyAudio)
        .field("MaxVolume", &LowHealthBeepManager::MaxVolume)
        .field("MinVolume", &LowHealthBeepManager::MinVolume);
}

void LowHealthBeepManager::onFrame() {
    AudioSource* src = MyAudio.get();
    if (!src) return;
    Runtime& rt = runtime();
    const bool frozen = rt.store.getInt("IS_PAUSED", 0) != 0 || rt.time.timeScale() == 0;
    src->volume = frozen ? MinVolume : MaxVolume;
}

}  // namespace qv
